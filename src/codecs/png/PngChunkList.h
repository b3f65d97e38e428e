#pragma once
// TPNGList: the chunks of one image in file order. The list owns them.

#include <memory>
#include <vector>

#include "codecs/png/PngChunk.h"

class TPNGList {
 public:
  explicit TPNGList(TPNGObject& owner) : owner_(owner) {}

  int Count() const { return int(items_.size()); }
  // The chunk at `index`, or nullptr at or beyond the count.
  TChunk* Item(int index) const;
  // Replaces the chunk at `index`; an index outside the list is ignored.
  void SetItem(int index, std::unique_ptr<TChunk> chunk);
  TChunk& Add(std::unique_ptr<TChunk> chunk);
  // Takes the last occurrence of `chunk` out of the list and hands it back;
  // nullptr when it is not in the list.
  std::unique_ptr<TChunk> RemoveItem(const TChunk* chunk);
  void Clear() { items_.clear(); }

  TPNGObject& Owner() const { return owner_; }

 private:
  TPNGObject& owner_;
  std::vector<std::unique_ptr<TChunk>> items_;
};
