/*
 * Draws each frame as the scene at its crank angle seen by both stereo cameras, one per image
 * half, and spreads all frames over threads.
 */
#include "frames/FrameRenderer.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "frames/Camera.h"
#include "frames/Mechanism.h"
#include "frames/Rasterizer.h"
#include "frames/Scene.h"

namespace frames {

GreyImage RenderFrame(int frame) {
  GreyImage image(kFrameWidth, kFrameHeight);
  const Mesh scene = BuildScene(CrankAngle(frame));
  const StereoPair cameras = StereoCameras();
  const glm::dvec3 light = LightDirection();
  DrawMesh(scene, cameras.left, light, 0, kHalfWidth, image);
  DrawMesh(scene, cameras.right, light, kHalfWidth, kFrameWidth, image);
  return image;
}

std::array<GreyImage, kFrameCount> RenderAllFrames() {
  std::array<GreyImage, kFrameCount> frames;
  std::atomic<int> next{0};
  auto work = [&] {
    // Threads claim indices from the shared atomic counter, so each frame is drawn exactly once
    // and no slot is written twice.
    for (int i = next++; i < kFrameCount; i = next++) frames[static_cast<std::size_t>(i)] = RenderFrame(i);
  };
  // hardware_concurrency may report 0; the clamp keeps one to kFrameCount threads.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kFrameCount));
  {
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  }  // the threads join here
  return frames;
}

}  // namespace frames
