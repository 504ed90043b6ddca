// Prints how long rendering and encoding all 24 frames takes (the build does this once).
#include <chrono>
#include <cstdio>
#include <thread>

#include "frames/FrameRenderer.h"
#include "frames/JpegEncoder.h"

int main() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto images = frames::RenderAllFrames();
  const auto rendered = Clock::now();
  std::size_t bytes = 0;
  for (const auto& image : images) bytes += frames::EncodeJpeg(image).size();
  const auto encoded = Clock::now();
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf("frames: render 24 frames %.0f ms (%u threads), encode %.0f ms, total %.0f ms; %zu JPEG bytes\n",
              ms(rendered - start), std::thread::hardware_concurrency(), ms(encoded - rendered), ms(encoded - start), bytes);
  return 0;
}
