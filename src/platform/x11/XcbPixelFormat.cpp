#include "platform/x11/XcbPixelFormat.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const xcb_visualtype_t* RootVisual(const xcb_screen_t& screen) {
  for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
       xcb_depth_next(&depths)) {
    for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == screen.root_visual) return visuals.data;
    }
  }
  return nullptr;
}

// A mask is one run of set bits, of at most 16.
bool IsRun(std::uint32_t mask) {
  if (mask == 0) return false;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0 && std::popcount(mask) <= 16;
}

}  // namespace

void ChoosePixelPath(TXcbPixelLayout& layout) {
  const int bpp = layout.BitsPerPixel;
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    layout.Path = TXcbPixelPath::Unreadable;
    layout.Problem = "its pixels have " + std::to_string(bpp) + " bits (8, 16, 24 or 32 are read)";
    return;
  }
  switch (layout.VisualClass) {
    case XCB_VISUAL_CLASS_TRUE_COLOR:
    case XCB_VISUAL_CLASS_DIRECT_COLOR:
      break;
    case XCB_VISUAL_CLASS_PSEUDO_COLOR:
    case XCB_VISUAL_CLASS_STATIC_COLOR:
    case XCB_VISUAL_CLASS_GRAY_SCALE:
    case XCB_VISUAL_CLASS_STATIC_GRAY:
      layout.Path = layout.Depth <= 16 ? TXcbPixelPath::ByColormap : TXcbPixelPath::Unreadable;
      if (layout.Path == TXcbPixelPath::Unreadable)
        layout.Problem = "its colormap of " + std::to_string(layout.Depth) + " bits is too large";
      return;
    default:
      layout.Path = TXcbPixelPath::Unreadable;
      layout.Problem = "its visual class " + std::to_string(layout.VisualClass) + " is unknown";
      return;
  }
  if (!IsRun(layout.RedMask) || !IsRun(layout.GreenMask) || !IsRun(layout.BlueMask)) {
    layout.Path = TXcbPixelPath::Unreadable;
    layout.Problem = "its colour masks are not runs of bits";
    return;
  }
  // DirectColor: each channel's value goes through the colormap.
  if (layout.VisualClass == XCB_VISUAL_CLASS_DIRECT_COLOR) {
    layout.Path = TXcbPixelPath::ByMasks;
    return;
  }
  const bool littleEndian = std::endian::native == std::endian::little;
  const bool nativeOrder = layout.MostSignificantFirst != littleEndian;
  const auto masks = [&](std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return layout.RedMask == red && layout.GreenMask == green && layout.BlueMask == blue;
  };
  if (bpp == 32 && nativeOrder && littleEndian && masks(0xFF0000, 0xFF00, 0xFF)) {
    layout.Path = TXcbPixelPath::Copy32;
  } else if (bpp == 16 && nativeOrder && littleEndian &&
             (masks(0xF800, 0x7E0, 0x1F) || masks(0x7C00, 0x3E0, 0x1F))) {
    layout.Path = TXcbPixelPath::Copy16;
  } else {
    layout.Path = TXcbPixelPath::ByMasks;
  }
}

namespace {

// The 8-bit level of a channel's value. X colours are fractions whose top
// bits count ("#ee" is 0xEE00 of 0xFFFF): a wider channel keeps its top 8
// bits, which gives back the 8-bit colour its value was made from by a
// shift, a bit copy or a scale alike; a narrower one is spread over 0..255.
std::uint8_t Level(std::uint32_t value, std::uint32_t largest) {
  if (largest > 0xFF) return std::uint8_t(value >> (std::bit_width(largest) - 8));
  return std::uint8_t((value * 255 + largest / 2) / largest);
}

}  // namespace

TPixelFormat TXcbPixelLayout::SnapshotFormat() const {
  if (Path != TXcbPixelPath::Copy16) return TPixelFormat::pf32bit;
  return GreenMask == 0x3E0 ? TPixelFormat::pf15bit : TPixelFormat::pf16bit;
}

TXcbPixelLayout RootPixelLayout(const TXcbConnection& connection) {
  TXcbPixelLayout layout;
  if (!connection.Connected()) return layout;
  const xcb_screen_t& screen = *connection.Screen();
  const xcb_setup_t* setup = xcb_get_setup(connection.Get());
  layout.Depth = screen.root_depth;
  layout.MostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  layout.Colormap = screen.default_colormap;
  bool formatFound = false;
  for (xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
       xcb_format_next(&formats)) {
    if (formats.data->depth == layout.Depth) {
      layout.BitsPerPixel = formats.data->bits_per_pixel;
      layout.ScanlinePad = formats.data->scanline_pad;
      formatFound = true;
    }
  }
  const xcb_visualtype_t* visual = RootVisual(screen);
  if (!formatFound || !visual) {
    layout.Path = TXcbPixelPath::Unreadable;
    layout.Problem = "the server describes no image format or visual for its root window";
    return layout;
  }
  layout.VisualClass = visual->_class;
  layout.RedMask = visual->red_mask;
  layout.GreenMask = visual->green_mask;
  layout.BlueMask = visual->blue_mask;
  // The root's own colormap, which may differ from the default one.
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(connection.Get(),
                                      xcb_get_window_attributes(connection.Get(), screen.root),
                                      nullptr),
      &std::free);
  if (attributes && attributes->colormap != XCB_NONE) layout.Colormap = attributes->colormap;
  ChoosePixelPath(layout);
  return layout;
}

namespace {

// The colormap's colours of `pixels`, in one request; empty when the
// server does not answer with all of them.
std::vector<xcb_rgb_t> QueryColours(const TXcbConnection& connection, xcb_colormap_t colormap,
                                    const std::vector<std::uint32_t>& pixels) {
  std::unique_ptr<xcb_query_colors_reply_t, decltype(&std::free)> reply(
      xcb_query_colors_reply(connection.Get(),
                             xcb_query_colors(connection.Get(), colormap,
                                              std::uint32_t(pixels.size()), pixels.data()),
                             nullptr),
      &std::free);
  if (!reply || std::size_t(xcb_query_colors_colors_length(reply.get())) != pixels.size()) return {};
  const xcb_rgb_t* colours = xcb_query_colors_colors(reply.get());
  return std::vector<xcb_rgb_t>(colours, colours + pixels.size());
}

}  // namespace

TXcbPixelConverter::TXcbPixelConverter(const TXcbConnection& connection,
                                       const TXcbPixelLayout& layout)
    : layout_(layout) {
  if (layout.Path == TXcbPixelPath::ByMasks) {
    const std::uint32_t masks[3] = {layout.RedMask, layout.GreenMask, layout.BlueMask};
    std::uint32_t mostValues = 0;
    for (int c = 0; c < 3; ++c) {
      TChannel& channel = channels_[c];
      channel.Mask = masks[c];
      channel.Shift = std::countr_zero(masks[c]);
      const std::uint32_t largest = masks[c] >> channel.Shift;
      channel.Levels.resize(std::size_t(largest) + 1);
      for (std::uint32_t value = 0; value <= largest; ++value) channel.Levels[value] = Level(value, largest);
      mostValues = std::max(mostValues, largest + 1);
    }
    if (layout.VisualClass == XCB_VISUAL_CLASS_DIRECT_COLOR) {
      // Pixel i holds value i in every channel (as far as each goes): its
      // colour is each channel's colormap entry i.
      std::vector<std::uint32_t> pixels(mostValues);
      for (std::uint32_t i = 0; i < mostValues; ++i) {
        for (const TChannel& channel : channels_)
          pixels[i] |= std::min(i, channel.Mask >> channel.Shift) << channel.Shift;
      }
      const std::vector<xcb_rgb_t> colours = QueryColours(connection, layout.Colormap, pixels);
      if (colours.empty()) return;
      for (std::uint32_t i = 0; i < mostValues; ++i) {
        const std::uint16_t values[3] = {colours[i].red, colours[i].green, colours[i].blue};
        for (int c = 0; c < 3; ++c)
          if (i < channels_[c].Levels.size()) channels_[c].Levels[i] = Level(values[c], 0xFFFF);
      }
    }
    ready_ = true;
    return;
  }
  if (layout.Path != TXcbPixelPath::ByColormap || !connection.Connected()) return;
  // Every index the pixels can hold.
  std::vector<std::uint32_t> indices(std::size_t(1) << layout.Depth);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint32_t(i);
  const std::vector<xcb_rgb_t> colours = QueryColours(connection, layout.Colormap, indices);
  if (colours.empty()) return;
  colours_.resize(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours_[i] = std::uint32_t(Level(colours[i].red, 0xFFFF)) << 16 |
                  std::uint32_t(Level(colours[i].green, 0xFFFF)) << 8 |
                  Level(colours[i].blue, 0xFFFF);
  }
  ready_ = true;
}

std::uint32_t TXcbPixelConverter::PixelAt(const std::uint8_t* row, std::size_t index) const {
  const int bytes = layout_.BitsPerPixel / 8;
  const std::uint8_t* p = row + index * std::size_t(bytes);
  const bool littleEndian = std::endian::native == std::endian::little;
  if (bytes == 4 && layout_.MostSignificantFirst != littleEndian) {
    std::uint32_t native = 0;  // the common case (depth 30), one load
    std::memcpy(&native, p, 4);
    return native;
  }
  std::uint32_t value = 0;
  if (layout_.MostSignificantFirst) {
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  } else {
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  }
  return value;
}

void TXcbPixelConverter::ConvertRow(const std::uint8_t* from, std::uint8_t* to,
                                    std::size_t pixels) const {
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t value = PixelAt(from, i);
    std::uint32_t rgb = 0;
    if (layout_.Path == TXcbPixelPath::ByColormap) {
      rgb = colours_[value & (colours_.size() - 1)];
    } else {
      for (const TChannel& channel : channels_)
        rgb = rgb << 8 | channel.Levels[(value & channel.Mask) >> channel.Shift];
    }
    // Blue, green, red and a zero fourth byte, as the snapshot's rows hold them.
    to[4 * i + 0] = std::uint8_t(rgb);
    to[4 * i + 1] = std::uint8_t(rgb >> 8);
    to[4 * i + 2] = std::uint8_t(rgb >> 16);
    to[4 * i + 3] = 0;
  }
}
