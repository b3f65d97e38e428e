#include "codecs/gif/OctreeQuantizer.h"

#include <cassert>

#include "codecs/gif/DibReader.h"
#include "codecs/gif/PixelRuns.h"

TColorQuantizer::TColorQuantizer(int maxColors, int colorBits)
    : leafCache_(LeafCacheSize),
      cellCache_(std::size_t(1) << (3 * CellLevel)),
      maxColors_(maxColors),
      colorBits_(colorBits) {
  assert(maxColors >= 1 && colorBits >= 1 && colorBits <= 8);
  // Every inner node has a leaf below it, so the tree never needs more.
  nodes_.reserve(std::size_t(maxColors + 2) * std::size_t(colorBits + 1) + 1);
  nodes_.emplace_back();
}

std::uint32_t TColorQuantizer::CreateNode(int level) {
  std::uint32_t node;
  if (!freeNodes_.empty()) {
    node = freeNodes_.back();
    freeNodes_.pop_back();
    const std::uint32_t generation = nodes_[node].Generation + 1;
    nodes_[node] = TOctreeNode{};
    nodes_[node].Generation = generation;
  } else {
    node = std::uint32_t(nodes_.size());
    nodes_.emplace_back();
  }
  if (level == colorBits_) {
    nodes_[node].Leaf = true;
    ++leafCount_;
  } else {
    nodes_[node].NextReducible = reducibleNodes_[std::size_t(level)];
    reducibleNodes_[std::size_t(level)] = node;
  }
  return node;
}

void TColorQuantizer::DestroyNode(std::uint32_t node) {
  for (std::uint32_t child : nodes_[node].Children)
    if (child != 0) DestroyNode(child);
  ++nodes_[node].Generation;
  freeNodes_.push_back(node);
}

std::uint32_t TColorQuantizer::FindLeaf(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                        int& level) {
  if (root_ == 0) root_ = CreateNode(0);
  std::uint32_t node = root_;
  for (level = 0; !nodes_[node].Leaf; ++level) {
    int shift = 7 - level;
    int child = (((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) | ((blue >> shift) & 1);
    std::uint32_t next = nodes_[node].Children[std::size_t(child)];
    if (next == 0) {
      next = CreateNode(level + 1);
      nodes_[node].Children[std::size_t(child)] = next;
    }
    node = next;
  }
  return node;
}

void TColorQuantizer::AddColors(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                std::int64_t count) {
  const std::uint32_t color = (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
  TLeafCacheEntry& cached = leafCache_[(color * 2654435761u) >> (32 - LeafCacheBits)];
  std::int64_t added = 0;
  std::uint32_t leaf;
  TCellCacheEntry& cell = cellCache_[std::size_t(CellOf(red, green, blue))];
  if (cached.Color == color && nodes_[cached.Leaf].Generation == cached.Generation) {
    leaf = cached.Leaf;  // an existing leaf: no node made, no reduction due
  } else if (cell.Leaf != 0 && nodes_[cell.Leaf].Generation == cell.Generation) {
    leaf = cell.Leaf;  // likewise
    cached = {color, leaf, cell.Generation};
  } else {
    int level = 0;
    leaf = FindLeaf(red, green, blue, level);
    if (leafCount_ > maxColors_) {
      TOctreeNode& node = nodes_[leaf];
      node.PixelCount += 1;
      node.RedSum += red;
      node.GreenSum += green;
      node.BlueSum += blue;
      added = 1;
      while (leafCount_ > maxColors_) Reduce();
      // The colour now ends in its old leaf or in an ancestor that became
      // one; no node is made on the way, so no further reduction is due.
      leaf = FindLeaf(red, green, blue, level);
    }
    cached = {color, leaf, nodes_[leaf].Generation};
    if (level <= CellLevel) cell = {leaf, nodes_[leaf].Generation};
  }
  TOctreeNode& node = nodes_[leaf];
  node.PixelCount += count - added;
  node.RedSum += red * (count - added);
  node.GreenSum += green * (count - added);
  node.BlueSum += blue * (count - added);
}

void TColorQuantizer::Reduce() {
  int level = colorBits_ - 1;
  while (level > 0 && reducibleNodes_[std::size_t(level)] == 0) --level;
  std::uint32_t index = reducibleNodes_[std::size_t(level)];
  if (index == 0) return;  // only a reduced root is left
  TOctreeNode& node = nodes_[index];
  reducibleNodes_[std::size_t(level)] = node.NextReducible;

  std::int64_t red = 0, green = 0, blue = 0;
  int merged = 0;
  for (std::uint32_t& child : node.Children) {
    if (child == 0) continue;
    const TOctreeNode& leaf = nodes_[child];
    node.PixelCount += leaf.PixelCount;
    red += leaf.RedSum;
    green += leaf.GreenSum;
    blue += leaf.BlueSum;
    DestroyNode(child);
    child = 0;
    ++merged;
  }
  node.Leaf = true;
  node.RedSum = red;
  node.GreenSum = green;
  node.BlueSum = blue;
  leafCount_ -= merged - 1;
}

void TColorQuantizer::ProcessImage(const TDIBReader& reader) {
  // Runs of equal pixels go in as one step; runs continue across rows, as
  // the pixel order does.
  std::uint32_t runColor = 0;
  std::int64_t runLength = 0;
  const std::size_t width = std::size_t(reader.Width());
  for (int y = 0; y < reader.Height(); ++y) {
    const std::uint8_t* row = reader.Row(y);
    for (std::size_t x = 0; x < width;) {
      const std::uint8_t* pixel = row + 3 * x;
      std::uint32_t color =
          (std::uint32_t(pixel[2]) << 16) | (std::uint32_t(pixel[1]) << 8) | pixel[0];
      if (runLength > 0 && color == runColor) {
        std::size_t length = EqualPixelRun(pixel, width - x);
        runLength += std::int64_t(length);
        x += length;
        continue;
      }
      if (runLength > 0)
        AddColors(std::uint8_t(runColor >> 16), std::uint8_t(runColor >> 8), std::uint8_t(runColor),
                  runLength);
      runColor = color;
      runLength = 1;
      ++x;
    }
  }
  if (runLength > 0)
    AddColors(std::uint8_t(runColor >> 16), std::uint8_t(runColor >> 8), std::uint8_t(runColor),
              runLength);
}

std::vector<TRGBQuad> TColorQuantizer::Colors() const {
  std::vector<TRGBQuad> colors;
  if (root_ != 0) ReadOut(root_, colors);
  return colors;
}

void TColorQuantizer::ReadOut(std::uint32_t index, std::vector<TRGBQuad>& colors) const {
  const TOctreeNode& node = nodes_[index];
  if (node.Leaf) {
    TRGBQuad color;
    if (node.PixelCount > 0) {
      color.rgbRed = std::uint8_t(node.RedSum / node.PixelCount);
      color.rgbGreen = std::uint8_t(node.GreenSum / node.PixelCount);
      color.rgbBlue = std::uint8_t(node.BlueSum / node.PixelCount);
    }
    colors.push_back(color);
    return;
  }
  for (std::uint32_t child : node.Children)
    if (child != 0) ReadOut(child, colors);
}
