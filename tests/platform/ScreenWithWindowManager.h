#pragma once
// A private X server with a window manager from a Debian package already in charge of it, as
// on a desktop where the manager starts with the session, before any program.
#include <sys/types.h>

#include <memory>
#include <string>

#include "PrivateXServer.h"

namespace tazel::testing {

class ScreenWithWindowManager {
 public:
  // Starts an Xvfb on a free display, points DISPLAY of this process (and so of the programs
  // it starts) at it, starts `manager` there with a home folder of its own, and waits until
  // the manager owns the screen. Throws std::runtime_error if either does not come up.
  explicit ScreenWithWindowManager(const std::string& manager);
  ~ScreenWithWindowManager();  // ends the manager and the server, restores DISPLAY
  ScreenWithWindowManager(const ScreenWithWindowManager&) = delete;
  ScreenWithWindowManager& operator=(const ScreenWithWindowManager&) = delete;

 private:
  void StartManager(const std::string& manager);
  void Shutdown();

  std::unique_ptr<PrivateXServer> server_;
  pid_t manager_ = -1;
  std::string home_;
};

}  // namespace tazel::testing
