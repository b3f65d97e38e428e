// The moment every output of a wlroots compositor shows other pixels than
// it did: each output copied once, then again with screencopy's "copy with
// damage" (answered with the next frame that has damage) until its pixels
// differ from the first copy. Prints "ready" once the first copies are
// made, then the seconds since the epoch (CLOCK_REALTIME, as `date +%s.%N`)
// at which the last output changed, or the first COUNT outputs when a count
// is given (a single window covers one output). Nothing else may change the
// screen meanwhile. Usage: WaylandFirstFrame [COUNT] Not a test: the start-up
// measurement of scripts/measure-wayland uses it.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-screencopy-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

struct Output {
  wl_output* output = nullptr;
  wl_buffer* buffer = nullptr;
  unsigned char* pixels = nullptr;
  std::vector<unsigned char> first;
  bool changed = false;
  int width = 0, height = 0, stride = 0;
  unsigned format = 0;
  bool bufferKnown = false, ready = false, failed = false;
  int frames = 0;
};

wl_shm* shm = nullptr;
zwlr_screencopy_manager_v1* manager = nullptr;
std::vector<Output*> outputs;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 2));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto* output = new Output;
    output->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    outputs.push_back(output);
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener{Global, GlobalRemove};

void Buffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width, uint32_t height,
            uint32_t stride) {
  auto* output = static_cast<Output*>(data);
  output->format = format;
  output->width = int(width);
  output->height = int(height);
  output->stride = int(stride);
  output->bufferKnown = true;
}
void Flags(void*, zwlr_screencopy_frame_v1*, uint32_t) {}
void Ready(void* data, zwlr_screencopy_frame_v1* frame, uint32_t, uint32_t, uint32_t) {
  static_cast<Output*>(data)->ready = true;
  zwlr_screencopy_frame_v1_destroy(frame);
}
void Failed(void* data, zwlr_screencopy_frame_v1* frame) {
  static_cast<Output*>(data)->failed = true;
  zwlr_screencopy_frame_v1_destroy(frame);
}
void Damage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void LinuxDmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
void BufferDone(void*, zwlr_screencopy_frame_v1*) {}
const zwlr_screencopy_frame_v1_listener frameListener{Buffer, Flags, Ready, Failed,
                                                     Damage, LinuxDmabuf, BufferDone};

// Copies the next changed frame of `output` (the first: any frame).
void Request(Output& output, wl_display* display, bool withDamage) {
  output.ready = false;
  zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output(manager, 0, output.output);
  zwlr_screencopy_frame_v1_add_listener(frame, &frameListener, &output);
  while (!output.bufferKnown && !output.failed) wl_display_dispatch(display);
  if (!output.buffer) {
    const int size = output.stride * output.height;
    const int fd = memfd_create("first-frame", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return;
    void* mapped = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) return;
    output.pixels = static_cast<unsigned char*>(mapped);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    output.buffer = wl_shm_pool_create_buffer(pool, 0, output.width, output.height, output.stride,
                                              output.format);
    wl_shm_pool_destroy(pool);
    close(fd);
  }
  if (withDamage) {
    zwlr_screencopy_frame_v1_copy_with_damage(frame, output.buffer);
  } else {
    zwlr_screencopy_frame_v1_copy(frame, output.buffer);
  }
}

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "WaylandFirstFrame: no compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, nullptr);
  wl_display_roundtrip(display);
  if (!manager || !shm || outputs.empty()) {
    std::fprintf(stderr, "WaylandFirstFrame: no screencopy\n");
    return 1;
  }
  for (Output* output : outputs) {
    Request(*output, display, false);
    while (!output->ready && !output->failed) wl_display_dispatch(display);
    if (output->failed || !output->pixels) return 1;
    output->first.assign(output->pixels, output->pixels + output->stride * output->height);
  }
  for (Output* output : outputs) Request(*output, display, true);
  std::printf("ready\n");
  std::fflush(stdout);
  const std::size_t wanted =
      argc > 1 ? std::min(outputs.size(), std::size_t(std::max(1, std::atoi(argv[1])))) : outputs.size();
  for (;;) {
    std::size_t changed = 0;
    for (Output* output : outputs) {
      if (output->failed) return 1;
      if (!output->changed && output->ready) {
        output->changed = std::memcmp(output->pixels, output->first.data(), output->first.size()) != 0;
        if (!output->changed) Request(*output, display, true);
      }
      if (output->changed) ++changed;
    }
    if (changed >= wanted) break;
    if (wl_display_dispatch(display) < 0) return 1;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("%ld.%09ld\n", long(now.tv_sec), now.tv_nsec);
  return 0;
}
