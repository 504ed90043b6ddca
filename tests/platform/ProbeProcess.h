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
  // Everything the child wrote on stderr, once it has ended.
  std::string ErrorOutput();
  // The exit status, or -1 if it does not end in time (it is then killed), or 128 + signal.
  int WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string buffered_;
  std::string errors_;
  bool outEnded_ = false;
};

}  // namespace tazel::testing
