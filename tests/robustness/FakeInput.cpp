/*
 * Wraps an Xlib connection of its own, checked for XTest when built. Fake key, motion and button
 * requests may stay buffered on that connection until Sync flushes them and waits for the server.
 */
#include "FakeInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace tazel::robustness {

FakeInput::FakeInput() : display_(XOpenDisplay(nullptr)) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display_) throw std::runtime_error("no X display");
  // The connection is closed here because a throwing constructor leaves the destructor unrun.
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTest");
  }
}

FakeInput::~FakeInput() { XCloseDisplay(display_); }

unsigned FakeInput::KeyCode(unsigned long keysym) const { return XKeysymToKeycode(display_, keysym); }

bool FakeInput::IsModifier(unsigned keycode) const {
  XModifierKeymap* map = XGetModifierMapping(display_);
  bool found = false;
  // The map holds eight modifier rows of max_keypermod keycodes each, so every slot is compared. A
  // null map counts as no modifier.
  for (int i = 0; map && i < 8 * map->max_keypermod; ++i) found = found || map->modifiermap[i] == keycode;
  if (map) XFreeModifiermap(map);
  return found;
}

void FakeInput::Key(unsigned keycode) {
  KeyDown(keycode, true);
  KeyDown(keycode, false);
}

void FakeInput::KeyDown(unsigned keycode, bool down) { XTestFakeKeyEvent(display_, keycode, down, CurrentTime); }

// Screen -1 moves the pointer on the current screen.
void FakeInput::MoveTo(int x, int y) { XTestFakeMotionEvent(display_, -1, x, y, CurrentTime); }

void FakeInput::Button(unsigned button, bool down) { XTestFakeButtonEvent(display_, button, down, CurrentTime); }

void FakeInput::Sync() { XSync(display_, False); }

}  // namespace tazel::robustness
