#pragma once
// The standard streams the program is started with.

namespace tazel {

// Opens /dev/null on each of standard input, output and error that is closed, as a launcher
// that starts the program with `2>&-` leaves it. Otherwise the next descriptor opened, the X
// connection's among them, would take that number, and the failure line written to stderr
// would go into the X protocol stream. Call first thing in main, before anything opens a file.
void OpenClosedStandardStreams() noexcept;

}  // namespace tazel
