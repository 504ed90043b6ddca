#include "frames/EmbeddedLayout.h"

// Bounds of the layout bytes, placed by EmbeddedLayout.S.
extern "C" const std::uint8_t tazel_embedded_layout_begin[];
extern "C" const std::uint8_t tazel_embedded_layout_end[];

namespace frames {

std::span<const std::uint8_t> EmbeddedLayout() {
  return {tazel_embedded_layout_begin, tazel_embedded_layout_end};
}

}  // namespace frames
