// The pace of the animation: a busy count, then one pump of pending events.
#include "viewer/BusyCount.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel {

void TazelI4SingleShaft::Delay() {
  // The passes are the pace, so each must really run: the barrier keeps the compiler from
  // removing the empty body or replacing the count by its result. k is read once here; a
  // move handled in this call's pump changes the next call's count.
  BusyCount(k, [] { asm volatile("" ::: "memory"); });
  platform_.PumpEvents();
}

}  // namespace tazel
