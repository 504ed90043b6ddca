#pragma once
// Draws the 24 frames: the mechanism at one crank angle, as a crossed stereo pair.
#include <array>

#include "frames/GreyImage.h"
#include "frames/StoredLayout.h"

namespace frames {

// Columns [0, kHalfWidth) take the left camera's view, the rest the right camera's.
inline constexpr int kHalfWidth = kFrameWidth / 2;

GreyImage RenderFrame(int frame);

// All 24 frames, drawn on parallel threads; frame i at index i.
std::array<GreyImage, kFrameCount> RenderAllFrames();

}  // namespace frames
