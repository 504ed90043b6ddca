#pragma once
// Writing the build step's outputs.
#include <cstdint>
#include <string>
#include <vector>

namespace frames {

// Writes `bytes` to `path`, replacing it; false (after saying why on stderr, as `program`)
// when that fails.
bool WriteFile(const std::string& program, const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace frames
