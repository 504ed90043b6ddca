#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tazel {

void OpenClosedStandardStreams() noexcept {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free number, and those below `fd` are open by now: it is `fd`.
    // Where even /dev/null cannot be opened, nothing better is left to do.
    open("/dev/null", O_RDWR);
  }
}

}  // namespace tazel
