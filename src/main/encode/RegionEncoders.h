#pragma once
// The four file outputs of a grab, each as the region delivery calls it.

#include <string>

class TBitmap;
class TStream;

enum class TOutputFormat { Gif, Png, Jpg, Bmp };

// Parses "gif", "png", "jpg" or "bmp"; false for anything else.
bool ParseOutputFormat(const std::string& name, TOutputFormat& format);

// False when this build has no encoder for `format` yet.
bool HasEncoder(TOutputFormat format);

// Writes `region` to `stream` in `format`; raises what the encoder raises.
// The GIF encoder converts `region` in place, as in a grab.
void SaveRegion(TOutputFormat format, TBitmap& region, TStream& stream);
