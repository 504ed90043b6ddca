/*
 * Writes and reads a packed layout of JPEG pictures, one record per holder named "ImageN". A
 * record is a one-byte name length and the name, then a little-endian 32-bit size, a 4-byte tag
 * and a 32-bit JPEG length, followed by the JPEG bytes. The size always equals the length plus 8.
 * WriteLayout emits records in LayoutHolderOrder, while ReadLayout accepts any order through a
 * bounds-checked Cursor. ReadLayout returns spans into its input, so that input must outlive them;
 * a missing or repeated holder, or any other damage, throws LayoutError.
 */
#include "frames/StoredLayout.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace frames {
namespace {

constexpr std::array<std::uint8_t, 4> kTag = {0x6C, 0x74, 0x00, 0x00};
// The stored size counts these 8 bytes on top of the JPEG itself.
constexpr std::size_t kBlockHeader = 8;  // tag + JPEG length

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Least significant byte first, so 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads from a span and never past its end.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}
  bool AtEnd() const { return pos_ == data_.size(); }
  std::size_t Left() const { return data_.size() - pos_; }
  std::size_t Pos() const { return pos_; }

  std::span<const std::uint8_t> Take(std::size_t n, const char* what) {
    // Comparing n with the bytes left, rather than adding n to the position, means a huge n cannot
    // overflow the check.
    if (n > Left()) {
      throw LayoutError("stored layout damaged: " + std::string(what) + " at byte " + std::to_string(pos_) +
                        " runs past the end of the data");
    }
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  std::uint32_t U32(const char* what) {
    auto b = Take(4, what);
    // The little-endian counterpart of PutU32.
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// "Image7" -> 7; 0 for anything that names no holder.
int HolderNumber(std::string_view name) {
  constexpr std::string_view prefix = "Image";
  // A bare "Image" with no digits names no holder.
  if (!name.starts_with(prefix) || name.size() <= prefix.size()) return 0;
  std::string_view digits = name.substr(prefix.size());
  // A leading zero is rejected, so "Image07" cannot stand in for "Image7".
  if (digits.front() == '0') return 0;
  int number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Trailing characters, as in "Image7x", or an out-of-range number make from_chars fail this
  // test.
  if (ec != std::errc{} || end != digits.data() + digits.size()) return 0;
  return number >= 1 && number <= kFrameCount ? number : 0;
}

}  // namespace

std::array<int, kFrameCount> LayoutHolderOrder() {
  std::array<int, kFrameCount> order{};
  int at = 0;
  // Fills 11 + 3 + 10 = 24 entries: holders 24 down to 14, then 12, 11 and 13, then 10 down to 1.
  for (int h = 24; h >= 14; --h) order[at++] = h;
  for (int h : {12, 11, 13}) order[at++] = h;
  for (int h = 10; h >= 1; --h) order[at++] = h;
  return order;
}

std::vector<std::uint8_t> WriteLayout(const std::array<std::vector<std::uint8_t>, kFrameCount>& jpegs) {
  std::vector<std::uint8_t> out;
  for (int holder : LayoutHolderOrder()) {
    const auto& jpeg = jpegs[static_cast<std::size_t>(holder - 1)];
    const std::string name = "Image" + std::to_string(holder);
    // Each name is "Image" plus at most two digits, so its length fits the one-byte field.
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, static_cast<std::uint32_t>(jpeg.size() + kBlockHeader));
    out.insert(out.end(), kTag.begin(), kTag.end());
    PutU32(out, static_cast<std::uint32_t>(jpeg.size()));
    out.insert(out.end(), jpeg.begin(), jpeg.end());
  }
  return out;
}

std::array<std::span<const std::uint8_t>, kFrameCount> ReadLayout(std::span<const std::uint8_t> layout) {
  std::array<std::span<const std::uint8_t>, kFrameCount> frames{};
  std::array<bool, kFrameCount> seen{};
  Cursor in(layout);
  while (!in.AtEnd()) {
    // Kept only so that error messages can point at the start of a bad record.
    const std::size_t recordStart = in.Pos();
    const auto nameLength = in.Take(1, "holder name length")[0];
    const auto nameBytes = in.Take(nameLength, "holder name");
    const std::string name(nameBytes.begin(), nameBytes.end());
    const int holder = HolderNumber(name);
    if (holder == 0) {
      throw LayoutError("stored layout damaged: record at byte " + std::to_string(recordStart) +
                        " names no image holder");
    }
    // A second record for the same holder is rejected before the rest of it is read.
    if (seen[static_cast<std::size_t>(holder - 1)]) {
      throw LayoutError("stored layout damaged: " + name + " carries more than one picture");
    }
    const std::uint32_t size = in.U32("picture size");
    const auto tag = in.Take(kTag.size(), "picture tag");
    if (!std::equal(tag.begin(), tag.end(), kTag.begin())) {
      throw LayoutError("stored layout damaged: " + name + " has a bad picture tag");
    }
    const std::uint32_t length = in.U32("picture length");
    // The sum is widened to 64 bits; in 32 bits a length of 0xFFFFFFFC plus 8 would wrap to 4 and
    // could match a forged size.
    if (std::uint64_t{length} + kBlockHeader != size) {
      throw LayoutError("stored layout damaged: " + name + " has a picture size (" + std::to_string(size) +
                        ") that disagrees with its length (" + std::to_string(length) + ")");
    }
    // The span points into `layout`, so no bytes are copied.
    frames[static_cast<std::size_t>(holder - 1)] = in.Take(length, (name + " picture").c_str());
    seen[static_cast<std::size_t>(holder - 1)] = true;
  }
  // Every holder from 1 to kFrameCount must have appeared exactly once.
  for (int i = 0; i < kFrameCount; ++i) {
    if (!seen[static_cast<std::size_t>(i)]) {
      throw LayoutError("stored layout damaged: Image" + std::to_string(i + 1) + " carries no picture");
    }
  }
  return frames;
}

}  // namespace frames
