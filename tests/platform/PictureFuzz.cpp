// Feeds arbitrary bytes to the frame decoder as one picture: damaged, truncated or foreign
// data must end in a clear error, never a crash or a read out of bounds. The seeds are small
// grey pictures of the two sizes asked for here.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/FrameDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& [width, height] : {std::pair{16, 16}, std::pair{64, 48}}) {
    try {
      const auto frame = tazel::DecodeGreyFrame({data, size}, width, height);
      // Read every pixel, so that a frame with less memory than its size shows under ASan.
      volatile std::uint8_t sink = 0;
      for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) sink = sink ^ frame->Row(r)[c];
      }
    } catch (const tazel::DecodeError&) {
    }
  }
  return 0;
}
