// Click switches drag mode; a double-click ends the program.
#include <exception>

#include "viewer/TazelI4SingleShaft.h"

namespace tazel {

using namespace literals;

void TazelI4SingleShaft::Picture1_Click() {
  // Two separate tests of nm around the switch: entering saves the loop state, leaving puts
  // it back exactly, empty copies included, so the run drag mode found goes on.
  if (nm == 0_i2) {
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = (nm + 1_i2) % 2_i2;
  if (nm == 0_i2) {
    n = n1;
    mm = mm1;
    m = m1;
  }
}

void TazelI4SingleShaft::Picture1_DblClick() { ClearAndEnd(); }

void TazelI4SingleShaft::ClearAndEnd() {
  const Status cleared = platform_.ClearWindow();
  if (cleared < 0) {
    platform_.RaiseRuntimeError({Failure::CallFailed, "TazelI4SingleShaft", "ClearWindow", cleared});
  }
  platform_.EndProgram();
  // A platform whose ending returned must not let the loop go on.
  std::terminate();
}

}  // namespace tazel
