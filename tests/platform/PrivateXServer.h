#pragma once
// An X server of a test's own (Xvfb on a free display), and quiet child processes beside it.
#include <sys/types.h>

#include <string>
#include <vector>

namespace tazel::testing {

// Starts `argv` with stdout and stderr on /dev/null, `notifyFd` (if any) as its descriptor 3
// and `environment` as its whole environment. Throws std::runtime_error if it cannot start.
pid_t SpawnQuiet(const std::vector<std::string>& argv, std::vector<std::string> environment, int notifyFd = -1);

// This process's environment, one "NAME=value" an entry.
std::vector<std::string> CurrentEnvironment();

// Ends `pid` (SIGTERM, then SIGKILL after 5 s) and reaps it; sets it to -1.
void StopChild(pid_t& pid);

class PrivateXServer {
 public:
  // Starts an Xvfb with one 1280x1024 screen of `depth` bits a pixel on a free display and
  // points DISPLAY of this process (and so of the programs it starts) at it. Throws
  // std::runtime_error if it does not come up.
  explicit PrivateXServer(int depth = 24);
  ~PrivateXServer();  // ends the server, restores DISPLAY
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // Ends the server now, as a desktop session's end would.
  void End();

 private:
  pid_t server_ = -1;
  std::string previousDisplay_;
};

}  // namespace tazel::testing
