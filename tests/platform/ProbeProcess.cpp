/*
 * Runs a program with its stdout and stderr on pipes and in a process group of its own, so a test
 * can read those streams line by line or whole and wait for the exit status. NextLine and
 * NextErrorLine both go through ReadLine, which keeps every byte read in a per-stream buffer with
 * an offset marking what has been handed out. ErrorOutput fills the same stderr buffer. Running
 * and WaitForExit reap the child once and then keep its status.
 */
#include "ProbeProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tazel::testing {

using Clock = std::chrono::steady_clock;

ProbeProcess::ProbeProcess(const std::string& program, const std::vector<std::string>& args, bool unsetDisplay) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // With unsetDisplay, entries for DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER are dropped; each
    // name is matched as a prefix of the entry.
    if (unsetDisplay && (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                         entry.rfind("SDL_VIDEODRIVER=", 0) == 0)) {
      continue;
    }
    envStrings.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  // A group of its own, so that ending it ends what it forked too (a message box's helper).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Process group 0 makes the child the leader of a new group whose id is its pid, which is the
  // group that kill(-pid_) addresses.
  posix_spawnattr_setpgroup(&attributes, 0);
  const int failed = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent keeps only the read ends, so read returns zero once no process holds a write end,
  // and the stream then counts as ended.
  close(outPipe[1]);
  close(errPipe[1]);
  out_ = outPipe[0];
  err_ = errPipe[0];
  if (failed) throw std::runtime_error("cannot start " + program);
}

ProbeProcess::~ProbeProcess() {
  if (pid_ > 0) {
    // Sends SIGKILL to the whole group, then reaps the child with a blocking wait.
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(out_);
  close(err_);
}

namespace {

// The next line from `fd` past `read` in `buffer`, reading more into `buffer` as it comes.
std::optional<std::string> ReadLine(int fd, std::string& buffer, std::size_t& read, bool& ended,
                                    std::chrono::milliseconds timeout) {
  // Lines already buffered come first, even after the stream has ended. For example, with buffer
  // "Shown 0\nAb" and read 0, the call returns "Shown 0" and sets read to 8; the next call finds
  // no newline past 8 and reads more. The buffer is never trimmed.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto newline = buffer.find('\n', read);
    if (newline != std::string::npos) {
      std::string line = buffer.substr(read, newline - read);
      read = newline + 1;
      return line;
    }
    if (ended) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd in{fd, POLLIN, 0};
    // A timed-out or failed poll loops back, where the deadline check decides whether to go on.
    if (poll(&in, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) {
      ended = true;
    } else {
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }
}

int ExitStatus(int waitStatus) {
  // A child killed by SIGKILL, signal 9, gives 137.
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

std::optional<std::string> ProbeProcess::NextLine(std::chrono::milliseconds timeout) {
  return ReadLine(out_, buffered_, outRead_, outEnded_, timeout);
}

std::optional<std::string> ProbeProcess::NextErrorLine(std::chrono::milliseconds timeout) {
  return ReadLine(err_, errors_, errorsRead_, errEnded_, timeout);
}

bool ProbeProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    // Each non-matching line is consumed and is lost to later NextLine calls; an ended stream or a
    // passed deadline gives false.
    const auto line = NextLine(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    if (!line) return false;
    if (line->rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::string ProbeProcess::ErrorOutput() {
  char chunk[4096];
  // Reads until end of stream or 2 s without data, then returns all of stderr from the start,
  // including lines that NextErrorLine already handed out.
  while (!errEnded_) {
    pollfd in{err_, POLLIN, 0};
    if (poll(&in, 1, 2000) <= 0) break;
    const ssize_t n = read(err_, chunk, sizeof chunk);
    if (n <= 0) {
      errEnded_ = true;
      break;
    }
    errors_.append(chunk, static_cast<std::size_t>(n));
  }
  return errors_;
}

bool ProbeProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Any waitpid result other than the child's pid, an error included, counts as still running.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  pid_ = -1;
  exitStatus_ = ExitStatus(status);
  return false;
}

int ProbeProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return exitStatus_;
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      // On timeout the group is killed and reaped, and exitStatus_ stays as it was, so a later
      // call returns that stored value.
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  exitStatus_ = ExitStatus(status);
  return exitStatus_;
}

}  // namespace tazel::testing
