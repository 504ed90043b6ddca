#include "platform/FailureReport.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string_view>

#include "platform/BoxFocus.h"
#include "platform/ErrorReport.h"
#include "platform/XErrors.h"

// Last: Xlib's macros (Status among them) would break the headers above.
#include <X11/Xlib.h>

namespace tazel {
namespace {

std::atomic<bool> lineWritten{false};
// The process waiting for the box, while a box is up, and a handle on it that the box's
// process inherits (-1 where the kernel offers none): a signal through the handle cannot
// reach another process that has been given the owner's number since.
std::atomic<pid_t> boxOwner{0};
std::atomic<int> boxOwnerHandle{-1};

// A connection to the X display the box would go to, or none.
Display* DisplayForTheBox() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver) {
    const std::string_view asked(driver);
    if (asked == "offscreen" || asked == "dummy") return nullptr;
  }
  return XOpenDisplay(nullptr);
}

extern "C" void EndWithTheBox(int) { _exit(1); }

}  // namespace

void WriteFailureLine(std::string_view line) noexcept {
  if (lineWritten.exchange(true)) return;
  std::fflush(stdout);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere >= 0) {
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
}

void EndAfterFailure() noexcept {
  const pid_t owner = boxOwner;
  // The box's process ends the owner only while the owner is its parent: once the owner has
  // been killed, the box's process is on its own, and the owner's number may be another's.
  if (owner > 0 && owner != getpid() && getppid() == owner) {
    const int handle = boxOwnerHandle;
    if (handle >= 0) {
      syscall(SYS_pidfd_send_signal, handle, SIGUSR1, nullptr, 0);
    } else {
      kill(owner, SIGUSR1);
    }
  }
  _exit(1);
}

void ReportFailure(const std::string& line, SDL_Window* window) noexcept {
  WriteFailureLine(line);
  Display* display = DisplayForTheBox();
  if (!display) return;
  // The box's own process (SDL forks one for it) inherits these: should the X server end
  // under the box, that process ends this one too, before SDL could fall back on an outside
  // dialog program, and neither writes more.
  InstallXErrorHandlers();
  boxOwner = getpid();
  // Through syscall(): this C library's header for it lacks C++ linkage.
  if (boxOwnerHandle < 0) boxOwnerHandle = static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0));
  signal(SIGUSR1, EndWithTheBox);
  if (!FocusBoxWhenMapped(display, kProgramName)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kProgramName.data(), line.c_str(), window);
}

}  // namespace tazel
