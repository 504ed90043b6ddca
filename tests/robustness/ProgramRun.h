#pragma once
// Runs a program as a child with a changed environment, keeps what it writes on stderr, and
// reads its resident memory while it runs.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace tazel::robustness {

class ProgramRun {
 public:
  // Starts `program` with no arguments. `environment` entries replace or add variables; an
  // entry with no value removes the variable.
  ProgramRun(const std::string& program, const std::map<std::string, std::optional<std::string>>& environment);
  ~ProgramRun();  // kills the child if it still runs
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Running();
  // Resident memory now, in KiB (0 once it has ended).
  long ResidentKb() const;
  // The exit status, or 128 + signal; -1 if it did not end in time (it is then killed).
  int WaitForExit(std::chrono::milliseconds timeout);
  // What it wrote on stderr so far.
  std::string ErrorOutput() const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string errorFile_;
};

}  // namespace tazel::robustness
