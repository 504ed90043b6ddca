#pragma once

namespace tazel {

// SDL marks a borderless window with the no-decoration hint only when the X server already
// knows the hint's name; a bare server (no window manager has run) does not, and SDL then
// makes the window transient for the root instead. Naming the hint first makes SDL use it
// everywhere. Call after SDL_Init, before the window is created, on the X11 driver only.
void AnnounceNoDecorationHint();

}  // namespace tazel
