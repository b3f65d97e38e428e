#include "codecs/png/PngChunkList.h"

TChunk* TPNGList::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[std::size_t(index)].get();
}

void TPNGList::SetItem(int index, std::unique_ptr<TChunk> chunk) {
  if (index < 0 || index >= Count()) return;
  items_[std::size_t(index)] = std::move(chunk);
}

TChunk& TPNGList::Add(std::unique_ptr<TChunk> chunk) {
  items_.push_back(std::move(chunk));
  return *items_.back();
}

std::unique_ptr<TChunk> TPNGList::RemoveItem(const TChunk* chunk) {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->get() != chunk) continue;
    std::unique_ptr<TChunk> removed = std::move(*it);
    items_.erase(std::next(it).base());
    return removed;
  }
  return nullptr;
}
