#pragma once
// The LZW string table: one flat array of 8009 slots, each holding
// (key << 12) | code, probed by double hashing. A key is prefix * 256 + pixel
// index (20 bits); an empty slot is all ones, which no key can equal because
// codes stay below 4095.

#include <array>
#include <cstdint>

class THashTable {
 public:
  static constexpr int Size = 8009;
  static constexpr std::uint32_t EmptySlot = 0xFFFFFFFFu;

  THashTable() { Clear(); }

  void Clear() { slots_.fill(EmptySlot); }

  // The code stored for `key`, or -1.
  int Lookup(std::uint32_t key) const {
    int slot;
    return Find(key, slot);
  }

  // As Lookup; when the key is absent, `slot` is the first empty slot of its
  // probe sequence, where Insert would put it.
  int Find(std::uint32_t key, int& slot) const {
    for (slot = PrimarySlot(key);; slot = NextSlot(slot)) {
      std::uint32_t value = slots_[std::size_t(slot)];
      if (value == EmptySlot) return -1;
      if ((value >> 12) == key) return int(value & 0xFFF);
    }
  }

  // Stores (key, code) in the first empty slot of the key's probe sequence.
  void Insert(std::uint32_t key, int code) {
    int slot = PrimarySlot(key);
    while (slots_[std::size_t(slot)] != EmptySlot) slot = NextSlot(slot);
    InsertAt(slot, key, code);
  }
  // Stores (key, code) in `slot`, the empty slot Find gave for the key.
  void InsertAt(int slot, std::uint32_t key, int code) {
    slots_[std::size_t(slot)] = (key << 12) | std::uint32_t(code);
  }

  static int PrimarySlot(std::uint32_t key) { return int(((key >> 4) ^ key) % Size); }
  static int NextSlot(int slot) {
    int step = slot == 0 ? 1 : Size - slot;
    slot -= step;
    return slot < 0 ? slot + Size : slot;
  }

 private:
  std::array<std::uint32_t, Size> slots_;
};
