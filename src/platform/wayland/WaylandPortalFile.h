#pragma once
// The file the desktop portal's screenshot names: its URI checked and
// turned into a local path, the file read without following a link, and
// removed afterwards when it is the one the portal made for us (it is our
// capture, not a picture of the user's).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The local path of a "file://" URI (host empty or "localhost", an absolute
// path, percent escapes decoded); nothing for any other URI: another
// scheme or host, a relative path, a query or fragment, an escaped NUL or
// a malformed escape.
std::optional<std::string> LocalPathOfFileUri(std::string_view uri);

// The largest picture file read: a 16384 x 16384 desktop of incompressible
// pixels is 1 GiB.
constexpr std::size_t kLargestPortalFile = std::size_t(1) << 30;

// Reads the regular file at `path` into `bytes` (a final symbolic link, a
// pipe or a device is refused, and so is a file larger than
// kLargestPortalFile), then removes it if it is still that file, belongs
// to this user, has no other link and was changed at `notBefore` or later:
// the file the portal wrote for this request. False, with `error` set, when
// the file cannot be read; `removed` tells whether it went.
bool TakePortalFile(const std::string& path, std::timespec notBefore,
                    std::vector<std::uint8_t>& bytes, bool& removed, std::string& error);
