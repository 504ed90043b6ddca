#pragma once
// A software rasterizer with a depth buffer and supersampled antialiasing.
#include "frames/Camera.h"
#include "frames/GreyImage.h"
#include "frames/Mesh.h"
#include "frames/TriangleCoverage.h"

namespace frames {

// Grey level of a surface whose unit normal makes `cosine` with the light: a dark base
// that orientation lifts towards white; faces turned away keep the base.
double Shade(double cosine);

// Draws `mesh` as `camera` sees it into columns [firstColumn, endColumn) of `image`, over
// a black background; other columns stay as they are.
void DrawMesh(const Mesh& mesh, const Camera& camera, const glm::dvec3& light, int firstColumn, int endColumn, GreyImage& image);

}  // namespace frames
