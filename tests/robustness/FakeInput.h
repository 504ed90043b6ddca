#pragma once
// Input for the X server as if from the keyboard and the mouse (XTest), on a connection of
// its own.
struct _XDisplay;

namespace tazel::robustness {

class FakeInput {
 public:
  FakeInput();  // throws std::runtime_error without a display or XTest
  ~FakeInput();
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  unsigned KeyCode(unsigned long keysym) const;
  // True for a key bound to a modifier (Shift, Lock, Control, Num Lock, ...).
  bool IsModifier(unsigned keycode) const;
  void Key(unsigned keycode);  // press and release
  void KeyDown(unsigned keycode, bool down);
  void MoveTo(int x, int y);  // screen pixels
  void Button(unsigned button, bool down);
  // Waits until the server has handled everything sent so far.
  void Sync();

 private:
  _XDisplay* display_;
};

}  // namespace tazel::robustness
