/* Waits until a rectangle of the root window differs from what it showed at
 * the start and prints the moment (seconds since the epoch) on stdout; prints
 * "ready" first, once the rectangle's first picture is taken. Polls about
 * every 0.2 ms: a small GetImage costs the server little.
 * Usage: ScreenChange X Y WIDTH HEIGHT [TIMEOUT_SECONDS] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static xcb_get_image_reply_t *grab(xcb_connection_t *c, xcb_window_t root, int x, int y, int w, int h) {
  xcb_get_image_cookie_t cookie =
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, (int16_t)x, (int16_t)y, (uint16_t)w, (uint16_t)h, ~0u);
  return xcb_get_image_reply(c, cookie, NULL);
}

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char **argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: ScreenChange X Y WIDTH HEIGHT [TIMEOUT_SECONDS]\n");
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
  double limit = argc > 5 ? atof(argv[5]) : 60.0;
  xcb_connection_t *c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "ScreenChange: no X display\n");
    return 1;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_image_reply_t *first = grab(c, root, x, y, w, h);
  if (!first) return 1;
  int length = xcb_get_image_data_length(first);
  printf("ready\n");
  fflush(stdout);
  double deadline = now() + limit;
  for (;;) {
    xcb_get_image_reply_t *next = grab(c, root, x, y, w, h);
    double t = now();
    if (next && memcmp(xcb_get_image_data(first), xcb_get_image_data(next), (size_t)length) != 0) {
      printf("%.6f\n", t);
      return 0;
    }
    free(next);
    if (t > deadline) return 1;
    struct timespec pause = {0, 200000};
    nanosleep(&pause, NULL);
  }
}
