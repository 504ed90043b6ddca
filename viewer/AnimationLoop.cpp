// One pass of the animation loop: carry out the command in n, show the frame, wait.
#include "viewer/TazelI4SingleShaft.h"

namespace tazel {

using namespace literals;

void TazelI4SingleShaft::LoopPass() {
  // Four separate tests on the current n. Each ends by setting n to 1 or 0, which none of
  // the others matches, so at most one acts. Stepping back adds 23 so that no dividend is
  // ever negative.
  if (n == -1_i2) {
    l = (l + 23_i2) % 24_i2;
    mm = 0_i2;
    m = 1_i2;
    n = 1_i2;
  }
  if (n == 3_i2) {
    l = (l + 1_i2) % 24_i2;
    m = 0_i2;
    mm = 1_i2;
    n = 1_i2;
  }
  // Stop, with a step only when no run is marked: a run mark cancels the step.
  if (n == -2_i2) {
    l = (((l + 23_i2) + m) + mm) % 24_i2;
    mm = 0_i2;
    m = 0_i2;
    n = 0_i2;
  }
  if (n == 2_i2) {
    l = (((l + 1_i2) - m) - mm) % 24_i2;
    mm = 0_i2;
    m = 0_i2;
    n = 0_i2;
  }
  // Keep running: forwards unless a backward run is marked.
  const bool moving = n != 0_i2;
  const bool notBackward = m == 0_i2;
  if (moving && notBackward) l = (l + n) % 24_i2;
  if (m == 1_i2) l = (l + 23_i2) % 24_i2;

  // The frame is shown on every pass, also when it did not change.
  const StateValue bankOffset = hl * 24_i2;
  const std::optional<std::int32_t> i = (l + bankOffset).ToInt32();
  if (!i || *i < 0 || *i >= kFrameCount) {
    platform_.RaiseRuntimeError({Failure::IndexOutOfRange, "pic", "", 0});
  }
  const Status shown = platform_.ShowPicture(pic[static_cast<std::size_t>(*i)]);
  if (shown < 0) {
    platform_.RaiseRuntimeError({Failure::CallFailed, "Picture1", "ShowPicture", shown});
  }

  Delay();
}

}  // namespace tazel
