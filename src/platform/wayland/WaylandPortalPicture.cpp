#include "platform/wayland/WaylandPortalPicture.h"

#include <algorithm>
#include <cstring>

namespace {

std::string SizeText(long long width, long long height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// `value` * numerator / denominator when that is whole.
std::optional<int> ScaledExactly(long long value, long long numerator, long long denominator) {
  if ((value * numerator) % denominator != 0) return std::nullopt;
  return int(value * numerator / denominator);
}

}  // namespace

std::optional<TPictureLayout> PlanPortalPicture(int width, int height,
                                                const std::vector<TWaylandOutput>& outputs,
                                                std::string& error) {
  if (outputs.empty() || width <= 0 || height <= 0) {
    error = "a picture of " + SizeText(width, height) + " pixels shows no output";
    return std::nullopt;
  }
  TRect layout = outputs.front().Logical;
  for (const TWaylandOutput& output : outputs) {
    layout.Left = std::min(layout.Left, output.Logical.Left);
    layout.Top = std::min(layout.Top, output.Logical.Top);
    layout.Right = std::max(layout.Right, output.Logical.Right);
    layout.Bottom = std::max(layout.Bottom, output.Logical.Bottom);
  }
  const long long layoutWidth = layout.Width();
  const long long layoutHeight = layout.Height();
  // The scales at which a picture fits: each output's own.
  std::string expected;
  bool fits = false;
  for (const TWaylandOutput& output : outputs) {
    const long long logicalWidth = output.Logical.Width();
    const long long logicalHeight = output.Logical.Height();
    if (logicalWidth <= 0 || logicalHeight <= 0) continue;
    const bool sameScale = (long long)width * logicalWidth == output.PixelWidth * layoutWidth &&
                           (long long)height * logicalHeight == output.PixelHeight * layoutHeight;
    fits = fits || sameScale;
    const std::string size = SizeText(layoutWidth * output.PixelWidth / logicalWidth,
                                      layoutHeight * output.PixelHeight / logicalHeight);
    if (expected.find(size) == std::string::npos) {
      expected += (expected.empty() ? "" : " or ") + size;
    }
  }
  if (!fits) {
    error = "the portal's picture is " + SizeText(width, height) +
            " pixels, which fits no scale of the outputs (" + expected + " expected)";
    return std::nullopt;
  }
  const TRect bounds = DesktopBounds(outputs);
  TPictureLayout plan;
  plan.Direct = width == bounds.Width() && height == bounds.Height();
  for (const TWaylandOutput& output : outputs) {
    const std::optional<int> left =
        ScaledExactly(output.Logical.Left - layout.Left, width, layoutWidth);
    const std::optional<int> right =
        ScaledExactly(output.Logical.Right - layout.Left, width, layoutWidth);
    const std::optional<int> top =
        ScaledExactly(output.Logical.Top - layout.Top, height, layoutHeight);
    const std::optional<int> bottom =
        ScaledExactly(output.Logical.Bottom - layout.Top, height, layoutHeight);
    if (!left || !right || !top || !bottom) {
      error = "output \"" + output.Name + "\" falls between the pixels of the portal's " +
              SizeText(width, height) + " picture";
      return std::nullopt;
    }
    TPicturePart part;
    part.Source = TRect{*left, *top, *right, *bottom};
    part.Target = TRect{output.Desktop.Left - bounds.Left, output.Desktop.Top - bounds.Top,
                        output.Desktop.Right - bounds.Left, output.Desktop.Bottom - bounds.Top};
    plan.Direct = plan.Direct && part.Source == part.Target;
    plan.Parts.push_back(part);
  }
  return plan;
}

void PlacePictureParts(const TPictureLayout& layout, const std::uint8_t* picture,
                       std::size_t stride, TBitmap& snapshot) {
  for (const TPicturePart& part : layout.Parts) {
    const TRect& source = part.Source;
    const TRect& target = part.Target;
    const int width = target.Width();
    const int height = target.Height();
    if (source.Width() == width && source.Height() == height) {
      for (int y = 0; y < height; ++y) {
        std::memcpy(snapshot.ScanLine(target.Top + y) + std::size_t(target.Left) * 4,
                    picture + std::size_t(source.Top + y) * stride + std::size_t(source.Left) * 4,
                    std::size_t(width) * 4);
      }
      continue;
    }
    // Nearest pixel: each target pixel takes the source pixel under its middle.
    std::vector<int> columns(std::size_t(std::max(width, 0)));
    for (int x = 0; x < width; ++x) {
      columns[std::size_t(x)] = source.Left + int((2LL * x + 1) * source.Width() / (2LL * width));
    }
    for (int y = 0; y < height; ++y) {
      const int sourceRow = source.Top + int((2LL * y + 1) * source.Height() / (2LL * height));
      const std::uint8_t* from = picture + std::size_t(sourceRow) * stride;
      std::uint8_t* to = snapshot.ScanLine(target.Top + y) + std::size_t(target.Left) * 4;
      for (int x = 0; x < width; ++x) {
        std::memcpy(to + std::size_t(x) * 4, from + std::size_t(columns[std::size_t(x)]) * 4, 4);
      }
    }
  }
}

void BlackenOutsideParts(const TPictureLayout& layout, TBitmap& snapshot) {
  std::vector<std::pair<int, int>> spans;
  for (int y = 0; y < snapshot.Height(); ++y) {
    spans.clear();
    for (const TPicturePart& part : layout.Parts) {
      if (y >= part.Target.Top && y < part.Target.Bottom) {
        spans.emplace_back(part.Target.Left, part.Target.Right);
      }
    }
    std::sort(spans.begin(), spans.end());
    std::uint8_t* row = snapshot.ScanLine(y);
    int x = 0;
    for (const auto& [left, right] : spans) {
      if (left > x) std::memset(row + std::size_t(x) * 4, 0, std::size_t(left - x) * 4);
      x = std::max(x, right);
    }
    if (x < snapshot.Width()) {
      std::memset(row + std::size_t(x) * 4, 0, std::size_t(snapshot.Width() - x) * 4);
    }
  }
}
