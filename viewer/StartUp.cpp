// The Activate handler: the start-up, then the endless animation loop.
#include "viewer/TazelI4SingleShaft.h"

namespace tazel {

using namespace literals;

void TazelI4SingleShaft::Activate() {
  StartUp();
  for (;;) LoopPass();
}

void TazelI4SingleShaft::StartUp() {
  // The first frame goes up before any event can run.
  pic[0] = platform_.PictureOf(1);
  const Status shown = platform_.ShowPicture(pic[0]);
  if (shown < 0) {
    platform_.RaiseRuntimeError({Failure::CallFailed, "Picture1", "ShowPicture", shown});
  }

  // Loading the rest takes a while on a slow machine, so events run once after each copy.
  for (int i = 1; i < kFrameCount; ++i) {
    pic[i] = platform_.PictureOf(i + 1);
    platform_.PumpEvents();
  }

  // Set only after the last pump: whatever a key or a move stored in n or k while loading
  // is overwritten, so the loop always begins at the start values.
  n = 1_i2;
  k = 1000000_i4;
  hl = 0_i2;
}

}  // namespace tazel
