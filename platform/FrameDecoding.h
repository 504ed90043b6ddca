#pragma once
// Decoding the frames' JPEG bytes, once, when the window is built.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
using FramePictures = std::array<std::span<const std::uint8_t>, kImageHolderCount>;

// Decodes the pictures of Image1 to Image24 (index 0 to 23) into one block of memory, on
// helper threads that start when asked and, once Finish is called, on the caller's thread
// too: the caller can do other work meanwhile and then takes on what is left.
class FrameDecoder {
 public:
  // The pictures' bytes must outlive the decoder.
  FrameDecoder(const FramePictures& jpegs, int width, int height);
  // Helpers still running stop after the picture in hand.
  ~FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  // Starts `count` helper threads on the pictures not yet taken.
  void StartHelpers(unsigned count);

  // Decodes the pictures left on the calling thread, waits for the helpers and hands over
  // the frames. Throws DecodeError naming the first holder whose picture failed.
  HeldFrames Finish();

 private:
  void Work();

  FramePictures jpegs_;
  std::array<std::shared_ptr<GreyFrame>, kImageHolderCount> decoded_;
  std::array<std::string, kImageHolderCount> failures_;
  std::atomic<int> next_{0};
  std::vector<std::jthread> helpers_;
};

// Decodes the pictures of Image1 to Image24 on up to `threads` threads, the caller's among
// them. Throws DecodeError naming the first holder whose picture failed.
HeldFrames DecodeFrames(const FramePictures& jpegs, unsigned threads, int width, int height);

}  // namespace tazel
