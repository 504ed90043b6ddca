#include "platform/XErrorTolerance.h"

#include <X11/Xlib.h>

namespace tazel {

namespace {

// A refused request simply has no effect: nothing the program does relies on one succeeding,
// and SDL checks the requests whose failure it must know with handlers of its own.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void TolerateXProtocolErrors() { XSetErrorHandler(IgnoreProtocolError); }

}  // namespace tazel
