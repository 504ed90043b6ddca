#pragma once
// The application icon: the flange's face with a dark outline, in the sizes and grey levels a
// desktop asks for.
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

// The sizes the desktop's icon theme gets, each drawn at its own size.
inline constexpr std::array<int, 6> kThemeIconSizes{16, 32, 48, 64, 128, 256};

// The icon as drawn, before any reduction to a format: a grey and a coverage for each pixel.
struct IconPicture {
  int size = 0;
  std::vector<std::uint8_t> grey;   // size * size, row by row, top row first; 0 where nothing is drawn
  std::vector<std::uint8_t> alpha;  // how much of the pixel the icon covers, 0 to 255
};

}  // namespace frames
