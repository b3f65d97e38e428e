#pragma once
// File names of a grab: the picture folder, a four-digit number and the
// extension. All files of one grab share the number.

#include <functional>
#include <optional>
#include <string>

// "0001" ... "9999".
std::string FourDigitNumber(int number);

// The first base name (folder + number) for which no entry with any of the
// four extensions exists (`entryExists`: any entry a new file would collide
// with), whatever types are selected; none when all of 0001 to 9999 are
// taken (a picture is never replaced).
std::optional<std::string> FirstFreeBaseName(
    const std::string& pictureFolder,
    const std::function<bool(const std::string& path)>& entryExists);
