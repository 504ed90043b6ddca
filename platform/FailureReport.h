#pragma once
// Says why the program has to stop, where its user will see it.
#include <string>

struct SDL_Window;

namespace tazel {

// Writes `line` on stderr, then, when an X display is at hand, shows the same text in a
// message box over `window` (none: centred on the screen) and returns once the box has been
// dismissed. Without a display, or with a window-less video driver asked for, stderr alone.
void ReportFailure(const std::string& line, SDL_Window* window);

}  // namespace tazel
