/* Watches a window's paints for a while through the Damage extension and
 * reports them with the processor time the given processes spent meanwhile:
 *   paints N pixels P cpu_ns T1 T2 ...
 * then one line per painted rectangle size ("rect WxH+X+Y COUNT", the most
 * frequent first). A paint is the rectangles that arrive less than 2 ms
 * apart; the programs measured paint every 10 ms. A process's time is the
 * sum over its threads (/proc/PID/task/TID/schedstat, in nanoseconds), read
 * right before and after the watch.
 * Usage: PaintCounter WINDOW SECONDS [PID ...] */
#include <dirent.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#define MAX_PIDS 8
#define MAX_SIZES 64

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static unsigned long long cpu_ns(const char* pid) {
  char path[600];
  snprintf(path, sizeof path, "/proc/%s/task", pid);
  DIR* tasks = opendir(path);
  if (!tasks) return 0;
  unsigned long long sum = 0;
  struct dirent* task;
  while ((task = readdir(tasks)) != NULL) {
    if (task->d_name[0] == '.') continue;
    snprintf(path, sizeof path, "/proc/%s/task/%s/schedstat", pid, task->d_name);
    FILE* file = fopen(path, "r");
    if (!file) continue;
    unsigned long long ns = 0;
    if (fscanf(file, "%llu", &ns) == 1) sum += ns;
    fclose(file);
  }
  closedir(tasks);
  return sum;
}

struct size_count {
  int x, y, w, h;
  long count;
};

static int by_count(const void* a, const void* b) {
  const struct size_count *l = a, *r = b;
  return (r->count > l->count) - (r->count < l->count);
}

int main(int argc, char** argv) {
  if (argc < 3 || argc - 3 > MAX_PIDS) {
    fprintf(stderr, "usage: PaintCounter WINDOW SECONDS [PID ...]\n");
    return 2;
  }
  const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
  const double seconds = atof(argv[2]);
  const int pids = argc - 3;
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "PaintCounter: no X display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damage || !damage->present) {
    fprintf(stderr, "PaintCounter: the server has no Damage extension\n");
    return 1;
  }
  free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
  const xcb_damage_damage_t id = xcb_generate_id(c);
  xcb_damage_create(c, id, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL)); /* the damage object exists */
  /* A new damage object reports the whole window once: not a paint. */
  for (xcb_generic_event_t* initial; (initial = xcb_poll_for_event(c)) != NULL;) free(initial);

  unsigned long long before[MAX_PIDS];
  for (int i = 0; i < pids; ++i) before[i] = cpu_ns(argv[3 + i]);
  const double start = now(), end = start + seconds;
  double last = 0;
  long paints = 0;
  long long pixels = 0;
  struct size_count sizes[MAX_SIZES];
  int size_count = 0;
  struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
  for (double t = start; t < end; t = now()) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c)) return 1;
      poll(&fd, 1, (int)((end - t) * 1000) + 1);
      continue;
    }
    if ((event->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const xcb_damage_notify_event_t* notify = (const xcb_damage_notify_event_t*)event;
      const double at = now();
      if (at - last > 0.002) ++paints;
      last = at;
      pixels += (long long)notify->area.width * notify->area.height;
      int k = 0;
      while (k < size_count &&
             !(sizes[k].x == notify->area.x && sizes[k].y == notify->area.y &&
               sizes[k].w == notify->area.width && sizes[k].h == notify->area.height))
        ++k;
      if (k == size_count && size_count < MAX_SIZES) {
        sizes[size_count++] = (struct size_count){notify->area.x, notify->area.y,
                                                  notify->area.width, notify->area.height, 0};
      }
      if (k < size_count) ++sizes[k].count;
    }
    free(event);
  }
  printf("paints %ld pixels %lld cpu_ns", paints, pixels);
  for (int i = 0; i < pids; ++i) printf(" %llu", cpu_ns(argv[3 + i]) - before[i]);
  printf("\n");
  qsort(sizes, (size_t)size_count, sizeof sizes[0], by_count);
  for (int k = 0; k < size_count; ++k)
    printf("rect %dx%d+%d+%d %ld\n", sizes[k].w, sizes[k].h, sizes[k].x, sizes[k].y,
           sizes[k].count);
  xcb_damage_destroy(c, id);
  xcb_disconnect(c);
  return 0;
}
