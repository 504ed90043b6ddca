#include "platform/FailureReport.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "platform/BoxFocus.h"
#include "platform/ErrorReport.h"

// Last: Xlib's macros (Status among them) would break the headers above.
#include <X11/Xlib.h>

namespace tazel {
namespace {

// A connection to the X display the box would go to, or none. SDL's own box falls back on
// an outside dialog program when X fails, which would only add noise of its own where there
// is no display; so the box is shown only where X answers.
Display* DisplayForTheBox() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver) {
    const std::string_view asked(driver);
    if (asked == "offscreen" || asked == "dummy") return nullptr;
  }
  return XOpenDisplay(nullptr);
}

}  // namespace

void ReportFailure(const std::string& line, SDL_Window* window) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  Display* display = DisplayForTheBox();
  if (!display) return;
  FocusBoxWhenMapped(display, kProgramName);
  const std::string title(kProgramName);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), window);
}

}  // namespace tazel
