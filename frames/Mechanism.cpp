/*
 * Maps a frame number to a crank angle, and a crank angle to each piston's crown height and its
 * position along the shaft.
 */
#include "frames/Mechanism.h"

#include <cmath>

namespace frames {

// The frame is offset by 3 before wrapping, so frame 0 gives 3 x 15 = 45 degrees and frame 21
// gives 0.
double CrankAngle(int frame) { return ((frame + 3) % 24) * kDegreesPerFrame; }

double PistonPhase(int piston, double crankAngle) {
  return (piston == 1 || piston == 4) ? crankAngle : crankAngle + 180.0;
}

double CrownTop(int piston, double crankAngle) {
  const double phase = PistonPhase(piston, crankAngle) * std::acos(-1.0) / 180.0;
  return kCrownTopAtTop - kCrankRadius * (1.0 - std::cos(phase));
}

double PistonX(int piston) { return (piston - 1) * kPistonPitch; }

}  // namespace frames
