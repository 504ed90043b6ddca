/*
 * Checks the decoding of grey JPEG pictures into frames. It covers a single picture's levels, the
 * order in which the pictures of a stored layout become frames, and the rejection of damaged
 * pictures with a readable reason. It also checks that a failure names its holder whether one
 * thread or eight decode, and that a decoder dropped before Finish stops and joins its helper
 * threads.
 */
#include "platform/FrameDecoding.h"

#include <gtest/gtest.h>

#include <string>

#include "TestLayout.h"
#include "frames/StoredLayout.h"

namespace tazel {
namespace {

using testing::BlockLevel;

TEST(FrameDecoding, GreyPictureDecodesToItsLevels) {
  // Each level depends on the frame number and on the 8 by 8 block that holds the pixel, so a
  // shifted or scaled decode lands on the wrong block.
  const auto jpeg = testing::EncodeGrey(1024, 768, [](int c, int r) { return BlockLevel(5, c / 8, r / 8); });
  const auto frame = DecodeGreyFrame(jpeg, 1024, 768);
  ASSERT_EQ(frame->Width(), 1024);
  ASSERT_EQ(frame->Height(), 768);
  // Steps of 7 rows and 5 columns sample every block at varied offsets without reading all pixels.
  for (int r = 0; r < 768; r += 7) {
    for (int c = 0; c < 1024; c += 5) {
      ASSERT_EQ(frame->Row(r)[c], BlockLevel(5, c / 8, r / 8)) << c << "," << r;
    }
  }
}

TEST(FrameDecoding, HolderNumberedIPlusOneGetsFrameI) {
  const auto layout = testing::BlockLayout();
  const auto frames = DecodeFrames(frames::ReadLayout(layout), 4, 1024, 768);
  for (int i = 0; i < kImageHolderCount; ++i) {
    const auto& frame = frames[static_cast<std::size_t>(i)];
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Row(0)[0], BlockLevel(i, 0, 0)) << "frame " << i;
    // The last pixel (1023, 767) lies in block 1023 / 8 = 127, 767 / 8 = 95.
    EXPECT_EQ(frame->Row(767)[1023], BlockLevel(i, 127, 95)) << "frame " << i;
  }
}

// Damaged pictures: each must give a plain reason, never a crash or a grey-filled frame.
struct DamageCase {
  const char* name;
  // Takes a good encoded picture by value and returns the bytes to decode.
  std::vector<std::uint8_t> (*damage)(std::vector<std::uint8_t>);
  const char* reasonContains;
};

// Lets gtest print a failing case by its name.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedPicture : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPicture, IsRejectedWithAReason) {
  const auto jpeg = GetParam().damage(testing::EncodeGrey(1024, 768, [](int c, int r) { return (c * 7 + r * 3) % 256; }));
  try {
    DecodeGreyFrame(jpeg, 1024, 768);
    // Reached only when decoding throws nothing.
    FAIL() << "decoded";
  } catch (const DecodeError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reasonContains), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedPicture,
    ::testing::Values(
        DamageCase{"Empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }, "cannot be decoded"},
        DamageCase{"NotAJpeg", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>(500, 0x42); },
                   "cannot be decoded"},
        DamageCase{"HeaderOnly", [](std::vector<std::uint8_t> j) { j.resize(300); return j; }, "cannot be decoded"},
        DamageCase{"Truncated", [](std::vector<std::uint8_t> j) { j.resize(j.size() / 2); return j; },
                   "cannot be decoded"},
        DamageCase{"CorruptData",
                   [](std::vector<std::uint8_t> j) {
                     // Overwrites 64 bytes from the middle, leaving the size and header intact.
                     for (std::size_t i = j.size() / 2; i < j.size() / 2 + 64; ++i) j[i] = 0xFF;
                     return j;
                   },
                   "cannot be decoded"},
        DamageCase{"WrongSize",
                   [](std::vector<std::uint8_t>) { return testing::EncodeGrey(800, 600, [](int, int) { return 9; }); },
                   "800 x 600"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FrameDecoding, FailureNamesTheHolder) {
  auto jpegs = testing::BlockFrames();
  // Index 12 because the holder numbered i + 1 gets frame i.
  jpegs[12].resize(jpegs[12].size() / 3);  // the picture of Image13
  const auto layout = frames::WriteLayout(jpegs);
  // The holder must be named both on the serial path and with helper threads.
  for (unsigned threads : {1u, 8u}) {
    try {
      DecodeFrames(frames::ReadLayout(layout), threads, 1024, 768);
      FAIL() << "decoded";
    } catch (const DecodeError& e) {
      // A find from position 0 that returns 0 means the message starts with the holder's name.
      EXPECT_EQ(std::string(e.what()).rfind("Image13: ", 0), 0u) << e.what();
    }
  }
}

// A decoder given up before Finish (the window could not be built) stops its helpers and
// joins them before its frames go; under ASan a helper still writing would be caught.
TEST(FrameDecoding, DecoderLeftBeforeFinishStopsItsHelpers) {
  const auto layout = testing::BlockLayout();
  const auto jpegs = frames::ReadLayout(layout);
  for (int run = 0; run < 3; ++run) {
    FrameDecoder decoder(jpegs, 1024, 768);
    // The decoder goes out of scope here with its helpers still running.
    decoder.StartHelpers(3);
  }
  FrameDecoder decoder(jpegs, 1024, 768);
  decoder.StartHelpers(2);
  const auto frames = decoder.Finish();
  EXPECT_EQ(frames[23]->Row(767)[1023], BlockLevel(23, 127, 95));
}

}  // namespace
}  // namespace tazel
