// The program: the platform builds the window from the layout carried in the executable,
// then hands control to the window's own logic at its first activation.
#include <exception>

#include "frames/EmbeddedLayout.h"
#include "platform/ErrorReport.h"
#include "platform/FailureReport.h"
#include "platform/SdlPlatform.h"
#include "platform/StandardStreams.h"
#include "viewer/TazelI4SingleShaft.h"

int main() {
  tazel::OpenClosedStandardStreams();
  try {
    tazel::SdlPlatform platform(frames::EmbeddedLayout());
    tazel::TazelI4SingleShaft window(platform);
    platform.Run(window);
  } catch (const std::exception& e) {
    // A StartError, or out of memory or of threads while building the window: still one
    // plain line (and its box), no abort.
    tazel::ReportFailure(tazel::StartFailureLine(e.what()), nullptr);
    return 1;
  }
}
