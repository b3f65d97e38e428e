#pragma once
// Octree colour quantizer that reduces as it goes: after every pixel, while
// there are more leaves than colours allowed, the most recently created
// reducible node of the deepest level is merged into one leaf. So the tree
// never holds more than maxColors + 1 leaves.

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/Types.h"

class TDIBReader;

// Nodes live in one pool and refer to each other by index; 0 is "none".
struct TOctreeNode {
  bool Leaf = false;
  // 64-bit, so a one-colour area of any size keeps an exact average.
  std::int64_t PixelCount = 0;
  std::int64_t RedSum = 0;
  std::int64_t GreenSum = 0;
  std::int64_t BlueSum = 0;
  std::uint32_t NextReducible = 0;  // next node of the same level's list
  // Counts the lives of this pool slot (bumped when the node is destroyed
  // and when the slot is used again), so a remembered index can tell
  // whether it still names the same node.
  std::uint32_t Generation = 0;
  std::array<std::uint32_t, 8> Children{};
};

class TColorQuantizer {
 public:
  TColorQuantizer(int maxColors, int colorBits);

  // One pixel.
  void AddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    AddColors(red, green, blue, 1);
  }
  // `count` equal pixels in a row; the same tree as `count` AddColor calls.
  void AddColors(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int64_t count);
  // Every pixel, rows top to bottom, each row left to right (24-bit rows).
  void ProcessImage(const TDIBReader& reader);

  // One colour per leaf, depth first with children in index order: the sums
  // divided by the pixel count (truncating); black for an empty leaf.
  std::vector<TRGBQuad> Colors() const;
  int LeafCount() const { return leafCount_; }

 private:
  std::uint32_t CreateNode(int level);
  void DestroyNode(std::uint32_t node);
  void Reduce();
  // The leaf `red, green, blue` ends in, creating the missing nodes; its
  // level goes to `level`.
  std::uint32_t FindLeaf(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int& level);
  void ReadOut(std::uint32_t node, std::vector<TRGBQuad>& colors) const;

  // Leaves of recently added colours. A colour's leaf changes only when a
  // reduction merges it away, which destroys that node; so an entry holds
  // while its node lives, however many reductions happened elsewhere (a
  // photo reduces after almost every new colour).
  struct TLeafCacheEntry {
    std::uint32_t Color = 0xFFFFFFFFu;  // no 24-bit colour
    std::uint32_t Leaf = 0;
    std::uint32_t Generation = 0;  // the leaf's, when the entry was made
  };
  static constexpr int LeafCacheBits = 14;
  static constexpr std::size_t LeafCacheSize = std::size_t(1) << LeafCacheBits;
  // Leaves at level CellLevel or above, by the top CellLevel bits of each
  // channel: every colour of such a cell ends in the same leaf, so a photo's
  // many colours (few of them seen twice) mostly skip the descent once the
  // reductions have made the tree shallow.
  struct TCellCacheEntry {
    std::uint32_t Leaf = 0;  // 0: none
    std::uint32_t Generation = 0;
  };
  static constexpr int CellLevel = 4;
  static int CellOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    constexpr int drop = 8 - CellLevel;
    return ((red >> drop) << (2 * CellLevel)) | ((green >> drop) << CellLevel) | (blue >> drop);
  }

  std::vector<TOctreeNode> nodes_;  // [0] is the unused "none" slot
  std::vector<TLeafCacheEntry> leafCache_;
  std::vector<TCellCacheEntry> cellCache_;
  std::vector<std::uint32_t> freeNodes_;
  std::uint32_t root_ = 0;
  int leafCount_ = 0;
  std::array<std::uint32_t, 8> reducibleNodes_{};  // list heads, one per level 0 to 7
  int maxColors_;
  int colorBits_;
};
