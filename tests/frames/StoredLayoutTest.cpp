#include "frames/StoredLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"

namespace frames {
namespace {

// 24 small stand-in pictures, each different, so a mix-up of holders shows.
std::array<std::vector<std::uint8_t>, kFrameCount> StandIns() {
  std::array<std::vector<std::uint8_t>, kFrameCount> jpegs;
  for (int i = 0; i < kFrameCount; ++i) {
    jpegs[static_cast<std::size_t>(i)] = {0xFF, 0xD8, static_cast<std::uint8_t>(i), 0xFF, 0xD9};
    jpegs[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(5 + i * 3), static_cast<std::uint8_t>(i));
  }
  return jpegs;
}

// Offset of the record of holder Image<holder> in a layout written from StandIns().
std::size_t RecordOffset(const std::vector<std::uint8_t>& layout, int holder) {
  const std::string name = "Image" + std::to_string(holder);
  std::size_t at = 0;
  while (at < layout.size()) {
    // A record is one name-length byte, the name, a 4-byte little-endian size, and then size bytes
    // of block.
    const std::size_t nameLength = layout[at];
    const std::string here(layout.begin() + static_cast<long>(at + 1), layout.begin() + static_cast<long>(at + 1 + nameLength));
    if (here == name) return at;
    const std::size_t sizeAt = at + 1 + nameLength;
    const std::uint32_t size = layout[sizeAt] | layout[sizeAt + 1] << 8 | layout[sizeAt + 2] << 16 | layout[sizeAt + 3] << 24;
    at = sizeAt + 4 + size;
  }
  ADD_FAILURE() << name << " not found";
  return 0;
}

TEST(StoredLayout, HolderNumberedIPlusOneGivesFrameI) {
  const auto jpegs = StandIns();
  const auto layout = WriteLayout(jpegs);
  const auto frames = ReadLayout(layout);
  for (int i = 0; i < kFrameCount; ++i) {
    const auto& want = jpegs[static_cast<std::size_t>(i)];
    const auto got = frames[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), want) << "frame " << i;
  }
}

TEST(StoredLayout, RecordsLieInTheLayoutsOwnHolderOrder) {
  const auto layout = WriteLayout(StandIns());
  // Image24 first, Image1 last, and Image12, Image11, Image13 one after another.
  EXPECT_EQ(RecordOffset(layout, 24), 0u);
  EXPECT_LT(RecordOffset(layout, 14), RecordOffset(layout, 12));
  EXPECT_LT(RecordOffset(layout, 12), RecordOffset(layout, 11));
  EXPECT_LT(RecordOffset(layout, 11), RecordOffset(layout, 13));
  EXPECT_LT(RecordOffset(layout, 13), RecordOffset(layout, 10));
  // The last record ends the layout. It takes 1 length byte, 6 name bytes, 4 size bytes, 8 bytes
  // of tag and length, and frame 0's 5 bytes, which is 24 in all.
  EXPECT_EQ(layout.size() - RecordOffset(layout, 1), 1 + 6 + 4 + 8 + StandIns()[0].size());
}

TEST(StoredLayout, BlockIsSizeTagLengthAndJpeg) {
  const auto jpegs = StandIns();
  const auto layout = WriteLayout(jpegs);
  // Skips the name-length byte and the six characters of "Image5" to reach the block.
  const std::size_t at = RecordOffset(layout, 5) + 1 + 6;
  const std::size_t length = jpegs[4].size();
  const std::vector<std::uint8_t> head(layout.begin() + static_cast<long>(at), layout.begin() + static_cast<long>(at + 12));
  // The size counts the 4 tag bytes, the 4 length bytes and the JPEG. For frame 4's 17 bytes, the
  // size is 25 and the length 17.
  const std::vector<std::uint8_t> want = {static_cast<std::uint8_t>(length + 8), 0, 0, 0, 0x6C, 0x74, 0, 0,
                                          static_cast<std::uint8_t>(length), 0, 0, 0};
  EXPECT_EQ(head, want);
}

struct Damage {
  const char* what;
  void (*apply)(std::vector<std::uint8_t>& layout);
  const char* message;  // a piece of the error text
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

void Poke(std::vector<std::uint8_t>& layout, int holder, std::size_t offsetInBlock, std::uint8_t value) {
  // offsetInBlock counts from the size field: bytes 0..3 are the size, 4..7 the tag and 8..11 the
  // length. For holder 7, the block starts 7 bytes past the record.
  layout[RecordOffset(layout, holder) + 1 + std::to_string(holder).size() + 5 + offsetInBlock] = value;
}

const Damage kDamages[] = {
    {"bad tag", [](auto& l) { Poke(l, 7, 4, 'x'); }, "bad picture tag"},
    {"tag without its zero bytes", [](auto& l) { Poke(l, 7, 6, 1); }, "bad picture tag"},
    {"size disagrees with length", [](auto& l) { Poke(l, 3, 0, 0x01); }, "disagrees"},
    {"length runs past the data",
     [](auto& l) {
       // The last record (Image1): grow both size and length past the end.
       Poke(l, 1, 3, 0x10);
       // Raising the top byte of both size and length keeps them 8 apart, so only the run past the
       // end remains wrong.
       Poke(l, 1, 11, 0x10);
     },
     "runs past the end"},
    {"huge length wrapping a 32-bit sum",
     [](auto& l) {
       // A length of 0xFFFFFFFF plus 8 wraps to 7 in 32 bits. The expected message is the
       // disagreement with the size.
       for (std::size_t b : {8u, 9u, 10u, 11u}) Poke(l, 1, b, 0xFF);
       for (std::size_t b : {0u, 1u, 2u, 3u}) Poke(l, 1, b, 0xFF);
     },
     "disagrees"},
    {"truncated in the middle of a picture", [](auto& l) { l.resize(l.size() - 3); }, "runs past the end"},
    {"truncated in a block header", [](auto& l) { l.resize(RecordOffset(l, 1) + 9); }, "runs past the end"},
    {"missing holder", [](auto& l) { l.resize(RecordOffset(l, 1)); }, "Image1 carries no picture"},
    {"unknown holder name", [](auto& l) { l[RecordOffset(l, 24) + 1] = 'X'; }, "names no image holder"},
    {"holder number out of range", [](auto& l) { l[RecordOffset(l, 24) + 6] = '9'; }, "names no image holder"},
    {"repeated holder",
     [](auto& l) {
       // Byte 6 is the first digit, so the name becomes Image10, which another record already
       // carries.
       l[RecordOffset(l, 20) + 6] = '1';  // Image20 -> Image21
     },
     "more than one picture"},
    {"empty layout", [](auto& l) { l.clear(); }, "carries no picture"},
};

class StoredLayoutDamage : public ::testing::TestWithParam<Damage> {};

// Any exception other than LayoutError escapes the catch, and gtest reports it as a failure.
TEST_P(StoredLayoutDamage, IsRefusedWithAClearError) {
  auto layout = WriteLayout(StandIns());
  GetParam().apply(layout);
  try {
    ReadLayout(layout);
    FAIL() << "damaged layout accepted: " << GetParam().what;
  } catch (const LayoutError& e) {
    // Only a piece of the message has to appear, not the whole text.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLayoutDamage, ::testing::ValuesIn(kDamages), [](const auto& param) { return CaseName(param.param.what); });

}  // namespace
}  // namespace frames
