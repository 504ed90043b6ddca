// Mouse motion on Picture1: the pace outside drag mode, single-frame scrubbing inside it.
#include <cfenv>
#include <cmath>

#include "viewer/TazelI4SingleShaft.h"

namespace tazel {

using namespace literals;

std::optional<float> PaceProduct(float X, float Y) {
  constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  constexpr float kPaceFactor = 30.0f;
  // Only this product may raise the flags we test, so they are cleared right before it.
  // The volatile operands are read after the clear and the volatile result written before
  // the test; the compiler may not move either across the calls, so the multiplications and
  // the rounding happen in between.
  std::feclearexcept(kFaults);
  volatile double x = X;
  volatile double y = Y;
  // Both products are exact in double (X * 30 needs at most 28 bits, the whole at most 52),
  // so the one rounding is the conversion to float.
  volatile float rounded = static_cast<float>((x * kPaceFactor) * y);
  const bool faulted = std::fetestexcept(kFaults) != 0;
  const float result = rounded;
  // A non-finite position (no real pointer gives one) would make an endless count.
  if (faulted || !std::isfinite(result)) return std::nullopt;
  return result;
}

void TazelI4SingleShaft::Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/,
                                            float& X, float& Y) {
  // Two separate tests of nm; neither branch changes it, so exactly one acts.
  if (nm == 0_i2) {
    const std::optional<float> pace = PaceProduct(X, Y);
    if (!pace) {
      platform_.RaiseRuntimeError({Failure::FloatingPoint, "Picture1", "MouseMove", 0});
    }
    k = *pace;
  }
  if (nm != 0_i2) {
    k = 10000_i2;
    // Not above the previous drag position steps forward, above it steps back.
    if (StateValue(Y) >= yyy) {
      n = 2_i2;
    } else {
      n = -2_i2;
    }
    yyy = Y;
  }
}

}  // namespace tazel
