#pragma once
// The window TazelI4SingleShaft as its layout fixes it: one borderless window at the screen's
// top-left corner, covered by Picture1, whose sunken edge leaves a 1020 x 764 drawing area.
#include <string_view>

namespace tazel {

inline constexpr std::string_view kWindowTitle =
    "Tazel   StraightFour SingleShaft BalancedAsRegardsForcesAndMoments                       "
    "Use: SpaceBar + - / * mouse , .      ESC to Quit";
static_assert(kWindowTitle.size() == 137);

inline constexpr int kWindowWidth = 1024;
inline constexpr int kWindowHeight = 768;

// Picture1 covers the window; its edge is 2 pixels wide on every side.
inline constexpr int kEdgeWidth = 2;
inline constexpr int kDrawingLeft = kEdgeWidth;
inline constexpr int kDrawingTop = kEdgeWidth;
inline constexpr int kDrawingWidth = kWindowWidth - 2 * kEdgeWidth;    // 1020
inline constexpr int kDrawingHeight = kWindowHeight - 2 * kEdgeWidth;  // 764

// Picture1's user scale spans the drawing area.
inline constexpr float kScaleWidth = 14.882802f;  // bit pattern 0x416E1FF5
inline constexpr float kScaleHeight = 29.84375f;  // bit pattern 0x41EEC000

// Every frame is this size; the layout carries no other.
inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;

}  // namespace tazel
