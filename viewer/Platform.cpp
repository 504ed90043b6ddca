#include "viewer/Platform.h"

namespace tazel {

std::u16string Platform::KeyChar(std::int32_t code) {
  // A 2-byte code always names one UTF-16 unit; negative codes wrap the way a 2-byte
  // unsigned character does.
  return std::u16string(1, static_cast<char16_t>(code & 0xFFFF));
}

}  // namespace tazel
