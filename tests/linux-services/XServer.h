#pragma once
// Test helpers: an Xvfb of the test's own (DISPLAY points at it while it
// lives) and running commands with their output captured.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class TXvfb {
 public:
  // `screen`: what Xvfb's -screen takes (WIDTHxHEIGHTxDEPTH), then further
  // options of the server's ("-cc", "4").
  explicit TXvfb(const std::vector<std::string>& screen = {"640x480x24"});
  ~TXvfb();
  TXvfb(const TXvfb&) = delete;
  TXvfb& operator=(const TXvfb&) = delete;
  bool Running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct TCommandResult {
  int Status = -1;  // exit status, -1 when it did not end normally
  std::vector<std::uint8_t> Output;
};

// Runs `argv` (no shell) with `input` on its standard input and its
// standard output captured; stderr is the test's.
TCommandResult RunCommand(const std::vector<std::string>& argv,
                          const std::vector<std::uint8_t>& input = {});

// Puts `data` on the clipboard in `target` with xclip, which stays behind
// serving it (its output goes nowhere, so nothing waits for that helper).
void CopyWithXclip(const std::vector<std::uint8_t>& data, const std::string& target = "UTF8_STRING");

// The whole file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Process ids of running programs whose executable is `exePath` and whose
// DISPLAY is `display`.
std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& display);
