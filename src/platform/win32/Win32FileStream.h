#pragma once
// A TFileStream on a file handle. Writes are gathered in a buffer and go out
// through WriteFile, whose GetLastError names the cause (the C runtime under
// Wine reports a full disk as EINVAL).

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Stream.h"
#include "platform/win32/Win32.h"

class TWin32FileStream final : public TFileStream {
 public:
  // Takes `handle` over.
  TWin32FileStream(HANDLE handle, std::string path);
  ~TWin32FileStream() override;

  void WriteBuffer(const void* data, std::size_t count) override;
  void ReadBuffer(void* data, std::size_t count) override;
  std::size_t Read(void* data, std::size_t count) override;
  std::uint64_t Position() const override;
  void SetPosition(std::uint64_t position) override;
  std::uint64_t Size() const override;
  void Close() override;

 private:
  // Hand bytes to WriteFile; raise EWriteError with the cause.
  void WriteOut(const std::uint8_t* data, std::size_t count);
  void Flush();
  [[noreturn]] void RaiseWriteError(DWORD error) const;

  HANDLE handle_;
  std::vector<std::uint8_t> pending_;  // written, not yet handed to WriteFile
};
