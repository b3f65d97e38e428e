// Capture timing on the current X display: one bare shared-memory GetImage
// of the whole root (a segment attached once, the request and its reply),
// the same with a segment made for it (as a program capturing once has to),
// and the backend's capture of the same root into a snapshot-sized bitmap.
// Prints the medians in milliseconds. Usage: capture_timing [RUNS]
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The server idle before each step, so one step's work does not bill the next.
void Sync(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  TXcbConnection x;
  if (!x.Connected()) {
    std::fprintf(stderr, "capture_timing: no X display\n");
    return 1;
  }
  xcb_connection_t* connection = x.Get();
  const int width = x.Screen()->width_in_pixels;
  const int height = x.Screen()->height_in_pixels;
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;

  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  void* memory = shmat(id, nullptr, 0);
  const xcb_shm_seg_t segment = xcb_generate_id(connection);
  xcb_shm_attach(connection, segment, std::uint32_t(id), 0);
  Sync(connection);
  shmctl(id, IPC_RMID, nullptr);

  std::vector<double> bare;
  std::vector<double> fresh;
  std::vector<double> capture;
  TXcbScreen screen(x);
  SetDeviceFormat(screen.DisplayFormat());
  TBitmap snapshot(width, height, TPixelFormat::pfDevice);
  for (int run = 0; run < runs; ++run) {
    Sync(connection);
    Clock::time_point start = Clock::now();
    std::free(xcb_shm_get_image_reply(
        connection,
        xcb_shm_get_image(connection, x.Root(), 0, 0, std::uint16_t(width), std::uint16_t(height), ~0u,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
        nullptr));
    bare.push_back(Milliseconds(start));

    Sync(connection);
    start = Clock::now();
    {
      const int freshId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      void* freshMemory = shmat(freshId, nullptr, 0);
      const xcb_shm_seg_t freshSegment = xcb_generate_id(connection);
      xcb_shm_attach(connection, freshSegment, std::uint32_t(freshId), 0);
      std::free(xcb_shm_get_image_reply(
          connection,
          xcb_shm_get_image(connection, x.Root(), 0, 0, std::uint16_t(width), std::uint16_t(height),
                            ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, freshSegment, 0),
          nullptr));
      shmctl(freshId, IPC_RMID, nullptr);
      xcb_shm_detach(connection, freshSegment);
      shmdt(freshMemory);
    }
    fresh.push_back(Milliseconds(start));

    Sync(connection);
    start = Clock::now();
    screen.CopyScreenRect(snapshot, 0, 0, width, height, 0, 0);
    capture.push_back(Milliseconds(start));
  }
  xcb_shm_detach(connection, segment);
  shmdt(memory);
  Sync(connection);

  const double bareMedian = Median(bare);
  const double freshMedian = Median(fresh);
  const double captureMedian = Median(capture);
  std::printf(
      "%d x %d: bare shared-memory GetImage %.2f ms (%.2f ms with a new segment), capture %.2f ms "
      "(%.2f x, %.2f x)\n",
      width, height, bareMedian, freshMedian, captureMedian, captureMedian / bareMedian,
      captureMedian / freshMedian);
  return 0;
}
