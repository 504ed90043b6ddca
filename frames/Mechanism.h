#pragma once
// The mechanism's motion: crank angle per frame and the crown heights it sets.
// Lengths in mm, angles in degrees.
namespace frames {

inline constexpr int kPistonCount = 4;
inline constexpr double kStroke = 77.0;
inline constexpr double kCrankRadius = kStroke / 2;
inline constexpr double kCrownTopAtTop = 208.0;  // above the shaft axis
inline constexpr double kPistonPitch = 89.0;
inline constexpr double kDegreesPerFrame = 15.0;

// Crank angle of frame i, counted from pistons 1 and 4 at their top.
double CrankAngle(int frame);

// Crank angle of piston 1..4: pistons 2 and 3 run half a turn from 1 and 4.
double PistonPhase(int piston, double crankAngle);

// Height of piston 1..4's crown top above the shaft axis: a pure cosine of the crank angle.
double CrownTop(int piston, double crankAngle);

// Position of piston 1..4 along the shaft.
double PistonX(int piston);

}  // namespace frames
