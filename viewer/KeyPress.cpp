// The keyboard commands of Picture1.
#include <string>

#include "viewer/TazelI4SingleShaft.h"

namespace tazel {

using namespace literals;

void TazelI4SingleShaft::Picture1_KeyPress(std::int16_t& KeyAscii) {
  // Esc is recognised by its code, before any text is made of it.
  if (KeyAscii == 27) ClearAndEnd();

  // Every other key is recognised by the character it delivers, so the keypad's "+" acts
  // like the main keyboard's. Each test stands alone; the last store wins, and for any one
  // key at most one of them matches.
  const std::int32_t code = KeyAscii;
  if (platform_.KeyChar(code) == u"-") n = -1_i2;
  const bool plus = platform_.KeyChar(code) == u"+";
  const bool comma = platform_.KeyChar(code) == u",";
  if (plus || comma) n = 3_i2;
  if (platform_.KeyChar(code) == u"/") n = -2_i2;
  const bool star = platform_.KeyChar(code) == u"*";
  const bool space = platform_.KeyChar(code) == u" ";
  const bool dot = platform_.KeyChar(code) == u".";
  if ((star || space) || dot) n = 2_i2;
}

}  // namespace tazel
