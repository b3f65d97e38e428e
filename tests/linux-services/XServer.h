#pragma once
// Test helpers: an Xvfb of the test's own (DISPLAY points at it while it
// lives), xclip's copies, the keepers of one server.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TestCommands.h"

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

// Puts `data` on the clipboard in `target` with xclip, which stays behind
// serving it (its output goes nowhere, so nothing waits for that helper).
void CopyWithXclip(const std::vector<std::uint8_t>& data, const std::string& target = "UTF8_STRING");

// Process ids of running programs whose executable is `exePath` and whose
// DISPLAY is `display`.
std::vector<pid_t> ProcessesOf(const std::string& exePath, const std::string& display);
