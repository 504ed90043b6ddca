// The window's logic on the SDL platform when a call on the window fails: a show that the
// platform refuses, a clear that fails. The platform's runtime error ends the process with
// one plain line on stderr and a failure status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TestLayout.h"
#include "platform/SdlPlatform.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel {
namespace {

// The SDL platform, except that it can hand out pictures of another kind than its own and
// can fail a clear as it does when the window has lost its surface.
class FaultyPlatform final : public Platform {
 public:
  explicit FaultyPlatform(SdlPlatform& real) : real_(real) {}
  bool foreignPictures = false;
  bool failClear = false;

  void PumpEvents() override { real_.PumpEvents(); }
  PictureRef PictureOf(int holder) override {
    struct Foreign : Picture {};
    return foreignPictures ? std::make_shared<Foreign>() : real_.PictureOf(holder);
  }
  Status ShowPicture(const PictureRef& picture) override { return real_.ShowPicture(picture); }
  Status ClearWindow() override { return failClear ? SdlPlatform::kNoSurface : real_.ClearWindow(); }
  [[noreturn]] void EndProgram() override { real_.EndProgram(); }
  [[noreturn]] void RaiseRuntimeError(const RuntimeError& error) override { real_.RaiseRuntimeError(error); }

 private:
  SdlPlatform& real_;
};

class CallFaultDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

TEST_F(CallFaultDeathTest, RefusedShowEndsWithOneLine) {
  EXPECT_EXIT(
      {
        SdlPlatform real(testing::BlockLayout());
        FaultyPlatform platform(real);
        platform.foreignPictures = true;
        TazelI4SingleShaft window(platform);
        window.StartUp();
      },
      ::testing::ExitedWithCode(1),
      "^TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -1\n$");
}

TEST_F(CallFaultDeathTest, FailedClearEndsWithOneLine) {
  for (const bool doubleClick : {false, true}) {
    EXPECT_EXIT(
        {
          SdlPlatform real(testing::BlockLayout());
          FaultyPlatform platform(real);
          platform.failClear = true;
          TazelI4SingleShaft window(platform);
          window.StartUp();
          window.LoopPass();
          std::int16_t esc = 27;
          if (doubleClick) window.Picture1_DblClick();
          window.Picture1_KeyPress(esc);
        },
        ::testing::ExitedWithCode(1),
        "^TazelI4SingleShaft: runtime error: TazelI4SingleShaft.ClearWindow failed with status -2\n$")
        << (doubleClick ? "double-click" : "Esc");
  }
}

}  // namespace
}  // namespace tazel
