#pragma once
// Messages of the PNG encoder's exceptions.

namespace png_lang {

inline constexpr const char* HeaderNotPresentText =
    "This operation is not valid because the current image contains no valid header.";
inline constexpr const char* ChunksNotCompatibleText =
    "The chunks must be compatible to be assigned.";
inline constexpr const char* EmptyImageText =
    "The image cannot be saved as PNG because its width or height is zero.";
inline constexpr const char* UnknownInterlaceText =
    "The image uses an interlace method other than none (0) or Adam7 (1).";
inline constexpr const char* ZlibStartText =
    "The image data could not be compressed: the deflate stream could not be started";
inline constexpr const char* ZlibFailedText = "The image data could not be compressed";

}  // namespace png_lang
