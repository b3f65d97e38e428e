#include "PngTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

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
    chunk.Data.assign(file.begin() + std::ptrdiff_t(at + 8),
                      file.begin() + std::ptrdiff_t(at + 8 + length));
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

namespace {

std::uint8_t Unpredict(int type, std::uint8_t left, std::uint8_t up, std::uint8_t upperLeft) {
  switch (type) {
    case 0:
      return 0;
    case 1:
      return left;
    case 2:
      return up;
    case 3:
      return std::uint8_t((unsigned(left) + up) / 2);
    default: {
      const int p = int(left) + up - upperLeft;
      const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upperLeft);
      return pa <= pb && pa <= pc ? left : pb <= pc ? up : upperLeft;
    }
  }
}

struct TReducedImage {
  int StartRow, StartColumn, RowStep, ColumnStep;
};

}  // namespace

std::vector<std::uint32_t> DecodePixels(const std::vector<std::uint8_t>& file) {
  const std::vector<TParsedChunk> chunks = ParseChunks(file);
  if (chunks.empty() || chunks[0].Type != "IHDR") {
    ADD_FAILURE() << "no header";
    return {};
  }
  const std::uint8_t* header = chunks[0].Data.data();
  const std::uint32_t width = BigEndian32(header), height = BigEndian32(header + 4);
  const int depth = header[8], colourType = header[9], interlace = header[12];
  const int bitsPerPixel = colourType == 2 ? 3 * depth : depth;
  const std::size_t stride = std::size_t(std::max(1, bitsPerPixel / 8));
  const std::vector<std::uint8_t> data = Inflate(JoinedImageData(chunks));

  const std::vector<TReducedImage> passes =
      interlace == 1
          ? std::vector<TReducedImage>{{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                       {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}}
          : std::vector<TReducedImage>{{0, 0, 1, 1}};
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  std::size_t at = 0;
  for (const TReducedImage& pass : passes) {
    const std::uint32_t passWidth =
        width > std::uint32_t(pass.StartColumn)
            ? (width - pass.StartColumn + pass.ColumnStep - 1) / pass.ColumnStep
            : 0;
    const std::size_t length = (std::size_t(passWidth) * bitsPerPixel + 7) / 8;
    if (length == 0) continue;
    std::vector<std::uint8_t> prior(length, 0), row(length);
    for (std::uint32_t y = pass.StartRow; y < height; y += pass.RowStep) {
      if (data.size() < at + 1 + length) {
        ADD_FAILURE() << "image data too short";
        return pixels;
      }
      const int type = data[at];
      EXPECT_LE(type, 4) << "filter type";
      for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t left = i >= stride ? row[i - stride] : 0;
        const std::uint8_t upperLeft = i >= stride ? prior[i - stride] : 0;
        row[i] = std::uint8_t(data[at + 1 + i] + Unpredict(type, left, prior[i], upperLeft));
      }
      at += 1 + length;
      for (std::uint32_t i = 0; i < passWidth; ++i) {
        std::uint32_t value;
        if (colourType == 2) {
          value = (std::uint32_t(row[3 * i]) << 16) | (std::uint32_t(row[3 * i + 1]) << 8) |
                  row[3 * i + 2];
        } else {
          const std::size_t bit = std::size_t(i) * depth;
          value = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        }
        pixels[std::size_t(y) * width + pass.StartColumn + std::size_t(i) * pass.ColumnStep] =
            value;
      }
      prior = row;
    }
  }
  EXPECT_EQ(at, data.size()) << "image data has extra bytes";
  return pixels;
}

std::vector<std::uint32_t> BitmapPixels(const TBitmap& bitmap) {
  std::vector<std::uint32_t> pixels;
  const int bits = bitmap.BitsPerPixel();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bits <= 8) {
        const std::size_t bit = std::size_t(x) * bits;
        pixels.push_back((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
      } else {
        const TColor color = bitmap.Pixel(x, y);
        pixels.push_back((std::uint32_t(GetRValue(color)) << 16) |
                         (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color));
      }
    }
  }
  return pixels;
}
