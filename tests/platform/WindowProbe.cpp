// A stand-in viewer for the real-window tests: on activation it shows Image1's picture, then
// pumps events and prints one line for each event it receives, until Esc clears the window
// and ends the program.
//   platform_window_probe               the 24 stand-in frames
//   platform_window_probe bad-picture   a layout whose Image7 picture is cut short
//   platform_window_probe bad-layout    a layout cut short in its last record
//   platform_window_probe error-on-closed-connection
//                                       before the window is shown, an X request fails on a
//                                       connection of its own, closed before the report
// In every mode the key "e" raises the platform's runtime error, as a failed show would.
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "TestLayout.h"
#include "frames/StoredLayout.h"
#include "platform/ErrorReport.h"
#include "platform/FailureReport.h"
#include "platform/SdlPlatform.h"

namespace {

class Probe final : public tazel::WindowEvents {
 public:
  explicit Probe(tazel::Platform& platform) : platform_(platform) {}

  void Activate() override {
    Say("Activate");
    const tazel::Status status = platform_.ShowPicture(platform_.PictureOf(1));
    std::printf("Shown %d\n", status);
    std::fflush(stdout);
    for (;;) {
      platform_.PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Picture1_Click() override { Say("Click"); }
  void Picture1_DblClick() override { Say("DblClick"); }
  void Picture1_KeyPress(std::int16_t& KeyAscii) override {
    std::printf("KeyPress %d\n", KeyAscii);
    std::fflush(stdout);
    if (KeyAscii == 'e') {
      platform_.RaiseRuntimeError({tazel::Failure::CallFailed, "Picture1", "ShowPicture", -3});
    }
    if (KeyAscii == 27) {
      const tazel::Status status = platform_.ClearWindow();
      if (status < 0) platform_.RaiseRuntimeError({tazel::Failure::CallFailed, "TazelI4SingleShaft", "ClearWindow", status});
      platform_.EndProgram();
    }
  }
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    std::printf("MouseMove %d %d %.8g %.8g\n", Button, Shift, X, Y);
    std::fflush(stdout);
  }

 private:
  static void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
  }
  tazel::Platform& platform_;
};

}  // namespace

// Last: Xlib's macros (Status among them) would break the code above.
#include <X11/Xlib.h>

namespace {

// A request that fails with BadWindow on a connection that is closed at once, as a short
// check on a connection of its own would leave it.
void FailOnAClosedConnection() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XDestroyWindow(display, gone);
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  std::vector<std::uint8_t> layout;
  if (mode == "bad-picture") {
    auto jpegs = tazel::testing::BlockFrames();
    jpegs[6].resize(jpegs[6].size() / 2);
    layout = frames::WriteLayout(jpegs);
  } else {
    layout = tazel::testing::BlockLayout();
    if (mode == "bad-layout") layout.resize(layout.size() - 1000);
  }
  try {
    tazel::SdlPlatform platform(layout);
    if (mode == "error-on-closed-connection") FailOnAClosedConnection();
    Probe probe(platform);
    platform.Run(probe);
  } catch (const tazel::StartError& e) {
    tazel::ReportFailure(tazel::StartFailureLine(e.what()), nullptr);
    return 1;
  }
}
