#pragma once
// Decoding the frames' JPEG bytes, once, when the window is built.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "platform/GreyFrame.h"

namespace tazel {

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes one JPEG held in memory to grey. Throws DecodeError with a plain reason for a
// picture that is not `width` x `height` pixels or that the decoder rejects or only warns
// about (truncated or corrupt data): a frame must decode cleanly.
std::shared_ptr<GreyFrame> DecodeGreyFrame(std::span<const std::uint8_t> jpeg, int width, int height);

// The same, into `frame`, whose size the picture must have.
void DecodeGreyInto(std::span<const std::uint8_t> jpeg, GreyFrame& frame);

using HeldFrames = std::array<std::shared_ptr<const GreyFrame>, kImageHolderCount>;

// Decodes the pictures of Image1 to Image24 (index 0 to 23) on up to `threads` threads, the
// caller's among them, into one block of memory. Throws DecodeError naming the first holder
// whose picture failed.
HeldFrames DecodeFrames(const std::array<std::span<const std::uint8_t>, kImageHolderCount>& jpegs,
                        unsigned threads, int width, int height);

}  // namespace tazel
