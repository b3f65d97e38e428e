// libjpeg's decoder, with its standard error handling (a broken file ends
// the test binary with libjpeg's message).

#include <cstdio>

#include <jpeglib.h>

#include "support/ReferenceDecoders.h"

TDecodedImage DecodeJpeg(const std::vector<std::uint8_t>& file) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  TDecodedImage image;
  image.Width = int(info.output_width);
  image.Height = int(info.output_height);
  image.Samples.assign(std::size_t(image.Width) * std::size_t(image.Height) * 3, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.Samples[std::size_t(info.output_scanline) * std::size_t(image.Width) * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}
