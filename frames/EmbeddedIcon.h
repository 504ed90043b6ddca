#pragma once
// The application icon built into the program.
#include "frames/IconImage.h"

namespace frames {

// The images icon_generate drew at build time, in the order of kIconFormats.
const IconSet& EmbeddedIcon();

}  // namespace frames
