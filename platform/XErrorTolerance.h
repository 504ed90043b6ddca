#pragma once

namespace tazel {

// Lets the program outlive X protocol errors that its own requests provoke. Xlib's default
// handler, which SDL's chains to, prints the error and ends the process; yet such an error
// only means that one request was refused: a focus request sent before a reparenting window
// manager has made the window viewable is one, and under a window manager that is a race the
// program cannot always win. Call after SDL_Init (SDL installs its handler there), on the X11
// driver only. Errors of the connection itself (the server gone) still end the program.
void TolerateXProtocolErrors();

}  // namespace tazel
