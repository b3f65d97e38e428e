#pragma once
// Pixel memory that another part of the system lays out and owns, such as a
// device-independent section GDI drew into, handed to a bitmap so that it
// holds those pixels without copying them (TBitmap::AdoptPixels). The bitmap
// frees the memory by destroying this object.

#include <cstdint>

class IPixelMemory {
 public:
  virtual ~IPixelMemory() = default;
  // The first byte; stays valid until this object is destroyed.
  virtual std::uint8_t* Data() = 0;
};
