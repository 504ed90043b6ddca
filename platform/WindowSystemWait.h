#pragma once
// Waiting, without polling, on the window system: for the X server to show the window, and for
// whatever it has next for the program.

struct SDL_Window;

namespace tazel {

// Whether the X server shows the window, i.e. it and all its ancestors are mapped. Under a
// reparenting window manager a mapped window becomes viewable only once the manager has
// mapped its frame, some time after the program's own map request. Windows of other video
// drivers count as viewable once shown.
bool IsWindowViewable(SDL_Window* window);

// Asks the X server to tell the window each change of its visibility: its becoming viewable
// then always wakes WaitForWindowSystem, even when other windows cover it whole (no Expose).
void HearVisibilityChanges(SDL_Window* window);

// Returns once the window system has something new for the program (an event on the X
// connection), or after `timeoutMs`. Other video drivers: after a short sleep.
void WaitForWindowSystem(SDL_Window* window, int timeoutMs);

}  // namespace tazel
