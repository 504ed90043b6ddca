#pragma once
// Draws the application icon with the frames' renderer: the flange's end face seen head-on, with
// a hole at the top, in the frames' light, ringed by a dark outline round its rim and inside its
// holes so that it stands out on light panels as well as on dark ones.
#include "frames/IconImage.h"

namespace frames {

// Where the icon lies in a picture of `size` pixels a side, in pixels: the face is a disc round
// the picture's centre, and the outline rings it and each hole.
struct IconGeometry {
  double faceRadius;  // the flange's rim
  double outline;     // the outline's width
};
IconGeometry GeometryOfIcon(int size);

// The icon at `size` pixels a side, antialiased.
IconPicture DrawIcon(int size);

// `drawn` reduced to `levels` grey levels, with the pixels it covers more than half of marked
// opaque. Two levels give a white face with a black outline.
IconImage ReduceIconPicture(const IconPicture& drawn, int levels);

// The images of kIconFormats, in that order.
IconSet RenderIcon();

}  // namespace frames
