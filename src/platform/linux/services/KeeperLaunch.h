#pragma once
// What both clipboards need to hand a picture to their keeper process:
// where the keeper is, and the start of one with the picture, waiting for
// its report.

#include <string>

class TBitmap;

// The keeper `name` of a program at `exePath`: beside it (the build tree),
// else in ../libexec/framlet/ (an installed program). Empty when neither
// exists.
std::string KeeperPathBeside(const std::string& exePath, const char* name);
// The same for the running program.
std::string KeeperPathBesideSelf(const char* name);

// Starts the keeper at `keeperPath` detached from us, `bitmap` in a memory
// file as its standard input (BitmapTransfer.h), and waits for the one byte
// '1' it writes on its standard output once it owns the clipboard: within
// 10 s (reading a 7680 x 2160 picture, making its PNG and taking the
// clipboard take well under that). False when it could not start, ended or
// stayed silent.
bool StartKeeperWithPicture(const std::string& keeperPath, const TBitmap& bitmap);
