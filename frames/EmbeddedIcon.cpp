#include "frames/EmbeddedIcon.h"

#include <span>

#include "frames/IconBytes.h"

// Bounds of the icon bytes, placed by EmbeddedIcon.S.
extern "C" const std::uint8_t tazel_embedded_icon_begin[];
extern "C" const std::uint8_t tazel_embedded_icon_end[];

namespace frames {

const IconSet& EmbeddedIcon() {
  static const IconSet icon = UnpackIcon(std::span<const std::uint8_t>(tazel_embedded_icon_begin, tazel_embedded_icon_end));
  return icon;
}

}  // namespace frames
