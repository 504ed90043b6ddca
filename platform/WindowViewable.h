#pragma once

struct SDL_Window;

namespace tazel {

// Whether the X server shows the window, i.e. it and all its ancestors are mapped. Under a
// reparenting window manager a mapped window becomes viewable only once the manager has
// mapped its frame, some time after the program's own map request. Windows of other video
// drivers count as viewable once shown.
bool IsWindowViewable(SDL_Window* window);

}  // namespace tazel
