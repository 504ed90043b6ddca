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

FrameDecoder::FrameDecoder(const FramePictures& jpegs, int width, int height) : jpegs_(jpegs) {
  const std::size_t frameBytes = static_cast<std::size_t>(width) * height;
  const std::shared_ptr<std::uint8_t> block = AllocateFrameBlock(frameBytes * kImageHolderCount);
  for (std::size_t i = 0; i < decoded_.size(); ++i) {
    decoded_[i] = std::make_shared<GreyFrame>(width, height, std::shared_ptr<std::uint8_t>(block, block.get() + i * frameBytes));
  }
}

FrameDecoder::~FrameDecoder() {
  next_ = kImageHolderCount;  // nothing more for the helpers; the jthreads join
}

void FrameDecoder::StartHelpers(unsigned count) {
  for (unsigned t = 0; t < count && helpers_.size() + 1 < unsigned{kImageHolderCount}; ++t) {
    helpers_.emplace_back([this] { Work(); });
  }
}

void FrameDecoder::Work() {
  for (int i = next_++; i < kImageHolderCount; i = next_++) {
    const auto at = static_cast<std::size_t>(i);
    try {
      DecodeGreyInto(jpegs_[at], *decoded_[at]);
    } catch (const std::exception& e) {
      failures_[at] = e.what();
    }
  }
}

HeldFrames FrameDecoder::Finish() {
  Work();
  helpers_.clear();  // joins
  for (int i = 0; i < kImageHolderCount; ++i) {
    if (!failures_[static_cast<std::size_t>(i)].empty()) {
      throw DecodeError("Image" + std::to_string(i + 1) + ": " + failures_[static_cast<std::size_t>(i)]);
    }
  }
  HeldFrames frames;
  std::copy(decoded_.begin(), decoded_.end(), frames.begin());
  return frames;
}

HeldFrames DecodeFrames(const FramePictures& jpegs, unsigned threads, int width, int height) {
  FrameDecoder decoder(jpegs, width, height);
  if (threads > 1) decoder.StartHelpers(threads - 1);
  return decoder.Finish();
}

}  // namespace tazel
