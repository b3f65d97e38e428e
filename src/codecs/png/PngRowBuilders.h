#pragma once
// Row builders: one row of the pixel store as the unfiltered bytes of a
// scanline of an interlace pass (truecolour red, green, blue; indices packed
// from the high bit).

#include <cstddef>
#include <cstdint>

#include "codecs/png/PngAdam7.h"

// Whole rows need no builder: a stored row is already a scanline's bytes.
// The pixels of one image row that an interlace pass takes: the pass's start
// column and every column step after it, `passWidth` of them. Indices of
// fewer than 8 bits are packed from the high bit with the unused bits 0.
void BuildTruecolourPassRow(const std::uint8_t* stored, const TAdam7Pass& pass,
                            std::uint32_t passWidth, std::uint8_t* raw);
void BuildIndexedPassRow(const std::uint8_t* stored, int bitsPerPixel, const TAdam7Pass& pass,
                         std::uint32_t passWidth, std::uint8_t* raw);
