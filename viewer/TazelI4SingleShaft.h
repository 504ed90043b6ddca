#pragma once
// The window TazelI4SingleShaft: all of the viewer's logic. It owns the state fields and the
// frame array, and runs on whatever Platform it is given (SDL in the program, a scripted fake
// in the tests).
#include <array>
#include <cstdint>

#include "viewer/Platform.h"
#include "viewer/StateValue.h"

namespace tazel {

class TazelI4SingleShaft final : public WindowEvents {
 public:
  explicit TazelI4SingleShaft(Platform& platform) : platform_(platform) {}

  // Start-up, then the animation loop; never returns (the program ends inside a handler or
  // through the platform's runtime error).
  void Activate() override;

  // The two halves of Activate, callable on their own so a test can set the state between
  // passes.
  void StartUp();
  void LoopPass();

  // The busy wait: counts from 0 up to k, then lets pending events run once.
  void Delay();

  void Picture1_Click() override;
  void Picture1_DblClick() override;
  void Picture1_KeyPress(std::int16_t& KeyAscii) override;
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

  // The window's state, all empty until first written.
  StateValue k;    // pace: Delay's bound
  StateValue l;    // frame index, 0 to 23
  StateValue m;    // 1 while a backward run is on
  StateValue mm;   // 1 while a forward run started by command 3 is on
  StateValue n;    // command value for the next pass
  StateValue m1;   // m, n and mm as saved when drag mode began
  StateValue mm1;
  StateValue n1;
  StateValue nm;   // drag mode: 1 on, 0 or empty off
  StateValue yyy;  // Y of the last mouse move in drag mode
  StateValue hl;   // frame bank: the loop shows pic(l + hl * 24)

  static constexpr int kFrameCount = 24;
  std::array<PictureRef, kFrameCount> pic;  // pic[i] is the picture of Image<i + 1>

 private:
  // Clears the window, then ends the program: Esc and the double-click.
  [[noreturn]] void ClearAndEnd();

  Platform& platform_;
};

// The pace for a pointer at X, Y: (X * 30) * Y formed exactly in double precision and rounded
// once to a 4-byte float. nullopt when forming or rounding it raised an invalid operation,
// a division by zero or an overflow, or when it is not a finite number.
std::optional<float> PaceProduct(float X, float Y);

}  // namespace tazel
