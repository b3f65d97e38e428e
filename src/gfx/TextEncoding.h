#pragma once
// UTF-8 to UTF-16, for handing program text (paths) to wide-character APIs.

#include <string>
#include <string_view>

// Ill-formed sequences (stray continuation bytes, overlong forms, surrogates,
// values past U+10FFFF, truncated sequences) each become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
