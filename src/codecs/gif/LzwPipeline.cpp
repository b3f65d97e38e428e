#include "codecs/gif/LzwPipeline.h"

#include <cstdint>
#include <system_error>

bool TCompressedFrame::Matches(const TGIFFrameData& frame) const {
  return frame.BitsPerPixel == Source.BitsPerPixel && frame.Width == Source.Width &&
         frame.Height == Source.Height && frame.Interlaced == Source.Interlaced &&
         frame.Indices == Source.Indices && frame.ColorCount == Source.ColorCount;
}

bool TLzwPipeline::Worthwhile(int width, int height) {
#ifdef _WIN32
  // Measured under Wine, where the Windows build runs here, a busy second
  // thread slowed the lookup twice as much as natively, and a grab to every
  // target (its outputs already side by side) came out slower: the Windows
  // build compresses when the frame is saved.
  (void)width;
  (void)height;
  return false;
#else
  // A grab makes its files side by side, so on two cores the other three
  // encoders already take the core a second thread would want.
  static const bool coresToSpare = std::thread::hardware_concurrency() > 2;
  return coresToSpare && std::int64_t(width) * height >= 256 * 256;
#endif
}

TLzwPipeline::TLzwPipeline(const TGIFFrameData& frame) : result_(new TCompressedFrame) {
  result_->Source = frame;
  result_->Source.Rows = nullptr;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    result_.reset();
  }
}

TLzwPipeline::~TLzwPipeline() {
  if (thread_.joinable()) {
    gate_.Abandon();
    thread_.join();
  }
}

void TLzwPipeline::Run() noexcept {
  try {
    TGIFFrameData frame = result_->Source;
    frame.Rows = &gate_;
    auto encoder = std::make_unique<TLZWEncoder>();  // some 70 KB of tables: not on the stack
    encoder->Encode(result_->Data, frame);
    succeeded_ = true;
  } catch (...) {
    succeeded_ = false;  // an index outside the table, no memory, or no more rows
  }
}

std::unique_ptr<TCompressedFrame> TLzwPipeline::Finish() {
  if (!thread_.joinable()) return nullptr;
  gate_.Abandon();  // rows announced by now are all there will be
  thread_.join();
  if (!succeeded_) return nullptr;
  return std::move(result_);
}
