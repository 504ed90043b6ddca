#include "frames/IconRenderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "frames/Camera.h"
#include "frames/Rasterizer.h"
#include "frames/Scene.h"

namespace frames {
namespace {

// Far enough that the view is all but parallel: the holes show as clean round cut-outs, not
// as short tubes.
constexpr double kViewDistance = 4000.0;
// The flange's diameter in pixels, as a part of the icon's side: a pixel's margin at 16 x 16.
constexpr double kFlangeShare = 15.0 / 16.0;
constexpr glm::dvec3 kFaceNormal{1, 0, 0};
// The face's centre a hair off the pixel grid: on it, samples lie exactly on the seams between
// the face's thin triangles, and rounding drops some of them, as a faint line across the face.
constexpr double kOffGrid = 1.0 / 64;

Camera HeadOnCamera(int size) {
  Camera c;
  c.eye = {kFlangeFaceX + kViewDistance, 0, 0};
  c.forward = -kFaceNormal;
  c.right = {0, 1, 0};  // so the holes turn clockwise, as seen from the flange in the frames
  c.down = {0, 0, -1};
  c.focal = kViewDistance * kFlangeShare * size / (2 * kFlangeRadius);
  c.principal = {size / 2.0 + kOffGrid, size / 2.0 + kOffGrid};
  return c;
}

}  // namespace

GreyImage DrawIconPicture(int size) {
  GreyImage image(size, size);
  DrawMesh(Flange(0.0), HeadOnCamera(size), LightDirection(), 0, size, image);
  return image;
}

IconImage ReduceIconPicture(const GreyImage& drawn, int levels) {
  // Only the face is in view, all of it one grey over a black background, so a pixel's grey
  // tells how much of it the face covers.
  const double halfCovered = Shade(glm::dot(kFaceNormal, LightDirection())) / 2;
  const double step = 255.0 / (levels - 1);
  IconImage icon;
  icon.size = drawn.width;
  icon.grey.resize(drawn.pixels.size());
  icon.opaque.resize(drawn.pixels.size());
  for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
    const double v = drawn.pixels[i];
    if (levels == 2) {
      // White face, black holes, on an opaque black square: a shape cut out of the desktop by
      // a 1-bit mask would vanish on a white background.
      icon.opaque[i] = 1;
      icon.grey[i] = v >= halfCovered ? 255 : 0;
    } else {
      icon.opaque[i] = v >= halfCovered ? 1 : 0;
      icon.grey[i] = icon.opaque[i] ? static_cast<std::uint8_t>(std::lround(std::round(v / step) * step)) : 0;
    }
  }
  return icon;
}

IconSet RenderIcon() {
  IconSet icon;
  for (int i = 0; i < kIconImageCount; ++i) {
    const IconFormat& format = kIconFormats[static_cast<std::size_t>(i)];
    icon[static_cast<std::size_t>(i)] = ReduceIconPicture(DrawIconPicture(format.size), format.levels);
  }
  return icon;
}

}  // namespace frames
