// The program: the window TazelI4SingleShaft on the SDL platform. It reads no arguments,
// files or settings; it ends through Esc, a double-click or a runtime error.
#include <cstdio>
#include <cstdlib>

#include "frames/EmbeddedLayout.h"
#include "platform/ErrorReport.h"
#include "platform/SdlPlatform.h"
#include "viewer/TazelI4SingleShaft.h"

int main() {
  try {
    tazel::SdlPlatform platform(frames::EmbeddedLayout());
    tazel::TazelI4SingleShaft window(platform);
    platform.Run(window);
  } catch (const tazel::StartError& e) {
    std::fprintf(stderr, "%s\n", tazel::StartFailureLine(e.what()).c_str());
    return EXIT_FAILURE;
  }
}
