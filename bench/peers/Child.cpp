/*
 * Spawns a program with posix_spawnp, optionally sending its output to /dev/null, then polls it
 * every 2 ms until it exits or a deadline passes, killing it at the deadline. Each poll first
 * samples the child's resident high-water mark from /proc. pid_ is positive while the child is
 * unreaped and set to -1 once it is collected, so the destructor kills only a child that was never
 * waited for or killed.
 */
#include "Child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace tazel::bench {

Child::Child(const std::vector<std::string>& command, bool keepOutput) {
  std::vector<char*> argv;
  // argv points into the strings of `command` without copying them, so they must stay alive until
  // posix_spawnp returns.
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!keepOutput) {
    // Descriptors 1 and 2 are reopened on /dev/null in the child only; the parent's own output is
    // left as it was.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + command[0]);
  }
}

Child::~Child() {
  if (pid_ > 0) Kill();
}

namespace {

Child::End Ended(int status, long peakKb) {
  // For example, a child ended by SIGKILL (signal 9) gives 137, and one that exits with 3 gives 3.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return {code, peakKb * 1024.0 / 1e6};  // KiB to MB
}

}  // namespace

void Child::NotePeak() {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(file, line);) {
    // VmHWM is given in kB. Taking the max keeps the highest sample over all polls, and a /proc
    // entry that can no longer be read leaves peakKb_ unchanged.
    if (line.rfind("VmHWM:", 0) == 0) peakKb_ = std::max(peakKb_, std::stol(line.substr(6)));
  }
}

Child::End Child::Wait(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    NotePeak();
    // With WNOHANG, waitpid returns 0 while the child still runs. Memory is sampled before each
    // check, so the last sample comes from before the exit.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return Ended(status, peakKb_);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return Kill();
}

Child::End Child::Kill() {
  NotePeak();
  kill(pid_, SIGKILL);
  int status = 0;
  // The blocking waitpid reaps the killed child, so its status reports the signal.
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return Ended(status, peakKb_);
}

}  // namespace tazel::bench
