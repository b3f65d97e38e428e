#pragma once
// Writing a whole file so that it gets its name only when it is complete.

#include <functional>
#include <string>

class IFileSystem;
class TStream;

// `write` fills a new temporary file beside `path`, which is closed and then
// renamed to `path`. The temporary file takes the first name that no entry
// of the folder has ("NAME.tmp", "NAME.1.tmp", "NAME.2.tmp", ...), so it never
// replaces a file that was there. With `replaceExisting` a file at `path` is
// replaced in that one rename; without, an existing `path` is left alone and
// the write fails. On any failure the temporary file is removed and nothing
// else changes: stream errors are raised again as EFCreateError or
// EWriteError naming `path` with their cause; whatever else `write` raises
// passes unchanged.
void WriteFileWhole(IFileSystem& files, const std::string& path, bool replaceExisting,
                    const std::function<void(TStream& stream)>& write);

// The temporary name WriteFileWhole tries first.
inline std::string FirstTemporaryPathFor(const std::string& path) { return path + ".tmp"; }
