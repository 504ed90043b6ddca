#include "frames/TriangleCoverage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace frames {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return -FloorDiv(-a, b);
}

}  // namespace

bool SnapToGrid(double column, double row, GridPoint& out) {
  if (!(std::abs(column) < kGridReach && std::abs(row) < kGridReach)) return false;
  out = {std::llround(column * kGridStepsPerPixel), std::llround(row * kGridStepsPerPixel)};
  return true;
}

// Which of the two ways along an edge owns its samples is a convention; it only has to come
// out opposite for the opposite way, which the test on (dy, dx) does for every edge of length.
TriangleCoverage::Edge::Edge(const GridPoint& from, const GridPoint& to)
    : ax(from.x), ay(from.y), dx(to.x - from.x), dy(to.y - from.y), bias(dy > 0 || (dy == 0 && dx < 0) ? 0 : 1) {}

TriangleCoverage::TriangleCoverage(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
  area_ = Edge(a, b).At(c.x, c.y);
  const GridPoint* p[3] = {&a, &b, &c};
  if (area_ < 0) {
    std::swap(p[1], p[2]);
    area_ = -area_;
    swapped_ = true;
  }
  edges_[0] = Edge(*p[1], *p[2]);
  edges_[1] = Edge(*p[2], *p[0]);
  edges_[2] = Edge(*p[0], *p[1]);
  inverseArea_ = area_ == 0 ? 0.0 : 1.0 / static_cast<double>(area_);
}

void TriangleCoverage::NarrowRow(std::int64_t x0, std::int64_t y, int& first, int& last) const {
  std::int64_t lo = first, hi = area_ == 0 ? lo - 1 : last;
  // Along the row an edge's value grows by dy * kGridSteps a sample; solved exactly for the
  // samples where it reaches the edge's bias.
  for (const Edge& e : edges_) {
    if (hi < lo) break;
    const std::int64_t need = e.bias - e.At(x0, y);
    if (e.dy > 0) {
      lo = std::max(lo, CeilDiv(need, e.dy * kGridSteps));
    } else if (e.dy < 0) {
      hi = std::min(hi, FloorDiv(-need, -e.dy * kGridSteps));
    } else if (need > 0) {
      hi = lo - 1;
    }
  }
  if (hi < lo) {
    last = first - 1;
  } else {
    first = static_cast<int>(lo);
    last = static_cast<int>(hi);
  }
}

glm::dvec3 TriangleCoverage::Weights(std::int64_t x, std::int64_t y) const {
  glm::dvec3 w(static_cast<double>(edges_[0].At(x, y)) * inverseArea_,
               static_cast<double>(edges_[1].At(x, y)) * inverseArea_,
               static_cast<double>(edges_[2].At(x, y)) * inverseArea_);
  if (swapped_) std::swap(w.y, w.z);
  return w;
}

}  // namespace frames
