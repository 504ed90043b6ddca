// The program's layout, damaged one way, for a test-only build of the program: this
// definition stands in for the embedded one and hands out a damaged copy of the same bytes.
//   TAZEL_DAMAGE 1: cut short inside its last record
//   TAZEL_DAMAGE 2: the tag of its first record spoilt
//   TAZEL_DAMAGE 3: Image7's picture no longer starts as a JPEG
#include <cstdint>
#include <span>
#include <vector>

#include "frames/EmbeddedLayout.h"
#include "frames/StoredLayout.h"

// Bounds of the real layout's bytes, placed by the program's embedded data.
extern "C" const std::uint8_t tazel_embedded_layout_begin[];
extern "C" const std::uint8_t tazel_embedded_layout_end[];

namespace frames {

std::span<const std::uint8_t> EmbeddedLayout() {
  static const std::vector<std::uint8_t> damaged = [] {
    const std::span<const std::uint8_t> real(tazel_embedded_layout_begin, tazel_embedded_layout_end);
    std::vector<std::uint8_t> bytes(real.begin(), real.end());
    if (TAZEL_DAMAGE == 1) bytes.resize(bytes.size() - 1000);
    if (TAZEL_DAMAGE == 2) bytes[1 + bytes[0] + 4] = 'x';  // name length, name, block size, then the tag
    if (TAZEL_DAMAGE == 3) {
      const auto picture = ReadLayout(real)[6];
      bytes[static_cast<std::size_t>(picture.data() - real.data())] = 0;  // the SOI marker's first byte
    }
    return bytes;
  }();
  return damaged;
}

}  // namespace frames
