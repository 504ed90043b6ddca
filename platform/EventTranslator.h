#pragma once
// Translates SDL's input events into the events of Picture1, in one place, so the rules
// (which keys deliver which codes, which presses click, which moves are reported) can be
// checked without a display.
#include <SDL_events.h>

#include <cstdint>
#include <vector>

#include "platform/ClickSequence.h"

namespace tazel {

struct SurfaceEvent {
  enum class Kind { Click, DblClick, KeyPress, MouseMove };
  Kind kind;
  std::int16_t code = 0;    // KeyPress: the character code
  std::int16_t button = 0;  // MouseMove: held buttons (1 left, 2 right, 4 middle)
  std::int16_t shift = 0;   // MouseMove: held shift keys (1 Shift, 2 Ctrl, 4 Alt)
  float x = 0;              // MouseMove: position in Picture1's units
  float y = 0;
  bool operator==(const SurfaceEvent&) const = default;
};

class EventTranslator {
 public:
  // The events of Picture1 that one SDL event raises, in order: none for most, several for
  // text that carries more than one character.
  std::vector<SurfaceEvent> Translate(const SDL_Event& event);

 private:
  void Key(const SDL_KeyboardEvent& key);
  void Text(const SDL_TextInputEvent& text);
  void Press(const SDL_MouseButtonEvent& press);
  void Release(const SDL_MouseButtonEvent& release);
  void Motion(const SDL_MouseMotionEvent& motion);
  void AddClick(ClickEvent click);

  std::vector<SurfaceEvent> out_;
  ClickSequence clicks_;
  std::uint32_t surfaceButtons_ = 0;  // buttons pressed on the drawing area and still held
  std::uint16_t modifiers_ = 0;       // shift keys as the last key event left them
};

}  // namespace tazel
