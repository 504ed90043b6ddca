#pragma once
// The mechanism at one crank angle, as one triangle mesh in world coordinates (mm).
#include "frames/Mesh.h"

namespace frames {

// Dimensions that the tests and the stereo measurements refer to.
inline constexpr double kCrownRadius = 40.0;
inline constexpr double kFlangeFaceX = 311.0;   // the flange's end face, turned to the viewer
inline constexpr double kHoleCircleRadius = 42.0;
inline constexpr int kHoleCount = 7;
inline constexpr double kFlangeRadius = 60.0;
inline constexpr double kHoleRadius = 7.0;

Mesh BuildScene(double crankAngle);

// The flange alone, its holes turned by the crank angle: the end face at x = kFlangeFaceX
// and the holes' walls behind it (the icon's picture).
Mesh Flange(double crankAngle);

// The flange's end face alone, as a flat disc of `radius` with holes of `holeRadius` round the
// centres of Flange's holes (the icon's outline).
Mesh FlangeFace(double crankAngle, double radius, double holeRadius);

}  // namespace frames
