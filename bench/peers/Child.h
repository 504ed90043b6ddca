#pragma once
// Starting another program and collecting how it ended, with its peak resident memory.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace tazel::bench {

class Child {
 public:
  // Starts `command` (looked up on PATH) with stdout and stderr sent to /dev/null unless
  // `keepOutput`; throws std::runtime_error if it cannot be started.
  explicit Child(const std::vector<std::string>& command, bool keepOutput = false);
  ~Child();  // kills the child if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  struct End {
    int status;     // exit status, or 128 + signal
    double peakMb;  // peak resident memory of the child
  };
  // Waits for the child to end; after `timeout` it is killed.
  End Wait(std::chrono::milliseconds timeout);
  // Kills the child and collects it.
  End Kill();

 private:
  // Reads the child's resident high-water mark. The rusage of a spawned child is no use for
  // this: the kernel carries the spawning process's own high-water mark over to the child.
  void NotePeak();

  pid_t pid_ = -1;
  long peakKb_ = 0;
};

}  // namespace tazel::bench
