#include "ScreenWithWindowManager.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace tazel::testing {

namespace {

using namespace std::chrono_literals;

// Generous: a loaded two-core machine starts a server and a manager in well under a second.
constexpr auto kStartDeadline = 30s;

// Starts `argv` with stdout and stderr on /dev/null, `notifyFd` (if any) as its descriptor 3
// and `environment` as its whole environment.
pid_t Spawn(const std::vector<std::string>& argv, std::vector<std::string> environment, int notifyFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (notifyFd >= 0) posix_spawn_file_actions_adddup2(&actions, notifyFd, 3);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + argv[0] + " (is its package installed?)");
  return pid;
}

std::vector<std::string> Environment() {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) entries.emplace_back(*e);
  return entries;
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  pid = -1;
}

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

ScreenWithWindowManager::ScreenWithWindowManager(const std::string& manager) {
  if (const char* display = std::getenv("DISPLAY")) previousDisplay_ = display;
  try {
    StartServer();
    StartManager(manager);
  } catch (...) {
    Shutdown();
    throw;
  }
}

ScreenWithWindowManager::~ScreenWithWindowManager() { Shutdown(); }

void ScreenWithWindowManager::Shutdown() {
  Stop(manager_);
  Stop(server_);
  if (!home_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
    home_.clear();
  }
  if (previousDisplay_.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  }
}

void ScreenWithWindowManager::StartServer() {
  // The server picks a free display itself and names it on the pipe once it takes clients:
  // no race with other tests that start servers at the same time.
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                  Environment(), ready[1]);
  close(ready[1]);
  std::string number;
  pollfd in{ready[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    if (poll(&in, 1, 100) <= 0) continue;
    char chunk[16];
    const ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n <= 0) break;
    number.append(chunk, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not come up");
  setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
}

void ScreenWithWindowManager::StartManager(const std::string& manager) {
  // A home of its own: the manager's first-start set-up neither reads nor writes the user's.
  std::string folder = (std::filesystem::temp_directory_path() / "tazel-wm-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a home folder for " + manager);
  home_ = folder;
  std::vector<std::string> environment;
  for (const auto& entry : Environment()) {
    if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
    environment.push_back(entry);
  }
  environment.push_back("HOME=" + home_);
  manager_ = Spawn({manager}, environment);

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
