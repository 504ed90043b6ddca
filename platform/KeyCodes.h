#pragma once
// The character code a key press delivers to Picture1's KeyPress. Keys that type a character
// arrive as text input (SDL then also sends a key-down, which must not count twice); the
// few keys that deliver a code without typing text arrive as key-downs only.
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tazel {

// Esc 27, Enter 13 (either one), Backspace 8, and Ctrl with a letter its control code 1 to
// 26; nothing for every other key.
std::optional<std::int16_t> KeyDownCode(SDL_Keycode key, std::uint16_t sdlModifiers);

// The UTF-16 code units of typed text, each as a 2-byte signed code (units from 0x8000 up
// are negative). The keypad's "+" types the same "+" as the main keyboard, so both give 43;
// a full-width plus types U+FF0B and gives its own code.
std::vector<std::int16_t> TextInputCodes(std::string_view utf8);

}  // namespace tazel
