#pragma once
// Turns presses and releases of the left button on Picture1's drawing area into Click and
// DblClick.
//
// Only the left button clicks: the right and middle buttons count for MouseMove's button
// state alone, so a habitual right-click cannot switch the viewer's drag mode or end it.
//
// A press counts a Click when it is released. A press that the platform counts as the
// second of a quick pair (clicks even) is a DblClick at once, in place of that Click, when
// the press before it made a Click; its release makes nothing. So a triple click gives
// Click, DblClick, Click, and a fourth press another DblClick, as on a desktop where the
// third press starts a new pair.
namespace tazel {

enum class ClickEvent { None, Click, DblClick };

class ClickSequence {
 public:
  // A left-button press on the drawing area; `clicks` counts the presses in quick succession
  // at one spot (1 for a lone press).
  ClickEvent Press(int clicks);
  // The release of the left button, wherever the pointer is.
  ClickEvent Release();
  // A left-button press anywhere else (the edge, outside the window): it breaks a pair.
  void PressElsewhere();

 private:
  int pressClicks_ = 0;     // count of the press being held that will click; 0 if none
  int lastClickCount_ = 0;  // count of the last press that made a Click
};

}  // namespace tazel
