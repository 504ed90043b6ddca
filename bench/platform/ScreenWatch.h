#pragma once
// Reads rows of the screen back, to see when a picture has arrived.
#include <cstdint>
#include <vector>

struct _XDisplay;

namespace tazel::bench {

class ScreenWatch {
 public:
  ScreenWatch();  // throws std::runtime_error without a display
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // True if the screen row `y` from column `x` shows the grey levels `row`, each within
  // `tolerance`.
  bool Shows(int x, int y, const std::vector<std::uint8_t>& row, int tolerance);

 private:
  _XDisplay* display_;
};

}  // namespace tazel::bench
