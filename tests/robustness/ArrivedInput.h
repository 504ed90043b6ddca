#pragma once
// For a test that holds the viewer's thread while input is sent to its window.

namespace tazel::robustness {

// Reads everything the X server has sent to this process's SDL window so far into the
// window's own connection queue, until nothing more comes for a while: input sent before
// this call is then pending for the next pump as a whole. The server hands a busy client
// only a few kilobytes at a time, so a large flood would otherwise still be partly on its way.
// Returns the number of queued events.
int ReadAllArrivedInput();

}  // namespace tazel::robustness
