#pragma once
// Stand-in frames for the platform's tests: grey JPEG pictures made with libjpeg, and a
// stored layout of 24 of them.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tazel::testing {

// The grey level of pixel (column, row).
using GreyPattern = std::function<std::uint8_t(int column, int row)>;

// A baseline JFIF picture of the pattern, RGB in, 4:2:0 as the frames are stored.
std::vector<std::uint8_t> EncodeGrey(int width, int height, const GreyPattern& pattern, int quality = 100);

// Frame i: 8 x 8 blocks of level BlockLevel(i, block column, block row). Blocks keep the
// levels exact through JPEG at quality 100, so a test can find each pixel where it belongs.
std::uint8_t BlockLevel(int frame, int blockColumn, int blockRow);
std::array<std::vector<std::uint8_t>, 24> BlockFrames();

// The stored layout of BlockFrames().
std::vector<std::uint8_t> BlockLayout();

}  // namespace tazel::testing
