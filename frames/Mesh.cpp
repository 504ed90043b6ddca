/*
 * Builds triangle meshes from vertices that carry normals. Every builder appends fresh vertices
 * for each band, face or plate side, so faces with different normals never share a vertex. Quads
 * are split into two triangles over those vertices. Lathe sweeps a 2D profile round a Placement's
 * axis. Cylinder derives such a frame from a bare axis and calls Lathe, while Box and Extrusion
 * lay out flat faces themselves. Mesh::Append merges meshes by shifting the appended indices.
 */
#include "frames/Mesh.h"

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

namespace frames {
namespace {

const double kPi = std::acos(-1.0);

std::uint32_t AddVertex(Mesh& m, const glm::dvec3& p, const glm::dvec3& n) {
  m.vertices.push_back({p, n});
  // The returned index is what AddQuad and the triangle lists refer to, valid only for this mesh
  // until it is appended elsewhere.
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Splits quad a-b-c-d along the diagonal a-c, keeping the winding order of the four corners;
// neither triangle has holes (-1).
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.triangles.push_back({a, b, c, -1});
  m.triangles.push_back({a, c, d, -1});
}

}  // namespace

void Mesh::Append(const Mesh& other) {
  // Both offsets are taken before inserting. With 10 vertices and 1 hole set here, an appended
  // triangle (0, 1, 2, holes 0) becomes (10, 11, 12, holes 1).
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const int holeBase = static_cast<int>(holeSets.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  holeSets.insert(holeSets.end(), other.holeSets.begin(), other.holeSets.end());
  for (Triangle t : other.triangles) {
    t.a += base;
    t.b += base;
    t.c += base;
    // A triangle without holes keeps -1 rather than being shifted onto another mesh's hole set.
    if (t.holes >= 0) t.holes += holeBase;
    triangles.push_back(t);
  }
}

Mesh Lathe(const std::vector<glm::dvec2>& profile, const Placement& where, int segments) {
  Mesh m;
  // Unit directions round the axis, one per segment; with 4 segments they point along across1,
  // across2, -across1 and -across2.
  std::vector<glm::dvec3> radial(static_cast<std::size_t>(segments));
  for (int s = 0; s < segments; ++s) {
    const double t = 2 * kPi * s / segments;
    radial[static_cast<std::size_t>(s)] = std::cos(t) * where.across1 + std::sin(t) * where.across2;
  }
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    const glm::dvec2 from = profile[p], to = profile[p + 1];
    const glm::dvec2 dir = to - from;
    // A repeated profile point sweeps no band, and its zero direction could not be normalized into
    // a normal.
    if (glm::length(dir) == 0) continue;
    // The band's normal in the (radius, height) plane: its direction turned to the left.
    const glm::dvec2 n = glm::normalize(glm::dvec2(-dir.y, dir.x));
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s < segments; ++s) {
      const glm::dvec3 rad = radial[static_cast<std::size_t>(s)];
      // Example: the band (0, L) to (r, L) has direction (r, 0), so n = (0, 1) and its normal runs
      // along the axis; the band (r, L) to (r, 0) gives n = (1, 0), pointing radially outward.
      const glm::dvec3 normal = n.x * rad + n.y * where.axis;
      AddVertex(m, where.origin + from.x * rad + from.y * where.axis, normal);
      // Vertices are interleaved per segment: even offsets are on the band's `from` edge and odd
      // offsets on its `to` edge, which is what the index arithmetic below relies on.
      AddVertex(m, where.origin + to.x * rad + to.y * where.axis, normal);
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = first + 2 * static_cast<std::uint32_t>(s);
      // The modulo joins the last segment back to the first, closing the ring.
      const std::uint32_t b = first + 2 * static_cast<std::uint32_t>((s + 1) % segments);
      AddQuad(m, a, b, b + 1, a + 1);
    }
  }
  return m;
}

Mesh Cylinder(const glm::dvec3& start, const glm::dvec3& axis, double radius, double length, int segments) {
  const glm::dvec3 a = glm::normalize(axis);
  // The helper must not be near-parallel to the axis, or the cross product below would be tiny or
  // zero.
  const glm::dvec3 helper = std::abs(a.z) < 0.9 ? glm::dvec3(0, 0, 1) : glm::dvec3(1, 0, 0);
  const glm::dvec3 u = glm::normalize(glm::cross(a, helper));
  const glm::dvec3 v = glm::cross(a, u);
  // This profile sweeps three bands: the top disc, the side wall, and the bottom disc back at the
  // axis.
  return Lathe({{0, length}, {radius, length}, {radius, 0}, {0, 0}}, {start, a, u, v}, segments);
}

Mesh Box(const glm::dvec3& lo, const glm::dvec3& hi) {
  Mesh m;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      glm::dvec3 n(0);
      n[axis] = side ? 1 : -1;
      // The two in-face axes follow cyclically; for axis 0 (x) the face spans y and z.
      const int i = (axis + 1) % 3, j = (axis + 2) % 3;
      std::uint32_t idx[4];
      const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int c = 0; c < 4; ++c) {
        glm::dvec3 p;
        p[axis] = side ? hi[axis] : lo[axis];
        p[i] = corners[c][0] ? hi[i] : lo[i];
        p[j] = corners[c][1] ? hi[j] : lo[j];
        idx[c] = AddVertex(m, p, n);
      }
      AddQuad(m, idx[0], idx[1], idx[2], idx[3]);
    }
  }
  return m;
}

Mesh Extrusion(const std::vector<glm::dvec2>& outline, const Placement& where, double thickness) {
  Mesh m;
  const std::size_t n = outline.size();
  // Maps outline coordinates and a height along the axis to a world position.
  auto at = [&](const glm::dvec2& q, double h) { return where.origin + q.x * where.across1 + q.y * where.across2 + h * where.axis; };
  // Flat ends: fans around the first point (the outline is convex).
  for (int end = 0; end < 2; ++end) {
    const double h = end ? thickness : 0.0;
    const glm::dvec3 normal = end ? where.axis : -where.axis;
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (const auto& q : outline) AddVertex(m, at(q, h), normal);
    // A fan over n points gives n - 2 triangles, for example 2 for a four-point outline.
    for (std::size_t k = 1; k + 1 < n; ++k) {
      m.triangles.push_back({first, first + static_cast<std::uint32_t>(k), first + static_cast<std::uint32_t>(k + 1), -1});
    }
  }
  // Rim: the outward normal at each outline point bisects its two edges.
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (std::size_t k = 0; k < n; ++k) {
    // Neighbours wrap round, so the first and last points use each other as prev and next.
    const glm::dvec2 prev = outline[(k + n - 1) % n], next = outline[(k + 1) % n];
    const glm::dvec2 tangent = glm::normalize(next - prev);
    // Turning a counter-clockwise tangent to the right points outward: tangent (1, 0) gives (0,
    // -1).
    const glm::dvec2 out(tangent.y, -tangent.x);
    const glm::dvec3 normal = out.x * where.across1 + out.y * where.across2;
    AddVertex(m, at(outline[k], 0), normal);
    AddVertex(m, at(outline[k], thickness), normal);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t a = first + 2 * static_cast<std::uint32_t>(k);
    const std::uint32_t b = first + 2 * static_cast<std::uint32_t>((k + 1) % n);
    AddQuad(m, a, b, b + 1, a + 1);
  }
  return m;
}

}  // namespace frames
