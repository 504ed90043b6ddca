#pragma once
// The application icon: the flange's face in a few grey levels, in the sizes a desktop asks for.
#include <array>
#include <cstdint>
#include <vector>

namespace frames {

struct IconFormat {
  int size;    // pixels a side
  int levels;  // grey levels, evenly spaced from black to white
};

// A 2-level image for displays that show only 1-bit icons, and the 16-level ones in both sizes.
inline constexpr int kIconImageCount = 3;
inline constexpr std::array<IconFormat, kIconImageCount> kIconFormats{{{32, 2}, {32, 16}, {16, 16}}};
inline constexpr int kIconMono32 = 0, kIconGrey32 = 1, kIconGrey16 = 2;

struct IconImage {
  int size = 0;
  std::vector<std::uint8_t> grey;    // size * size levels, row by row, top row first; 0 where not opaque
  std::vector<std::uint8_t> opaque;  // 1 where the flange covers the pixel, 0 where the desktop shows through

  std::uint8_t GreyAt(int x, int y) const { return grey[Index(x, y)]; }
  bool OpaqueAt(int x, int y) const { return opaque[Index(x, y)] != 0; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x); }
};

using IconSet = std::array<IconImage, kIconImageCount>;

}  // namespace frames
