#pragma once
// Triangle meshes with a normal per vertex, and builders for the shapes the mechanism is
// made of. Curved surfaces get smoothly varying normals, flat faces one normal each.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace frames {

struct Vertex {
  glm::dvec3 position{};
  glm::dvec3 normal{};  // unit, pointing out of the solid
};

// Round holes cut out of a flat face: a sample of the face closer than `radius` to a centre
// is not drawn.
struct HoleSet {
  std::vector<glm::dvec3> centres;
  double radius = 0;
};

struct Triangle {
  std::uint32_t a = 0, b = 0, c = 0;
  int holes = -1;  // index into Mesh::holeSets, or -1
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<Triangle> triangles;
  std::vector<HoleSet> holeSets;

  void Append(const Mesh& other);
};

// Where a part stands: its own axis and the two directions across it, all unit and
// mutually perpendicular, from an origin.
struct Placement {
  glm::dvec3 origin{};
  glm::dvec3 axis{};
  glm::dvec3 across1{};
  glm::dvec3 across2{};
};

// A surface of revolution about the placement's axis. The profile lists (radius, height
// along the axis) points; each pair of neighbours sweeps one band. Run it so that the
// solid lies on the right of the profile's direction in the (radius, height) plane (for a
// closed solid: centre of the top, out and down the side, back to the centre of the bottom).
Mesh Lathe(const std::vector<glm::dvec2>& profile, const Placement& where, int segments);

// A solid cylinder of `radius` from `start` along `axis` for `length`.
Mesh Cylinder(const glm::dvec3& start, const glm::dvec3& axis, double radius, double length, int segments);

// An axis-aligned box.
Mesh Box(const glm::dvec3& lo, const glm::dvec3& hi);

// A flat plate of `thickness` along the placement's axis whose outline is the convex polygon
// `outline` (counter-clockwise in (across1, across2) coordinates). Its rim gets the outline's
// smooth normals, which suits outlines sampled from curves.
Mesh Extrusion(const std::vector<glm::dvec2>& outline, const Placement& where, double thickness);

}  // namespace frames
