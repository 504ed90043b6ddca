#pragma once
// Encodes a frame as a baseline JFIF JPEG: quality 75, 4:2:0, the standard Huffman tables,
// 96 x 96 dots per inch and no other segments, so that all frames share one header.
#include <cstdint>
#include <vector>

#include "frames/GreyImage.h"

namespace frames {

inline constexpr int kJpegQuality = 75;

// The grey picture as a three-component (R = G = B) JPEG. Throws std::runtime_error if
// libjpeg reports an error.
std::vector<std::uint8_t> EncodeJpeg(const GreyImage& image);

}  // namespace frames
