// The platform without an X server: SDL's offscreen driver builds the same window and
// surface, so starting, showing, the runtime error and the ending can be checked anywhere.
#include "platform/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "TestLayout.h"
#include "frames/StoredLayout.h"

namespace tazel {
namespace {

// Sets SDL_VIDEODRIVER to offscreen before each test, overwriting any driver already in the
// environment, so SdlPlatform can build its window and surface without an X server.
class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // The function-local static encodes the 24 frames on the first call only; every later test in
  // the process reuses the same bytes.
  static const std::vector<std::uint8_t>& Layout() {
    static const std::vector<std::uint8_t> layout = testing::BlockLayout();
    return layout;
  }
};

// Builds a platform and lets it go out of scope at once. Returns nullopt if construction
// succeeded, or the StartError's message if it failed. Any other exception passes through and
// fails the test.
std::optional<std::string> StartFailure(std::span<const std::uint8_t> layout) {
  try {
    SdlPlatform platform(layout);
    return std::nullopt;
  } catch (const StartError& e) {
    return e.what();
  }
}

// Only neighbouring holders are compared for difference. Each holder must give a non-null picture,
// and the same one on a second call.
TEST_F(Offscreen, HoldersCarryTheirOwnFramesOnce) {
  SdlPlatform platform(Layout());
  for (int holder = 1; holder <= kImageHolderCount; ++holder) {
    const PictureRef picture = platform.PictureOf(holder);
    ASSERT_TRUE(picture) << holder;
    EXPECT_EQ(picture, platform.PictureOf(holder)) << "one picture per holder, not a copy";
    if (holder > 1) {
      EXPECT_NE(picture, platform.PictureOf(holder - 1));
    }
  }
}

// Foreign is a Picture the platform did not make. ShowPicture must report kForeignPicture for it,
// while holders 1 and 24 show with status 0.
TEST_F(Offscreen, ShowPictureStatus) {
  struct Foreign : Picture {};
  SdlPlatform platform(Layout());
  EXPECT_EQ(platform.ShowPicture(platform.PictureOf(1)), 0);
  EXPECT_EQ(platform.ShowPicture(platform.PictureOf(24)), 0);
  EXPECT_EQ(platform.ShowPicture(std::make_shared<Foreign>()), SdlPlatform::kForeignPicture);
  EXPECT_EQ(platform.ClearWindow(), 0);
}

TEST_F(Offscreen, StartFailuresGiveAReason) {
  auto jpegs = testing::BlockFrames();
  // Cutting 100 bytes off the seventh JPEG (index 6) is expected to give a reason naming Image7.
  jpegs[6].resize(jpegs[6].size() - 100);
  const auto truncatedPicture = frames::WriteLayout(jpegs);
  auto damagedTag = Layout();
  damagedTag[1 + 7 + 4] = 'x';  // the tag of the first record, Image24
  const std::vector<std::uint8_t> empty;
  const struct {
    const char* name;
    std::span<const std::uint8_t> layout;
    const char* reasonStartsWith;
  } cases[] = {
      {"truncated picture", truncatedPicture, "Image7: picture cannot be decoded"},
      {"damaged tag", damagedTag, "stored layout damaged: Image24"},
      {"empty layout", empty, "stored layout damaged"},
  };
  for (const auto& c : cases) {
    const auto reason = StartFailure(c.layout);
    ASSERT_TRUE(reason) << c.name;
    // rfind with position 0 finds the expected text only at the very start, so this checks the
    // reason's prefix.
    EXPECT_EQ(reason->rfind(c.reasonStartsWith, 0), 0u) << c.name << ": " << *reason;
  }
}

// Plain TEST, not the fixture, so SDL_VIDEODRIVER is unset rather than set to offscreen, and no
// display variable remains either.
TEST(NoDisplay, StartFailsWithAReason) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  const auto layout = testing::BlockLayout();
  const auto reason = StartFailure(layout);
  ASSERT_TRUE(reason);
  EXPECT_EQ(reason->rfind("no display", 0), 0u) << *reason;
}

using OffscreenDeathTest = Offscreen;

// The block runs in a child process, which must exit with 0. The empty regex accepts any stderr.
TEST_F(OffscreenDeathTest, EndProgramEndsWithSuccess) {
  EXPECT_EXIT(
      {
        SdlPlatform platform(Layout());
        platform.EndProgram();
      },
      ::testing::ExitedWithCode(0), "");
}

// The regex is anchored at both ends, so stderr must be exactly this one line.
TEST_F(OffscreenDeathTest, RuntimeErrorPrintsOneLineAndFails) {
  EXPECT_EXIT(
      {
        SdlPlatform platform(Layout());
        platform.RaiseRuntimeError({Failure::CallFailed, "Picture1", "ShowPicture", -3});
      },
      ::testing::ExitedWithCode(1), "^TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3\n$");
}

TEST_F(OffscreenDeathTest, HolderOutOfRangeIsARuntimeError) {
  // 0 and -1 are below the holders and 25 is one past the last; each case dies in its own child.
  for (int holder : {0, 25, -1}) {
    EXPECT_EXIT(
        {
          SdlPlatform platform(Layout());
          platform.PictureOf(holder);
        },
        ::testing::ExitedWithCode(1), "Image" + std::to_string(holder) + ".PictureOf: index out of range")
        << holder;
  }
}

}  // namespace
}  // namespace tazel
