#pragma once
// Programs a test runs, the processes it looks for, and bounded waits.
// POSIX only.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TCommandResult {
  int Status = -1;  // exit status; -1 when it did not end normally or in time
  std::vector<std::uint8_t> Output;  // its standard output
};

struct TCommandOptions {
  std::vector<std::uint8_t> Input;  // on its standard input
  std::chrono::milliseconds Timeout{30000};  // then it is killed
  // Its standard output captured, else on /dev/null (a program that leaves
  // a process behind holding it, as xclip does, is not waited for).
  bool CaptureOutput = true;
  // Its environment, "NAME=value" each; empty: this process's.
  std::vector<std::string> Environment;
};

// Runs `argv` (no shell; found on PATH) as `options` say; stderr is the
// test's. Spawned with posix_spawn, which runs nothing of ours in the
// child: safe while other threads of the test allocate (a forked child that
// calls setenv or malloc before exec can deadlock on a lock such a thread
// held).
TCommandResult RunCommandWith(const std::vector<std::string>& argv, const TCommandOptions& options);
// The same with this process's environment, the output captured.
TCommandResult RunCommand(const std::vector<std::string>& argv,
                          const std::vector<std::uint8_t>& input = {},
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

// Process ids of running programs whose executable is `exePath` and whose
// environment holds `variable` ("DISPLAY=:5").
std::vector<pid_t> ProcessesWith(const std::string& exePath, const std::string& variable);

// The whole file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Polls `done` every few milliseconds until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
