// The rasterizer on small scenes seen straight from above: coverage, antialiasing, depth and
// cut-out holes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "frames/Rasterizer.h"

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

}  // namespace
}  // namespace frames
