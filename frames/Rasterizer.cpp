#include "frames/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>

namespace frames {
namespace {

constexpr int kStripRows = 16;  // pixel rows drawn at a time, so the sample buffers stay small
constexpr double kBaseGrey = 131.0;
constexpr double kLitGrey = 138.0;

struct Projected {
  double u, v, invDepth;
};

struct Bounds {
  double uMin, uMax, vMin, vMax;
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

double Edge(const Projected& a, const Projected& b, double u, double v) {
  return (u - a.u) * (b.v - a.v) - (v - a.v) * (b.u - a.u);
}

bool InHole(const HoleSet& holes, const glm::dvec3& p) {
  const double r2 = holes.radius * holes.radius;
  for (const auto& c : holes.centres) {
    const glm::dvec3 d = p - c;
    if (glm::dot(d, d) < r2) return true;
  }
  return false;
}

// First and last sample index whose centre lies in [lo, hi], for samples at
// origin + (index + 0.5) / kSamplesPerSide, clamped to [0, count).
void SampleRange(double lo, double hi, double origin, int count, int& first, int& last) {
  first = std::max(0, static_cast<int>(std::ceil((lo - origin) * kSamplesPerSide - 0.5)));
  last = std::min(count - 1, static_cast<int>(std::floor((hi - origin) * kSamplesPerSide - 0.5)));
}

void DrawTriangle(const Mesh& mesh, const Triangle& t, const std::vector<Projected>& projected, const glm::dvec3& light,
                  int firstColumn, int firstRow, const Bounds& b, Strip& strip) {
  const Projected& p0 = projected[t.a];
  const Projected& p1 = projected[t.b];
  const Projected& p2 = projected[t.c];
  // Nothing of the scene lies behind the eye; a triangle that did would not project sanely.
  if (p0.invDepth <= 0 || p1.invDepth <= 0 || p2.invDepth <= 0) return;
  const double area = Edge(p0, p1, p2.u, p2.v);
  if (std::abs(area) < 1e-12) return;
  int sx0, sx1, sy0, sy1;
  SampleRange(b.uMin, b.uMax, firstColumn, strip.columns, sx0, sx1);
  SampleRange(b.vMin, b.vMax, firstRow, strip.rows, sy0, sy1);
  const Vertex& v0 = mesh.vertices[t.a];
  const Vertex& v1 = mesh.vertices[t.b];
  const Vertex& v2 = mesh.vertices[t.c];
  const HoleSet* holes = t.holes >= 0 ? &mesh.holeSets[static_cast<std::size_t>(t.holes)] : nullptr;
  const double inv = 1.0 / area;
  const Projected* corners[3][2] = {{&p1, &p2}, {&p2, &p0}, {&p0, &p1}};
  for (int sy = sy0; sy <= sy1; ++sy) {
    const double v = firstRow + (sy + 0.5) / kSamplesPerSide;
    // The span of this sample row inside all three edges; long thin triangles would
    // otherwise cost their whole bounding box.
    double uLo = b.uMin, uHi = b.uMax;
    for (const auto& edge : corners) {
      const Projected& a = *edge[0];
      const Projected& e = *edge[1];
      const double slope = (e.v - a.v) * inv;  // d(weight)/du
      const double at0 = -((v - a.v) * (e.u - a.u)) * inv - a.u * slope;  // weight at u = 0
      if (slope > 0) {
        uLo = std::max(uLo, -at0 / slope);
      } else if (slope < 0) {
        uHi = std::min(uHi, -at0 / slope);
      } else if (at0 < 0) {
        uHi = uLo - 1;
      }
    }
    if (uHi < uLo) continue;
    int rx0, rx1;
    SampleRange(uLo, uHi, firstColumn, strip.columns, rx0, rx1);
    rx0 = std::max(rx0, sx0);
    rx1 = std::min(rx1, sx1);
    for (int sx = rx0; sx <= rx1; ++sx) {
      const double u = firstColumn + (sx + 0.5) / kSamplesPerSide;
      const double w0 = Edge(p1, p2, u, v) * inv;
      const double w1 = Edge(p2, p0, u, v) * inv;
      const double w2 = Edge(p0, p1, u, v) * inv;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // Perspective-correct weights: screen weights over depth.
      const double q0 = w0 * p0.invDepth, q1 = w1 * p1.invDepth, q2 = w2 * p2.invDepth;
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
    projected.push_back({p.x, p.y, 1.0 / p.z});
  }
  std::vector<Bounds> bounds;
  bounds.reserve(mesh.triangles.size());
  for (const auto& t : mesh.triangles) {
    const Projected& a = projected[t.a];
    const Projected& b = projected[t.b];
    const Projected& c = projected[t.c];
    bounds.push_back({std::min({a.u, b.u, c.u}), std::max({a.u, b.u, c.u}), std::min({a.v, b.v, c.v}), std::max({a.v, b.v, c.v})});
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
      if (b.uMax < firstColumn || b.uMin >= endColumn || b.vMax < firstRow || b.vMin >= endRow) continue;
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
