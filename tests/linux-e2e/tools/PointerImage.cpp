// pointer-image: writes the pointer's current image as the X server shows
// it (XFixes) to a PAM file with alpha, and prints its hot spot "X Y", so a
// scenario can compose the picture a painted cursor must give.
// Usage: pointer-image OUT.pam
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pointer-image OUT.pam\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return 1;
  std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0),
                                           nullptr));
  std::unique_ptr<xcb_xfixes_get_cursor_image_reply_t, decltype(&std::free)> image(
      xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection),
                                        nullptr),
      &std::free);
  if (!image) return 1;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
               image->width, image->height);
  // XFixes gives premultiplied ARGB; PAM holds straight alpha.
  const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(image.get());
  for (int i = 0; i < image->width * image->height; ++i) {
    const std::uint32_t pixel = pixels[i];
    const unsigned alpha = pixel >> 24;
    auto straight = [alpha](unsigned value) -> unsigned char {
      return static_cast<unsigned char>(alpha ? (value * 255 + alpha / 2) / alpha : 0);
    };
    const unsigned char rgba[4] = {straight((pixel >> 16) & 0xff), straight((pixel >> 8) & 0xff),
                                   straight(pixel & 0xff), static_cast<unsigned char>(alpha)};
    std::fwrite(rgba, 1, 4, out);
  }
  std::fclose(out);
  std::printf("%d %d\n", image->xhot, image->yhot);
  xcb_disconnect(connection);
  return 0;
}
