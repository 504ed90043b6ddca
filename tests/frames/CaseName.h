#pragma once
// A test table's case description as a test name: letters and digits kept, the rest '_'.
#include <cctype>
#include <string>

namespace frames {

inline std::string CaseName(std::string description) {
  for (char& c : description) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return description;
}

}  // namespace frames
