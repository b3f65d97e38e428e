#pragma once
// Starting other programs.

#include <string>

class IProcesses {
 public:
  virtual ~IProcesses() = default;
  // Starts `commandLine` as a new process with the normal show state
  // (WinExec with SW_SHOWNORMAL), without waiting for it; false when it
  // cannot be started.
  virtual bool StartProcess(const std::string& commandLine) = 0;
};
