// What the start benchmark launches and times until its picture is on the screen.
//   platform_first_frame          the platform with the 24 embedded frames: on activation it
//                                 shows Image1's picture, then pumps events until killed
//   platform_first_frame blank    the bare limit: an SDL window made the same way, filled
//                                 with one grey, no frames decoded
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "frames/EmbeddedLayout.h"
#include "platform/ErrorReport.h"
#include "platform/SdlPlatform.h"
#include "platform/WindowLayout.h"

namespace {

class ShowFirstFrame final : public tazel::WindowEvents {
 public:
  explicit ShowFirstFrame(tazel::Platform& platform) : platform_(platform) {}
  void Activate() override {
    platform_.ShowPicture(platform_.PictureOf(1));
    for (;;) {
      platform_.PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Picture1_Click() override {}
  void Picture1_DblClick() override {}
  void Picture1_KeyPress(std::int16_t&) override {}
  void Picture1_MouseMove(std::int16_t&, std::int16_t&, float&, float&) override {}

 private:
  tazel::Platform& platform_;
};

int Blank() {
  // The same hints as the platform's, so that the limit is the best window SDL makes.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const std::string title(tazel::kWindowTitle);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, tazel::kWindowWidth, tazel::kWindowHeight,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 77, 77, 77));
  SDL_UpdateWindowSurface(window);
  for (;;) {
    SDL_Event event;
    SDL_WaitEvent(&event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "blank") return Blank();
  try {
    tazel::SdlPlatform platform(frames::EmbeddedLayout());
    ShowFirstFrame window(platform);
    platform.Run(window);
  } catch (const tazel::StartError& e) {
    std::fprintf(stderr, "%s\n", tazel::StartFailureLine(e.what()).c_str());
    return 1;
  }
}
