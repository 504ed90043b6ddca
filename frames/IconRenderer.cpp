#include "frames/IconRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "frames/Camera.h"
#include "frames/GreyImage.h"
#include "frames/Rasterizer.h"
#include "frames/Scene.h"

namespace frames {
namespace {

// Far enough that the view is all but parallel: the holes show as clean round cut-outs, not
// as short tubes.
constexpr double kViewDistance = 4000.0;
// The outlined flange's diameter as a part of the icon's side: half a pixel's margin at 16 x 16.
constexpr double kIconShare = 15.0 / 16.0;
constexpr glm::dvec3 kFaceNormal{1, 0, 0};
// The outline: dark enough to stand out from white and light grey panels by far; on dark panels
// the light face carries the shape. At least a pixel and a half wide, so that it shows as an
// unbroken dark ring at the small sizes; a fortieth of the side at the large ones.
constexpr double kOutlineGrey = 51.0;
double OutlinePixels(int size) { return std::max(1.5, size / 40.0); }

Camera HeadOnCamera(int size, double faceRadiusPixels) {
  Camera c;
  c.eye = {kFlangeFaceX + kViewDistance, 0, 0};
  c.forward = -kFaceNormal;
  c.right = {0, 1, 0};  // so the holes turn clockwise, as seen from the flange in the frames
  c.down = {0, 0, -1};
  c.focal = kViewDistance * faceRadiusPixels / kFlangeRadius;
  c.principal = {size / 2.0, size / 2.0};
  return c;
}

}  // namespace

IconGeometry GeometryOfIcon(int size) {
  const double outline = OutlinePixels(size);
  return {kIconShare * size / 2 - outline, outline};
}

IconPicture DrawIcon(int size) {
  const auto [faceRadius, outline] = GeometryOfIcon(size);
  const Camera camera = HeadOnCamera(size, faceRadius);
  const double mmPerPixel = kFlangeRadius / faceRadius;

  // The face in the frames' light, over black.
  GreyImage face(size, size);
  DrawMesh(Flange(0.0), camera, LightDirection(), 0, size, face);
  // The outlined shape: the face grown by the outline at its rim and into its holes, lit head-on
  // so that its grey is its coverage.
  GreyImage shape(size, size);
  const Mesh outlined = FlangeFace(0.0, kFlangeRadius + outline * mmPerPixel, std::max(0.0, kHoleRadius - outline * mmPerPixel));
  DrawMesh(outlined, camera, kFaceNormal, 0, size, shape);

  const double faceGrey = Shade(glm::dot(kFaceNormal, LightDirection()));
  IconPicture icon;
  icon.size = size;
  icon.grey.resize(face.pixels.size());
  icon.alpha.resize(face.pixels.size());
  for (std::size_t i = 0; i < face.pixels.size(); ++i) {
    // Both pictures are over black, so a grey is its colour times its coverage; the outline
    // fills what the shape covers beyond the face.
    const double covered = shape.pixels[i] / 255.0;
    const double faceCovered = std::min(covered, face.pixels[i] / faceGrey);
    const double premultiplied = face.pixels[i] + (covered - faceCovered) * kOutlineGrey;
    icon.alpha[i] = static_cast<std::uint8_t>(shape.pixels[i]);
    icon.grey[i] = covered > 0 ? static_cast<std::uint8_t>(std::lround(std::min(255.0, premultiplied / covered))) : 0;
  }
  return icon;
}

IconImage ReduceIconPicture(const IconPicture& drawn, int levels) {
  const double step = 255.0 / (levels - 1);
  IconImage icon;
  icon.size = drawn.size;
  icon.grey.resize(drawn.grey.size());
  icon.opaque.resize(drawn.grey.size());
  for (std::size_t i = 0; i < drawn.grey.size(); ++i) {
    icon.opaque[i] = drawn.alpha[i] > 128 ? 1 : 0;
    if (!icon.opaque[i]) continue;
    icon.grey[i] = static_cast<std::uint8_t>(std::lround(std::round(drawn.grey[i] / step) * step));
  }
  return icon;
}

IconSet RenderIcon() {
  IconSet icon;
  for (int i = 0; i < kIconImageCount; ++i) {
    const IconFormat& format = kIconFormats[static_cast<std::size_t>(i)];
    icon[static_cast<std::size_t>(i)] = ReduceIconPicture(DrawIcon(format.size), format.levels);
  }
  return icon;
}

}  // namespace frames
