/*
 * Interleaves the picture's grey and alpha bytes and encodes them with libpng's simplified write
 * API as a square grey-and-alpha image. It returns the encoded bytes, or throws std::runtime_error
 * carrying libpng's message.
 */
#include "frames/PngEncoder.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace frames {

std::vector<std::uint8_t> EncodePng(const IconPicture& image) {
  // Pixel i becomes bytes 2i (grey) and 2i + 1 (alpha); alpha must hold at least as many bytes as
  // grey.
  std::vector<std::uint8_t> greyAlpha;
  greyAlpha.reserve(2 * image.grey.size());
  for (std::size_t i = 0; i < image.grey.size(); ++i) {
    greyAlpha.push_back(image.grey[i]);
    greyAlpha.push_back(image.alpha[i]);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.size);
  png.height = static_cast<png_uint_32>(image.size);
  png.format = PNG_FORMAT_GA;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&png, nullptr, &size, 0, greyAlpha.data(), 0, nullptr)) {
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, greyAlpha.data(), 0, nullptr)) {
      bytes.resize(size);
      return bytes;
    }
  }
  const std::string why = png.message;
  png_image_free(&png);
  throw std::runtime_error("cannot encode PNG: " + why);
}

}  // namespace frames
