#pragma once
// The icon's images as one run of bytes, the form the program carries them in: for each image
// of kIconFormats in turn, its greys, then its opaque marks.
#include <cstdint>
#include <span>
#include <vector>

#include "frames/IconImage.h"

namespace frames {

std::vector<std::uint8_t> PackIcon(const IconSet& icon);

// Throws std::invalid_argument when `bytes` is not the size PackIcon gives.
IconSet UnpackIcon(std::span<const std::uint8_t> bytes);

}  // namespace frames
