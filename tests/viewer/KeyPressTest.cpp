// The keyboard commands of Picture1.
#include <gtest/gtest.h>

#include <limits>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using ::tazel::testing::PrintTo;
using namespace literals;

// The Esc code; the sweep below skips it because it ends the program instead of leaving n alone.
constexpr std::int16_t kEsc = 27;

class KeyPress : public ::testing::Test {
 protected:
  // The window keeps a reference to platform, so platform must be declared first; the non-empty
  // pace lets each test see that a key never touched k.
  KeyPress() : window(platform) {
    platform.Attach(window);
    window.k = StateValue(12.5f);
  }
  // Calls the handler directly, without a pump, so calls() holds only what the handler itself
  // asked of the platform.
  void Press(std::int16_t code) { window.Picture1_KeyPress(code); }
  FakePlatform platform;
  TazelI4SingleShaft window;
};

TEST_F(KeyPress, CommandKeysStoreTheirValue) {
  struct Case {
    char key;
    StateValue stored;
  };
  const Case cases[] = {{'-', -1_i2}, {'+', 3_i2}, {',', 3_i2}, {'/', -2_i2},
                        {'*', 2_i2},  {' ', 2_i2}, {'.', 2_i2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Whatever n held before, empty or a pending command, is replaced outright.
    for (const StateValue before : {kEmpty, -1_i2, 3_i2, 0_i2}) {
      window.n = before;
      Press(c.key);
      EXPECT_TRUE(Same(window.n, c.stored));
    }
  }
  // Keys never change anything but n.
  EXPECT_TRUE(Same(window.k, StateValue(12.5f)));
  for (const StateValue* untouched : {&window.l, &window.m, &window.mm, &window.nm, &window.yyy}) {
    EXPECT_TRUE(Same(*untouched, kEmpty));
  }
  EXPECT_TRUE(platform.calls().empty());
}

// Every other character code of the 2-byte range, including look-alikes such as the
// full-width plus sign, leaves a pending command alone.
TEST_F(KeyPress, OtherKeysChangeNothing) {
  const std::u16string commands = u"-+,/* .";
  // An int counter, so the loop can step past the 2-byte maximum and end; negative codes cast to
  // char16_t land above every command character and are never skipped.
  for (int code = std::numeric_limits<std::int16_t>::min(); code <= std::numeric_limits<std::int16_t>::max();
       ++code) {
    if (code == kEsc || commands.find(static_cast<char16_t>(code)) != std::u16string::npos) continue;
    window.n = 3_i2;
    Press(static_cast<std::int16_t>(code));
    // ASSERT stops at the first wrong code instead of reporting thousands.
    ASSERT_TRUE(Same(window.n, 3_i2)) << "code " << code;
  }
  EXPECT_TRUE(platform.calls().empty());
}

TEST_F(KeyPress, EscClearsTheWindowAndEnds) {
  window.n = 3_i2;
  EXPECT_EQ(RunUntilStopped([&] { Press(kEsc); }), Stop::Ended);
  // Esc clears and ends at once, with no pump in between.
  EXPECT_EQ(platform.Log(), (std::vector<std::string>{"Clear", "End"}));
  EXPECT_TRUE(Same(window.n, 3_i2));
}

TEST_F(KeyPress, EscWithAFailedClearIsAnError) {
  // A negative clear status turns the ending into a runtime error naming ClearWindow and carrying
  // that status.
  platform.clearStatus = -4;
  window.n = 3_i2;
  EXPECT_EQ(RunUntilStopped([&] { Press(kEsc); }), Stop::Failed);
  EXPECT_EQ(platform.Log(), (std::vector<std::string>{"Clear", "Error"}));
  const RuntimeError error = *platform.LastError();
  EXPECT_EQ(error.failure, Failure::CallFailed);
  EXPECT_EQ(error.object, "TazelI4SingleShaft");
  EXPECT_EQ(error.operation, "ClearWindow");
  EXPECT_EQ(error.status, -4);
  EXPECT_TRUE(Same(window.n, 3_i2));
}

}  // namespace
}  // namespace tazel::testing
