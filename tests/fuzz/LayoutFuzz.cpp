// Feeds arbitrary bytes to the stored-layout reader: a damaged layout must end in a clear
// error, never a crash or a read out of bounds.
#include "frames/StoredLayout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto frames = frames::ReadLayout({data, size});
    for (const auto& jpeg : frames) {
      // Touch every byte the reader hands out, so a view past the input shows under ASan.
      volatile std::uint8_t sink = 0;
      for (std::uint8_t b : jpeg) sink = sink ^ b;
    }
  } catch (const frames::LayoutError&) {
  }
  return 0;
}
