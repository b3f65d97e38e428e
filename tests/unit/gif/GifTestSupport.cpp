#include "GifTestSupport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "gfx/Palettes.h"

namespace gif_test {

TBitmap MakeBitmap(int width, int height, TPixelFormat format,
                   const std::function<TColor(int x, int y)>& color) {
  TBitmap bitmap(width, height, TPixelFormat::pf32bit);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      TColor c = color(x, y);
      row[4 * x] = GetBValue(c);
      row[4 * x + 1] = GetGValue(c);
      row[4 * x + 2] = GetRValue(c);
    }
  }
  if (format != TPixelFormat::pf32bit) bitmap.SetPixelFormat(format);
  return bitmap;
}

TBitmap RandomBitmap(std::mt19937& random, int width, int height, int distinct, int maxRun) {
  std::vector<TColor> colors;
  for (int i = 0; i < distinct; ++i) colors.push_back(random() & 0xFFFFFF);
  std::uniform_int_distribution<int> runLength(1, maxRun);
  TColor current = 0;
  int left = 0;
  return MakeBitmap(width, height, TPixelFormat::pf32bit, [&](int, int) {
    if (left == 0) {
      current = distinct > 0 ? colors[random() % colors.size()] : TColor(random() & 0xFFFFFF);
      left = runLength(random);
    }
    --left;
    return current;
  });
}

std::vector<std::uint8_t> FrameIndices(const TGIFSubImage& frame) {
  return {frame.Data().begin(), frame.Data().end()};
}

std::vector<std::uint8_t> SaveToBytes(TGIFImage& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

std::vector<std::uint8_t> JoinSubBlocks(const std::vector<std::uint8_t>& bytes,
                                        std::size_t& offset) {
  std::vector<std::uint8_t> data;
  for (;;) {
    std::size_t length = bytes.at(offset++);
    if (length == 0) return data;
    if (offset + length > bytes.size()) throw std::runtime_error("sub-block past the end");
    data.insert(data.end(), bytes.begin() + std::ptrdiff_t(offset),
                bytes.begin() + std::ptrdiff_t(offset + length));
    offset += length;
  }
}

TDecodedLzw DecodeLzw(const std::vector<std::uint8_t>& data, int codeSize) {
  TDecodedLzw decoded;
  const int clear = 1 << codeSize, end = clear + 1;
  std::vector<std::vector<std::uint8_t>> table;
  auto reset = [&] {
    table.assign(std::size_t(clear + 2), {});
    for (int i = 0; i < clear; ++i) table[std::size_t(i)] = {std::uint8_t(i)};
  };
  reset();
  int width = codeSize + 1, previous = -1;
  std::size_t bitPosition = 0;
  while (bitPosition + std::size_t(width) <= data.size() * 8) {
    int code = 0;
    for (int bit = 0; bit < width; ++bit, ++bitPosition)
      code |= ((data[bitPosition / 8] >> (bitPosition % 8)) & 1) << bit;
    decoded.Codes.push_back(code);
    decoded.Widths.push_back(width);
    if (code == clear) {
      reset();
      width = codeSize + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    std::vector<std::uint8_t> entry;
    if (previous < 0) {
      entry = table.at(std::size_t(code));
    } else {
      const std::vector<std::uint8_t>& prefix = table.at(std::size_t(previous));
      entry = code < int(table.size()) ? table[std::size_t(code)] : prefix;
      if (code >= int(table.size())) entry.push_back(prefix[0]);
      if (table.size() < 4096) {
        std::vector<std::uint8_t> added = prefix;
        added.push_back(entry[0]);
        table.push_back(added);
      }
    }
    decoded.Indices.insert(decoded.Indices.end(), entry.begin(), entry.end());
    previous = code;
    if (int(table.size()) == (1 << width) && width < 12) ++width;
  }
  return decoded;
}

std::vector<std::uint8_t> ReferenceLzw(const std::vector<std::uint8_t>& indices, int bitsPerPixel,
                                       std::vector<std::size_t>* clears) {
  const int codeSize = std::max(bitsPerPixel, 2);
  const int clear = 1 << codeSize, end = clear + 1;
  std::vector<std::uint8_t> data;
  std::uint32_t bits = 0;
  int bitCount = 0, width = codeSize + 1, largest = (1 << width) - 1, next = clear + 2;
  bool clearRequest = false;
  auto output = [&](int code) {
    bits |= std::uint32_t(code) << bitCount;
    bitCount += width;
    for (; bitCount >= 8; bitCount -= 8, bits >>= 8) data.push_back(std::uint8_t(bits));
    if (code == end && bitCount > 0) data.push_back(std::uint8_t(bits));
    if (clearRequest) {
      width = codeSize + 1;
      largest = (1 << width) - 1;
      clearRequest = false;
    } else if (next > largest) {
      ++width;
      largest = width == 12 ? 4096 : (1 << width) - 1;
    }
  };
  std::map<std::pair<int, int>, int> table;
  auto clearTable = [&] {
    clearRequest = true;
    output(clear);
    table.clear();
    next = clear + 2;
  };
  clearTable();
  int prefix = indices.at(0);
  for (std::size_t i = 1; i < indices.size(); ++i) {
    int k = indices[i];
    auto found = table.find({prefix, k});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    output(prefix);
    if (next >= 4095) {
      if (clears != nullptr) clears->push_back(i);
      clearTable();
    } else {
      table[{prefix, k}] = next++;
    }
    prefix = k;
  }
  output(prefix);
  output(end);

  std::vector<std::uint8_t> stream = {std::uint8_t(codeSize)};
  for (std::size_t at = 0; at < data.size(); at += 255) {
    std::size_t length = std::min<std::size_t>(255, data.size() - at);
    stream.push_back(std::uint8_t(length));
    stream.insert(stream.end(), data.begin() + std::ptrdiff_t(at),
                  data.begin() + std::ptrdiff_t(at + length));
  }
  stream.push_back(0);
  return stream;
}

int ReferenceNearest(const std::vector<TRGBQuad>& palette, int red, int green, int blue) {
  int best = -1, bestDistance = 0;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int dr = red - palette[i].rgbRed, dg = green - palette[i].rgbGreen,
        db = blue - palette[i].rgbBlue;
    int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < bestDistance) {
      best = int(i);
      bestDistance = distance;
    }
  }
  return best;
}

namespace {
struct Node {
  bool leaf = false;
  std::int64_t count = 0, red = 0, green = 0, blue = 0;
  Node* next = nullptr;
  std::unique_ptr<Node> children[8];
};

class ReferenceQuantizer {
 public:
  explicit ReferenceQuantizer(int maxColors) : maxColors_(maxColors) {}

  void Add(int red, int green, int blue) {
    std::unique_ptr<Node>* slot = &root_;
    for (int level = 0;; ++level) {
      if (!*slot) *slot = Create(level);
      Node* node = slot->get();
      if (node->leaf) {
        node->count += 1;
        node->red += red;
        node->green += green;
        node->blue += blue;
        break;
      }
      int shift = 7 - level;
      slot = &node->children[(((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) |
                             ((blue >> shift) & 1)];
    }
    while (leaves_ > maxColors_) Reduce();
  }

  void ReadOut(std::vector<TRGBQuad>& colors) const { ReadOut(root_.get(), colors); }

 private:
  std::unique_ptr<Node> Create(int level) {
    auto node = std::make_unique<Node>();
    node->leaf = level == 8;
    if (node->leaf) {
      ++leaves_;
    } else {
      node->next = reducible_[level];
      reducible_[level] = node.get();
    }
    return node;
  }

  void Reduce() {
    int level = 7;
    while (level > 0 && reducible_[level] == nullptr) --level;
    Node* node = reducible_[level];
    reducible_[level] = node->next;
    std::int64_t red = 0, green = 0, blue = 0;
    int merged = 0;
    for (auto& child : node->children) {
      if (!child) continue;
      node->count += child->count;
      red += child->red;
      green += child->green;
      blue += child->blue;
      child.reset();
      ++merged;
    }
    node->leaf = true;
    node->red = red;
    node->green = green;
    node->blue = blue;
    leaves_ -= merged - 1;
  }

  static void ReadOut(const Node* node, std::vector<TRGBQuad>& colors) {
    if (node == nullptr) return;
    if (node->leaf) {
      TRGBQuad color;
      if (node->count > 0) {
        color.rgbRed = std::uint8_t(node->red / node->count);
        color.rgbGreen = std::uint8_t(node->green / node->count);
        color.rgbBlue = std::uint8_t(node->blue / node->count);
      }
      colors.push_back(color);
      return;
    }
    for (const auto& child : node->children) ReadOut(child.get(), colors);
  }

  std::unique_ptr<Node> root_;
  Node* reducible_[8] = {};
  int leaves_ = 0;
  int maxColors_;
};
}  // namespace

TReferenceReduction ReferenceReduce(const TBitmap& source24) {
  TReferenceReduction result;
  ReferenceQuantizer quantizer(236);
  for (int y = 0; y < source24.Height(); ++y) {
    const std::uint8_t* row = source24.ScanLine(y);
    for (int x = 0; x < source24.Width(); ++x)
      quantizer.Add(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  std::vector<TRGBQuad> colors;
  quantizer.ReadOut(colors);

  const std::vector<TRGBQuad>& system = SystemDefaultPalette();
  result.Palette.assign(256, TRGBQuad{});
  for (int i = 0; i < 10; ++i) result.Palette[std::size_t(i)] = system[std::size_t(i)];
  for (int i = 0; i < 10; ++i) result.Palette[std::size_t(246 + i)] = system[std::size_t(10 + i)];
  for (std::size_t i = 0; i < colors.size() && i < 236; ++i) result.Palette[10 + i] = colors[i];

  std::unordered_map<std::uint32_t, std::uint8_t> nearest;  // full scans, once per colour
  for (int y = 0; y < source24.Height(); ++y) {
    const std::uint8_t* row = source24.ScanLine(y);
    for (int x = 0; x < source24.Width(); ++x) {
      std::uint32_t color =
          row[3 * x] | (std::uint32_t(row[3 * x + 1]) << 8) | (std::uint32_t(row[3 * x + 2]) << 16);
      auto [slot, added] = nearest.try_emplace(color, 0);
      if (added)
        slot->second = std::uint8_t(
            ReferenceNearest(result.Palette, row[3 * x + 2], row[3 * x + 1], row[3 * x]));
      result.Indices.push_back(slot->second);
    }
  }
  return result;
}

}  // namespace gif_test
