#include "platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "frames/EmbeddedIcon.h"
#include "frames/StoredLayout.h"
#include "platform/ErrorReport.h"
#include "platform/EventTranslator.h"
#include "platform/FailureReport.h"
#include "platform/FrameDecoding.h"
#include "platform/NoDecorationHint.h"
#include "platform/Picture1Canvas.h"
#include "platform/WindowIcon.h"
#include "platform/WindowDepth.h"
#include "platform/WindowLayout.h"
#include "platform/WindowSystemWait.h"
#include "platform/XErrors.h"

namespace tazel {

static_assert(frames::kFrameCount == kImageHolderCount);

struct SdlPlatform::SdlSession {
  SdlSession() {
    // Plain X shared memory instead of an OpenGL-backed surface: a show costs a sixth, and
    // the process needs a fifth of the memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Signals end the program as they do any other; the window itself offers no way to close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop program leaves the screen saver alone.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window sits at the screen's corner at its own size and never changes the display
    // mode, so SDL need not query the outputs through XRandR at start (about 5 ms).
    SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    // Two presses make a double-click only at nearly one spot, as on a desktop: a click and
    // a second one after a short drag must not end the program.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "4");
    // Without any display named, SDL's probing only adds noise of its own to the report.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
      Fail("DISPLAY is not set");
    }
    // With no Wayland display named, only X11 can serve; probing Wayland as well would let
    // its client library print a complaint of its own beside our one line when X11 fails.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      const std::string why = SDL_GetError();
      if (const std::optional<std::string> dead = DeadXDisplay()) {
        SDL_Quit();
        throw StartError("cannot open display '" + *dead + "'; start the viewer on a running X display, named by DISPLAY");
      }
      Fail(why);
    }
    // SDL falls back on a driver that draws into memory when it finds no display; that
    // window could never be seen nor activated. Only an explicit request gets it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      Fail("no X11 or Wayland display is available (DISPLAY is not set or cannot be opened)");
    }
    if (driver == "x11") InstallXErrorHandlers();
  }
  ~SdlSession() { SDL_Quit(); }

  [[noreturn]] static void Fail(const std::string& why) {
    const std::string reason = "no display: " + why;
    SDL_Quit();
    throw StartError(reason);
  }
};

void SdlPlatform::WindowCloser::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

namespace {

// The longest Run waits for the window system before it looks again.
constexpr int kLongestWaitMs = 100;

// Two helpers beside this thread did best: more of them slow the window's building, which
// runs at the same time, by more than they save.
unsigned DecodeHelpers() { return std::clamp(std::thread::hardware_concurrency(), 2u, 3u) - 1; }

// Why the window's surface cannot be had: pixels it is not made for, or what SDL says.
std::string CannotDrawReason(SDL_Window* window) {
  const std::string sdl = SDL_GetError();
  if (std::optional<std::string> pixels = UndrawablePixels(window)) return *pixels;
  return "cannot draw on the window: " + sdl;
}

}  // namespace

SdlPlatform::SdlPlatform(std::span<const std::uint8_t> layout) : translator_(std::make_unique<EventTranslator>()) {
  std::array<std::span<const std::uint8_t>, kImageHolderCount> jpegs;
  try {
    jpegs = frames::ReadLayout(layout);
  } catch (const frames::LayoutError& e) {
    throw StartError(e.what());
  }
  FrameDecoder decoder(jpegs, kFrameWidth, kFrameHeight);
  // SDL starts before the decoders do: with them running beside it, SDL_Init took longer
  // than the whole decoding (without a session bus it forks a D-Bus launcher, and pages the
  // decoders had written then turn copy-on-write). The helpers decode while this thread
  // builds the window, and it then takes on what is left.
  session_ = std::make_unique<SdlSession>();
  try {
    decoder.StartHelpers(DecodeHelpers());
  } catch (const std::system_error& e) {
    throw StartError("no thread to spare for decoding the frames (" + e.code().message() +
                     "); end some programs or raise the limit on processes (ulimit -u)");
  }
  OpenWindow();
  try {
    holders_ = decoder.Finish();
  } catch (const DecodeError& e) {
    throw StartError(e.what());
  }
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::OpenWindow() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") AnnounceNoDecorationHint();
  const std::string title(kWindowTitle);
  window_.reset(SDL_CreateWindow(title.c_str(), 0, 0, kWindowWidth, kWindowHeight,
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN));
  if (!window_) throw StartError(std::string("cannot create the window: ") + SDL_GetError());
  SetWindowIcon(window_.get(), frames::EmbeddedIcon());
  if (!Canvas()) throw StartError(CannotDrawReason(window_.get()));
}

// The canvas on the window's current surface; a new surface (SDL may replace it) gets the
// edge and the shown picture drawn again.
Picture1Canvas* SdlPlatform::Canvas() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) return nullptr;
  if (!canvas_ || canvas_->Target() != surface) {
    canvas_ = std::make_unique<Picture1Canvas>(surface);
    canvas_->Show(dynamic_cast<const GreyFrame*>(shown_.get()));
  }
  return canvas_.get();
}

void SdlPlatform::Present() {
  if (Canvas()) SDL_UpdateWindowSurface(window_.get());
}

void SdlPlatform::Run(WindowEvents& window) {
  events_ = &window;
  HearVisibilityChanges(window_.get());
  SDL_ShowWindow(window_.get());
  bool focusAsked = false;
  for (;;) {
    // Ask for the focus, so that the window becomes active and keys reach Picture1 without a
    // click first: from a window manager (SDL sends it the standard activation request) and
    // from the X server, which without a manager is the only one to ask. The server refuses
    // the focus to a window that is not yet viewable, as it is for a while under a
    // reparenting manager.
    if (!focusAsked && IsWindowViewable(window_.get())) {
      SDL_RaiseWindow(window_.get());
      SDL_SetWindowInputFocus(window_.get());
      focusAsked = true;
    }
    SDL_PumpEvents();
    EndOnXFailure();
    SDL_Event event;
    // Until the first activation only the window's own events are taken: input stays queued,
    // in order, for the first PumpEvents.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        window.Activate();
        // Activate does not return; if it ever did, the window would go on serving events.
        for (;;) {
          SDL_WaitEvent(nullptr);
          PumpEvents();
        }
      }
      OnWindowEvent(event.window);
    }
    // Becoming viewable, the activation and anything else awaited come as X events; the
    // time-out only bounds a wait for one that never comes.
    WaitForWindowSystem(window_.get(), kLongestWaitMs);
  }
}

void SdlPlatform::OnWindowEvent(const SDL_WindowEvent& event) {
  // The surface keeps what was drawn, so a redraw only puts it on the screen again.
  if (event.event == SDL_WINDOWEVENT_EXPOSED) Present();
}

void SdlPlatform::PumpEvents() {
  SDL_PumpEvents();
  EndOnXFailure();
  SDL_Event event;
  // Takes only what is pending now; nothing pumps while the handlers run, so events that
  // arrive meanwhile wait for the next call and a flood cannot keep the viewer here.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Dispatch(event);
}

void SdlPlatform::Dispatch(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    OnWindowEvent(event.window);
    return;
  }
  // Events of the window other than drawing (activation again, a close request) have no
  // procedure: the window cannot be closed but by the program. Input before Run has no one
  // to go to.
  const std::vector<SurfaceEvent> raised = translator_->Translate(event);
  if (!events_) return;
  for (const SurfaceEvent& each : raised) Deliver(each);
}

void SdlPlatform::Deliver(const SurfaceEvent& event) {
  switch (event.kind) {
    case SurfaceEvent::Kind::Click:
      events_->Picture1_Click();
      break;
    case SurfaceEvent::Kind::DblClick:
      events_->Picture1_DblClick();
      break;
    case SurfaceEvent::Kind::KeyPress: {
      std::int16_t code = event.code;
      events_->Picture1_KeyPress(code);
      break;
    }
    case SurfaceEvent::Kind::MouseMove: {
      std::int16_t button = event.button;
      std::int16_t shift = event.shift;
      float x = event.x;
      float y = event.y;
      events_->Picture1_MouseMove(button, shift, x, y);
      break;
    }
  }
}

PictureRef SdlPlatform::PictureOf(int holder) {
  if (holder < 1 || holder > kImageHolderCount) {
    const std::string name = "Image" + std::to_string(holder);
    RaiseRuntimeError({.failure = Failure::IndexOutOfRange, .object = name, .operation = "PictureOf"});
  }
  return holders_[static_cast<std::size_t>(holder - 1)];
}

Status SdlPlatform::ShowPicture(const PictureRef& picture) {
  const auto* frame = dynamic_cast<const GreyFrame*>(picture.get());
  if (picture && !frame) return kForeignPicture;
  Picture1Canvas* canvas = Canvas();
  if (!canvas) return kNoSurface;
  if (!canvas->Show(frame)) return kDrawFailed;
  shown_ = picture;
  // SDL passes a rectangle that starts beyond a shrunken window on to X as it is, and X
  // refuses it: only what lies on the window goes.
  const SDL_Rect area = canvas->VisibleArea();
  if (area.w == 0 || area.h == 0) return 0;
  return SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1) == 0 ? 0 : kUpdateFailed;
}

// The window draws nothing of its own: Picture1 covers it whole, and what Picture1 shows is
// Picture1's. Clearing the window's own drawing therefore changes nothing on the screen; it
// fails only when the window has lost its surface.
Status SdlPlatform::ClearWindow() { return SDL_GetWindowSurface(window_.get()) ? 0 : kNoSurface; }

void SdlPlatform::EndProgram() {
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

void SdlPlatform::EndOnXFailure() {
  const std::optional<std::string> failure = RecordedXFailure(window_.get());
  if (!failure) return;
  // The window may be what is gone: the box stands on its own.
  ReportFailure(std::string(kProgramName) + ": " + *failure + "; start the viewer again", nullptr);
  std::_Exit(EXIT_FAILURE);
}

void SdlPlatform::RaiseRuntimeError(const RuntimeError& error) {
  ReportFailure(RuntimeErrorLine(error), window_.get());
  std::_Exit(EXIT_FAILURE);
}

}  // namespace tazel
