#pragma once
// What both clipboards need to hand a picture to their keeper process: where
// the keeper is, a descriptor closed on every path, and the wait for the
// keeper's one-byte report.

#include <string>

// A descriptor closed on every path.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd = -1) : fd_(fd) {}
  ~TFileDescriptor() { Reset(); }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return fd_; }
  void Reset();

 private:
  int fd_;
};

// The keeper `name` of a program at `exePath`: beside it (the build tree),
// else in ../libexec/framlet/ (an installed program). Empty when neither
// exists.
std::string KeeperPathBeside(const std::string& exePath, const char* name);
// The same for the running program.
std::string KeeperPathBesideSelf(const char* name);

// The keeper's one byte '1' within 10 s (reading a 7680 x 2160 picture and
// taking the clipboard take well under that); false when it ended or stayed
// silent.
bool AwaitKeeperReport(int reportFd);
