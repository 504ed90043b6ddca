#include "platform/XErrors.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/ErrorReport.h"
#include "platform/FailureReport.h"

// Last: Xlib's macros (Status among them) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace tazel {
namespace {

struct XFailure {
  Display* display = nullptr;
  int error = 0;
  int request = 0;
  int minor = 0;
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

int RecordProtocolError(Display* display, XErrorEvent* event) {
  if (ExpectedRace(display, *event)) return 0;
  if (!failureTaken.test_and_set()) {
    failure = {display, event->error_code, event->request_code, event->minor_code};
    failureRecorded.store(true, std::memory_order_release);
  }
  return 0;
}

int EndOnLostConnection(Display* display) {
  WriteFailureLine(std::string(kProgramName) + ": lost the connection to the X server of display '" +
                   DisplayString(display) + "'; start the viewer again once the display is back");
  EndAfterFailure();
}

// "X_ShmPutImage" and the like, as Xlib names requests; for an extension's request Xlib has
// no name for, the extension's name and the request's number in it ("XInputExtension 55").
std::string RequestName(const XFailure& failed) {
  std::string key = std::to_string(failed.request);
  std::string fallback = "core " + key;
  if (failed.request >= 128) {
    fallback = key + "." + std::to_string(failed.minor);
    int count = 0;
    char** names = XListExtensions(failed.display, &count);
    for (int i = 0; i < count; ++i) {
      int major = 0, event = 0, error = 0;
      if (XQueryExtension(failed.display, names[i], &major, &event, &error) && major == failed.request) {
        key = std::string(names[i]) + "." + std::to_string(failed.minor);
        fallback = std::string(names[i]) + " " + std::to_string(failed.minor);
        break;
      }
    }
    if (names) XFreeExtensionList(names);
  }
  char name[128];
  XGetErrorDatabaseText(failed.display, "XRequest", key.c_str(), fallback.c_str(), name, sizeof name);
  return name;
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(RecordProtocolError);
  XSetIOErrorHandler(EndOnLostConnection);
}

void ReadsWindowsOfOthers(Display* display) { readerOfOthers = display; }

std::optional<std::string> TakeXFailure() {
  if (!failureRecorded.load(std::memory_order_acquire)) return std::nullopt;
  const XFailure failed = failure;
  char error[160];
  XGetErrorText(failed.display, failed.error, error, sizeof error);
  return "X request " + RequestName(failed) + " failed: " + error;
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
