#pragma once
// A decoded frame, held as one byte a pixel: the frames are neutral grey, so this keeps all
// they show in a third of the memory of RGB, and the window expands it while it draws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "viewer/Platform.h"

namespace tazel {

class GreyFrame final : public Picture {
 public:
  // The pixels start undefined: the decoder writes every one, and the memory is touched
  // only once.
  GreyFrame(int width, int height)
      : GreyFrame(width, height,
                  std::shared_ptr<std::uint8_t>(new std::uint8_t[static_cast<std::size_t>(width) * height],
                                                std::default_delete<std::uint8_t[]>())) {}

  // A frame whose width x height pixels lie at `pixels`, which keeps their memory alive
  // (the frames share one block).
  GreyFrame(int width, int height, std::shared_ptr<std::uint8_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint8_t* Row(int row) const { return pixels_.get() + static_cast<std::size_t>(row) * width_; }
  std::uint8_t* Row(int row) { return pixels_.get() + static_cast<std::size_t>(row) * width_; }

 private:
  int width_;
  int height_;
  std::shared_ptr<std::uint8_t> pixels_;
};

}  // namespace tazel
