#pragma once
// Keys for a message box on an X server without a window manager.
#include <string_view>

typedef struct _XDisplay Display;

namespace tazel {

// Nothing gives a new window the focus on a bare X server: a message box would hear keys
// only with the pointer over it, and never while our own window holds the focus. Until the
// process ends, this watches `display` (which it takes over) for the first window titled
// `title` to be mapped, and gives it the focus, as a window manager would. Under a window
// manager it does nothing: the manager focuses the box itself. False when the thread that
// watches cannot be started (the display is then closed).
bool FocusBoxWhenMapped(Display* display, std::string_view title) noexcept;

}  // namespace tazel
