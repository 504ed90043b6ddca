// What the 24 built-in frames show, read back from the decoded pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JpegReading.h"
#include "frames/EmbeddedLayout.h"
#include "frames/Camera.h"
#include "frames/FrameRenderer.h"
#include "frames/JpegEncoder.h"
#include "frames/Rasterizer.h"
#include "frames/Scene.h"
#include "frames/StoredLayout.h"

namespace frames {
namespace {

using testing::Decode;
using testing::RgbImage;

const std::array<std::span<const std::uint8_t>, kFrameCount>& Jpegs() {
  // Read once and kept, so every test sees the same frame spans.
  static const auto frames = ReadLayout(EmbeddedLayout());
  return frames;
}

const std::array<RgbImage, kFrameCount>& Decoded() {
  // An immediately called lambda fills the array once, on first use; all 24 frames are decoded
  // before any test reads one.
  static const auto images = [] {
    std::array<RgbImage, kFrameCount> out;
    for (int i = 0; i < kFrameCount; ++i) out[static_cast<std::size_t>(i)] = Decode(Jpegs()[static_cast<std::size_t>(i)]);
    return out;
  }();
  return images;
}

// Pixels whose grey differs by more than a compression wobble between two frames.
int ChangedPixels(const RgbImage& a, const RgbImage& b) {
  int changed = 0;
  // Steps a whole pixel at a time and reads red only, which stands for grey as the first test
  // finds red, green and blue equal; both sizes bound the loop.
  for (std::size_t p = 0; p < a.rgb.size() && p < b.rgb.size(); p += 3) {
    // More than 24 steps of grey counts as changed, above the compression wobble.
    if (std::abs(int{a.rgb[p]} - int{b.rgb[p]}) > 24) ++changed;
  }
  return changed;
}

TEST(FramePictures, EachDecodesTo1024x768NeutralGreyWithABlackCorner) {
  for (int i = 0; i < kFrameCount; ++i) {
    const RgbImage& image = Decoded()[static_cast<std::size_t>(i)];
    SCOPED_TRACE("frame " + std::to_string(i));
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 768);
    int coloured = 0;
    for (std::size_t p = 0; p < image.rgb.size(); p += 3) {
      // Exact equality: any tint, however faint, counts.
      if (image.rgb[p] != image.rgb[p + 1] || image.rgb[p] != image.rgb[p + 2]) ++coloured;
    }
    EXPECT_EQ(coloured, 0) << "pixels with red, green and blue not all equal";
    EXPECT_EQ(image.At(0, 0)[0], 0);
  }
}

TEST(FramePictures, BordersAndTheGapBetweenTheHalvesStayBlack) {
  struct Band {
    const char* name;
    // Inclusive on both ends: the gap's 480 to 519 is 40 columns.
    int x0, x1, y0, y1;  // inclusive
    int brightest;       // allowed: 0, or the faint compression fringe next to an outline
  };
  const Band bands[] = {
      {"gap between the halves", 480, 519, 0, 767, 0},
      {"right of the right half", 976, 1023, 0, 767, 0},
      {"above both halves", 0, 1023, 0, 23, 0},
      {"below both halves", 0, 1023, 752, 767, 0},
      {"left of the left half", 0, 72, 0, 767, 8},
  };
  for (int i = 0; i < kFrameCount; ++i) {
    const RgbImage& image = Decoded()[static_cast<std::size_t>(i)];
    ASSERT_EQ(image.width, 1024);
    for (const Band& band : bands) {
      int brightest = 0;
      for (int y = band.y0; y <= band.y1; ++y) {
        // Red channel only, which equals the grey.
        for (int x = band.x0; x <= band.x1; ++x) brightest = std::max<int>(brightest, image.At(x, y)[0]);
      }
      EXPECT_LE(brightest, band.brightest) << band.name << ", frame " << i;
    }
  }
}

TEST(FramePictures, EachHalfShowsTheMechanism) {
  for (int i = 0; i < kFrameCount; ++i) {
    const RgbImage& image = Decoded()[static_cast<std::size_t>(i)];
    ASSERT_EQ(image.width, 1024);
    for (int half = 0; half < 2; ++half) {
      int nearWhite = 0, plateGrey = 0;
      // Rows 24 to 751 are those between the black bands above and below; each half is 512
      // columns.
      for (int y = 24; y < 752; ++y) {
        for (int x = half * 512; x < half * 512 + 512; ++x) {
          const int v = image.At(x, y)[0];
          // Comparisons add as 0 or 1.
          nearWhite += v >= 224;
          plateGrey += v >= 160 && v <= 190;
        }
      }
      // Crown tops and plates cover thousands of pixels in each view.
      EXPECT_GT(nearWhite, 20000) << "frame " << i << ", half " << half;
      EXPECT_GT(plateGrey, 20000) << "frame " << i << ", half " << half;
    }
  }
}

TEST(FramePictures, NoTwoFramesAlike) {
  for (int a = 0; a < kFrameCount; ++a) {
    for (int b = a + 1; b < kFrameCount; ++b) {
      // Each of the 276 pairs must differ in more than 500 pixels, so no frame repeats another.
      EXPECT_GT(ChangedPixels(Decoded()[static_cast<std::size_t>(a)], Decoded()[static_cast<std::size_t>(b)]), 500)
          << "frames " << a << " and " << b << " look alike";
    }
  }
}

// Turn of the flange's seven holes, in degrees within one hole spacing, found in the left
// view: picture points are carried back onto the end face, and the face pixels that are
// not of the face's own flat grey are taken as holes.
double HoleTurn(const RgbImage& image) {
  const Camera camera = StereoCameras().left;
  // The face lies in the plane x = kFlangeFaceX, so its flat shade is taken from the light
  // direction's x component.
  const double faceGrey = Shade(LightDirection().x);
  const glm::dvec3 centre = camera.Project({kFlangeFaceX, 0, 0});
  double sumCos = 0, sumSin = 0;
  // A 160 x 160 pixel window round the face's projected centre.
  for (int y = static_cast<int>(centre.y) - 80; y < static_cast<int>(centre.y) + 80; ++y) {
    for (int x = static_cast<int>(centre.x) - 80; x < static_cast<int>(centre.x) + 80; ++x) {
      // The viewing ray through the pixel's centre (+0.5): forward plus the pixel's offset from
      // the principal point, divided by focal, along right and down.
      const glm::dvec3 ray = camera.forward + (x + 0.5 - camera.principal.x) / camera.focal * camera.right +
                             (y + 0.5 - camera.principal.y) / camera.focal * camera.down;
      // Meets the face plane where eye.x + t * ray.x equals kFlangeFaceX.
      const glm::dvec3 onFace = camera.eye + ray * ((kFlangeFaceX - camera.eye.x) / ray.x);
      const double radius = std::hypot(onFace.y, onFace.z);
      // Only a ring 12 units either side of the hole circle is searched.
      if (radius < kHoleCircleRadius - 12 || radius > kHoleCircleRadius + 12) continue;
      // Within 25 of the face grey is taken as face, not hole.
      if (std::abs(image.At(x, y)[0] - faceGrey) < 25) continue;
      // Multiplying by kHoleCount maps all seven holes onto one angle, so averaging their unit
      // vectors yields a single phase instead of cancelling out.
      const double angle = std::atan2(onFace.y, onFace.z) * kHoleCount;
      sumCos += std::cos(angle);
      sumSin += std::sin(angle);
    }
  }
  // Back in degrees and divided by kHoleCount, the turn lies within half a hole spacing of zero.
  return std::atan2(sumSin, sumCos) * 180.0 / std::acos(-1.0) / kHoleCount;
}

TEST(FramePictures, FlangeTurnsFifteenDegreesClockwiseEachFrameAlsoFromLastToFirst) {
  constexpr double kSpacing = 360.0 / kHoleCount;
  for (int i = 0; i < kFrameCount; ++i) {
    const int next = (i + 1) % kFrameCount;
    double step = HoleTurn(Decoded()[static_cast<std::size_t>(next)]) - HoleTurn(Decoded()[static_cast<std::size_t>(i)]);
    // Removes whole hole spacings: with 360/7 (about 51.43), a raw -36.4 becomes -36.4 + 51.43 =
    // 15.03.
    step -= kSpacing * std::floor(step / kSpacing + 0.5);
    EXPECT_NEAR(step, 15.0, 1.0) << "from frame " << i << " to frame " << next;
  }
}

TEST(FramePictures, BuildLeavesTheEmbeddedPicturesAsFiles) {
  for (int i = 0; i < kFrameCount; ++i) {
    char name[32];
    // frame-00.jpg to frame-23.jpg beside TAZEL_FRAMES_DIR.
    std::snprintf(name, sizeof name, "/frame-%02d.jpg", i);
    std::ifstream in(std::string(TAZEL_FRAMES_DIR) + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto embedded = Jpegs()[static_cast<std::size_t>(i)];
    // The four-iterator std::equal also requires equal lengths.
    EXPECT_TRUE(std::equal(file.begin(), file.end(), embedded.begin(), embedded.end())) << name;
  }
}

TEST(FramePictures, RenderingAgainGivesTheSameBytes) {
  // Frames 0 and 21 rendered and encoded again must match the embedded bytes exactly, so rendering
  // and encoding must give the same bytes on each run.
  for (int frame : {0, 21}) {
    const auto jpeg = EncodeJpeg(RenderFrame(frame));
    const auto embedded = Jpegs()[static_cast<std::size_t>(frame)];
    EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), embedded.begin(), embedded.end())) << "frame " << frame;
  }
}

}  // namespace
}  // namespace frames
