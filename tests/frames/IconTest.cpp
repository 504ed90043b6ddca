// The application icon: the images the program carries are the renderer's, in the grey levels
// of their format, the flange recognisable in each; the theme's PNGs are drawn at their own
// sizes; and every image stands out on white, light grey and dark panels.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frames/EmbeddedIcon.h"
#include "frames/IconRenderer.h"
#include "frames/Scene.h"

#include "CaseName.h"

namespace frames {
namespace {

const double kPi = std::acos(-1.0);

std::string Name(std::size_t image) {
  const IconFormat& f = kIconFormats[image];
  return std::to_string(f.size) + "x" + std::to_string(f.size) + ", " + std::to_string(f.levels) + " levels";
}

std::string ThemePngPath(int size) { return std::string(TAZEL_FRAMES_DIR) + "/icon-" + std::to_string(size) + ".png"; }

// A PNG the build wrote, read back as grey and alpha.
IconPicture ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  IconPicture picture;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    ADD_FAILURE() << path << ": " << png.message;
    return picture;
  }
  png.format = PNG_FORMAT_GA;
  std::vector<std::uint8_t> greyAlpha(PNG_IMAGE_SIZE(png));
  if (png.width != png.height || !png_image_finish_read(&png, nullptr, greyAlpha.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": not a square PNG that reads";
    png_image_free(&png);
    return picture;
  }
  picture.size = static_cast<int>(png.width);
  for (std::size_t p = 0; p < greyAlpha.size(); p += 2) {
    picture.grey.push_back(greyAlpha[p]);
    picture.alpha.push_back(greyAlpha[p + 1]);
  }
  return picture;
}

IconPicture FromCarried(const IconImage& image) {
  IconPicture picture{image.size, image.grey, {}};
  for (std::uint8_t o : image.opaque) picture.alpha.push_back(o ? 255 : 0);
  return picture;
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
// `size`: +y to the right, +z up.
struct Pixel {
  int x, y;
};
Pixel At(int size, double y, double z) {
  const double scale = GeometryOfIcon(size).faceRadius / kFlangeRadius;
  return {static_cast<int>(std::floor(size / 2.0 + y * scale)), static_cast<int>(std::floor(size / 2.0 - z * scale))};
}

// Each hole shows as a see-through or dark pixel at its centre, with the light face between
// the holes and at the centre, a dark outline all round the rim, and the desktop in the
// corners; in every carried image and every theme size.
TEST(Icon, FlangeWithSevenHolesAndItsOutlineShowInEachImage) {
  std::vector<std::pair<std::string, IconPicture>> images;
  for (std::size_t i = 0; i < kIconFormats.size(); ++i) images.emplace_back(Name(i), FromCarried(EmbeddedIcon()[i]));
  for (int size : kThemeIconSizes) images.emplace_back("theme " + std::to_string(size), DrawIcon(size));
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    auto index = [&](Pixel p) { return static_cast<std::size_t>(p.y * image.size + p.x); };
    auto opaque = [&](Pixel p) { return image.alpha[index(p)] > 128; };
    auto isFace = [&](Pixel p) { return opaque(p) && image.grey[index(p)] >= 192; };
    auto isDark = [&](Pixel p) { return opaque(p) && image.grey[index(p)] < 128; };
    for (int j = 0; j < kHoleCount; ++j) {
      SCOPED_TRACE("hole " + std::to_string(j));
      const double a = 2 * kPi * j / kHoleCount, between = a + kPi / kHoleCount;
      const Pixel hole = At(image.size, kHoleCircleRadius * std::sin(a), kHoleCircleRadius * std::cos(a));
      EXPECT_TRUE(!opaque(hole) || isDark(hole)) << hole.x << "," << hole.y;
      const Pixel gap = At(image.size, kHoleCircleRadius * std::sin(between), kHoleCircleRadius * std::cos(between));
      EXPECT_TRUE(isFace(gap)) << gap.x << "," << gap.y;
    }
    EXPECT_TRUE(isFace(At(image.size, 0.1, 0.1)));
    const IconGeometry geometry = GeometryOfIcon(image.size);
    const double ringMm = (geometry.faceRadius + geometry.outline / 2) * kFlangeRadius / geometry.faceRadius;
    for (int k = 0; k < 32; ++k) {
      const Pixel rim = At(image.size, ringMm * std::sin(2 * kPi * k / 32), ringMm * std::cos(2 * kPi * k / 32));
      EXPECT_TRUE(isDark(rim)) << "outline at " << rim.x << "," << rim.y;
    }
    const int last = image.size - 1;
    for (Pixel corner : {Pixel{0, 0}, Pixel{last, 0}, Pixel{0, last}, Pixel{last, last}}) EXPECT_FALSE(opaque(corner));
  }
}

// The theme's PNGs, read back, are the renderer's own drawing at each size: none is another
// size scaled, and their edges are antialiased.
TEST(Icon, ThemePngsAreDrawnAtTheirOwnSizes) {
  for (int size : kThemeIconSizes) {
    SCOPED_TRACE(size);
    const IconPicture png = ReadPng(ThemePngPath(size));
    const IconPicture drawn = DrawIcon(size);
    ASSERT_EQ(png.size, size);
    EXPECT_EQ(png.grey, drawn.grey);
    EXPECT_EQ(png.alpha, drawn.alpha);
    EXPECT_TRUE(std::any_of(png.alpha.begin(), png.alpha.end(), [](int a) { return a > 0 && a < 255; })) << "no antialiased edge";
  }
}

// WCAG's contrast ratio between two greys.
double Luminance(double grey) {
  const double c = grey / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Contrast(double a, double b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct ContrastCase {
  std::string name;
  std::function<IconPicture()> image;
};

void PrintTo(const ContrastCase& c, std::ostream* out) { *out << c.name; }

std::vector<ContrastCase> ContrastCases() {
  std::vector<ContrastCase> cases;
  for (std::size_t i = 0; i < kIconFormats.size(); ++i) {
    cases.push_back({"carried " + std::to_string(kIconFormats[i].size) + " px " + std::to_string(kIconFormats[i].levels) + " levels",
                     [i] { return FromCarried(EmbeddedIcon()[i]); }});
  }
  for (int size : kThemeIconSizes) cases.push_back({"theme " + std::to_string(size) + " px", [size] { return ReadPng(ThemePngPath(size)); }});
  return cases;
}

class IconContrast : public ::testing::TestWithParam<ContrastCase> {};

// On each panel, the icon's edge pixels (opaque ones with a see-through neighbour, or on the
// image's border), or else all its opaque pixels, stand out from the panel by a median
// contrast of at least 3:1. An opaque pixel is one the icon covers more than half of, seen
// blended over the panel.
TEST_P(IconContrast, StandsOutOnWhiteLightGreyAndDarkPanels) {
  const IconPicture image = GetParam().image();
  ASSERT_GT(image.size, 0);
  auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.size && y < image.size && image.alpha[static_cast<std::size_t>(y * image.size + x)] > 128;
  };
  for (int panel : {0xFF, 0xD6, 0x30}) {
    std::vector<double> edge, all;
    for (int y = 0; y < image.size; ++y) {
      for (int x = 0; x < image.size; ++x) {
        if (!opaque(x, y)) continue;
        const std::size_t i = static_cast<std::size_t>(y * image.size + x);
        const double seen = (image.grey[i] * image.alpha[i] + panel * (255.0 - image.alpha[i])) / 255.0;
        const double contrast = Contrast(seen, panel);
        all.push_back(contrast);
        if (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1)) edge.push_back(contrast);
      }
    }
    const double edgeMedian = Median(edge), allMedian = Median(all);
    EXPECT_TRUE(edgeMedian >= 3.0 || allMedian >= 3.0)
        << "on grey " << panel << ": median contrast of the edge " << edgeMedian << " (" << edge.size() << " pixels), of all "
        << allMedian << " (" << all.size() << " pixels)";
  }
}

INSTANTIATE_TEST_SUITE_P(Images, IconContrast, ::testing::ValuesIn(ContrastCases()), [](const auto& param) { return CaseName(param.param.name); });

}  // namespace
}  // namespace frames
