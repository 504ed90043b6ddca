#pragma once
// Delay's count, apart so that a test can watch the very loop Delay runs.
#include "viewer/StateValue.h"

namespace tazel {

// Counts in window state values from 0 up to `bound` inclusive, in steps of 1, running
// `pass` once per pass, and returns the counter's value after the count. The bound is taken
// by value: it is read once, when the count is set up.
template <class Pass>
StateValue BusyCount(const StateValue bound, Pass pass) {
  using namespace literals;
  StateValue counter = 0_i2;
  const StateValue step = 1_i2;
  while (!(counter > bound)) {
    pass();
    counter += step;
  }
  return counter;
}

}  // namespace tazel
