/*
 * Writes one build output file whole, reporting failure on stderr.
 */
#include "frames/FileWriting.h"

#include <fstream>
#include <iostream>

namespace frames {

bool WriteFile(const std::string& program, const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, so a failed open, write or final flush all land here.
  if (!out) {
    std::cerr << program << ": cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace frames
