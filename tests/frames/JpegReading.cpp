/*
 * Reads JPEG data for the tests in two ways. HeaderSegments walks marker segments by their length
 * fields, from SOI up to SOS, without libjpeg. Decode runs libjpeg's decompressor into an RGB
 * buffer. It replaces libjpeg's error exit with a longjmp back into Decode, and it counts warnings
 * so either one fails the test.
 */
#include "JpegReading.h"

#include <csetjmp>
#include <cstdio>

#include <gtest/gtest.h>
#include <jpeglib.h>

namespace frames::testing {
namespace {

struct Errors {
  // This member must come first, so the jpeg_error_mgr pointer libjpeg holds can be cast back to
  // Errors.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int warnings = 0;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1); }

void OnMessage(j_common_ptr info, int level) {
  // libjpeg passes level -1 for warnings; trace messages at level 0 and above are ignored.
  if (level < 0) ++reinterpret_cast<Errors*>(info->err)->warnings;
}

}  // namespace

std::vector<Segment> HeaderSegments(std::span<const std::uint8_t> jpeg) {
  std::vector<Segment> out;
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) {
    ADD_FAILURE() << "no SOI";
    return out;
  }
  out.push_back({0xD8, 0, {}});
  std::size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    if (jpeg[at] != 0xFF) {
      ADD_FAILURE() << "no marker at byte " << at;
      return out;
    }
    const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    // The length counts its own two bytes, so a length below 2 cannot be a segment, and the next
    // marker is at at + 2 + length.
    if (length < 2 || at + 2 + length > jpeg.size()) {
      ADD_FAILURE() << "segment at byte " << at << " runs past the end";
      return out;
    }
    out.push_back({jpeg[at + 1], at, {jpeg.begin() + static_cast<long>(at + 4), jpeg.begin() + static_cast<long>(at + 2 + length)}});
    at += 2 + length;
    // Stops at SOS because the entropy-coded data follows it with no length field.
    if (out.back().marker == 0xDA) return out;
  }
  ADD_FAILURE() << "no SOS";
  return out;
}

RgbImage Decode(std::span<const std::uint8_t> jpeg) {
  RgbImage image;
  jpeg_decompress_struct c{};
  Errors errors{};
  c.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  // OnError's longjmp lands here with a nonzero value, so the decompressor is destroyed and an
  // empty image is returned.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&c);
    ADD_FAILURE() << "libjpeg could not decode the picture";
    return {};
  }
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&c, TRUE);
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  image.width = static_cast<int>(c.output_width);
  image.height = static_cast<int>(c.output_height);
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  while (c.output_scanline < c.output_height) {
    JSAMPROW row = &image.rgb[static_cast<std::size_t>(c.output_scanline) * static_cast<std::size_t>(image.width) * 3];
    jpeg_read_scanlines(&c, &row, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  EXPECT_EQ(errors.warnings, 0) << "libjpeg warned while decoding";
  return image;
}

}  // namespace frames::testing
