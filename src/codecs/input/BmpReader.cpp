#include "codecs/input/BmpReader.h"

#include <array>
#include <vector>

#include "codecs/input/BmpRleDecoder.h"
#include "codecs/input/InputError.h"
#include "codecs/input/InputFile.h"

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;  // version 5
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint64_t kMaxRunPixels = 255;  // pixels of one run-length pair
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::uint32_t kCompressionAlphaBitFields = 6;

std::uint16_t WordAt(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

std::uint32_t DWordAt(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// One colour channel held under a bit mask, scaled to 0..255.
struct TChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;  // mask >> shift

  explicit TChannel(std::uint32_t bits = 0) : mask(bits) {
    if (mask == 0) {
      return;
    }
    while (((mask >> shift) & 1) == 0) {
      ++shift;
    }
    maximum = mask >> shift;
  }

  std::uint8_t Of(std::uint32_t pixel) const {
    if (maximum == 0) {
      return 0;
    }
    const std::uint64_t value = (pixel & mask) >> shift;
    return std::uint8_t((value * 255 + maximum / 2) / maximum);
  }
};

struct TBmpHeader {
  std::uint32_t pixelOffset = 0;
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top-down rows
  int bitsPerPixel = 0;
  std::uint32_t compression = kCompressionRgb;
  std::uint32_t colorsUsed = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue
  bool hasMasks = false;
};

TBmpHeader ReadHeaders(TInputFile& file) {
  std::uint8_t fileHeader[14];
  file.Read(fileHeader, sizeof fileHeader, "BMP file header");
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
    throw EInputImage("not a BMP file");
  }
  TBmpHeader header;
  header.pixelOffset = DWordAt(fileHeader + 10);

  std::uint8_t info[kLargestHeaderSize] = {};
  file.Read(info, 4, "BMP info header");
  header.headerSize = DWordAt(info);
  if (header.headerSize != kCoreHeaderSize && header.headerSize < kInfoHeaderSize) {
    throw EInputImage("unknown BMP info header size " + std::to_string(header.headerSize));
  }
  const std::uint32_t kept = std::min(header.headerSize, kLargestHeaderSize);
  file.Read(info + 4, kept - 4, "BMP info header");
  file.SkipTo(14 + std::uint64_t(header.headerSize), "BMP info header");

  int planes = 0;
  if (header.headerSize == kCoreHeaderSize) {
    header.width = WordAt(info + 4);
    header.height = std::int16_t(WordAt(info + 6));
    planes = WordAt(info + 8);
    header.bitsPerPixel = WordAt(info + 10);
  } else {
    header.width = std::int32_t(DWordAt(info + 4));
    header.height = std::int32_t(DWordAt(info + 8));
    planes = WordAt(info + 12);
    header.bitsPerPixel = WordAt(info + 14);
    header.compression = DWordAt(info + 16);
    header.colorsUsed = DWordAt(info + 32);
    if (header.headerSize >= 52) {
      header.masks = {DWordAt(info + 40), DWordAt(info + 44), DWordAt(info + 48)};
      header.hasMasks = true;
    }
  }
  if (planes != 1) {
    throw EInputImage("malformed BMP header (planes " + std::to_string(planes) + ")");
  }
  return header;
}

void CheckFormat(const TBmpHeader& header) {
  const int bits = header.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    throw EInputImage("unsupported BMP depth of " + std::to_string(bits) + " bits per pixel");
  }
  const bool bitFields = header.compression == kCompressionBitFields ||
                         header.compression == kCompressionAlphaBitFields;
  const bool runLength = (header.compression == kCompressionRle8 && bits == 8) ||
                         (header.compression == kCompressionRle4 && bits == 4);
  if (header.compression != kCompressionRgb && !runLength &&
      !(bitFields && (bits == 16 || bits == 32))) {
    throw EInputImage("unsupported BMP compression " + std::to_string(header.compression) + " at " +
                      std::to_string(bits) + " bits per pixel");
  }
  if (runLength && header.height < 0) {
    throw EInputImage("malformed BMP header (run-length data with top-down rows)");
  }
  if (header.width <= 0 || header.height == 0) {
    throw EInputImage("BMP image without pixels");
  }
  const std::int64_t rows = header.height < 0 ? -header.height : header.height;
  if (header.width > kMaxInputDimension || rows > kMaxInputDimension ||
      header.width * rows > kMaxInputPixels) {
    throw EInputImage("BMP dimensions " + std::to_string(header.width) + " x " +
                      std::to_string(header.height) + " too large");
  }
}

// Masks for 16 and 32 bits: from the header, after a 40-byte header, or the
// defaults of uncompressed files (5-5-5 and 8-8-8).
std::array<TChannel, 3> ReadChannels(TInputFile& file, const TBmpHeader& header) {
  std::array<std::uint32_t, 3> masks = header.masks;
  if (header.compression == kCompressionRgb) {
    masks = header.bitsPerPixel == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                      : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
  } else if (!header.hasMasks) {
    std::uint8_t bytes[12];
    file.Read(bytes, sizeof bytes, "BMP bit masks");
    masks = {DWordAt(bytes), DWordAt(bytes + 4), DWordAt(bytes + 8)};
  }
  return {TChannel(masks[0]), TChannel(masks[1]), TChannel(masks[2])};
}

std::vector<TRGBQuad> ReadColorTable(TInputFile& file, const TBmpHeader& header) {
  const std::uint32_t capacity = 1u << header.bitsPerPixel;
  std::uint32_t entries = header.colorsUsed == 0 ? capacity : header.colorsUsed;
  if (entries > capacity) {
    throw EInputImage("BMP colour table of " + std::to_string(entries) + " entries for " +
                      std::to_string(header.bitsPerPixel) + " bits per pixel");
  }
  const std::size_t entrySize = header.headerSize == kCoreHeaderSize ? 3 : 4;
  std::vector<std::uint8_t> bytes(entries * entrySize);
  file.Read(bytes.data(), bytes.size(), "BMP colour table");
  std::vector<TRGBQuad> table(capacity);  // indices beyond the table read as black
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = bytes.data() + i * entrySize;
    table[i] = TRGBQuad{entry[0], entry[1], entry[2], 0};
  }
  return table;
}

void PutPixel(std::uint8_t* out, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  out[0] = blue;
  out[1] = green;
  out[2] = red;
  out[3] = 0;
}

void ConvertIndexedRow(const std::uint8_t* in, std::uint8_t* out, int width, int bits,
                       const std::vector<TRGBQuad>& table) {
  const int perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int x = 0; x < width; ++x, out += 4) {
    const int shift = 8 - bits * (x % perByte + 1);
    const TRGBQuad& entry = table[(in[x / perByte] >> shift) & mask];
    PutPixel(out, entry.rgbBlue, entry.rgbGreen, entry.rgbRed);
  }
}

void ConvertMaskedRow(const std::uint8_t* in, std::uint8_t* out, int width, int bits,
                      const std::array<TChannel, 3>& channels) {
  const int bytes = bits / 8;
  for (int x = 0; x < width; ++x, in += bytes, out += 4) {
    const std::uint32_t pixel = bytes == 2 ? WordAt(in) : DWordAt(in);
    PutPixel(out, channels[2].Of(pixel), channels[1].Of(pixel), channels[0].Of(pixel));
  }
}

void ConvertRgbRow(const std::uint8_t* in, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, in += 3, out += 4) {
    PutPixel(out, in[0], in[1], in[2]);
  }
}

// The pixels must start after the headers and inside the file.
void CheckPixelOffset(const TInputFile& file, const TBmpHeader& header) {
  if (header.pixelOffset < file.Position()) {
    throw EInputImage("malformed BMP header (pixel data offset " +
                      std::to_string(header.pixelOffset) + " inside the headers)");
  }
  if (header.pixelOffset >= file.Size()) {
    throw EInputImage("truncated BMP pixel data");
  }
}

TBitmap ReadRunLengthPixels(TInputFile& file, const TBmpHeader& header,
                            const std::vector<TRGBQuad>& table) {
  file.SkipTo(header.pixelOffset, "BMP pixel data");
  // A run of one colour takes two bytes and covers at most 255 pixels, so
  // data of N bytes describes at most 255 * N / 2 pixels. A header that
  // declares more cannot be what the data holds (a few kilobytes claiming
  // a gigapixel), and is refused before the bitmap is allocated.
  const std::uint64_t pixels = std::uint64_t(header.width) * std::uint64_t(header.height);
  const std::uint64_t describable = file.Remaining() / 2 * kMaxRunPixels;
  if (pixels > describable) {
    throw EInputImage("BMP run-length data of " + std::to_string(file.Remaining()) +
                      " bytes cannot hold the " + std::to_string(header.width) + " x " +
                      std::to_string(header.height) + " pixels its header declares");
  }
  std::vector<std::uint8_t> data(std::size_t(file.Remaining()));
  file.Read(data.data(), data.size(), "BMP pixel data");
  TBitmap bitmap = NewRegionBitmap(int(header.width), int(header.height));
  DecodeBmpRle(data, header.bitsPerPixel, table, bitmap);
  return bitmap;
}

}  // namespace

TBitmap ReadBmp(TInputFile& file) {
  const TBmpHeader header = ReadHeaders(file);
  CheckFormat(header);
  const int bits = header.bitsPerPixel;
  std::vector<TRGBQuad> table;
  std::array<TChannel, 3> channels;
  if (bits <= 8) {
    table = ReadColorTable(file, header);
  } else if (bits == 16 || bits == 32) {
    channels = ReadChannels(file, header);
  }

  CheckPixelOffset(file, header);
  if (header.compression == kCompressionRle8 || header.compression == kCompressionRle4) {
    return ReadRunLengthPixels(file, header, table);
  }

  const int width = int(header.width);
  const bool topDown = header.height < 0;
  const int height = int(topDown ? -header.height : header.height);
  const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
  if (std::uint64_t(header.pixelOffset) + std::uint64_t(rowBytes) * std::uint64_t(height) >
      file.Size()) {
    throw EInputImage("truncated BMP pixel data");
  }
  file.SkipTo(header.pixelOffset, "BMP pixel data");

  TBitmap bitmap = NewRegionBitmap(width, height);
  std::vector<std::uint8_t> row(rowBytes);
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    file.Read(row.data(), rowBytes, "BMP pixel data");
    std::uint8_t* out = bitmap.ScanLine(topDown ? fileRow : height - 1 - fileRow);
    if (bits <= 8) {
      ConvertIndexedRow(row.data(), out, width, bits, table);
    } else if (bits == 24) {
      ConvertRgbRow(row.data(), out, width);
    } else {
      ConvertMaskedRow(row.data(), out, width, bits, channels);
    }
  }
  return bitmap;
}
