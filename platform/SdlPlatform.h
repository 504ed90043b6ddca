#pragma once
// The platform under the viewer on a desktop: SDL2 for the window, its events and its
// drawing, libjpeg-turbo for the frames. The viewer sees only viewer/Platform.h.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <stdexcept>

#include "viewer/Platform.h"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;

namespace tazel {

class EventTranslator;
class GreyFrame;
class Picture1Canvas;
struct SurfaceEvent;

// Why the window could not be built: no display, a display it cannot draw on, a damaged
// stored layout, a picture that does not decode, no thread to spare. main() reports it as one
// line (StartFailureLine) and exits non-zero.
class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlPlatform final : public Platform {
 public:
  // Reads the stored layout, decodes its 24 frames into the image holders and builds the
  // window, still hidden. Throws StartError.
  explicit SdlPlatform(std::span<const std::uint8_t> layout);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Shows the window and asks for the input focus; at the window's first activation calls
  // window.Activate(), which never returns. Events that arrive before it wait for its first
  // PumpEvents.
  [[noreturn]] void Run(WindowEvents& window);

  void PumpEvents() override;
  PictureRef PictureOf(int holder) override;
  Status ShowPicture(const PictureRef& picture) override;
  Status ClearWindow() override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void RaiseRuntimeError(const RuntimeError& error) override;

  // Failure statuses of ShowPicture and ClearWindow.
  static constexpr Status kForeignPicture = -1;  // not a picture of this platform
  static constexpr Status kNoSurface = -2;       // the window has no surface to draw on
  static constexpr Status kDrawFailed = -3;      // drawing on the surface failed
  static constexpr Status kUpdateFailed = -4;    // the drawing did not reach the screen

 private:
  struct SdlSession;
  struct WindowCloser {
    void operator()(SDL_Window* window) const;
  };

  void OpenWindow();
  // An X request of ours that failed, not one of the expected races, ends the program.
  void EndOnXFailure();
  Picture1Canvas* Canvas();
  void Present();
  void OnWindowEvent(const SDL_WindowEvent& event);
  void Dispatch(const SDL_Event& event);
  void Deliver(const SurfaceEvent& event);

  std::unique_ptr<SdlSession> session_;
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<Picture1Canvas> canvas_;
  std::unique_ptr<EventTranslator> translator_;
  std::array<std::shared_ptr<const GreyFrame>, kImageHolderCount> holders_;
  PictureRef shown_;
  WindowEvents* events_ = nullptr;
};

}  // namespace tazel
