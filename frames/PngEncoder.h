#pragma once
// PNG encoding of the icon's images, for the desktop's icon theme.
#include <cstdint>
#include <vector>

#include "frames/IconImage.h"

namespace frames {

// An 8-bit grey-and-alpha PNG of the picture.
std::vector<std::uint8_t> EncodePng(const IconPicture& picture);

}  // namespace frames
