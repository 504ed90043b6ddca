#include "frames/Camera.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace frames {
namespace {

// Fitted set-up of the left view: eye, look-at point (the pivot of the stereo turn), up hint.
constexpr glm::dvec3 kEye{1128.8, -619.7, 1590.8};
constexpr glm::dvec3 kTarget{115.7, 10.6, 48.9};
constexpr glm::dvec3 kUpHint{0.0, -0.1484, 0.9889};
constexpr double kFocal = 3197.7;
constexpr glm::dvec2 kLeftPrincipal{256.0, 384.0};
// The right view's principal point lies this far from the left's; its small vertical part
// cancels the turn's vertical parallax on the flange and piston 1's crown.
constexpr glm::dvec2 kRightPrincipalOffset{461.7, 0.9};

Camera LeftCamera() {
  Camera c;
  c.eye = kEye;
  c.forward = glm::normalize(kTarget - kEye);
  c.right = glm::normalize(glm::cross(c.forward, kUpHint));
  c.down = glm::cross(c.forward, c.right);
  c.focal = kFocal;
  c.principal = kLeftPrincipal;
  return c;
}

}  // namespace

glm::dvec3 Camera::Project(const glm::dvec3& p) const {
  const glm::dvec3 q = p - eye;
  const double z = glm::dot(q, forward);
  return {principal.x + focal * glm::dot(q, right) / z, principal.y + focal * glm::dot(q, down) / z, z};
}

StereoPair StereoCameras() {
  StereoPair pair;
  pair.left = LeftCamera();
  const Camera& l = pair.left;
  // Turn the line of sight about the look-at point, about the picture's vertical axis, so that
  // the eye moves to the left.
  const double a = kStereoTurnDegrees * std::acos(-1.0) / 180.0;
  Camera r = l;
  r.forward = l.forward * std::cos(a) + l.right * std::sin(a);
  r.right = l.right * std::cos(a) - l.forward * std::sin(a);
  r.down = l.down;
  r.eye = kTarget - glm::length(kTarget - l.eye) * r.forward;
  r.principal = kLeftPrincipal + kRightPrincipalOffset;
  pair.right = r;
  return pair;
}

glm::dvec3 LightDirection() { return -LeftCamera().forward; }

}  // namespace frames
