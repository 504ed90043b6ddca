#pragma once
// Which samples a triangle covers, decided exactly on a fixed grid so that triangles sharing an
// edge split its samples between them: none is lost in the seam and none is drawn twice.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace frames {

// Samples per pixel along each side: a fixed 4 x 4 grid at the centres of the sub-cells,
// so the same scene always gives the same pixels.
inline constexpr int kSamplesPerSide = 4;

// Positions are whole steps of a grid with kGridSteps steps between neighbouring samples;
// sample centres lie at odd multiples of kGridSteps / 2.
inline constexpr std::int64_t kGridSteps = 256;
inline constexpr std::int64_t kGridStepsPerPixel = kGridSteps * kSamplesPerSide;
// Farther than this from the picture's origin, in pixels, a point cannot be put on the grid
// without the coverage arithmetic overflowing.
inline constexpr double kGridReach = 1 << 16;

struct GridPoint {
  std::int64_t x = 0, y = 0;
};

// The grid point nearest to (column, row) in pixels, where pixel (i, j) covers [i, i+1) x [j, j+1).
// False when the point lies beyond kGridReach (or is not a number).
bool SnapToGrid(double column, double row, GridPoint& out);

// Grid position of sample `index` of the run of samples that starts at pixel `firstPixel`.
inline std::int64_t SampleCentre(int firstPixel, int index) {
  return firstPixel * kGridStepsPerPixel + index * kGridSteps + kGridSteps / 2;
}

class TriangleCoverage {
 public:
  TriangleCoverage(const GridPoint& a, const GridPoint& b, const GridPoint& c);

  // A triangle of no area covers nothing.
  bool Empty() const { return area_ == 0; }

  // Narrows [first, last] to the samples x0 + i * kGridSteps on grid row y that the triangle
  // covers: the inside, and of its edges only the top and left ones. An edge shared by two
  // triangles runs opposite ways in them, so it is a top or left edge of exactly one.
  void NarrowRow(std::int64_t x0, std::int64_t y, int& first, int& last) const;

  // Weights of the corners a, b, c (in the order given) at a grid point; they sum to 1.
  glm::dvec3 Weights(std::int64_t x, std::int64_t y) const;

 private:
  // Positive on the inside, with the bias that decides a point right on the edge.
  struct Edge {
    std::int64_t ax = 0, ay = 0, dx = 0, dy = 0;
    std::int64_t bias = 0;  // 0 where the edge owns the samples on it, 1 where not: inside is At >= bias
    Edge() = default;
    Edge(const GridPoint& from, const GridPoint& to);
    std::int64_t At(std::int64_t x, std::int64_t y) const { return (x - ax) * dy - (y - ay) * dx; }
  };
  Edge edges_[3];  // edges_[i] lies opposite corner i
  std::int64_t area_ = 0;  // twice the area, positive
  double inverseArea_ = 0;  // 1 / area_, for the weights of every sample
  bool swapped_ = false;  // b and c trade places to run the corners counter-clockwise on the screen
};

}  // namespace frames
