#include "platform/FrameDecoding.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace tazel {
namespace {

// libjpeg reports errors through a callback that must not return; this one jumps back to
// the decoding call, which turns it into an exception outside libjpeg's C frames.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void JumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorJump*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about damaged data, which libjpeg would paper over with grey.
extern "C" void JumpOnWarning(j_common_ptr info, int level) {
  if (level < 0) JumpOnError(info);
}

// One block for all frames, in huge pages where the system offers them on request: a few
// dozen page faults instead of thousands, which would otherwise contend with the window's
// set-up running beside the decoding.
std::shared_ptr<std::uint8_t> AllocateFrameBlock(std::size_t bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(block, rounded, MADV_HUGEPAGE);  // only advice: without huge pages all still works
#endif
  return std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(block), [](std::uint8_t* p) { std::free(p); });
}

}  // namespace

std::shared_ptr<GreyFrame> DecodeGreyFrame(std::span<const std::uint8_t> jpeg, int width, int height) {
  auto frame = std::make_shared<GreyFrame>(width, height);
  DecodeGreyInto(jpeg, *frame);
  return frame;
}

void DecodeGreyInto(std::span<const std::uint8_t> jpeg, GreyFrame& frame) {
  // Nothing that must survive a jump back here is made or changed after setjmp.
  ErrorJump errors{};
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnError;
  errors.manager.emit_message = JumpOnWarning;
  jpeg_create_decompress(&info);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    throw DecodeError(std::string("picture cannot be decoded: ") + errors.message);
  }
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width != static_cast<JDIMENSION>(frame.Width()) ||
      info.image_height != static_cast<JDIMENSION>(frame.Height())) {
    const std::string size = std::to_string(info.image_width) + " x " + std::to_string(info.image_height);
    jpeg_destroy_decompress(&info);
    throw DecodeError("picture is " + size + " pixels, not " + std::to_string(frame.Width()) + " x " +
                      std::to_string(frame.Height()));
  }
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = frame.Row(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

HeldFrames DecodeFrames(const std::array<std::span<const std::uint8_t>, kImageHolderCount>& jpegs,
                        unsigned threads, int width, int height) {
  const std::size_t frameBytes = static_cast<std::size_t>(width) * height;
  const std::shared_ptr<std::uint8_t> block = AllocateFrameBlock(frameBytes * kImageHolderCount);
  std::array<std::shared_ptr<GreyFrame>, kImageHolderCount> decoded;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    decoded[i] = std::make_shared<GreyFrame>(width, height, std::shared_ptr<std::uint8_t>(block, block.get() + i * frameBytes));
  }
  std::array<std::string, kImageHolderCount> failures;
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < kImageHolderCount; i = next++) {
      try {
        DecodeGreyInto(jpegs[static_cast<std::size_t>(i)], *decoded[static_cast<std::size_t>(i)]);
      } catch (const std::exception& e) {
        failures[static_cast<std::size_t>(i)] = e.what();
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads && t < unsigned{kImageHolderCount}; ++t) helpers.emplace_back(work);
    work();
  }
  for (int i = 0; i < kImageHolderCount; ++i) {
    if (!failures[static_cast<std::size_t>(i)].empty()) {
      throw DecodeError("Image" + std::to_string(i + 1) + ": " + failures[static_cast<std::size_t>(i)]);
    }
  }
  HeldFrames frames;
  std::copy(decoded.begin(), decoded.end(), frames.begin());
  return frames;
}

}  // namespace tazel
