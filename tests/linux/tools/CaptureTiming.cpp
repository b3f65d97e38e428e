// Capture timing on the current X display. The bare reference: one
// shared-memory GetImage of the whole root into a segment attached
// beforehand, and the same with a segment made for it (as a program that
// captures once without preparing has to). The backend's capture of the same
// root into a new snapshot-sized bitmap: prepared ahead (as framlet does
// while Qt starts; then the bare request with its segment attached
// beforehand is the fair reference) and cold (nothing made before; the fair
// reference is then the bare request with a new segment).
// Prints the medians in milliseconds. Usage: capture_timing [RUNS]
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbScreen.h"
#include "tools/TimingSupport.h"

namespace {

using Clock = TimingClock;

// One bare shared-memory GetImage of the whole root into `segment`.
void BareGetImage(const TXcbConnection& x, xcb_shm_seg_t segment, int width, int height) {
  std::free(xcb_shm_get_image_reply(
      x.Get(),
      xcb_shm_get_image(x.Get(), x.Root(), 0, 0, std::uint16_t(width), std::uint16_t(height), ~0u,
                        XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
      nullptr));
}

// What the program's start gives the preparation before it captures (Qt
// starting, the windows made): generously more than it needs here.
constexpr auto kStartTime = std::chrono::milliseconds(150);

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
  BareGetImage(x, segment, width, height);  // the segment's pages faulted in once

  SetDeviceFormat(TXcbScreen(x).DisplayFormat());
  std::vector<double> bare, fresh, prepared, cold;
  for (int run = 0; run < runs; ++run) {
    Sync(connection);
    Clock::time_point start = Clock::now();
    BareGetImage(x, segment, width, height);
    bare.push_back(Milliseconds(start));

    Sync(connection);
    start = Clock::now();
    {
      const int freshId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      void* freshMemory = shmat(freshId, nullptr, 0);
      const xcb_shm_seg_t freshSegment = xcb_generate_id(connection);
      xcb_shm_attach(connection, freshSegment, std::uint32_t(freshId), 0);
      BareGetImage(x, freshSegment, width, height);
      shmctl(freshId, IPC_RMID, nullptr);
      xcb_shm_detach(connection, freshSegment);
      shmdt(freshMemory);
    }
    fresh.push_back(Milliseconds(start));

    {
      TXcbScreen screen(x);
      screen.PrepareCapture();
      std::this_thread::sleep_for(kStartTime);
      TBitmap snapshot(width, height, TPixelFormat::pfDevice);
      Sync(connection);
      start = Clock::now();
      screen.CopyScreenRect(snapshot, 0, 0, width, height, 0, 0);
      prepared.push_back(Milliseconds(start));
    }

    {
      TXcbScreen screen(x);
      Sync(connection);
      start = Clock::now();
      TBitmap snapshot(width, height, TPixelFormat::pfDevice);
      screen.CopyScreenRect(snapshot, 0, 0, width, height, 0, 0);
      cold.push_back(Milliseconds(start));
    }
  }
  xcb_shm_detach(connection, segment);
  shmdt(memory);
  Sync(connection);

  const double bareMedian = Median(bare);
  const double freshMedian = Median(fresh);
  const double preparedMedian = Median(prepared);
  const double coldMedian = Median(cold);
  std::printf("%d x %d, medians of %d:\n", width, height, runs);
  std::printf("  bare shared-memory GetImage, segment attached beforehand %.2f ms\n", bareMedian);
  std::printf("  capture into a new snapshot, prepared ahead            %.2f ms (%.2f x)\n",
              preparedMedian, preparedMedian / bareMedian);
  std::printf("  bare shared-memory GetImage, new segment                 %.2f ms\n", freshMedian);
  std::printf("  capture into a new snapshot, cold                      %.2f ms (%.2f x)\n",
              coldMedian, coldMedian / freshMedian);
  return 0;
}
