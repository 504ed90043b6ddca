#pragma once
// Draws the application icon with the frames' renderer: the flange's end face seen head-on,
// with a hole at the top, in the frames' light.
#include "frames/GreyImage.h"
#include "frames/IconImage.h"

namespace frames {

// The renderer's own pixels, before any reduction to grey levels: black where nothing is.
GreyImage DrawIconPicture(int size);

// `drawn` reduced to `levels` grey levels, with the pixels the face covers at least half of
// marked opaque.
IconImage ReduceIconPicture(const GreyImage& drawn, int levels);

// The images of kIconFormats, in that order.
IconSet RenderIcon();

}  // namespace frames
