/*
 * Each Translate call routes one SDL event to a handler that appends to out_. Held buttons and
 * modifiers carry over between calls. Presses and releases of the left button go through
 * ClickSequence to become Click and DblClick.
 */
#include "platform/EventTranslator.h"

#include "platform/KeyCodes.h"
#include "platform/PointerUnits.h"

#include <utility>

namespace tazel {

std::vector<SurfaceEvent> EventTranslator::Translate(const SDL_Event& event) {
  // The move at the end leaves out_ in an unspecified state, so it is emptied before each use.
  out_.clear();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key);
      break;
    case SDL_TEXTINPUT:
      Text(event.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      Press(event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      Release(event.button);
      break;
    case SDL_MOUSEMOTION:
      Motion(event.motion);
      break;
    default:
      break;
  }
  return std::move(out_);
}

void EventTranslator::Key(const SDL_KeyboardEvent& key) {
  // Modifiers also update on key-up, so MouseMove's shift state follows the release of a shift
  // key.
  modifiers_ = key.keysym.mod;
  if (key.type != SDL_KEYDOWN) return;
  if (auto code = KeyDownCode(key.keysym.sym, key.keysym.mod)) {
    out_.push_back({.kind = SurfaceEvent::Kind::KeyPress, .code = *code});
  }
}

void EventTranslator::Text(const SDL_TextInputEvent& text) {
  for (std::int16_t code : TextInputCodes(text.text)) {
    out_.push_back({.kind = SurfaceEvent::Kind::KeyPress, .code = code});
  }
}

void EventTranslator::Press(const SDL_MouseButtonEvent& press) {
  const bool onSurface = InDrawingArea(press.x, press.y);
  // Only presses on the drawing area join surfaceButtons_, which later keeps moves reported while
  // the pointer is outside.
  if (onSurface) surfaceButtons_ |= SDL_BUTTON(press.button);
  if (press.button != SDL_BUTTON_LEFT) return;
  if (onSurface) {
    AddClick(clicks_.Press(press.clicks));
  } else {
    clicks_.PressElsewhere();
  }
}

void EventTranslator::Release(const SDL_MouseButtonEvent& release) {
  // The bit is cleared wherever the release lands, which ends the capture.
  surfaceButtons_ &= ~SDL_BUTTON(release.button);
  if (release.button == SDL_BUTTON_LEFT) AddClick(clicks_.Release());
}

void EventTranslator::Motion(const SDL_MouseMotionEvent& motion) {
  // A release missed while the window lost the pointer must not keep the capture alive.
  surfaceButtons_ &= motion.state;
  // Moves off the drawing area are reported only while a button pressed on it is still held.
  if (!InDrawingArea(motion.x, motion.y) && surfaceButtons_ == 0) return;
  const PictureUnits at = ToPictureUnits(motion.x, motion.y);
  out_.push_back({.kind = SurfaceEvent::Kind::MouseMove,
                  .button = ButtonState(motion.state),
                  .shift = ShiftState(modifiers_),
                  .x = at.x,
                  .y = at.y});
}

void EventTranslator::AddClick(ClickEvent click) {
  if (click == ClickEvent::Click) out_.push_back({.kind = SurfaceEvent::Kind::Click});
  if (click == ClickEvent::DblClick) out_.push_back({.kind = SurfaceEvent::Kind::DblClick});
}

}  // namespace tazel
