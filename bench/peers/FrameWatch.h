#pragma once
// Which of a set of pictures (the 24 frames, say), if any, the screen shows at a given place.
#include <cstdint>
#include <optional>
#include <vector>

#include <memory>

#include "platform/GreyFrame.h"

struct _XDisplay;

namespace tazel::bench {

class FrameWatch {
 public:
  // Pictures drawn with their top-left pixel at screen (x, y); `tolerance` allows for another
  // decoder's rounding. Throws std::runtime_error without a display.
  FrameWatch(std::vector<std::shared_ptr<const GreyFrame>> pictures, int x, int y, int tolerance);
  ~FrameWatch();
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  // The index of the picture on the screen now (four rows across it all agree), if any.
  std::optional<int> Shown();

 private:
  _XDisplay* display_;
  std::vector<std::shared_ptr<const GreyFrame>> pictures_;
  int x_, y_, tolerance_;
};

}  // namespace tazel::bench
