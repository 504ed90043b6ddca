#pragma once
// Runs the window probe as a child process and reads what it prints, line by line.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tazel::testing {

class ProbeProcess {
 public:
  // Starts `program` with `args`; `unsetDisplay` runs it with no display named.
  ProbeProcess(const std::string& program, const std::vector<std::string>& args, bool unsetDisplay = false);
  ~ProbeProcess();
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  // The next line on stdout, or nothing if none comes in time or the output ends.
  std::optional<std::string> NextLine(std::chrono::milliseconds timeout);
  // Skips lines until one starts with `prefix`; false if none comes in time.
  bool WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout);
  // The next line on stderr, or nothing if none comes in time or the output ends.
  std::optional<std::string> NextErrorLine(std::chrono::milliseconds timeout);
  // Everything the child wrote on stderr, once it has ended.
  std::string ErrorOutput();
  // Whether the child has not ended yet.
  bool Running();
  // The child's process id, until it has been waited for.
  pid_t Pid() const { return pid_; }
  // The exit status, or -1 if it does not end in time (it is then killed), or 128 + signal.
  int WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string buffered_;
  std::size_t outRead_ = 0;  // how much of buffered_ NextLine has handed out
  std::string errors_;
  std::size_t errorsRead_ = 0;  // how much of errors_ NextErrorLine has handed out
  bool outEnded_ = false;
  bool errEnded_ = false;
  int exitStatus_ = -1;  // once the child has been waited for
};

}  // namespace tazel::testing
