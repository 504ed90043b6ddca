/*
 * Packs the icon images into one byte run and back, in kIconFormats order, each image's greys
 * followed by its opaque marks.
 */
#include "frames/IconBytes.h"

#include <stdexcept>

namespace frames {
namespace {

std::size_t PackedSize() {
  std::size_t total = 0;
  // Two bytes per pixel, a grey and an opaque mark; sizes 32, 32 and 16 give 2048 + 2048 + 512 =
  // 4608 bytes.
  for (const IconFormat& f : kIconFormats) total += 2 * static_cast<std::size_t>(f.size) * static_cast<std::size_t>(f.size);
  return total;
}

}  // namespace

std::vector<std::uint8_t> PackIcon(const IconSet& icon) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(PackedSize());
  for (const IconImage& image : icon) {
    bytes.insert(bytes.end(), image.grey.begin(), image.grey.end());
    bytes.insert(bytes.end(), image.opaque.begin(), image.opaque.end());
  }
  return bytes;
}

IconSet UnpackIcon(std::span<const std::uint8_t> bytes) {
  // The exact size check up front lets the loop below read without bounds checks.
  if (bytes.size() != PackedSize()) throw std::invalid_argument("icon data of the wrong size");
  IconSet icon;
  auto next = bytes.begin();
  for (std::size_t i = 0; i < icon.size(); ++i) {
    IconImage& image = icon[i];
    image.size = kIconFormats[i].size;
    const auto count = static_cast<std::ptrdiff_t>(image.size) * image.size;
    image.grey.assign(next, next + count);
    image.opaque.assign(next + count, next + 2 * count);
    next += 2 * count;
  }
  return icon;
}

}  // namespace frames
