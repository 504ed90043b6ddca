#pragma once
// The two fixed pinhole cameras of the stereo pair. World units are mm: x runs along the shaft
// from piston 1 towards the flange, z points up, y = z cross x.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace frames {

struct Camera {
  glm::dvec3 eye{};
  glm::dvec3 forward{};  // unit, into the picture
  glm::dvec3 right{};    // unit, picture columns grow this way
  glm::dvec3 down{};     // unit, picture rows grow this way
  double focal = 0;      // pixels
  glm::dvec2 principal{};  // where the look-at point lands, in full-picture pixel coordinates

  // (column, row, depth along `forward`); pixel (i, j) covers [i, i+1) x [j, j+1).
  glm::dvec3 Project(const glm::dvec3& p) const;
};

struct StereoPair {
  Camera left;   // drawn in the left half: the right eye's view
  Camera right;  // drawn in the right half: the left eye's view, turned to the left
};

inline constexpr double kStereoTurnDegrees = 6.7;

StereoPair StereoCameras();

// Unit vector towards the light, fixed in the world for both views.
glm::dvec3 LightDirection();

}  // namespace frames
