/*
 * Spawns a program with a rebuilt environment, stdout sent to /dev/null and stderr to a temporary
 * file. It then polls for the child's exit with waitpid and reads its memory from /proc. pid_
 * drops to -1 once the child is reaped or killed, and the other methods check it first.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace tazel::robustness {

ProgramRun::ProgramRun(const std::string& program,
                       const std::map<std::string, std::optional<std::string>>& environment) {
  // mkstemp replaces the X's in place, so name holds the real path afterwards.
  char name[] = "/tmp/tazel-robustness-stderr-XXXXXX";
  const int errorFd = mkstemp(name);
  if (errorFd < 0) throw std::runtime_error("cannot make a file for stderr");
  errorFile_ = name;
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string key = entry.substr(0, entry.find('='));
    // Inherited variables named in environment are dropped here. A nullopt entry thus removes a
    // variable, and a valued entry replaces it without a duplicate.
    if (!environment.count(key)) entries.push_back(entry);
  }
  for (const auto& [key, value] : environment) {
    if (value) entries.push_back(key + "=" + *value);
  }
  std::vector<char*> envp;
  // envp points into the strings in entries, which must stay alive until posix_spawn returns.
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
  // The child closes its copy of the temp descriptor after duplicating it onto 2; the parent
  // closes its own below.
  posix_spawn_file_actions_addclose(&actions, errorFd);
  const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(errorFd);
  if (failed) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + program);
  }
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::remove(errorFile_.c_str());
}

bool ProgramRun::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // A death by signal maps to 128 plus the signal, e.g. SIGKILL (9) gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  pid_ = -1;
  return false;
}

long ProgramRun::ResidentKb() const {
  if (pid_ <= 0) return 0;
  std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(file, line);) {
    // The line reads like "VmRSS:     1234 kB"; atol skips the spaces and stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

int ProgramRun::WaitForExit(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

std::string ProgramRun::ErrorOutput() const {
  std::ifstream file(errorFile_);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tazel::robustness
