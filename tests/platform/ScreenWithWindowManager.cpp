#include "ScreenWithWindowManager.h"

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tazel::testing {

namespace {

using namespace std::chrono_literals;

// Generous: a loaded two-core machine starts a server and a manager in well under a second.
constexpr auto kStartDeadline = 30s;

bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

// The window that _NET_SUPPORTING_WM_CHECK on the root names: set by an EWMH manager once
// it has taken the screen over.
bool ManagerOwnsScreen(Display* display) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     data && count == 1 && *reinterpret_cast<Window*>(data) != 0;
  if (data) XFree(data);
  return named;
}

}  // namespace

ScreenWithWindowManager::ScreenWithWindowManager(const std::string& manager)
    : server_(std::make_unique<PrivateXServer>()) {
  try {
    StartManager(manager);
  } catch (...) {
    Shutdown();
    throw;
  }
}

ScreenWithWindowManager::~ScreenWithWindowManager() { Shutdown(); }

void ScreenWithWindowManager::Shutdown() {
  StopChild(manager_);
  server_.reset();
  if (!home_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
    home_.clear();
  }
}

void ScreenWithWindowManager::StartManager(const std::string& manager) {
  // A home of its own: the manager's first-start set-up neither reads nor writes the user's.
  std::string folder = (std::filesystem::temp_directory_path() / "tazel-wm-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a home folder for " + manager);
  home_ = folder;
  std::vector<std::string> environment;
  for (const auto& entry : CurrentEnvironment()) {
    if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
    environment.push_back(entry);
  }
  environment.push_back("HOME=" + home_);
  manager_ = SpawnQuiet({manager}, environment);

  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("cannot open the test's own display");
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  bool owned = false;
  while (!(owned = ManagerOwnsScreen(display)) && std::chrono::steady_clock::now() < deadline) {
    if (Exited(manager_)) {
      manager_ = -1;
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  XCloseDisplay(display);
  if (!owned) throw std::runtime_error(manager + " did not take the screen over");
}

}  // namespace tazel::testing
