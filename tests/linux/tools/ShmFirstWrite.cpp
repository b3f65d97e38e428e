// What a new shared-memory segment costs the X server: a whole-root
// shared-memory GetImage into a new segment (its pages faulted in by us
// first) against a second one into the same segment, for SysV and memfd
// segments, and after the server has only read the segment (a one-pixel
// column from a pixmap on it). Prints the medians of 5 in milliseconds.
// Run on the display to measure:
//   build/release/tests/linux/shm_first_write
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/TimingSupport.h"

namespace {

using Clock = TimingClock;

enum class TKind { SysV, Memfd, SysVReadFirst };

struct TSegment {
  xcb_shm_seg_t Id = 0;
  std::uint8_t* Data = nullptr;
};

TSegment Attach(xcb_connection_t* c, std::size_t bytes, TKind kind) {
  TSegment segment;
  segment.Id = xcb_generate_id(c);
  if (kind == TKind::Memfd) {
    const int fd = memfd_create("shm-first-write", 0);
    if (fd < 0 || ftruncate(fd, off_t(bytes)) != 0) std::exit(1);
    segment.Data =
        static_cast<std::uint8_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    xcb_shm_attach_fd(c, segment.Id, fd, 0);  // the server closes its copy
  } else {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    segment.Data = static_cast<std::uint8_t*>(shmat(id, nullptr, 0));
    xcb_shm_attach(c, segment.Id, std::uint32_t(id), 0);
    Sync(c);
    shmctl(id, IPC_RMID, nullptr);
  }
  for (std::size_t offset = 0; offset < bytes; offset += 4096) segment.Data[offset] = 0;
  Sync(c);
  return segment;
}

double WholeRoot(xcb_connection_t* c, const xcb_screen_t* screen, const TSegment& segment) {
  Sync(c);
  const Clock::time_point start = Clock::now();
  std::free(xcb_shm_get_image_reply(
      c,
      xcb_shm_get_image(c, screen->root, 0, 0, screen->width_in_pixels, screen->height_in_pixels,
                        ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment.Id, 0),
      nullptr));
  return Milliseconds(start);
}

// The server reads every part of the segment once: a one-pixel column of a
// pixmap whose pixels are the segment.
void ServerReads(xcb_connection_t* c, const xcb_screen_t* screen, const TSegment& segment) {
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_shm_create_pixmap(c, pixmap, screen->root, screen->width_in_pixels, screen->height_in_pixels,
                        screen->root_depth, segment.Id, 0);
  std::free(xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, 1, screen->height_in_pixels, ~0u),
      nullptr));
  xcb_free_pixmap(c, pixmap);
  Sync(c);
}

}  // namespace

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "shm_first_write: no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const std::size_t bytes = std::size_t(screen->width_in_pixels) * screen->height_in_pixels * 4;
  std::printf("%d x %d, medians of 5, ms:\n", screen->width_in_pixels, screen->height_in_pixels);
  const struct {
    TKind kind;
    const char* name;
  } kinds[] = {{TKind::SysV, "SysV segment"},
               {TKind::Memfd, "memfd segment"},
               {TKind::SysVReadFirst, "SysV segment the server has read"}};
  for (const auto& k : kinds) {
    std::vector<double> first, second;
    for (int run = 0; run < 5; ++run) {
      const TSegment segment = Attach(c, bytes, k.kind);
      if (k.kind == TKind::SysVReadFirst) ServerReads(c, screen, segment);
      first.push_back(WholeRoot(c, screen, segment));
      second.push_back(WholeRoot(c, screen, segment));
      xcb_shm_detach(c, segment.Id);
      Sync(c);
      if (k.kind == TKind::Memfd) {
        munmap(segment.Data, bytes);
      } else {
        shmdt(segment.Data);
      }
    }
    std::printf("  %-34s first GetImage %6.2f, second %6.2f\n", k.name, Median(first),
                Median(second));
  }
  xcb_disconnect(c);
  return 0;
}
