#pragma once
// TChunk, the base of the chunk classes, and EmitChunk, the framing every
// chunk is written with: length, type code, data, CRC-32 (big-endian).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPNGObject;
class TStream;

// The four letters of a chunk type as they appear in the file.
using TChunkTypeCode = std::array<char, 4>;

constexpr TChunkTypeCode ChunkTypeCodeOf(const char (&letters)[5]) {
  return {letters[0], letters[1], letters[2], letters[3]};
}

// A 32-bit value as the format stores it, most significant byte first.
void PutBigEndian32(std::uint8_t* out, std::uint32_t value);

// Writes one framed chunk; raises whatever the stream raises on a short write.
void EmitChunk(TStream& stream, const TChunkTypeCode& typeCode, const std::uint8_t* data,
               std::uint32_t length);

class TChunk {
 public:
  // A plain chunk takes the type code its creator gives; each derived class
  // passes its own.
  TChunk(TPNGObject& owner, const TChunkTypeCode& typeCode);
  virtual ~TChunk() = default;
  TChunk(const TChunk&) = delete;
  TChunk& operator=(const TChunk&) = delete;

  virtual std::string ChunkTypeText() const;
  // Takes over the type code and payload of `source`.
  virtual void CopyChunk(const TChunk& source);
  // A new, empty chunk of the same class for `owner`.
  virtual std::unique_ptr<TChunk> CreateChunk(TPNGObject& owner) const;
  // Passes the payload unchanged to EmitChunk.
  virtual void WriteChunk(TStream& stream);

  const TChunkTypeCode& TypeCode() const { return typeCode_; }
  std::vector<std::uint8_t>& Payload() { return payload_; }
  const std::vector<std::uint8_t>& Payload() const { return payload_; }
  TPNGObject& OwnerImage() const { return owner_; }

 protected:
  // Emits the payload, raising if it is longer than a chunk can carry.
  void EmitPayload(TStream& stream) const;

 private:
  TPNGObject& owner_;
  TChunkTypeCode typeCode_;
  std::vector<std::uint8_t> payload_;
};

// The end marker; its payload stays empty.
class TChunkIEND : public TChunk {
 public:
  explicit TChunkIEND(TPNGObject& owner) : TChunk(owner, ChunkTypeCodeOf("IEND")) {}
  std::unique_ptr<TChunk> CreateChunk(TPNGObject& owner) const override {
    return std::make_unique<TChunkIEND>(owner);
  }
};
