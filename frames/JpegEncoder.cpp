/*
 * Encodes a grey image as a JPEG in memory through libjpeg, copying each grey into three RGB
 * channels. libjpeg reports errors through a callback that jumps back into EncodeJpeg, which
 * destroys the compressor, frees the output buffer and throws.
 */
#include "frames/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace frames {
namespace {

// base must come first: libjpeg hands OnError a pointer to it, and OnError casts that to the whole
// struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  // libjpeg expects error_exit never to return, so control jumps back to the setjmp in EncodeJpeg.
  std::longjmp(err->jump, 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const GreyImage& image) {
  jpeg_compress_struct c{};
  ErrorManager err{};
  c.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Rows are widened to RGB here, before setjmp, so nothing that owns memory is live across it.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
  // Reached a second time, with a nonzero result, when OnError jumps back.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::free(buffer);
    throw std::runtime_error(std::string("JPEG encoding failed: ") + err.message);
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(image.width);
  c.image_height = static_cast<JDIMENSION>(image.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);  // YCbCr, 2x2/1x1/1x1 sampling, the standard Huffman tables, JFIF 1.01
  // TRUE limits the quantization tables to baseline-legal values.
  jpeg_set_quality(&c, kJpegQuality, TRUE);
  c.density_unit = 1;  // dots per inch
  c.X_density = 96;
  c.Y_density = 96;
  c.optimize_coding = FALSE;
  c.write_JFIF_header = TRUE;
  jpeg_start_compress(&c, TRUE);
  // jpeg_write_scanlines advances next_scanline, by one row per call here.
  while (c.next_scanline < c.image_height) {
    const int y = static_cast<int>(c.next_scanline);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t g = image.at(x, y);
      row[static_cast<std::size_t>(x) * 3 + 0] = g;
      row[static_cast<std::size_t>(x) * 3 + 1] = g;
      row[static_cast<std::size_t>(x) * 3 + 2] = g;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace frames
