/*
 * Builds SDL events by hand, feeds them through EventTranslator and checks the SurfaceEvents it
 * raises. The tests cover key codes from key-down and text-input pairs, Click and DblClick from
 * SDL's press counts, and which mouse moves are reported and with what coordinates. They also
 * check the shift state that moves carry. Each list goes in order to one translator, so held
 * buttons, the last modifiers and a key-down awaiting its text all act on the events after them.
 */
#include "platform/EventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace tazel {
namespace {

using Kind = SurfaceEvent::Kind;

// The rest of the event is zeroed, so keys come with no scancode and no repeat; modifiers default
// to none.
SDL_Event KeyDown(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  return e;
}

// Built from KeyDown, so the release carries the same key and modifiers; only type and state
// change.
SDL_Event KeyUp(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  SDL_Event e = KeyDown(key, modifiers);
  e.type = e.key.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer, so the zeroed last byte always ends the string.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// clicks is SDL's count of quick presses at one spot, for example 2 on the second press of a
// double click; these cases give the release the same count as its press.
SDL_Event Button(bool down, std::uint8_t button, int x, int y, std::uint8_t clicks) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// held is SDL's mask of buttons down, such as SDL_BUTTON_LMASK; 0 means none.
SDL_Event Motion(int x, int y, std::uint32_t held = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = held;
  return e;
}

// One translator serves the whole list, and one SDL event may raise none, one or several
// SurfaceEvents, kept in order.
std::vector<SurfaceEvent> TranslateAll(const std::vector<SDL_Event>& events) {
  EventTranslator translator;
  std::vector<SurfaceEvent> out;
  for (const SDL_Event& e : events) {
    for (const SurfaceEvent& s : translator.Translate(e)) out.push_back(s);
  }
  return out;
}

// Fails on any event that is not a KeyPress, so a stray Click or MouseMove among key events cannot
// pass unseen.
std::vector<std::int16_t> Codes(const std::vector<SurfaceEvent>& events) {
  std::vector<std::int16_t> codes;
  for (const SurfaceEvent& e : events) {
    EXPECT_EQ(e.kind, Kind::KeyPress);
    codes.push_back(e.code);
  }
  return codes;
}

// What SDL sends for one key, and the codes KeyPress must get: keys that type text come as
// a key-down and a text input, and must count once.
struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;
  // In order; empty means the key must raise nothing.
  std::vector<std::int16_t> codes;
};

// Cases print by name in GoogleTest's output, not as the bytes of their events.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, KeyDeliversItsCharacterCode) {
  EXPECT_EQ(Codes(TranslateAll(GetParam().events)), GetParam().codes);
}

// Enter, keypad Enter and Backspace get their codes from the key-down alone, with no text event,
// and Esc's key-up adds nothing. Codes above 0x7FFF, such as 0xFF0B, are cast and so held as
// negative int16 values. U+1F600 comes out as its UTF-16 pair 0xD83D, 0xDE00.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    ::testing::Values(
        //      key                what SDL sends                                        codes
        KeyCase{"Esc", {KeyDown(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE)}, {27}},
        KeyCase{"Enter", {KeyDown(SDLK_RETURN)}, {13}},
        KeyCase{"KeypadEnter", {KeyDown(SDLK_KP_ENTER)}, {13}},
        KeyCase{"Backspace", {KeyDown(SDLK_BACKSPACE)}, {8}},
        KeyCase{"MainPlus", {KeyDown(SDLK_EQUALS, KMOD_LSHIFT), Text("+")}, {43}},
        KeyCase{"KeypadPlus", {KeyDown(SDLK_KP_PLUS), Text("+")}, {43}},
        KeyCase{"MainMinus", {KeyDown(SDLK_MINUS), Text("-")}, {45}},
        KeyCase{"KeypadMinus", {KeyDown(SDLK_KP_MINUS), Text("-")}, {45}},
        KeyCase{"MainAsterisk", {KeyDown(SDLK_8, KMOD_LSHIFT), Text("*")}, {42}},
        KeyCase{"KeypadAsterisk", {KeyDown(SDLK_KP_MULTIPLY), Text("*")}, {42}},
        KeyCase{"MainSlash", {KeyDown(SDLK_SLASH), Text("/")}, {47}},
        KeyCase{"KeypadSlash", {KeyDown(SDLK_KP_DIVIDE), Text("/")}, {47}},
        KeyCase{"MainPeriod", {KeyDown(SDLK_PERIOD), Text(".")}, {46}},
        KeyCase{"KeypadPeriod", {KeyDown(SDLK_KP_PERIOD, KMOD_NUM), Text(".")}, {46}},
        KeyCase{"Comma", {KeyDown(SDLK_COMMA), Text(",")}, {44}},
        KeyCase{"Space", {KeyDown(SDLK_SPACE), Text(" ")}, {32}},
        KeyCase{"Letter", {KeyDown(SDLK_a), Text("a")}, {97}},
        KeyCase{"ShiftedLetter", {KeyDown(SDLK_a, KMOD_LSHIFT), Text("A")}, {65}},
        KeyCase{"CtrlLetter", {KeyDown(SDLK_a, KMOD_LCTRL)}, {1}},
        KeyCase{"CtrlAltLetterIsAShortcut", {KeyDown(SDLK_a, KMOD_LCTRL | KMOD_LALT)}, {}},
        KeyCase{"NonAsciiLetter", {KeyDown(SDLK_a), Text("\xC3\xA9")}, {0xE9}},               // é
        KeyCase{"FullWidthPlus", {Text("\xEF\xBC\x8B")}, {static_cast<std::int16_t>(0xFF0B)}},  // ＋
        KeyCase{"OutsideTwoBytes", {Text("\xF0\x9F\x98\x80")},                               // U+1F600
                {static_cast<std::int16_t>(0xD83D), static_cast<std::int16_t>(0xDE00)}},
        KeyCase{"TextOfTwoCharacters", {Text("+-")}, {43, 45}},
        KeyCase{"ArrowTypesNothing", {KeyDown(SDLK_LEFT)}, {}},
        KeyCase{"ShiftAloneTypesNothing", {KeyDown(SDLK_LSHIFT, KMOD_LSHIFT)}, {}},
        KeyCase{"FunctionKeyTypesNothing", {KeyDown(SDLK_F1)}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// The Click and DblClick that a run of presses gives, with the platform's count of quick
// presses at one spot as SDL reports it.
struct ClickCase {
  const char* name;
  std::vector<SDL_Event> events;
  // The kinds expected, in order; other fields are not compared.
  std::vector<Kind> raised;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickSequencing : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickSequencing, PressesGiveClicksAndDoubleClicks) {
  std::vector<Kind> raised;
  for (const SurfaceEvent& e : TranslateAll(GetParam().events)) raised.push_back(e.kind);
  EXPECT_EQ(raised, GetParam().raised);
}

// Short names keep each row of the table on one line.
constexpr std::uint8_t L = SDL_BUTTON_LEFT;
constexpr std::uint8_t R = SDL_BUTTON_RIGHT;

// A press raises nothing until its release. Counts 1, 2, 3 and 4 give Click, DblClick, Click and
// DblClick, while two presses both counted 1 are two Clicks. A release far outside still clicks,
// and the right button never does. Presses at (1,1) lie on the edge and do not click, so a
// following press at (3,3) with count 2 is a plain Click, not a DblClick.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickSequencing,
    ::testing::Values(
        ClickCase{"Single", {Button(true, L, 100, 100, 1), Button(false, L, 100, 100, 1)}, {Kind::Click}},
        ClickCase{"PressWithoutReleaseIsNoClickYet", {Button(true, L, 100, 100, 1)}, {}},
        ClickCase{"Double",
                  {Button(true, L, 100, 100, 1), Button(false, L, 100, 100, 1), Button(true, L, 100, 100, 2),
                   Button(false, L, 100, 100, 2)},
                  {Kind::Click, Kind::DblClick}},
        ClickCase{"Triple",
                  {Button(true, L, 100, 100, 1), Button(false, L, 100, 100, 1), Button(true, L, 100, 100, 2),
                   Button(false, L, 100, 100, 2), Button(true, L, 100, 100, 3), Button(false, L, 100, 100, 3)},
                  {Kind::Click, Kind::DblClick, Kind::Click}},
        ClickCase{"Quadruple",
                  {Button(true, L, 100, 100, 1), Button(false, L, 100, 100, 1), Button(true, L, 100, 100, 2),
                   Button(false, L, 100, 100, 2), Button(true, L, 100, 100, 3), Button(false, L, 100, 100, 3),
                   Button(true, L, 100, 100, 4), Button(false, L, 100, 100, 4)},
                  {Kind::Click, Kind::DblClick, Kind::Click, Kind::DblClick}},
        ClickCase{"TwoSlowClicks",
                  {Button(true, L, 100, 100, 1), Button(false, L, 100, 100, 1), Button(true, L, 100, 100, 1),
                   Button(false, L, 100, 100, 1)},
                  {Kind::Click, Kind::Click}},
        ClickCase{"ReleasedAfterDraggingOutsideStillClicks",
                  {Button(true, L, 100, 100, 1), Button(false, L, 1200, 900, 1)}, {Kind::Click}},
        ClickCase{"RightButtonDoesNotClick",
                  {Button(true, R, 100, 100, 1), Button(false, R, 100, 100, 1), Button(true, R, 100, 100, 2),
                   Button(false, R, 100, 100, 2)},
                  {}},
        ClickCase{"PressOnTheEdgeDoesNotClick", {Button(true, L, 1, 1, 1), Button(false, L, 1, 1, 1)}, {}},
        ClickCase{"EdgeThenSurfaceIsNoDoubleClick",
                  {Button(true, L, 1, 1, 1), Button(false, L, 1, 1, 1), Button(true, L, 3, 3, 2),
                   Button(false, L, 3, 3, 2)},
                  {Kind::Click}}),
    [](const auto& test) { return std::string(test.param.name); });

// Which moves MouseMove reports: over the drawing area always; elsewhere only while a
// button pressed on the drawing area is held.
TEST(MouseMoves, ReportedOverTheDrawingAreaAndWhileDraggingFromIt) {
  // The edge pixels stop at 1 and the drawing area starts at 2. Only the left press at (500,400)
  // starts a hold that lets moves off the drawing area through; the right press at (1,1) does not.
  const std::vector<SurfaceEvent> raised = TranslateAll({
      Motion(2, 2),                                  // reported: drawing area
      Motion(1, 1),                                  // not: the edge, nothing held
      Motion(1023, 767),                             // not
      Button(true, SDL_BUTTON_LEFT, 500, 400, 1),    // held from the drawing area
      Motion(1200, 900, SDL_BUTTON_LMASK),           // reported: beyond the window
      Motion(0, 0, SDL_BUTTON_LMASK),                // reported: on the edge
      Button(false, SDL_BUTTON_LEFT, 0, 0, 1),       // click; the hold ends
      Motion(0, 1, 0),                               // not
      Button(true, SDL_BUTTON_RIGHT, 1, 1, 1),       // held from the edge: no capture
      Motion(1200, 900, SDL_BUTTON_RMASK),           // not
  });
  // The drawing area's corner (2,2) maps to (0,0). x scales by 14.882802/1020 and y by 0.0390625
  // per pixel, so (1200,900) gives about 17.48 and 35.08, and the edge (0,0) gives small negative
  // values. Fields left unnamed keep their default values, and the raised events must match them.
  const std::vector<SurfaceEvent> expected = {
      {.kind = Kind::MouseMove, .x = 0.0f, .y = 0.0f},
      {.kind = Kind::MouseMove, .button = 1, .x = 1198 * 14.882802f / 1020, .y = 898 * 0.0390625f},
      {.kind = Kind::MouseMove, .button = 1, .x = -2 * 14.882802f / 1020, .y = -2 * 0.0390625f},
      {.kind = Kind::Click},
  };
  // Stops here if the counts differ, before the loop indexes past either vector.
  ASSERT_EQ(raised.size(), expected.size());
  for (std::size_t i = 0; i < raised.size(); ++i) {
    EXPECT_EQ(raised[i].kind, expected[i].kind) << i;
    EXPECT_EQ(raised[i].button, expected[i].button) << i;
    // EXPECT_FLOAT_EQ allows a few units in the last place, since the translator may reach the
    // scaled value by another order of operations.
    EXPECT_FLOAT_EQ(raised[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(raised[i].y, expected[i].y) << i;
  }
}

// Each move carries the modifiers of the key event before it: Shift alone gives 1, Shift with Ctrl
// gives 3, and after both key-ups the move gives 0.
TEST(MouseMoves, CarryTheShiftStateOfTheLastKeyEvent) {
  const std::vector<SurfaceEvent> raised = TranslateAll({
      KeyDown(SDLK_LSHIFT, KMOD_LSHIFT),
      Motion(10, 10),
      KeyDown(SDLK_LCTRL, KMOD_LSHIFT | KMOD_LCTRL),
      Motion(11, 10),
      KeyUp(SDLK_LSHIFT, KMOD_LCTRL),
      KeyUp(SDLK_LCTRL, KMOD_NONE),
      Motion(12, 10),
  });
  // All three moves lie on the drawing area, so each is reported; the key events raise nothing
  // here.
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_EQ(raised[0].shift, 1);
  EXPECT_EQ(raised[1].shift, 3);
  EXPECT_EQ(raised[2].shift, 0);
}

}  // namespace
}  // namespace tazel
