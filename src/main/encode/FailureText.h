#pragma once
// What the encoder tool says when a save fails: what happened, in plain
// English, never a library's internal code ("disk full", not "Stream write
// error"; libjpeg's own text, not its message number).

#include <exception>
#include <string>

// `error` is what the save raised; `systemError` the errno value right after
// it was caught (0 when unknown), which names the cause of a failed write.
std::string SaveFailureText(const std::exception& error, int systemError);
