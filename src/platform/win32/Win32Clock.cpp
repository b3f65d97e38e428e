#include "platform/win32/Win32.h"
#include "platform/win32/Win32System.h"

std::uint64_t TWin32Clock::TickCount() { return GetTickCount64(); }

bool TWin32Clock::WaitOnWaitableTimer(std::int64_t dueTime, std::uint32_t timeoutMs) {
  HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);  // auto-reset
  if (!timer) return false;
  LARGE_INTEGER due;
  due.QuadPart = dueTime;
  if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    CloseHandle(timer);
    return false;
  }
  if (WaitForSingleObject(timer, timeoutMs) == WAIT_OBJECT_0) CancelWaitableTimer(timer);
  CloseHandle(timer);
  return true;
}
