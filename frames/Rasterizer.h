#pragma once
// A software rasterizer with a depth buffer and supersampled antialiasing.
#include "frames/Camera.h"
#include "frames/GreyImage.h"
#include "frames/Mesh.h"

namespace frames {

// Samples per pixel along each side: a fixed 4 x 4 grid at the centres of the sub-cells,
// so the same scene always gives the same pixels.
inline constexpr int kSamplesPerSide = 4;

// Grey level of a surface whose unit normal makes `cosine` with the light: a dark base
// that orientation lifts towards white; faces turned away keep the base.
double Shade(double cosine);

// Draws `mesh` as `camera` sees it into columns [firstColumn, endColumn) of `image`, over
// a black background; other columns stay as they are.
void DrawMesh(const Mesh& mesh, const Camera& camera, const glm::dvec3& light, int firstColumn, int endColumn, GreyImage& image);

}  // namespace frames
