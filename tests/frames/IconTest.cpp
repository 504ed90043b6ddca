// The application icon: the images the program carries are the renderer's, in the grey levels
// of their format, the flange recognisable in each, and the PNGs the build wrote hold them.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frames/EmbeddedIcon.h"
#include "frames/IconRenderer.h"
#include "frames/Scene.h"

namespace frames {
namespace {

const double kPi = std::acos(-1.0);

std::string Name(std::size_t image) {
  const IconFormat& f = kIconFormats[image];
  return std::to_string(f.size) + "x" + std::to_string(f.size) + ", " + std::to_string(f.levels) + " levels";
}

TEST(Icon, CarriedImagesAreWhatTheRendererDraws) {
  const IconSet drawn = RenderIcon();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(Name(i));
    const IconImage& carried = EmbeddedIcon()[i];
    ASSERT_EQ(carried.size, kIconFormats[i].size);
    EXPECT_EQ(carried.grey, drawn[i].grey);
    EXPECT_EQ(carried.opaque, drawn[i].opaque);
  }
}

TEST(Icon, GreysAreEvenlySpacedLevelsOfTheFormat) {
  for (std::size_t i = 0; i < kIconFormats.size(); ++i) {
    SCOPED_TRACE(Name(i));
    const IconImage& image = EmbeddedIcon()[i];
    const int levels = kIconFormats[i].levels;
    std::set<int> greys;
    for (std::size_t p = 0; p < image.grey.size(); ++p) {
      if (image.opaque[p]) greys.insert(image.grey[p]);
    }
    if (levels == 2) {
      EXPECT_EQ(greys, (std::set<int>{0, 255}));
    } else {
      EXPECT_LE(greys.size(), static_cast<std::size_t>(levels));
      EXPECT_GE(greys.size(), 3u) << "no antialiased edge left";
      for (int g : greys) EXPECT_EQ(g % (255 / (levels - 1)), 0) << g;
    }
  }
}

// Where a point of the flange's face (y, z in mm from the shaft axis) lands in an image of
// `size`: the face fills 15/16 of the side, +y to the right, +z up.
struct Pixel {
  int x, y;
};
Pixel At(int size, double y, double z) {
  const double scale = size * 15.0 / 16.0 / (2 * kFlangeRadius);
  return {static_cast<int>(std::floor(size / 2.0 + y * scale)), static_cast<int>(std::floor(size / 2.0 - z * scale))};
}

// Each hole shows as a see-through (16 levels) or black (2 levels) pixel at its centre, with
// the bright face between the holes, at the centre and on the rim's inside; the corners
// show the desktop (or black).
TEST(Icon, SevenHolesShowInEachImage) {
  for (std::size_t i = 0; i < kIconFormats.size(); ++i) {
    SCOPED_TRACE(Name(i));
    const IconImage& image = EmbeddedIcon()[i];
    const bool mono = kIconFormats[i].levels == 2;
    const std::uint8_t face = *std::max_element(image.grey.begin(), image.grey.end());
    auto isFace = [&](Pixel p) { return image.OpaqueAt(p.x, p.y) && image.GreyAt(p.x, p.y) == face; };
    auto isBackground = [&](Pixel p) { return mono ? image.GreyAt(p.x, p.y) == 0 : !image.OpaqueAt(p.x, p.y); };
    for (int j = 0; j < kHoleCount; ++j) {
      SCOPED_TRACE("hole " + std::to_string(j));
      const double a = 2 * kPi * j / kHoleCount, between = a + kPi / kHoleCount;
      const Pixel hole = At(image.size, kHoleCircleRadius * std::sin(a), kHoleCircleRadius * std::cos(a));
      EXPECT_TRUE(isBackground(hole)) << hole.x << "," << hole.y;
      const Pixel gap = At(image.size, kHoleCircleRadius * std::sin(between), kHoleCircleRadius * std::cos(between));
      EXPECT_TRUE(isFace(gap)) << gap.x << "," << gap.y;
    }
    EXPECT_TRUE(isFace(At(image.size, 0.1, 0.1)));
    const int last = image.size - 1;
    for (Pixel corner : {Pixel{0, 0}, Pixel{last, 0}, Pixel{0, last}, Pixel{last, last}}) EXPECT_TRUE(isBackground(corner));
  }
}

// The PNGs for the desktop, read back: grey and alpha of each pixel.
TEST(Icon, BuiltPngsHoldTheCarriedImages) {
  for (std::size_t i = 0; i < kIconFormats.size(); ++i) {
    SCOPED_TRACE(Name(i));
    const IconImage& image = EmbeddedIcon()[i];
    const std::string side = std::to_string(image.size);
    const std::string path = std::string(TAZEL_FRAMES_DIR) + "/icon-" + side + "x" + side + "-" +
                             std::to_string(kIconFormats[i].levels) + ".png";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << path << ": " << png.message;
    EXPECT_EQ(png.width, static_cast<png_uint_32>(image.size));
    EXPECT_EQ(png.height, static_cast<png_uint_32>(image.size));
    png.format = PNG_FORMAT_GA;
    std::vector<std::uint8_t> greyAlpha(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, greyAlpha.data(), 0, nullptr)) << png.message;
    ASSERT_EQ(greyAlpha.size(), 2 * image.grey.size());
    for (std::size_t p = 0; p < image.grey.size(); ++p) {
      ASSERT_EQ(greyAlpha[2 * p], image.grey[p]) << "pixel " << p;
      ASSERT_EQ(greyAlpha[2 * p + 1], image.opaque[p] ? 255 : 0) << "pixel " << p;
    }
  }
}

}  // namespace
}  // namespace frames
