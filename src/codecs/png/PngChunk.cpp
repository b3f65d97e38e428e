#include "codecs/png/PngChunk.h"

#include "codecs/png/PngCrc.h"
#include "gfx/Errors.h"
#include "gfx/Stream.h"

namespace {

// The format limits a chunk's length to 2^31 - 1 bytes.
constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFFu;

std::uint32_t CheckedChunkLength(std::size_t length) {
  if (length > MaxChunkLength)
    throw EInvalidGraphic("A PNG chunk cannot hold more than 2^31 - 1 bytes.");
  return std::uint32_t(length);
}

}  // namespace

void PutBigEndian32(std::uint8_t* out, std::uint32_t value) {
  out[0] = std::uint8_t(value >> 24);
  out[1] = std::uint8_t(value >> 16);
  out[2] = std::uint8_t(value >> 8);
  out[3] = std::uint8_t(value);
}

void EmitChunk(TStream& stream, const TChunkTypeCode& typeCode, const std::uint8_t* data,
               std::uint32_t length) {
  std::uint8_t head[8];
  PutBigEndian32(head, CheckedChunkLength(length));
  for (int i = 0; i < 4; ++i) head[4 + i] = std::uint8_t(typeCode[i]);
  stream.WriteBuffer(head, sizeof head);

  std::uint32_t crc = UpdateCrc32(0xFFFFFFFFu, head + 4, 4);
  if (length > 0) {
    stream.WriteBuffer(data, length);
    crc = UpdateCrc32(crc, data, length);
  }
  std::uint8_t tail[4];
  PutBigEndian32(tail, crc ^ 0xFFFFFFFFu);
  stream.WriteBuffer(tail, sizeof tail);
}

TChunk::TChunk(TPNGObject& owner, const TChunkTypeCode& typeCode)
    : owner_(owner), typeCode_(typeCode) {}

std::string TChunk::ChunkTypeText() const {
  return std::string(typeCode_.begin(), typeCode_.end());
}

void TChunk::CopyChunk(const TChunk& source) {
  typeCode_ = source.typeCode_;
  payload_ = source.payload_;
}

std::unique_ptr<TChunk> TChunk::CreateChunk(TPNGObject& owner) const {
  return std::make_unique<TChunk>(owner, typeCode_);
}

void TChunk::WriteChunk(TStream& stream) { EmitPayload(stream); }

void TChunk::EmitPayload(TStream& stream) const {
  EmitChunk(stream, typeCode_, payload_.data(), CheckedChunkLength(payload_.size()));
}
