#pragma once
// Says why the program has to stop, where its user will see it: one line on stderr, and the
// same text in a message box where an X display answers. Nothing here throws.
#include <string>
#include <string_view>

struct SDL_Window;

namespace tazel {

// Writes `line` on stderr, then, when an X display answers, shows the same text in a message
// box over `window` (none: centred on the screen) and returns once the box has been
// dismissed. Without a display, with a window-less video driver asked for, or when the box or
// the thread that gives it the focus cannot be had: stderr alone.
void ReportFailure(const std::string& line, SDL_Window* window) noexcept;

// Writes `line` and a newline on stderr, unless a failure line has been written already by
// this process or the one it was forked from; from then on nothing reaches stderr, so that
// no library adds lines of its own to the report.
void WriteFailureLine(std::string_view line) noexcept;

// Ends the process with status 1 at once. Called in the process that shows a message box for
// ReportFailure, it ends the process that asked for the box too, while that one is still its
// parent; an orphaned box's process ends alone, silently.
[[noreturn]] void EndAfterFailure() noexcept;

}  // namespace tazel
