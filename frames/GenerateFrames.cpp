// Build step: renders the 24 frames, encodes them and writes frame-00.jpg .. frame-23.jpg and
// the stored layout that carries them into the given directory.
#include <cstdio>
#include <iostream>
#include <string>

#include "frames/FileWriting.h"
#include "frames/FrameRenderer.h"
#include "frames/JpegEncoder.h"
#include "frames/StoredLayout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: frames_generate OUTPUT_DIRECTORY\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    const auto images = frames::RenderAllFrames();
    std::array<std::vector<std::uint8_t>, frames::kFrameCount> jpegs;
    for (int i = 0; i < frames::kFrameCount; ++i) {
      auto& jpeg = jpegs[static_cast<std::size_t>(i)];
      jpeg = frames::EncodeJpeg(images[static_cast<std::size_t>(i)]);
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%02d.jpg", i);
      if (!frames::WriteFile("frames_generate", dir + name, jpeg)) return 1;
    }
    if (!frames::WriteFile("frames_generate", dir + "/layout.bin", frames::WriteLayout(jpegs))) return 1;
  } catch (const std::exception& e) {
    std::cerr << "frames_generate: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
