#pragma once
// Reads rows of the screen back, to see when a picture has arrived.
#include <array>
#include <cstdint>
#include <vector>

struct _XDisplay;

namespace tazel::bench {

using Rgb = std::array<std::uint8_t, 3>;

class ScreenWatch {
 public:
  ScreenWatch();  // throws std::runtime_error without a display
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // The `width` pixels of screen row `y` from column `x`; empty if they cannot be read.
  std::vector<Rgb> Row(int x, int y, int width);

 private:
  _XDisplay* display_;
};

}  // namespace tazel::bench
