// The platform in a real X window (the Xvfb that ./dev test starts), driven with xdotool
// and read back through Xlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProbeProcess.h"
#include "TestLayout.h"
#include "frames/EmbeddedIcon.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "XTestSupport.h"
#include <X11/Xutil.h>

namespace tazel {
namespace {

using namespace std::chrono_literals;
using testing::Xdotool;
using testing::BlockLevel;
using testing::ProbeProcess;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

// A keycode that types `keysym`, taken from the unused ones while it lives.
class SpareKey {
 public:
  SpareKey(Display* display, KeySym keysym) : display_(display) {
    int first = 0, last = 0;
    XDisplayKeycodes(display_, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
    for (int code = last; code >= first && code_ == 0; --code) {
      bool unused = true;
      for (int i = 0; i < perCode; ++i) unused = unused && map[(code - first) * perCode + i] == NoSymbol;
      if (unused) code_ = code;
    }
    XFree(map);
    KeySym both[2] = {keysym, keysym};
    if (code_) XChangeKeyboardMapping(display_, code_, 2, both, 1);
    XSync(display_, False);
  }
  ~SpareKey() {
    KeySym none[2] = {NoSymbol, NoSymbol};
    if (code_) XChangeKeyboardMapping(display_, code_, 2, none, 1);
    XSync(display_, False);
  }
  SpareKey(const SpareKey&) = delete;
  SpareKey& operator=(const SpareKey&) = delete;

  int Code() const { return code_; }

 private:
  Display* display_;
  int code_ = 0;
};

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "no X display; run under ./dev test";
    Xdotool("mousemove 1200 1000");  // off the window, so no stray move reaches it
    probe_ = std::make_unique<ProbeProcess>(TAZEL_WINDOW_PROBE, std::vector<std::string>{});
    ASSERT_TRUE(probe_->WaitForLine("Activate", 10s)) << probe_->ErrorOutput();
    const auto shown = probe_->NextLine(5s);
    ASSERT_EQ(shown, "Shown 0");
    window_ = FindWindow();
    ASSERT_NE(window_, 0u) << "no window titled as ours";
    // The window is mapped well before the picture reaches the screen: wait for the picture.
    ASSERT_TRUE(WaitForPixel(2, 2, Grey(BlockLevel(0, 0, 0)), 10s)) << "Image1's picture never appeared";
  }

  void TearDown() override {
    probe_.reset();
    if (display_) XCloseDisplay(display_);
  }

  static Rgb Grey(int v) { return {v, v, v}; }

  Window FindWindow() {
    for (int attempt = 0; attempt < 200; ++attempt) {
      Window root, parent, *children = nullptr;
      unsigned count = 0;
      XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
      Window found = 0;
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) && name) {
          if (kWindowTitle == name) found = children[i];
          XFree(name);
        }
      }
      if (children) XFree(children);
      if (found) return found;
      std::this_thread::sleep_for(20ms);
    }
    return 0;
  }

  Rgb ScreenPixel(int x, int y) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long p = XGetPixel(image, 0, 0);
    auto channel = [p](unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<int>((p >> shift) & mask);
    };
    const Rgb c{channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
    XDestroyImage(image);
    return c;
  }

  bool WaitForPixel(int x, int y, Rgb expected, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ScreenPixel(x, y) == expected) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  std::vector<long> CardinalProperty(const char* name, Atom type, long maxValues = 64) {
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display_, window_, XInternAtom(display_, name, False), 0, maxValues, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
      values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    }
    if (data) XFree(data);
    return values;
  }

  std::string Utf8Property(const char* name) {
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window_, XInternAtom(display_, name, False), 0, 1024, False,
                           XInternAtom(display_, "UTF8_STRING", False), &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
      text.assign(reinterpret_cast<char*>(data), count);
    }
    if (data) XFree(data);
    return text;
  }

  // The probe's next line, which must be `expected`.
  void ExpectLine(const std::string& expected) {
    const auto line = probe_->NextLine(5s);
    EXPECT_EQ(line.value_or("(nothing)"), expected);
  }

  Display* display_ = nullptr;
  Window window_ = 0;
  std::unique_ptr<ProbeProcess> probe_;
};

TEST_F(RealWindow, PropertiesAsXReportsThem) {
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(display_, window_, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, 1024);
  EXPECT_EQ(attributes.height, 768);
  EXPECT_EQ(attributes.map_state, IsViewable);

  char* name = nullptr;
  ASSERT_TRUE(XFetchName(display_, window_, &name));
  EXPECT_EQ(std::string(name), kWindowTitle);
  XFree(name);
  EXPECT_EQ(Utf8Property("_NET_WM_NAME"), kWindowTitle);
  EXPECT_EQ(Utf8Property("_NET_WM_NAME").size(), 137u);

  const auto states = CardinalProperty("_NET_WM_STATE", XA_ATOM);
  const long skipTaskbar = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_SKIP_TASKBAR", False));
  EXPECT_NE(std::find(states.begin(), states.end(), skipTaskbar), states.end()) << "no skip-taskbar state";
  for (const char* state : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN"}) {
    EXPECT_EQ(std::find(states.begin(), states.end(), static_cast<long>(XInternAtom(display_, state, False))),
              states.end())
        << state;
  }

  // No decoration: flags say "decorations given", and none are.
  const auto motif = CardinalProperty("_MOTIF_WM_HINTS", AnyPropertyType);
  ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
  EXPECT_TRUE(motif[0] & 2);
  EXPECT_EQ(motif[2], 0);
  EXPECT_TRUE(CardinalProperty("WM_TRANSIENT_FOR", XA_WINDOW).empty()) << "a top-level window belongs to no other";

  // Not resizable: the size hints pin the size.
  XSizeHints hints;
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display_, window_, &hints, &supplied));
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, 1024);
  EXPECT_EQ(hints.max_width, 1024);
  EXPECT_EQ(hints.min_height, 768);
  EXPECT_EQ(hints.max_height, 768);
}

// The icon as X reports it: _NET_WM_ICON holds the 32 x 32 and the 16 x 16 image of 16 greys,
// pixel for pixel as the renderer drew them at build time, and WM_HINTS the 2-colour image
// as a 1-bit pixmap.
TEST_F(RealWindow, IconAsXReportsIt) {
  const frames::IconSet& icon = frames::EmbeddedIcon();
  const auto values = CardinalProperty("_NET_WM_ICON", XA_CARDINAL, 4096);
  std::size_t at = 0;
  for (int which : {frames::kIconGrey32, frames::kIconGrey16}) {
    const frames::IconImage& image = icon[static_cast<std::size_t>(which)];
    SCOPED_TRACE(std::to_string(image.size) + " x " + std::to_string(image.size));
    ASSERT_GE(values.size(), at + 2 + image.grey.size()) << "image missing";
    EXPECT_EQ(values[at], image.size);
    EXPECT_EQ(values[at + 1], image.size);
    at += 2;
    for (std::size_t p = 0; p < image.grey.size(); ++p, ++at) {
      const auto argb = static_cast<unsigned long>(values[at]);
      const Rgb rgb{static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
      ASSERT_EQ(argb >> 24 & 0xFF, image.opaque[p] ? 0xFFu : 0u) << "pixel " << p;
      if (image.opaque[p]) {
        ASSERT_EQ(rgb, Grey(image.grey[p])) << "pixel " << p;
      }
    }
  }
  EXPECT_EQ(values.size(), at) << "more than the two images";

  XWMHints* hints = XGetWMHints(display_, window_);
  ASSERT_NE(hints, nullptr);
  const Pixmap pixmap = (hints->flags & IconPixmapHint) ? hints->icon_pixmap : 0;
  const Pixmap mask = (hints->flags & IconMaskHint) ? hints->icon_mask : 0;
  XFree(hints);
  ASSERT_NE(pixmap, 0u) << "no icon pixmap in WM_HINTS";
  ASSERT_NE(mask, 0u) << "no icon mask in WM_HINTS";
  const frames::IconImage& mono = icon[frames::kIconMono32];
  // In the pixmap a set bit is a black pixel; in the mask, an opaque one.
  const struct {
    const char* name;
    Pixmap bitmap;
    std::function<bool(int, int)> set;
  } bitmaps[] = {
      {"pixmap", pixmap, [&](int x, int y) { return mono.OpaqueAt(x, y) && mono.GreyAt(x, y) == 0; }},
      {"mask", mask, [&](int x, int y) { return mono.OpaqueAt(x, y); }},
  };
  for (const auto& b : bitmaps) {
    SCOPED_TRACE(b.name);
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    ASSERT_TRUE(XGetGeometry(display_, b.bitmap, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(depth, 1u);
    ASSERT_EQ(width, static_cast<unsigned>(mono.size));
    ASSERT_EQ(height, static_cast<unsigned>(mono.size));
    XImage* bits = XGetImage(display_, b.bitmap, 0, 0, width, height, 1, XYPixmap);
    ASSERT_NE(bits, nullptr);
    int wrong = 0;
    for (int row = 0; row < mono.size; ++row) {
      for (int column = 0; column < mono.size; ++column) {
        if ((XGetPixel(bits, column, row) != 0) != b.set(column, row)) ++wrong;
      }
    }
    XDestroyImage(bits);
    EXPECT_EQ(wrong, 0) << "pixels of the 2-colour icon that differ";
  }
}

TEST_F(RealWindow, ScreenShowsSunkenEdgeAndFrameFromDrawingAreaCorner) {
  const struct {
    int x, y;
    Rgb colour;
  } pixels[] = {
      {0, 0, {128, 128, 128}},   {1, 1, {64, 64, 64}},          // edge, top-left
      {1023, 767, {255, 255, 255}}, {1022, 766, {212, 208, 200}},  // edge, bottom-right
      {1023, 300, {255, 255, 255}}, {1022, 300, {212, 208, 200}},  // frame columns 1020.. hidden
      {300, 767, {255, 255, 255}},  {300, 766, {212, 208, 200}},   // frame rows 764.. hidden
      {2, 2, Grey(BlockLevel(0, 0, 0))},                        // frame pixel (0, 0)
      {9, 9, Grey(BlockLevel(0, 0, 0))},                        // (7, 7), same 8 x 8 block
      {10, 10, Grey(BlockLevel(0, 1, 1))},                      // (8, 8), the next block
      {1021, 765, Grey(BlockLevel(0, 127, 95))},                // (1019, 763), last seen pixel
  };
  for (const auto& p : pixels) EXPECT_EQ(ScreenPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(RealWindow, RedrawAfterBeingCoveredShowsThePictureAgain) {
  const Window cover = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 100, 100, 300, 200, 0, 0, 0);
  XSetWindowAttributes noFocus;
  noFocus.override_redirect = True;
  XChangeWindowAttributes(display_, cover, CWOverrideRedirect, &noFocus);
  XMapRaised(display_, cover);
  XSync(display_, False);
  ASSERT_TRUE(WaitForPixel(250, 200, Grey(0), 5s)) << "the cover never appeared";
  XDestroyWindow(display_, cover);
  XSync(display_, False);
  // Window pixel (250, 200) is frame pixel (248, 198), in block (31, 24).
  EXPECT_TRUE(WaitForPixel(250, 200, Grey(BlockLevel(0, 31, 24)), 5s)) << ScreenPixel(250, 200);
  EXPECT_EQ(ScreenPixel(101, 101), Grey(BlockLevel(0, 12, 12)));
}

TEST_F(RealWindow, KeysReachPicture1WithoutAClick) {
  const struct {
    const char* key;
    int code;
  } keys[] = {
      {"plus", 43},      {"KP_Add", 43},      {"minus", 45}, {"KP_Subtract", 45}, {"asterisk", 42},
      {"KP_Multiply", 42}, {"slash", 47},       {"KP_Divide", 47}, {"period", 46},  {"comma", 44},
      {"space", 32},     {"Return", 13},      {"BackSpace", 8}, {"a", 97},          {"KP_Decimal", 46},
  };
  for (const auto& k : keys) {
    Xdotool(std::string("key ") + k.key);
    ExpectLine("KeyPress " + std::to_string(k.code));
  }
  {
    // A full-width plus, from a key of its own: xdotool would otherwise map one only for the
    // moment of the press, a race with SDL's reading of the new mapping.
    SpareKey fullWidthPlus(display_, 0x100FF0B);
    // The window hears of the new mapping before any key typed after it, so once this key
    // has arrived the new one is known there; a fixed wait is a race on a loaded machine.
    Xdotool("key a");
    ExpectLine("KeyPress 97");
    Xdotool("key " + std::to_string(fullWidthPlus.Code()));
    ExpectLine("KeyPress -245");
  }
  Xdotool("key Escape");
  ExpectLine("KeyPress 27");
  EXPECT_EQ(probe_->WaitForExit(5s), 0);
}

TEST_F(RealWindow, PointerMovesInPicture1Units) {
  Xdotool("mousemove 2 2");
  ExpectLine("MouseMove 0 0 0 0");
  Xdotool("mousemove 1021 765");
  ExpectLine("MouseMove 0 0 14.868211 29.804688");
  Xdotool("mousemove 1 1");  // the edge: not reported without a button held
  Xdotool("mousemove 512 384");
  ExpectLine("MouseMove 0 0 7.441401 14.921875");
  // A button held from the drawing area: moves beyond the window are reported too.
  Xdotool("mousedown 3");
  Xdotool("mousemove 1100 800");
  ExpectLine("MouseMove 2 0 16.020899 31.171875");
  Xdotool("mouseup 3");
}

TEST_F(RealWindow, ClickDoubleClickAndTripleClick) {
  Xdotool("mousemove 500 400");
  ExpectLine("MouseMove 0 0 7.2663093 15.546875");
  Xdotool("click 1");
  ExpectLine("Click");
  std::this_thread::sleep_for(700ms);  // beyond the double-click time
  Xdotool("click --repeat 2 --delay 60 1");
  ExpectLine("Click");
  ExpectLine("DblClick");
  std::this_thread::sleep_for(700ms);
  Xdotool("click --repeat 3 --delay 60 1");
  ExpectLine("Click");
  ExpectLine("DblClick");
  ExpectLine("Click");
  std::this_thread::sleep_for(700ms);
  Xdotool("click 3");  // the right button does not click
  Xdotool("key a");
  ExpectLine("KeyPress 97");
}

TEST_F(RealWindow, EventsArriveOneByOneInTheOrderTheyArose) {
  Xdotool("key a mousemove 300 300 click 1 key b");
  ExpectLine("KeyPress 97");
  ExpectLine("MouseMove 0 0 4.3481126 11.640625");
  ExpectLine("Click");
  ExpectLine("KeyPress 98");
}

TEST_F(RealWindow, ActivateComesOnceOnly) {
  // Another window takes the focus, then ours gets it back.
  const Window other = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 1100, 900, 50, 50, 0, 0, 0);
  XMapWindow(display_, other);
  XSync(display_, False);
  std::this_thread::sleep_for(100ms);
  XSetInputFocus(display_, other, RevertToParent, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(100ms);
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(100ms);
  Xdotool("key comma");
  ExpectLine("KeyPress 44");  // not a second Activate
  XDestroyWindow(display_, other);
  XSync(display_, False);
}

// Starting without a display: one plain line, a failure status, and no box to dismiss.
TEST(StartFailure, WithoutADisplayOnePlainLineAndFailureStatus) {
  ProbeProcess probe(TAZEL_WINDOW_PROBE, {}, /*unsetDisplay=*/true);
  EXPECT_EQ(probe.WaitForExit(20s), 1);
  EXPECT_EQ(probe.ErrorOutput(), "TazelI4SingleShaft: cannot start: no display: DISPLAY is not set\n");
}

}  // namespace
}  // namespace tazel
