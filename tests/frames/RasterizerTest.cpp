// The rasterizer on small scenes seen straight from above: coverage, antialiasing, depth,
// cut-out holes, and seams between triangles that leave no sample out and draw none twice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "frames/Rasterizer.h"

#include "CaseName.h"

namespace frames {
namespace {

// Looks down the z axis from z = 100; the world point (x, y, 0) lands at column 8 + x, row 8 - y.
Camera TopCamera() {
  Camera c;
  c.eye = {0, 0, 100};
  c.forward = {0, 0, -1};
  c.right = {1, 0, 0};
  c.down = {0, -1, 0};
  c.focal = 100;
  c.principal = {8, 8};
  return c;
}

const glm::dvec3 kLight = glm::normalize(glm::dvec3(0, 0.6, 0.8));

// A plate whose top face is tilted to face the light square on.
Mesh FacingPlate(double z) {
  const glm::dvec3 axis = kLight;
  const glm::dvec3 across2 = glm::normalize(glm::cross(axis, glm::dvec3(1, 0, 0)));
  return Extrusion({{-12, -12}, {12, -12}, {12, 12}, {-12, 12}}, {{0, 0, z}, axis, glm::dvec3(1, 0, 0), across2}, 1);
}

Mesh Combined(const Mesh& first, const Mesh& second) {
  Mesh m = first;
  m.Append(second);
  return m;
}

TEST(Rasterizer, CoverageDepthAndHoles) {
  const double flatTop = Shade(kLight.z);
  const double facing = Shade(1.0);
  Mesh holed = Box({-4, -4, -1}, {4, 4, 0});
  holed.holeSets.push_back({{{0, 0, 0}}, 1.5});
  for (auto& t : holed.triangles) {
    if (holed.vertices[t.a].normal.z > 0) t.holes = 0;  // the top face only
  }
  struct Case {
    const char* what;
    std::function<Mesh()> scene;
    int x, y;
    double expected;
  };
  const Case cases[] = {
      {"inside a face", [] { return Box({-4, -4, -1}, {4, 4, 0}); }, 8, 8, flatTop},
      {"outside every face", [] { return Box({-4, -4, -1}, {4, 4, 0}); }, 2, 2, 0},
      {"a pixel half covered", [] { return Box({-4.5, -4, -1}, {4, 4, 0}); }, 3, 8, flatTop / 2},
      {"a pixel covered a quarter each way", [] { return Box({-4.25, -4.25, -1}, {4, 4, 0}); }, 3, 12, flatTop / 16},
      {"the nearer face wins, drawn last", [] { return Combined(FacingPlate(-20), Box({-4, -4, -1}, {4, 4, 0})); }, 8, 8, flatTop},
      {"the nearer face wins, drawn first", [] { return Combined(Box({-4, -4, -1}, {4, 4, 0}), FacingPlate(-20)); }, 8, 8, flatTop},
      {"behind, where the nearer face leaves off", [] { return Combined(FacingPlate(-20), Box({-4, -4, -1}, {4, 4, 0})); }, 8, 13, facing},
      {"through a hole cut out of a face: the inside, turned from the light", [&] { return holed; }, 8, 8, Shade(-1)},
      {"beside the hole", [&] { return holed; }, 5, 8, flatTop},
  };
  for (const Case& c : cases) {
    GreyImage image(16, 16);
    DrawMesh(c.scene(), TopCamera(), kLight, 0, 16, image);
    EXPECT_NEAR(image.at(c.x, c.y), c.expected, 1.0) << c.what;
  }
}

TEST(Rasterizer, LeavesColumnsOutsideItsRangeAlone) {
  GreyImage image(16, 16);
  for (auto& p : image.pixels) p = 77;
  DrawMesh(Box({-8, -8, -1}, {8, 8, 0}), TopCamera(), kLight, 4, 12, image);
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(image.at(3, y), 77);
    EXPECT_EQ(image.at(12, y), 77);
    EXPECT_NEAR(image.at(4, y), Shade(kLight.z), 1.0);
  }
}

// Triangles that tile the square [lo, hi] x [lo, hi] (pixel coordinates) with seams on which
// sample centres lie.
struct PixelTriangle {
  glm::dvec2 a, b, c;
};
struct SeamCase {
  const char* name;
  std::vector<PixelTriangle> triangles;
  double lo, hi;
};

void PrintTo(const SeamCase& c, std::ostream* out) { *out << c.name; }

// Eight triangles round `centre`, out to the corners and the edges' midpoints of the square
// centre +- 6; every other one wound the other way round.
SeamCase Fan(const char* name, glm::dvec2 centre) {
  const glm::dvec2 ring[8] = {{-6, -6}, {0, -6}, {6, -6}, {6, 0}, {6, 6}, {0, 6}, {-6, 6}, {-6, 0}};
  SeamCase c{name, {}, centre.x - 6, centre.x + 6};
  for (int i = 0; i < 8; ++i) {
    const glm::dvec2 from = centre + ring[i], to = centre + ring[(i + 1) % 8];
    c.triangles.push_back(i % 2 ? PixelTriangle{centre, from, to} : PixelTriangle{centre, to, from});
  }
  return c;
}

// The square lo + [0, 12] in both directions, cut in two along its falling diagonal.
SeamCase Square(const char* name, double lo) {
  const double hi = lo + 12;
  return {name, {{{lo, lo}, {hi, lo}, {hi, hi}}, {{lo, lo}, {hi, hi}, {lo, hi}}}, lo, hi};
}

const SeamCase kSeamCases[] = {
    Square("square on the pixel grid split along a diagonal through sample centres", 3),
    Square("square with corners on sample centres split along a diagonal", 4.125),
    Fan("fan round a point on the pixel grid", {10, 10}),
    Fan("fan round a half pixel", {10.5, 10.5}),
    Fan("fan round a sample centre", {10.125, 10.125}),
};

constexpr int kSeamSide = 24;  // pixels: every case lies well inside

class RasterizerSeams : public ::testing::TestWithParam<SeamCase> {};

// Counted over every sample of the picture: one triangle for each sample inside the square,
// seams included; none outside; at most one on the square's own outline.
TEST_P(RasterizerSeams, EachSampleInsideIsCoveredByExactlyOneTriangle) {
  const SeamCase& c = GetParam();
  constexpr int samples = kSeamSide * kSamplesPerSide;
  std::vector<int> count(samples * samples, 0);
  for (const PixelTriangle& t : c.triangles) {
    GridPoint a, b, p;
    ASSERT_TRUE(SnapToGrid(t.a.x, t.a.y, a) && SnapToGrid(t.b.x, t.b.y, b) && SnapToGrid(t.c.x, t.c.y, p));
    const TriangleCoverage coverage(a, b, p);
    for (int sy = 0; sy < samples; ++sy) {
      int first = 0, last = samples - 1;
      coverage.NarrowRow(SampleCentre(0, 0), SampleCentre(0, sy), first, last);
      for (int sx = first; sx <= last; ++sx) ++count[static_cast<std::size_t>(sy * samples + sx)];
    }
  }
  int missing = 0, twice = 0, outside = 0;
  for (int sy = 0; sy < samples; ++sy) {
    for (int sx = 0; sx < samples; ++sx) {
      const double u = (sx + 0.5) / kSamplesPerSide, v = (sy + 0.5) / kSamplesPerSide;
      const int n = count[static_cast<std::size_t>(sy * samples + sx)];
      const bool inside = u > c.lo && u < c.hi && v > c.lo && v < c.hi;
      const bool onOutline = !inside && u >= c.lo && u <= c.hi && v >= c.lo && v <= c.hi;
      if (inside && n == 0) ++missing;
      if (n > 1) ++twice;
      if (!inside && !onOutline && n > 0) ++outside;
    }
  }
  EXPECT_EQ(missing, 0) << "samples inside that no triangle covers";
  EXPECT_EQ(twice, 0) << "samples covered more than once";
  EXPECT_EQ(outside, 0) << "samples covered outside the square";
}

// The same triangles through DrawMesh, lying in one plane but each shaded its own grey: every
// pixel inside the square is covered in full, and drawing the triangles in the opposite order
// gives the same picture, which it would not if a seam's sample went to the first one drawn.
TEST_P(RasterizerSeams, InnerPixelsAreFullAndTheDrawingOrderDoesNotMatter) {
  const SeamCase& c = GetParam();
  auto draw = [&](bool reversed, bool oneGrey) {
    Mesh mesh;
    for (std::size_t i = 0; i < c.triangles.size(); ++i) {
      const PixelTriangle& t = c.triangles[reversed ? c.triangles.size() - 1 - i : i];
      const double tilt = oneGrey ? 0.0 : 0.15 * static_cast<double>(&t - c.triangles.data());
      const glm::dvec3 normal = glm::normalize(glm::dvec3(std::sin(tilt), 0, std::cos(tilt)));
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      for (glm::dvec2 p : {t.a, t.b, t.c}) mesh.vertices.push_back({{p.x - 8, 8 - p.y, 0}, normal});  // TopCamera's inverse
      mesh.triangles.push_back({base, base + 1, base + 2, -1});
    }
    GreyImage image(kSeamSide, kSeamSide);
    DrawMesh(mesh, TopCamera(), kLight, 0, kSeamSide, image);
    return image;
  };
  const GreyImage plain = draw(false, true);
  const int full = static_cast<int>(std::lround(Shade(kLight.z)));
  for (int y = static_cast<int>(std::ceil(c.lo)); y + 1 <= c.hi; ++y) {
    for (int x = static_cast<int>(std::ceil(c.lo)); x + 1 <= c.hi; ++x) {
      ASSERT_EQ(plain.at(x, y), full) << "pixel " << x << "," << y << " not fully covered";
    }
  }
  const GreyImage forwards = draw(false, false), backwards = draw(true, false);
  for (int y = 0; y < kSeamSide; ++y) {
    for (int x = 0; x < kSeamSide; ++x) {
      ASSERT_EQ(forwards.at(x, y), backwards.at(x, y)) << "pixel " << x << "," << y << " depends on the drawing order";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterizerSeams, ::testing::ValuesIn(kSeamCases), [](const auto& param) { return CaseName(param.param.name); });

}  // namespace
}  // namespace frames
