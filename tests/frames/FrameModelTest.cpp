// The mechanism's model and the stereo cameras against the numbers the frames must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "frames/Camera.h"
#include "frames/Mechanism.h"
#include "frames/Scene.h"
#include "frames/StoredLayout.h"

namespace frames {
namespace {

// acos(-1) gives pi to double precision; degrees and the camera sweeps below all derive from it.
const double kPi = std::acos(-1.0);
double Degrees(double radians) { return radians * 180.0 / kPi; }

const StereoPair& Cameras() {
  // A function-local static, so the stereo pair is built once, on first use, and shared by every
  // test in the file.
  static const StereoPair pair = StereoCameras();
  return pair;
}

// Points of the rim of piston's crown top.
std::vector<glm::dvec3> CrownRim(int piston, double crankAngle) {
  // One point every tenth of a degree, so the sampled extremes stay well inside the one-pixel
  // tolerances the tests use.
  constexpr int kPoints = 3600;
  std::vector<glm::dvec3> rim;
  for (int s = 0; s < kPoints; ++s) {
    const double t = 2 * kPi * s / kPoints;
    // A circle of kCrownRadius about the piston's axis, lying flat at the crown's height z, so its
    // picture is an ellipse.
    rim.push_back({PistonX(piston) + kCrownRadius * std::cos(t), kCrownRadius * std::sin(t), CrownTop(piston, crankAngle)});
  }
  return rim;
}

// The topmost point of the crown's outline in the picture.
glm::dvec2 CrownTopPoint(const Camera& camera, int piston, double crankAngle) {
  // Starts below any real picture row, so the first projected point replaces it; rows grow
  // downwards, so the smallest y is the topmost point.
  glm::dvec2 best(0, 1e9);
  for (const auto& p : CrownRim(piston, crankAngle)) {
    const glm::dvec3 q = camera.Project(p);
    // Only the picture position is kept; z is the point's depth.
    if (q.y < best.y) best = {q.x, q.y};
  }
  return best;
}

glm::dvec2 CrownCentre(const Camera& camera, int piston, double crankAngle) {
  // The crown top's centre on the piston's axis, as opposed to the rim's topmost point.
  const glm::dvec3 q = camera.Project({PistonX(piston), 0, CrownTop(piston, crankAngle)});
  return {q.x, q.y};
}

glm::dvec2 FlangeCentre(const Camera& camera) {
  const glm::dvec3 q = camera.Project({kFlangeFaceX, 0, 0});
  return {q.x, q.y};
}

// Crank angles at which a piston is at the top and at the bottom of its stroke.
double TopAngle(int piston) { return piston == 1 || piston == 4 ? 0.0 : 180.0; }
// Half a turn after the top: 180 for pistons 1 and 4, 360 for pistons 2 and 3.
double BottomAngle(int piston) { return TopAngle(piston) + 180.0; }

TEST(FrameModel, PistonOnesCrownDropsAsTheTableOfFrames) {
  // Pixels that the crown's outline lies below its highest place; e.g. frame 9's 86 is piston 1's
  // full stroke on screen, as the stroke case in StereoAndViewNumbers also expects.
  const int drops[kFrameCount] = {13, 22, 32, 43, 54, 65, 74, 80, 84, 86, 84, 80, 73, 65, 54, 43, 32, 22, 13, 6, 1, 0, 1, 6};
  // Frame 21 is the reference, since piston 1 is at its top there (checked in the next test).
  const double top = CrownTopPoint(Cameras().left, 1, CrankAngle(21)).y;
  for (int i = 0; i < kFrameCount; ++i) {
    EXPECT_NEAR(CrownTopPoint(Cameras().left, 1, CrankAngle(i)).y - top, drops[i], 1.0) << "frame " << i;
  }
}

TEST(FrameModel, WhichPistonsStandHigherFollowsTheTableOfFrames) {
  // '1': pistons 1 and 4 higher in their stroke, '2': pistons 2 and 3, '=': all level.
  const std::string expected = "111=22222222222=11111111";
  // 0 at the bottom of the stroke, 1 at the top, whatever the piston's own stroke position.
  auto fraction = [](int piston, int frame) {
    return (CrownTop(piston, CrankAngle(frame)) - CrownTop(piston, BottomAngle(piston))) / kStroke;
  };
  for (int i = 0; i < kFrameCount; ++i) {
    const double a = fraction(1, i), b = fraction(2, i);
    EXPECT_NEAR(fraction(4, i), a, 1e-9) << "pistons 1 and 4 move together, frame " << i;
    EXPECT_NEAR(fraction(3, i), b, 1e-9) << "pistons 2 and 3 move together, frame " << i;
    // Anything within 1e-9 counts as level; otherwise the pair with the larger fraction stands
    // higher.
    const char got = std::abs(a - b) < 1e-9 ? '=' : a > b ? '1' : '2';
    EXPECT_EQ(got, expected[static_cast<std::size_t>(i)]) << "frame " << i;
  }
  // These two anchor the table: the '1' run peaks at frame 21, the '2' run at frame 9.
  EXPECT_NEAR(fraction(1, 21), 1.0, 1e-9) << "pistons 1 and 4 at their top in frame 21";
  EXPECT_NEAR(fraction(1, 9), 0.0, 1e-9) << "pistons 1 and 4 at their bottom in frame 9";
}

TEST(FrameModel, EveryCrownsHeightOnScreenIsAPureCosineWithinAPixel) {
  for (const Camera* camera : {&Cameras().left, &Cameras().right}) {
    for (int piston = 1; piston <= kPistonCount; ++piston) {
      const double top = CrownTopPoint(*camera, piston, TopAngle(piston)).y;
      // Positive, as the bottom of the stroke lies lower in the picture, where rows are larger.
      const double stroke = CrownTopPoint(*camera, piston, BottomAngle(piston)).y - top;
      for (int i = 0; i < kFrameCount; ++i) {
        const double phase = (CrankAngle(i) - TopAngle(piston)) * kPi / 180.0;
        // The crown's screen height should follow (1 - cos)/2: a phase of 90 degrees gives top +
        // stroke/2, 180 degrees gives top + stroke; within a pixel means perspective bends the
        // motion no more than that.
        const double expected = top + stroke * (1 - std::cos(phase)) / 2;
        EXPECT_NEAR(CrownTopPoint(*camera, piston, CrankAngle(i)).y, expected, 1.0) << "piston " << piston << ", frame " << i;
      }
    }
  }
}

TEST(FrameModel, StereoAndViewNumbers) {
  const Camera& L = Cameras().left;
  const Camera& R = Cameras().right;
  auto lean = [](const Camera& c, int piston) {
    // Centres rather than rim tops, so the path measured is that of the piston's axis.
    const glm::dvec2 top = CrownCentre(c, piston, TopAngle(piston)), bottom = CrownCentre(c, piston, BottomAngle(piston));
    // Angle of the path from the picture's vertical; bottom.y - top.y is positive, so the sign
    // follows dx: a top 1 pixel right of the bottom over 1 pixel of height gives +45 degrees.
    return Degrees(std::atan2(top.x - bottom.x, bottom.y - top.y));
  };
  auto stroke = [&](int piston) {
    return CrownTopPoint(L, piston, BottomAngle(piston)).y - CrownTopPoint(L, piston, TopAngle(piston)).y;
  };
  auto disparity = [&](int piston, double crankAngle) {
    return CrownTopPoint(R, piston, crankAngle).x - CrownTopPoint(L, piston, crankAngle).x;
  };
  // axis 0 is the picture's x extent, axis 1 its y extent; 90 degrees is mid-stroke for every
  // piston, since tops lie at 0 or 180.
  auto meanCrown = [&](int axis) {  // extent of the crown ellipses at mid-stroke, mean of the four
    double sum = 0;
    for (int piston = 1; piston <= kPistonCount; ++piston) {
      double lo = 1e9, hi = -1e9;
      for (const auto& p : CrownRim(piston, 90.0)) {
        const double v = L.Project(p)[axis];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      sum += hi - lo;
    }
    return sum / kPistonCount;
  };
  struct Case {
    const char* what;
    // Deferred as a function so each case is measured only inside the loop, with its own message.
    std::function<double()> measure;
    double target, tolerance;
  };
  const Case cases[] = {
      {"crown ellipse width, left", [&] { return meanCrown(0); }, 138, 3},
      {"crown ellipse height, left", [&] { return meanCrown(1); }, 107, 3},
      {"lean of piston 1's path, left", [&] { return lean(L, 1); }, 10.5, 0.6},
      {"lean of piston 2's path, left", [&] { return lean(L, 2); }, 12, 0.6},
      {"lean of piston 3's path, left", [&] { return lean(L, 3); }, 14.5, 0.6},
      {"lean of piston 4's path, left", [&] { return lean(L, 4); }, 16, 0.6},
      {"lean of piston 1's path, right", [&] { return lean(R, 1); }, 18.6, 0.6},
      {"right lean minus left lean, piston 4", [&] { return lean(R, 4) - lean(L, 4); }, 8, 1},
      {"stroke of piston 1, left", [&] { return stroke(1); }, 86, 1},
      {"stroke of piston 2, left", [&] { return stroke(2); }, 85, 1},
      {"stroke of piston 3, left", [&] { return stroke(3); }, 82, 1},
      {"stroke of piston 4, left", [&] { return stroke(4); }, 81, 1},
      {"disparity at the hole circle's centre", [&] { return FlangeCentre(R).x - FlangeCentre(L).x; }, 473.5, 1},
      {"disparity at piston 1's crown top, piston at top", [&] { return disparity(1, 0.0); }, 470, 1},
      {"disparity at piston 1's crown top, piston at bottom", [&] { return disparity(1, 180.0); }, 457, 1.5},
      {"disparity at piston 4's crown top, piston at top", [&] { return disparity(4, 0.0); }, 497, 3},
      {"stereo turn about the picture's vertical (degrees)",
       [&] { return Degrees(std::acos(std::clamp(glm::dot(L.forward, R.forward), -1.0, 1.0))); }, 6.7, 0.3},
  };
  // Each case fails alone and names itself by its description.
  for (const Case& c : cases) EXPECT_NEAR(c.measure(), c.target, c.tolerance) << c.what;
}

TEST(FrameModel, BothViewsPutAPointOnTheSameRow) {
  // Half a pixel: the two views must agree on rows for the pair to fuse.
  EXPECT_NEAR(FlangeCentre(Cameras().right).y, FlangeCentre(Cameras().left).y, 0.5) << "hole circle's centre";
  for (int i = 0; i < kFrameCount; ++i) {
    EXPECT_NEAR(CrownTopPoint(Cameras().right, 1, CrankAngle(i)).y, CrownTopPoint(Cameras().left, 1, CrankAngle(i)).y, 0.5)
        << "piston 1's crown top, frame " << i;
  }
}

TEST(FrameModel, ViewpointsLookDownAlongTheShaftAtTheFlangeFaceAsACrossedPair) {
  const StereoPair& c = Cameras();
  for (const Camera* camera : {&c.left, &c.right}) {
    // The origin lies at the piston-1 end of the shaft, as the messages below name it.
    const glm::dvec3 p1 = camera->Project({0, 0, 0}), flange = camera->Project({kFlangeFaceX, 0, 0});
    EXPECT_LT(p1.x, flange.x) << "shaft runs to the right towards the flange";
    EXPECT_LT(p1.y, flange.y) << "and down";
    // z is depth here, so a larger z is farther from the eye.
    EXPECT_GT(p1.z, flange.z) << "piston 1 farther than the flange";
    EXPECT_GT(camera->eye.x, kFlangeFaceX) << "the flange's end face turned towards the viewer";
    EXPECT_LT(camera->forward.z, 0) << "looking down";
  }
  // The right view's eye sits left of the left view's eye along the left camera's right axis: a
  // crossed pair.
  EXPECT_LT(glm::dot(c.right.eye - c.left.eye, c.left.right), 0) << "the right half's viewpoint lies to the left";
  // Parallel down vectors mean the two cameras differ only by a turn about that shared vertical.
  EXPECT_NEAR(glm::dot(c.right.down, c.left.down), 1.0, 1e-12) << "turned about the picture's vertical axis";
}

TEST(FrameModel, FlangeHolesStepClockwiseOnScreenEveryFrameAcrossTheSeam) {
  for (const Camera* camera : {&Cameras().left, &Cameras().right}) {
    const glm::dvec2 centre = FlangeCentre(*camera);
    auto screenAngle = [&](int frame) {  // of the first hole, growing clockwise on screen (rows grow downwards)
      const double a = CrankAngle(frame) * kPi / 180.0;
      // The first hole at crank angle a: y = r sin a, z = r cos a, so at crank angle 0 it sits at
      // +z on the face.
      const glm::dvec3 q = camera->Project({kFlangeFaceX, kHoleCircleRadius * std::sin(a), kHoleCircleRadius * std::cos(a)});
      // atan2 of row then column grows clockwise on screen, as rows grow downwards.
      return Degrees(std::atan2(q.y - centre.y, q.x - centre.x));
    };
    double total = 0;
    for (int i = 0; i < kFrameCount; ++i) {
      // The modulo pairs frame 23 with frame 0, so the seam is checked like any other step.
      double step = screenAngle((i + 1) % kFrameCount) - screenAngle(i);
      // Folds the step into [-180, 180): e.g. a raw -350 becomes -350 - 360 * floor(-170 / 360) =
      // 10.
      step -= 360.0 * std::floor((step + 180.0) / 360.0);
      // Foreshortening of the tilted face spreads the steps on screen around 15 degrees.
      EXPECT_GT(step, 3.0) << "from frame " << i;
      EXPECT_LT(step, 45.0) << "from frame " << i;
      total += step;
    }
    // The folded steps of a closed loop sum to a whole number of turns; with each between 3 and 45
    // degrees only one turn (360) fits near this value.
    EXPECT_NEAR(total, 360.0, 1e-6) << "24 steps make one turn";
  }
}

}  // namespace
}  // namespace frames
