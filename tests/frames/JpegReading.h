#pragma once
// Test helpers: the segments of a JPEG file's header, and decoding to RGB.
#include <cstdint>
#include <span>
#include <vector>

namespace frames::testing {

struct Segment {
  std::uint8_t marker = 0;             // the byte after 0xFF
  std::size_t offset = 0;              // of the 0xFF
  std::vector<std::uint8_t> payload;   // after the 2-byte length
};

// SOI and every segment up to and including SOS. Adds a test failure on a malformed header.
std::vector<Segment> HeaderSegments(std::span<const std::uint8_t> jpeg);

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3]; }
};

// Decodes with libjpeg; adds a test failure if it reports an error or a warning.
RgbImage Decode(std::span<const std::uint8_t> jpeg);

}  // namespace frames::testing
