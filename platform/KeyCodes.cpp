#include "platform/KeyCodes.h"

#include <SDL.h>

#include <string>

namespace tazel {

std::optional<std::int16_t> KeyDownCode(SDL_Keycode key, std::uint16_t sdlModifiers) {
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    default:
      break;
  }
  // Ctrl turns a letter into its control code and suppresses the text; Alt or the system
  // key with it makes a shortcut, not a character.
  const bool ctrlOnly = (sdlModifiers & KMOD_CTRL) && !(sdlModifiers & (KMOD_ALT | KMOD_GUI));
  if (ctrlOnly && key >= SDLK_a && key <= SDLK_z) return static_cast<std::int16_t>(key - SDLK_a + 1);
  return std::nullopt;
}

std::vector<std::int16_t> TextInputCodes(std::string_view utf8) {
  std::vector<std::int16_t> codes;
  const std::string text(utf8);
  char* converted = SDL_iconv_string("UTF-16LE", "UTF-8", text.c_str(), text.size() + 1);
  if (converted == nullptr) return codes;
  // SDL_iconv_string ends its result with a 4-byte zero; a zero unit ends the text.
  for (const char* p = converted;; p += 2) {
    const auto unit = static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
    if (unit == 0) break;
    codes.push_back(static_cast<std::int16_t>(unit));
  }
  SDL_free(converted);
  return codes;
}

}  // namespace tazel
