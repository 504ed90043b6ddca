// The program: the platform builds the window from the layout carried in the executable,
// then hands control to the window's own logic at its first activation.
#include <cstdio>
#include <exception>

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
    return 1;
  } catch (const std::exception& e) {
    // Out of memory or of threads while building the window: still one plain line, no abort.
    std::fprintf(stderr, "%s\n", tazel::StartFailureLine(e.what()).c_str());
    return 1;
  }
}
