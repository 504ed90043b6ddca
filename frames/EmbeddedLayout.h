#pragma once
// The stored layout of the 24 frames, built into the program.
#include <cstdint>
#include <span>

namespace frames {

// The layout as frames::WriteLayout wrote it at build time; read it with frames::ReadLayout.
std::span<const std::uint8_t> EmbeddedLayout();

}  // namespace frames
