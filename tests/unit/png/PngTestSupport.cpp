#include "PngTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "codecs/png/PngCrc.h"
#include "codecs/png/PngImage.h"
#include "gfx/Stream.h"

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
         (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

std::vector<std::uint8_t> SavedBytes(TPNGObject& png) {
  TMemoryStream stream;
  png.SaveToStream(stream);
  return stream.Bytes();
}

std::vector<TParsedChunk> ParseChunks(const std::vector<std::uint8_t>& file) {
  std::vector<TParsedChunk> chunks;
  std::size_t at = 8;
  while (at < file.size()) {
    if (file.size() - at < 12) {
      ADD_FAILURE() << "truncated chunk at byte " << at;
      break;
    }
    const std::uint32_t length = BigEndian32(&file[at]);
    if (file.size() - at - 12 < length) {
      ADD_FAILURE() << "chunk at byte " << at << " runs past the end";
      break;
    }
    TParsedChunk chunk;
    chunk.Type.assign(reinterpret_cast<const char*>(&file[at + 4]), 4);
    chunk.Data.assign(file.begin() + std::ptrdiff_t(at + 8), file.begin() + std::ptrdiff_t(at + 8 + length));
    chunk.StoredCrc = BigEndian32(&file[at + 8 + length]);
    chunk.ComputedCrc = Crc32(&file[at + 4], length + 4);
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  return chunks;
}

std::vector<std::string> ChunkTypes(const std::vector<TParsedChunk>& chunks) {
  std::vector<std::string> types;
  for (const TParsedChunk& chunk : chunks) types.push_back(chunk.Type);
  return types;
}

std::vector<std::uint8_t> JoinedImageData(const std::vector<TParsedChunk>& chunks) {
  std::vector<std::uint8_t> data;
  for (const TParsedChunk& chunk : chunks)
    if (chunk.Type == "IDAT") data.insert(data.end(), chunk.Data.begin(), chunk.Data.end());
  return data;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& zlibStream) {
  z_stream stream{};
  EXPECT_EQ(inflateInit(&stream), Z_OK);
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[16384];
  stream.next_in = const_cast<Bytef*>(zlibStream.data());
  stream.avail_in = uInt(zlibStream.size());
  int code = Z_OK;
  do {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    code = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
  } while (code == Z_OK);
  EXPECT_EQ(code, Z_STREAM_END) << "broken zlib stream";
  EXPECT_EQ(stream.avail_in, 0u) << "bytes after the end of the zlib stream";
  inflateEnd(&stream);
  return out;
}

std::vector<std::uint8_t> DeflateAtOnce(const std::vector<std::uint8_t>& data, int level) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<std::uint8_t> out(deflateBound(&stream, uLong(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = uInt(data.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TBitmap PatternBitmap(int width, int height, TPixelFormat format, unsigned seed) {
  TBitmap bitmap(width, height, format);
  unsigned state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      bitmap.SetPixel(x, y, TColor(state >> 8) & 0xFFFFFF);
    }
  }
  return bitmap;
}
