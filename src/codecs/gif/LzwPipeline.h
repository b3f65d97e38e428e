#pragma once
// LZW compression of a frame on a second thread while the colour lookup
// still writes its indices: the lookup announces rows as it finishes them
// and the compressor follows behind. The bytes are those TLZWEncoder makes
// of the finished indices, kept until the frame is saved.

#include <memory>
#include <thread>

#include "codecs/gif/GifDataBuffer.h"
#include "codecs/gif/GifEncoder.h"
#include "codecs/gif/RowGate.h"

// A frame's compressed data and what it was compressed from.
struct TCompressedFrame {
  TGIFFrameData Source;  // without its row gate
  TGIFDataBuffer Data;   // minimum code size, sub-blocks, terminator

  // Whether compressing `frame` would give Data.
  bool Matches(const TGIFFrameData& frame) const;
};

class TLzwPipeline {
 public:
  // Whether a frame of this size gains from a second thread (starting one
  // costs about as much as compressing a few thousand pixels) on this
  // machine.
  static bool Worthwhile(int width, int height);

  // Starts compressing `frame`; its Indices fill row by row, announced
  // through RowsDone. Without a thread to be had, Finish gives null.
  explicit TLzwPipeline(const TGIFFrameData& frame);
  // An unfinished compression is abandoned.
  ~TLzwPipeline();
  TLzwPipeline(const TLzwPipeline&) = delete;
  TLzwPipeline& operator=(const TLzwPipeline&) = delete;

  // Rows [0, rows) of the indices are written and stay unchanged.
  void RowsDone(int rows) { gate_.Publish(rows); }
  // Waits for the compression of the rows announced. Null when it failed or
  // was cut short: saving the frame then compresses it afresh, which raises
  // any error where the file is written.
  std::unique_ptr<TCompressedFrame> Finish();

 private:
  void Run() noexcept;

  TRowGate gate_;
  std::unique_ptr<TCompressedFrame> result_;
  bool succeeded_ = false;  // written by the thread, read after joining it
  std::thread thread_;
};
