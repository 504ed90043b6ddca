#include "frames/Scene.h"

#include <cmath>

#include "frames/Mechanism.h"

namespace frames {
namespace {

const double kPi = std::acos(-1.0);
constexpr glm::dvec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Crown: a disc with three ring grooves on its rim (depth below the top of each groove's top
// edge).
constexpr double kCrownThickness = 24.0;
constexpr double kGrooveDepths[] = {4.0, 9.0, 14.0};
constexpr double kGrooveWidth = 2.5, kGrooveCut = 1.5;
// Rod and cross-piece under the crown, and the three pins the cross-piece carries.
constexpr double kRodRadius = 12.0, kRodLength = 20.0;
constexpr glm::dvec3 kCrossPiece{48.0, 36.0, 18.0};
constexpr double kPinRadius = 5.0, kPinSpacing = 16.0;
// The upright plates beside each piston (centre planes y = +-kPlateOffset); the pins run
// between them, their ends hidden in the plates.
constexpr double kPlateOffset = 54.0, kPlateThickness = 8.0, kPlateLength = 52.0;
constexpr double kPlateBottom = kCrankRadius + 16.0 + 2.0, kPlateTop = kCrownTopAtTop - 40.0;
// Crank web (hull of a circle round the shaft and one round the crank pin) and crank pin.
constexpr double kWebThickness = 12.0, kWebShaftRadius = 26.0, kWebPinRadius = 16.0;
constexpr double kCrankPinRadius = 6.0, kCrankPinLength = 12.0;
// Sliding yoke that turns the crank pin's circle into the cross-piece's straight stroke.
constexpr double kYokeThickness = 8.0, kYokeHeight = 32.0;
constexpr double kYokeWidth = 2 * (kCrankRadius + kCrankPinRadius + 8.0);
constexpr double kYokeSlotHalfWidth = 44.5, kYokeSlotHalfHeight = 6.5, kYokeBarWidth = 16.0;
// Shaft, hub and flange.
constexpr double kShaftRadius = 15.0, kShaftStart = -2.0 - kWebThickness - 32.0;
constexpr double kHubRadius = 28.0, kFlangeThickness = 14.0;
constexpr double kFlangeBack = kFlangeFaceX - kFlangeThickness;

constexpr int kRoundSegments = 128;
constexpr int kSmallSegments = 48;

double Radians(double degrees) { return degrees * kPi / 180.0; }

Mesh Crown(double x, double top) {
  std::vector<glm::dvec2> profile = {{0, 0}, {kCrownRadius, 0}};
  for (double d : kGrooveDepths) {
    profile.push_back({kCrownRadius, -d});
    profile.push_back({kCrownRadius - kGrooveCut, -d});
    profile.push_back({kCrownRadius - kGrooveCut, -d - kGrooveWidth});
    profile.push_back({kCrownRadius, -d - kGrooveWidth});
  }
  profile.push_back({kCrownRadius, -kCrownThickness});
  profile.push_back({0, -kCrownThickness});
  return Lathe(profile, {{x, 0, top}, kZ, kX, kY}, kRoundSegments);
}

// Convex hull of the circle of radius R round the origin and of radius r round c, sampled
// counter-clockwise.
std::vector<glm::dvec2> WebOutline(glm::dvec2 c, double R, double r) {
  const double d = std::hypot(c.x, c.y);
  const double towards = std::atan2(c.y, c.x);
  // Angle (from the direction towards c) at which the outer tangents touch the circles.
  const double touch = std::acos((R - r) / d);
  std::vector<glm::dvec2> out;
  constexpr int kSteps = 64;
  for (int s = 0; s <= kSteps; ++s) {  // round the pin end
    const double t = towards - touch + 2 * touch * s / kSteps;
    out.push_back(c + r * glm::dvec2(std::cos(t), std::sin(t)));
  }
  for (int s = 0; s <= kSteps; ++s) {  // round the shaft end
    const double t = towards + touch + 2 * (kPi - touch) * s / kSteps;
    out.push_back(R * glm::dvec2(std::cos(t), std::sin(t)));
  }
  return out;
}

void AddPiston(Mesh& scene, int piston, double crankAngle) {
  const double x = PistonX(piston);
  const double top = CrownTop(piston, crankAngle);
  const double phase = Radians(PistonPhase(piston, crankAngle));
  // Turning clockwise seen from the flange: +z turns towards +y.
  const glm::dvec2 pinYZ = kCrankRadius * glm::dvec2(std::sin(phase), std::cos(phase));

  scene.Append(Crown(x, top));
  const double rodBottom = top - kCrownThickness - kRodLength;
  scene.Append(Cylinder({x, 0, rodBottom}, kZ, kRodRadius, kRodLength, kSmallSegments));
  const double crossBottom = rodBottom - kCrossPiece.z;
  scene.Append(Box({x - kCrossPiece.x / 2, -kCrossPiece.y / 2, crossBottom}, {x + kCrossPiece.x / 2, kCrossPiece.y / 2, rodBottom}));
  const double pinZ = crossBottom + kCrossPiece.z / 2;
  const double pinReach = kPlateOffset;
  for (double dx : {-kPinSpacing, 0.0, kPinSpacing}) {
    scene.Append(Cylinder({x + dx, -pinReach, pinZ}, kY, kPinRadius, 2 * pinReach, kSmallSegments));
  }
  for (double side : {-1.0, 1.0}) {
    const double y = side * kPlateOffset;
    scene.Append(Box({x - kPlateLength / 2, y - kPlateThickness / 2, kPlateBottom}, {x + kPlateLength / 2, y + kPlateThickness / 2, kPlateTop}));
  }

  // The web's outline lies in the (y, z) plane; its plate spans x - 14 .. x - 2.
  scene.Append(Extrusion(WebOutline(pinYZ, kWebShaftRadius, kWebPinRadius), {{x - 2 - kWebThickness, 0, 0}, kX, kY, kZ}, kWebThickness));
  scene.Append(Cylinder({x - 2, pinYZ.x, pinYZ.y}, kX, kCrankPinRadius, kCrankPinLength, kSmallSegments));

  const double yokeX0 = x + 2, yokeX1 = yokeX0 + kYokeThickness;
  const double zc = pinYZ.y;  // the yoke rides up and down with the pin, which slides along its slot
  const double w = kYokeWidth / 2, h = kYokeHeight / 2;
  scene.Append(Box({yokeX0, -w, zc + kYokeSlotHalfHeight}, {yokeX1, w, zc + h}));
  scene.Append(Box({yokeX0, -w, zc - h}, {yokeX1, w, zc - kYokeSlotHalfHeight}));
  scene.Append(Box({yokeX0, -w, zc - kYokeSlotHalfHeight}, {yokeX1, -kYokeSlotHalfWidth, zc + kYokeSlotHalfHeight}));
  scene.Append(Box({yokeX0, kYokeSlotHalfWidth, zc - kYokeSlotHalfHeight}, {yokeX1, w, zc + kYokeSlotHalfHeight}));
  scene.Append(Box({yokeX0, -kYokeBarWidth / 2, zc + h}, {yokeX1, kYokeBarWidth / 2, crossBottom}));
}

std::vector<glm::dvec2> HoleCentres(double crankAngle) {
  std::vector<glm::dvec2> holeYZ;
  for (int j = 0; j < kHoleCount; ++j) {
    const double a = Radians(crankAngle + j * 360.0 / kHoleCount);
    holeYZ.push_back(kHoleCircleRadius * glm::dvec2(std::sin(a), std::cos(a)));
  }
  return holeYZ;
}

// A flat disc across the shaft at `x`, facing along +x or -x, with round holes cut out of it.
Mesh HoledDisc(double x, bool facingPlusX, double radius, double holeRadius, const std::vector<glm::dvec2>& holeYZ) {
  Mesh disc = Lathe(facingPlusX ? std::vector<glm::dvec2>{{0, 0}, {radius, 0}} : std::vector<glm::dvec2>{{radius, 0}, {0, 0}},
                    {{x, 0, 0}, kX, kY, kZ}, 2 * kRoundSegments);
  HoleSet holes;
  holes.radius = holeRadius;
  for (const auto& c : holeYZ) holes.centres.push_back({x, c.x, c.y});
  disc.holeSets.push_back(holes);
  for (auto& t : disc.triangles) t.holes = 0;
  return disc;
}

}  // namespace

Mesh Flange(double crankAngle) {
  const std::vector<glm::dvec2> holeYZ = HoleCentres(crankAngle);
  // The flange: its rim, and both faces with the holes cut out of them.
  Mesh flange = Lathe({{kFlangeRadius, kFlangeThickness}, {kFlangeRadius, 0}}, {{kFlangeBack, 0, 0}, kX, kY, kZ}, 2 * kRoundSegments);
  flange.Append(HoledDisc(kFlangeBack, false, kFlangeRadius, kHoleRadius, holeYZ));
  flange.Append(HoledDisc(kFlangeFaceX, true, kFlangeRadius, kHoleRadius, holeYZ));
  // The holes' walls face into the holes.
  for (const auto& c : holeYZ) {
    const glm::dvec3 u = glm::dvec3(0, 1, 0), v = glm::dvec3(0, 0, 1);
    flange.Append(Lathe({{kHoleRadius, 0}, {kHoleRadius, kFlangeThickness}}, {{kFlangeBack, c.x, c.y}, kX, u, v}, kSmallSegments));
  }
  return flange;
}

Mesh FlangeFace(double crankAngle, double radius, double holeRadius) {
  return HoledDisc(kFlangeFaceX, true, radius, holeRadius, HoleCentres(crankAngle));
}

Mesh BuildScene(double crankAngle) {
  Mesh scene;
  for (int piston = 1; piston <= kPistonCount; ++piston) AddPiston(scene, piston, crankAngle);
  scene.Append(Cylinder({kShaftStart, 0, 0}, kX, kShaftRadius, kFlangeBack - kShaftStart, kRoundSegments));
  const double hubStart = PistonX(kPistonCount) + 2 + kYokeThickness;
  scene.Append(Cylinder({hubStart, 0, 0}, kX, kHubRadius, kFlangeBack - hubStart, kRoundSegments));
  scene.Append(Flange(crankAngle));
  return scene;
}

}  // namespace frames
