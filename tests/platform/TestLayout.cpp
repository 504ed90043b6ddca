/*
 * Makes grey JPEG pictures in memory with libjpeg and builds the platform tests' frames from them.
 * EncodeGrey fills each scanline from a pattern and writes it. BlockFrames calls EncodeGrey once
 * per frame with a BlockLevel pattern, and BlockLayout hands those 24 pictures to
 * frames::WriteLayout.
 */
#include "TestLayout.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "frames/StoredLayout.h"

namespace tazel::testing {

std::vector<std::uint8_t> EncodeGrey(int width, int height, const GreyPattern& pattern, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the buffer and sets size as compression proceeds; the bytes are copied
  // out and the buffer freed with std::free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // density_unit 1 means dots per inch in JFIF, so the picture claims 96 by 96 dpi.
  info.density_unit = 1;
  info.X_density = 96;
  info.Y_density = 96;
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    for (int c = 0; c < width; ++c) {
      const std::uint8_t v = pattern(c, static_cast<int>(info.next_scanline));
      // The same level goes into all three channels, so RGB input encodes a grey picture.
      row[static_cast<std::size_t>(c) * 3] = row[static_cast<std::size_t>(c) * 3 + 1] = row[static_cast<std::size_t>(c) * 3 + 2] = v;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> jpeg(buffer, buffer + size);
  std::free(buffer);
  return jpeg;
}

std::uint8_t BlockLevel(int frame, int blockColumn, int blockRow) {
  // The result lies between 30 and 229. For example, frame 1, block column 1, block row 0 gives
  // (37 + 11) % 200 + 30 = 78.
  return static_cast<std::uint8_t>((frame * 37 + blockColumn * 11 + blockRow * 7) % 200 + 30);
}

std::array<std::vector<std::uint8_t>, 24> BlockFrames() {
  std::array<std::vector<std::uint8_t>, 24> jpegs;
  for (int i = 0; i < 24; ++i) {
    jpegs[static_cast<std::size_t>(i)] =
        EncodeGrey(1024, 768, [i](int c, int r) { return BlockLevel(i, c / 8, r / 8); });
  }
  return jpegs;
}

std::vector<std::uint8_t> BlockLayout() { return frames::WriteLayout(BlockFrames()); }

}  // namespace tazel::testing
