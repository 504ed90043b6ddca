#pragma once
// The window's stored layout as it travels inside the program: one record per image holder,
// each carrying its picture as a picture block.
//
//   record:         u8 name length, the holder's name ("Image1" .. "Image24"),
//                   u32 block size (JPEG length + 8), then the picture block
//   picture block:  tag 6C 74 00 00 ("lt", two zero bytes), u32 JPEG length, the JPEG bytes
//
// All integers are little-endian. The records lie in the layout's own order of the holders
// (Image24 first, Image1 last, with Image12, Image11, Image13 in that order); readers address
// the holders by name only.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace frames {

inline constexpr int kFrameCount = 24;

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The JPEG bytes of frame i (the picture of holder Image<i+1>) at index i, as views into
// `layout`. Throws LayoutError for a damaged layout: a bad tag, a length or size that runs
// past the data or disagrees with the other, an unknown, repeated or missing holder.
std::array<std::span<const std::uint8_t>, kFrameCount> ReadLayout(std::span<const std::uint8_t> layout);

// The stored layout for 24 JPEG pictures, frame i for holder Image<i+1>.
std::vector<std::uint8_t> WriteLayout(const std::array<std::vector<std::uint8_t>, kFrameCount>& jpegs);

// The holder numbers in the order their records lie in the layout.
std::array<int, kFrameCount> LayoutHolderOrder();

}  // namespace frames
