/*
 * Checks the pointer conversions against fixed tables: window pixels to Picture1 units, the bounds
 * of the drawing area, and SDL button and modifier masks to small bit sets. The parameterised
 * suite feeds one table to both coordinate checks and names each case after its name field.
 */
#include "platform/PointerUnits.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tazel {
namespace {

struct UnitsCase {
  const char* name;
  int windowX, windowY;  // window pixel
  float x, y;            // expected position in Picture1's units
};

// Lets gtest print a failing case as its pixel and expected position rather than as raw bytes.
void PrintTo(const UnitsCase& c, std::ostream* out) {
  *out << "window pixel (" << c.windowX << ", " << c.windowY << ") -> (" << c.x << ", " << c.y << ")";
}

class PointerUnitsTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(PointerUnitsTest, WindowPixelGivesPicture1Units) {
  const UnitsCase& c = GetParam();
  const PictureUnits at = ToPictureUnits(c.windowX, c.windowY);
  EXPECT_FLOAT_EQ(at.x, c.x);
  EXPECT_FLOAT_EQ(at.y, c.y);
}

// The drawing area starts at window pixel 2, so rows count from y - 2 in steps of 0.0390625. For
// example, window y 765 is row 763, and 763 × 0.0390625 = 29.8046875. Window (0, 0) gives -2 ×
// 0.0390625 = -0.078125, a negative position.
INSTANTIATE_TEST_SUITE_P(
    CornersMiddleAndOutside, PointerUnitsTest,
    ::testing::Values(
        //        name                   window pixel  X            Y
        UnitsCase{"DrawingAreaTopLeft", 2, 2, 0.0f, 0.0f},
        UnitsCase{"DrawingAreaBottomRight", 1021, 765, 14.868211f, 29.8046875f},
        UnitsCase{"TopRight", 1021, 2, 14.868211f, 0.0f},
        UnitsCase{"BottomLeft", 2, 765, 0.0f, 29.8046875f},
        UnitsCase{"Middle", 512, 384, 7.441401f, 14.921875f},  // column 510, row 382
        UnitsCase{"OnTheEdgeWithAButtonHeld", 0, 0, -0.029181965f, -0.078125f},
        UnitsCase{"BeyondTheWindowWhileDragging", 1100, 800, 16.020899f, 31.171875f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PointerUnits, BottomRightPixelHasExactFloatValues) {
  // The rows step by exactly 0.0390625; the columns land on the nearest 4-byte float.
  const PictureUnits at = ToPictureUnits(1021, 765);
  EXPECT_EQ(at.y, 29.8046875f);
  EXPECT_LT(at.x, 14.882802f);
}

// Inside means window pixels 2 to 1021 across and 2 to 765 down, with both ends included; one
// pixel past either side is outside.
TEST(PointerUnits, DrawingAreaExcludesTheEdge) {
  const struct {
    int x, y;
    bool inside;
  } cases[] = {
      {2, 2, true},     {1021, 765, true}, {1, 2, false},    {2, 1, false},
      {1022, 400, false}, {400, 766, false}, {-5, 300, false}, {1200, 300, false},
  };
  for (const auto& c : cases) EXPECT_EQ(InDrawingArea(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Left, right and middle map to 1, 2 and 4, and shift, control and alt map to 1, 2 and 4, with
// either side counting alike. X1, Num Lock and Caps Lock add nothing.
TEST(PointerUnits, ButtonAndShiftStatesAsBitSets) {
  const struct {
    std::uint32_t buttons;
    std::int16_t state;
  } buttons[] = {
      {0, 0},
      {SDL_BUTTON_LMASK, 1},
      {SDL_BUTTON_RMASK, 2},
      {SDL_BUTTON_MMASK, 4},
      {SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK, 7},
      {SDL_BUTTON_X1MASK, 0},
  };
  for (const auto& c : buttons) EXPECT_EQ(ButtonState(c.buttons), c.state) << c.buttons;
  const struct {
    std::uint16_t modifiers;
    std::int16_t state;
  } shifts[] = {
      {KMOD_NONE, 0}, {KMOD_LSHIFT, 1}, {KMOD_RSHIFT, 1}, {KMOD_LCTRL, 2}, {KMOD_RALT, 4},
      {KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT, 7}, {KMOD_NUM | KMOD_CAPS, 0},
  };
  for (const auto& c : shifts) EXPECT_EQ(ShiftState(c.modifiers), c.state) << c.modifiers;
}

}  // namespace
}  // namespace tazel
