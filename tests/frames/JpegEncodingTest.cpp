// The frames as built into the program carry exactly the encoding the viewer relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "JpegReading.h"
#include "frames/EmbeddedLayout.h"
#include "frames/StoredLayout.h"

namespace frames {
namespace {

using testing::HeaderSegments;
using testing::Segment;

// Bytes from the start of every frame to the end of its SOS segment.
// AllFramesShareTheHeaderUpToTheEndOfSos checks this against the parsed SOS, and the marker scan
// starts here so header bytes are not read as entropy-coded data.
constexpr std::size_t kSharedHeaderLength = 623;

// Parses the embedded layout once, on the first call, and returns the same spans on every later
// call. A layout that ReadLayout refuses therefore fails whichever test first asks for a frame.
const std::array<std::span<const std::uint8_t>, kFrameCount>& Frames() {
  static const auto frames = ReadLayout(EmbeddedLayout());
  return frames;
}

// Natural (row-major) index of each coefficient in zigzag order.
std::array<int, 64> ZigzagOrder() {
  // Entry k is the row-major index of the k-th coefficient in zigzag order; all 64 are filled.
  std::array<int, 64> order{};
  int k = 0;
  // Walks the 15 anti-diagonals where row + col == sum. On odd sums the row rises with i, and on
  // even sums it falls, so the order starts 0, 1, 8, 16, 9, 2.
  for (int sum = 0; sum < 15; ++sum) {
    for (int i = 0; i <= sum; ++i) {
      const int row = sum % 2 ? i : sum - i;
      const int col = sum - row;
      // From sum 8 on, some (row, col) pairs fall outside the 8x8 block; skipping them keeps k at
      // exactly 64 entries.
      if (row < 8 && col < 8) order[static_cast<std::size_t>(k++)] = row * 8 + col;
    }
  }
  return order;
}

// The example tables of the JPEG standard, row by row.
constexpr std::array<int, 64> kLuminanceBase = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40,  57,  69,  56,
    14, 17, 22, 29, 51,  87,  80,  62,  18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominanceBase = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Code counts per length 1..16 of the standard's typical Huffman tables.
constexpr std::array<int, 16> kDcLuminanceBits = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
// The counts in each table add up to the value count the Huffman test expects: 12 for each DC
// table and 162 for each AC table.
constexpr std::array<int, 16> kAcLuminanceBits = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D};
constexpr std::array<int, 16> kDcChrominanceBits = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr std::array<int, 16> kAcChrominanceBits = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};

// Reduces parsed segments to their marker bytes so the whole order compares in one expectation.
std::vector<std::uint8_t> Markers(const std::vector<Segment>& segments) {
  std::vector<std::uint8_t> out;
  for (const auto& s : segments) out.push_back(s.marker);
  return out;
}

TEST(FrameEncoding, SegmentsComeInTheFixedOrderAndEndAtEoi) {
  // SOI, APP0, two DQT, SOF0, four DHT, SOS; the later tests index segments by this order.
  const std::vector<std::uint8_t> expected = {0xD8, 0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA};
  for (int i = 0; i < kFrameCount; ++i) {
    const auto jpeg = Frames()[static_cast<std::size_t>(i)];
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(Markers(HeaderSegments(jpeg)), expected);
    ASSERT_GE(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    // In the entropy-coded data 0xFF is only ever stuffed (0xFF00): no restart or other marker.
    for (std::size_t at = kSharedHeaderLength; at + 2 < jpeg.size(); ++at) {
      // The loop bound at + 2 < size keeps the closing 0xFF 0xD9 out of the scan.
      if (jpeg[at] == 0xFF) {
        ASSERT_EQ(jpeg[at + 1], 0x00) << "marker inside the entropy-coded data at byte " << at;
        // Steps over the stuffed zero byte, so scanning resumes after the pair.
        ++at;
      }
    }
  }
}

TEST(FrameEncoding, AllFramesShareTheHeaderUpToTheEndOfSos) {
  const auto segments = HeaderSegments(Frames()[0]);
  ASSERT_FALSE(segments.empty());
  const Segment& sos = segments.back();
  // The SOS segment ends at its offset plus two marker bytes, two length bytes and the payload.
  EXPECT_EQ(sos.offset + 4 + sos.payload.size(), kSharedHeaderLength);
  const auto first = Frames()[0].first(kSharedHeaderLength);
  for (int i = 1; i < kFrameCount; ++i) {
    const auto header = Frames()[static_cast<std::size_t>(i)].first(kSharedHeaderLength);
    // Byte-for-byte comparison of each frame's first kSharedHeaderLength bytes with frame 0's.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), header.begin())) << "frame " << i;
  }
}

TEST(FrameEncoding, JfifFrameAndScanHeadersHoldTheFixedProperties) {
  const auto segments = HeaderSegments(Frames()[0]);
  // SOI plus the nine segments of the fixed order; the indices below depend on it.
  ASSERT_EQ(segments.size(), 10u);
  // JFIF 1.01, dots per inch, 96 x 96, no thumbnail.
  EXPECT_EQ(segments[1].payload, (std::vector<std::uint8_t>{'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 96, 0, 96, 0, 0}));
  // Baseline, 8 bits, 768 lines of 1024, Y 2x2 with table 0, Cb and Cr 1x1 with table 1.
  EXPECT_EQ(segments[4].payload,
            (std::vector<std::uint8_t>{8, 0x03, 0x00, 0x04, 0x00, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));
  // One interleaved scan: Y with tables 0/0, Cb and Cr with 1/1, coefficients 0..63, no approximation.
  EXPECT_EQ(segments[9].payload, (std::vector<std::uint8_t>{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}));
}

TEST(FrameEncoding, QuantizationTablesAreTheExampleTablesAtQuality75) {
  const auto segments = HeaderSegments(Frames()[0]);
  ASSERT_EQ(segments.size(), 10u);
  const auto zigzag = ZigzagOrder();
  const std::array<const std::array<int, 64>*, 2> bases = {&kLuminanceBase, &kChrominanceBase};
  for (int table = 0; table < 2; ++table) {
    // Segments 2 and 3 are the two DQT segments; table 0 is luminance and table 1 chrominance.
    const auto& payload = segments[static_cast<std::size_t>(2 + table)].payload;
    // 65 bytes: the precision-and-id byte, then 64 entries.
    ASSERT_EQ(payload.size(), 65u) << "one table of 8-bit entries per segment";
    EXPECT_EQ(payload[0], table) << "8-bit precision, table " << table;
    for (std::size_t k = 0; k < 64; ++k) {
      // Entries are stored in zigzag order, so entry k takes the base value at natural index
      // zigzag[k].
      const int base = (*bases[static_cast<std::size_t>(table)])[static_cast<std::size_t>(zigzag[k])];
      // Halves the base, rounding halves up. For example, 16 gives 8, 11 gives 6 and 99 gives 50.
      // The clamp keeps each entry within 1..255.
      const int expected = std::clamp((base * 50 + 50) / 100, 1, 255);
      EXPECT_EQ(payload[1 + k], expected) << "table " << table << ", zigzag entry " << k;
    }
  }
}

TEST(FrameEncoding, HuffmanTablesAreTheStandardsTypicalTables) {
  struct Case {
    std::uint8_t classAndId;
    const std::array<int, 16>* bits;
    std::size_t values;
  };
  // The high nibble is the class (0 for DC, 1 for AC) and the low nibble is the table id.
  const Case cases[] = {{0x00, &kDcLuminanceBits, 12},
                        {0x10, &kAcLuminanceBits, 162},
                        {0x01, &kDcChrominanceBits, 12},
                        {0x11, &kAcChrominanceBits, 162}};
  const auto segments = HeaderSegments(Frames()[0]);
  ASSERT_EQ(segments.size(), 10u);
  for (std::size_t t = 0; t < 4; ++t) {
    const auto& payload = segments[5 + t].payload;
    SCOPED_TRACE("Huffman table " + std::to_string(t));
    // The payload is the class-and-id byte, the 16 length counts, and then one byte per value.
    ASSERT_EQ(payload.size(), 1 + 16 + cases[t].values);
    EXPECT_EQ(payload[0], cases[t].classAndId);
    for (std::size_t n = 0; n < 16; ++n) EXPECT_EQ(payload[1 + n], (*cases[t].bits)[n]) << "codes of length " << n + 1;
    // Only the DC values are compared one by one; the AC values are checked by count alone.
    if (cases[t].values == 12) {  // DC tables: the categories 0..11 in order
      for (std::size_t v = 0; v < 12; ++v) EXPECT_EQ(payload[17 + v], v);
    }
  }
}

}  // namespace
}  // namespace frames
