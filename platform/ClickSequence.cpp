/*
 * Press and Release share both counts; PressElsewhere clears them, so no pair spans it.
 */
#include "platform/ClickSequence.h"

namespace tazel {

ClickEvent ClickSequence::Press(int clicks) {
  // Press 2 after a Click from press 1 matches; so does press 4 after press 3.
  if (clicks % 2 == 0 && lastClickCount_ == clicks - 1) {
    pressClicks_ = 0;
    lastClickCount_ = 0;
    return ClickEvent::DblClick;
  }
  pressClicks_ = clicks;
  return ClickEvent::None;
}

ClickEvent ClickSequence::Release() {
  if (pressClicks_ == 0) return ClickEvent::None;
  lastClickCount_ = pressClicks_;
  pressClicks_ = 0;
  return ClickEvent::Click;
}

void ClickSequence::PressElsewhere() {
  pressClicks_ = 0;
  lastClickCount_ = 0;
}

}  // namespace tazel
