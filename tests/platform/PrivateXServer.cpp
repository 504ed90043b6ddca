/*
 * Starts children with silenced output and a given environment, stops them with SIGTERM and then
 * SIGKILL, and runs a private Xvfb for a test's lifetime. The PrivateXServer constructor spawns
 * Xvfb through SpawnQuiet, reads the display number it writes on a pipe and sets DISPLAY. End and
 * the destructor stop the server through StopChild, and the destructor restores DISPLAY.
 */
#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tazel::testing {

using namespace std::chrono_literals;

// posix_spawnp searches PATH for argv[0]. The environment is taken by value so that its strings
// can lend the non-const char pointers that envp needs.
pid_t SpawnQuiet(const std::vector<std::string>& argv, std::vector<std::string> environment, int notifyFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // dup2 gives the child a descriptor 3 without close-on-exec, so it survives the exec even though
  // the pipe was opened with that flag.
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

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) entries.emplace_back(*e);
  return entries;
}

// Checks every 10 ms whether the child has ended, and after 5 s sends SIGKILL and blocks until the
// child is reaped. A pid of zero or less is left alone.
void StopChild(pid_t& pid) {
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

PrivateXServer::PrivateXServer(int depth) {
  if (const char* display = std::getenv("DISPLAY")) previousDisplay_ = display;
  // The server picks a free display itself and names it on the pipe once it takes clients:
  // no race with other tests that start servers at the same time.
  int ready[2];
  // Close-on-exec keeps both pipe ends out of Xvfb except the copy handed over as descriptor 3.
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  server_ = SpawnQuiet({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x" + std::to_string(depth), "-nolisten",
                        "tcp", "-noreset"},
                       CurrentEnvironment(), ready[1]);
  // Only the child now holds the write end, so read reports end of output if Xvfb exits before
  // naming a display.
  close(ready[1]);
  std::string number;
  pollfd in{ready[0], POLLIN, 0};
  // Generous: a loaded two-core machine starts a server in well under a second.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    if (poll(&in, 1, 100) <= 0) continue;
    char chunk[16];
    const ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n <= 0) break;
    number.append(chunk, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    // A constructor that throws runs no destructor, so the server must be stopped here.
    End();
    throw std::runtime_error("Xvfb did not come up");
  }
  setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
}

PrivateXServer::~PrivateXServer() {
  End();
  // An empty saved value, whether DISPLAY was unset or set to nothing, leaves DISPLAY unset.
  if (previousDisplay_.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  }
}

void PrivateXServer::End() { StopChild(server_); }

}  // namespace tazel::testing
