#pragma once
// What the program does about errors on its X connections. Xlib has one error handler and
// one lost-connection handler for the whole process; these are the program's.
#include <optional>
#include <string>

struct SDL_Window;
typedef struct _XDisplay Display;

namespace tazel {

// Sets the program's handlers; call after SDL_Init (SDL sets a handler of its own there) and
// before anything that may meet an X error once SDL has ended. Calling again does no harm.
//  - A protocol error that is one of the expected races is ignored: a focus request refused
//    because the window is not viewable yet or is gone (a window manager can be quicker than
//    we are), and, on the connection set with SetReaderOfOthersWindows, a read of a window
//    that its owner has destroyed meanwhile.
//  - Any other protocol error is recorded, the first one only, for RecordedXFailure. The
//    record holds only text and numbers, no connection: the one that met the error may be
//    closed by the time it is reported. The handler makes no X request of its own.
//  - A lost connection writes the one failure line (unless one has been written) and ends the
//    process with status 1 at once, as Xlib gives no way to carry on.
void InstallXErrorHandlers();

// Marks `display` (none: no connection) as the one that reads windows of other clients, which
// may be gone by the time it asks.
void SetReaderOfOthersWindows(Display* display);

// The first unexpected protocol error, if one has been met, as the failure line's reason,
// e.g. "X request X_ShmPutImage failed: BadDrawable (invalid Pixmap or Window parameter)".
// An extension's request is named through the window's X connection, open as long as the
// window is (an extension's number is the server's, the same on every connection); with no
// window on X, by its numbers ("X request 131.55 failed: ...").
std::optional<std::string> RecordedXFailure(SDL_Window* window);

// The display that DISPLAY names, when no X server answers there.
std::optional<std::string> DeadXDisplay();

}  // namespace tazel
