#include "platform/XErrors.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ErrorReport.h"
#include "platform/FailureReport.h"

#include "platform/X11Window.h"

// Last: Xlib's macros (Status among them) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace tazel {
namespace {

// The first extension request number; those below are the core protocol's.
constexpr int kFirstExtensionRequest = 128;

// What the report needs of a failed request, written out while the connection that met the
// error is at hand, in the handler.
struct XFailure {
  int request = 0;
  int minor = 0;
  char coreName[64] = "";  // e.g. "X_GetWindowAttributes"; empty for an extension's request
  char error[160] = "";    // e.g. "BadWindow (invalid Window parameter)"
};

// Written once by the handler (on whichever thread met the error), read by the loop.
std::atomic_flag failureTaken = ATOMIC_FLAG_INIT;
std::atomic<bool> failureRecorded{false};
XFailure failure;

std::atomic<Display*> readerOfOthers{nullptr};

bool ExpectedRace(Display* display, const XErrorEvent& event) {
  if (event.request_code == X_SetInputFocus) return event.error_code == BadMatch || event.error_code == BadWindow;
  const bool read = event.request_code == X_GetProperty || event.request_code == X_GetWindowAttributes;
  return read && event.error_code == BadWindow && display == readerOfOthers.load();
}

// Both texts come from Xlib's own tables and the connection's list of the extensions it has
// set up: no request goes to the server.
int RecordProtocolError(Display* display, XErrorEvent* event) {
  if (ExpectedRace(display, *event)) return 0;
  if (!failureTaken.test_and_set()) {
    failure.request = event->request_code;
    failure.minor = event->minor_code;
    XGetErrorText(display, event->error_code, failure.error, sizeof failure.error);
    if (failure.request < kFirstExtensionRequest) {
      char number[16];
      char fallback[24];
      std::snprintf(number, sizeof number, "%d", failure.request);
      std::snprintf(fallback, sizeof fallback, "core %d", failure.request);
      XGetErrorDatabaseText(display, "XRequest", number, fallback, failure.coreName, sizeof failure.coreName);
    }
    failureRecorded.store(true, std::memory_order_release);
  }
  return 0;
}

int EndOnLostConnection(Display* display) {
  WriteFailureLine(std::string(kProgramName) + ": lost the connection to the X server of display '" +
                   DisplayString(display) + "'; start the viewer again once the display is back");
  EndAfterFailure();
}

// "XInputExtension 55" and the like: the extension's name, asked of the server through
// `live`, and the request's number in it; as Xlib names it where its tables know it.
std::string ExtensionRequestName(Display* live, int request, int minor) {
  std::string name = std::to_string(request) + "." + std::to_string(minor);
  if (!live) return name;
  int count = 0;
  char** names = XListExtensions(live, &count);
  for (int i = 0; i < count; ++i) {
    int major = 0, event = 0, error = 0;
    if (XQueryExtension(live, names[i], &major, &event, &error) && major == request) {
      const std::string key = std::string(names[i]) + "." + std::to_string(minor);
      const std::string fallback = std::string(names[i]) + " " + std::to_string(minor);
      char text[128];
      XGetErrorDatabaseText(live, "XRequest", key.c_str(), fallback.c_str(), text, sizeof text);
      name = text;
      break;
    }
  }
  if (names) XFreeExtensionList(names);
  return name;
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(RecordProtocolError);
  XSetIOErrorHandler(EndOnLostConnection);
}

void SetReaderOfOthersWindows(Display* display) { readerOfOthers = display; }

std::optional<std::string> RecordedXFailure(SDL_Window* window) {
  if (!failureRecorded.load(std::memory_order_acquire)) return std::nullopt;
  const std::optional<X11Window> x = X11WindowOf(window);
  Display* live = x ? x->display : nullptr;
  const std::string request = failure.request < kFirstExtensionRequest
                                  ? failure.coreName
                                  : ExtensionRequestName(live, failure.request, failure.minor);
  return "X request " + request + " failed: " + failure.error;
}

std::optional<std::string> DeadXDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name) return std::nullopt;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::string(name);
  XCloseDisplay(display);
  return std::nullopt;
}

}  // namespace tazel
