#include "frames/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

namespace frames {
namespace {

constexpr int kStripRows = 16;  // pixel rows drawn at a time, so the sample buffers stay small
constexpr double kBaseGrey = 131.0;
constexpr double kLitGrey = 138.0;

struct Projected {
  GridPoint at;
  double invDepth;  // 0 or less: not drawable (behind the eye, or too far off the picture)
};

struct Bounds {
  std::int64_t xMin, xMax, yMin, yMax;  // grid steps
};

// Sample buffers for one strip of pixel rows.
struct Strip {
  int columns = 0, rows = 0;  // in samples
  std::vector<float> invDepth;  // 0: nothing drawn yet
  std::vector<float> grey;
  void Clear() {
    std::fill(invDepth.begin(), invDepth.end(), 0.0f);
    std::fill(grey.begin(), grey.end(), 0.0f);
  }
};

// A range of sample indices that holds every sample whose centre lies in [lo, hi] (grid steps),
// for the run of samples that starts at pixel `firstPixel`, clamped to [0, count); the
// triangle's own test trims it.
void SampleRange(std::int64_t lo, std::int64_t hi, int firstPixel, int count, int& first, int& last) {
  const std::int64_t base = SampleCentre(firstPixel, 0);
  first = static_cast<int>(std::max<std::int64_t>(0, (lo - base) / kGridSteps));
  last = static_cast<int>(std::min<std::int64_t>(count - 1, (hi - base) / kGridSteps + 1));
}

bool InHole(const HoleSet& holes, const glm::dvec3& p) {
  const double r2 = holes.radius * holes.radius;
  for (const auto& c : holes.centres) {
    const glm::dvec3 d = p - c;
    if (glm::dot(d, d) < r2) return true;
  }
  return false;
}

void DrawTriangle(const Mesh& mesh, const Triangle& t, const std::vector<Projected>& projected, const glm::dvec3& light,
                  int firstColumn, int firstRow, const Bounds& b, Strip& strip) {
  const Projected& p0 = projected[t.a];
  const Projected& p1 = projected[t.b];
  const Projected& p2 = projected[t.c];
  // Nothing of the scene lies behind the eye; a triangle that did would not project sanely.
  if (p0.invDepth <= 0 || p1.invDepth <= 0 || p2.invDepth <= 0) return;
  const TriangleCoverage coverage(p0.at, p1.at, p2.at);
  if (coverage.Empty()) return;
  int sx0, sx1, sy0, sy1;
  SampleRange(b.xMin, b.xMax, firstColumn, strip.columns, sx0, sx1);
  SampleRange(b.yMin, b.yMax, firstRow, strip.rows, sy0, sy1);
  const Vertex& v0 = mesh.vertices[t.a];
  const Vertex& v1 = mesh.vertices[t.b];
  const Vertex& v2 = mesh.vertices[t.c];
  const HoleSet* holes = t.holes >= 0 ? &mesh.holeSets[static_cast<std::size_t>(t.holes)] : nullptr;
  const std::int64_t x0 = SampleCentre(firstColumn, 0);
  for (int sy = sy0; sy <= sy1; ++sy) {
    const std::int64_t y = SampleCentre(firstRow, sy);
    // Only the row's covered span: long thin triangles would otherwise cost their whole
    // bounding box.
    int first = sx0, last = sx1;
    coverage.NarrowRow(x0, y, first, last);
    for (int sx = first; sx <= last; ++sx) {
      const glm::dvec3 w = coverage.Weights(x0 + sx * kGridSteps, y);
      // Perspective-correct weights: screen weights over depth.
      const double q0 = w.x * p0.invDepth, q1 = w.y * p1.invDepth, q2 = w.z * p2.invDepth;
      const double invDepth = q0 + q1 + q2;
      const std::size_t at = static_cast<std::size_t>(sy) * static_cast<std::size_t>(strip.columns) + static_cast<std::size_t>(sx);
      if (invDepth <= strip.invDepth[at]) continue;
      if (holes && InHole(*holes, (q0 * v0.position + q1 * v1.position + q2 * v2.position) / invDepth)) continue;
      const glm::dvec3 n = glm::normalize(q0 * v0.normal + q1 * v1.normal + q2 * v2.normal);
      strip.invDepth[at] = static_cast<float>(invDepth);
      strip.grey[at] = static_cast<float>(Shade(glm::dot(n, light)));
    }
  }
}

}  // namespace

double Shade(double cosine) { return std::min(255.0, kBaseGrey + kLitGrey * std::max(0.0, cosine)); }

void DrawMesh(const Mesh& mesh, const Camera& camera, const glm::dvec3& light, int firstColumn, int endColumn, GreyImage& image) {
  std::vector<Projected> projected;
  projected.reserve(mesh.vertices.size());
  for (const auto& vertex : mesh.vertices) {
    const glm::dvec3 p = camera.Project(vertex.position);
    GridPoint at;
    // A vertex off the grid leaves its triangles undrawn, like one behind the eye.
    const bool onGrid = SnapToGrid(p.x, p.y, at);
    projected.push_back({at, onGrid ? 1.0 / p.z : 0.0});
  }
  std::vector<Bounds> bounds;
  bounds.reserve(mesh.triangles.size());
  for (const auto& t : mesh.triangles) {
    const Projected& a = projected[t.a];
    const Projected& b = projected[t.b];
    const Projected& c = projected[t.c];
    bounds.push_back({std::min({a.at.x, b.at.x, c.at.x}), std::max({a.at.x, b.at.x, c.at.x}), std::min({a.at.y, b.at.y, c.at.y}),
                      std::max({a.at.y, b.at.y, c.at.y})});
  }

  Strip strip;
  strip.columns = (endColumn - firstColumn) * kSamplesPerSide;
  strip.rows = kStripRows * kSamplesPerSide;
  strip.invDepth.resize(static_cast<std::size_t>(strip.columns) * static_cast<std::size_t>(strip.rows));
  strip.grey.resize(strip.invDepth.size());
  constexpr int kPerPixel = kSamplesPerSide * kSamplesPerSide;

  for (int firstRow = 0; firstRow < image.height; firstRow += kStripRows) {
    const int endRow = std::min(image.height, firstRow + kStripRows);
    strip.Clear();
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
      const Bounds& b = bounds[i];
      if (b.xMax < firstColumn * kGridStepsPerPixel || b.xMin >= endColumn * kGridStepsPerPixel || b.yMax < firstRow * kGridStepsPerPixel ||
          b.yMin >= endRow * kGridStepsPerPixel) {
        continue;
      }
      DrawTriangle(mesh, mesh.triangles[i], projected, light, firstColumn, firstRow, b, strip);
    }
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = firstColumn; x < endColumn; ++x) {
        double sum = 0;
        for (int sy = 0; sy < kSamplesPerSide; ++sy) {
          const std::size_t row = static_cast<std::size_t>((y - firstRow) * kSamplesPerSide + sy) * static_cast<std::size_t>(strip.columns);
          for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            sum += strip.grey[row + static_cast<std::size_t>((x - firstColumn) * kSamplesPerSide + sx)];
          }
        }
        image.at(x, y) = static_cast<std::uint8_t>(std::lround(sum / kPerPixel));
      }
    }
  }
}

}  // namespace frames
