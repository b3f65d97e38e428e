// The rule that lays the outputs' pixels out in one virtual desktop: a table
// of layouts, each named after what it shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/wayland/WaylandOutputs.h"

namespace {

struct TOutputRow {
  TRect Logical;
  int Scale;
  int Transform;
  int ModeWidth, ModeHeight;
  TRect Desktop;  // expected
};

struct TLayoutCase {
  const char* Name;
  std::vector<TOutputRow> Outputs;
  TRect Bounds;  // expected
};

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

const TLayoutCase kCases[] = {
    {"one output at the origin",
     {{{0, 0, 1920, 1080}, 1, 0, 1920, 1080, {0, 0, 1920, 1080}}},
     {0, 0, 1920, 1080}},
    {"two outputs of scale 1 side by side tile as in the layout",
     {{{0, 0, 1920, 1080}, 1, 0, 1920, 1080, {0, 0, 1920, 1080}},
      {{1920, 0, 3840, 1080}, 1, 0, 1920, 1080, {1920, 0, 3840, 1080}}},
     {0, 0, 3840, 1080}},
    {"two outputs of scale 2 tile at their full pixel size",
     {{{0, 0, 1920, 1080}, 2, 0, 3840, 2160, {0, 0, 3840, 2160}},
      {{1920, 0, 3840, 1080}, 2, 0, 3840, 2160, {3840, 0, 7680, 2160}}},
     {0, 0, 7680, 2160}},
    {"scale 2 left of scale 1: the smaller output keeps its pixel size",
     {{{0, 0, 1920, 1080}, 2, 0, 3840, 2160, {0, 0, 3840, 2160}},
      {{1920, 0, 3840, 1080}, 1, 0, 1920, 1080, {3840, 0, 5760, 1080}}},
     {0, 0, 5760, 2160}},
    {"scale 1 left of scale 2: a black gap where the smaller one does not fill",
     {{{0, 0, 1920, 1080}, 1, 0, 1920, 1080, {0, 0, 1920, 1080}},
      {{1920, 0, 3840, 1080}, 2, 0, 3840, 2160, {3840, 0, 7680, 2160}}},
     {0, 0, 7680, 2160}},
    {"scale 1 below scale 2",
     {{{0, 0, 1920, 1080}, 2, 0, 3840, 2160, {0, 0, 3840, 2160}},
      {{0, 1080, 1920, 2160}, 1, 0, 1920, 1080, {0, 2160, 1920, 3240}}},
     {0, 0, 3840, 3240}},
    {"a turned output swaps its mode's width and height",
     {{{0, 0, 1920, 1080}, 1, 0, 1920, 1080, {0, 0, 1920, 1080}},
      {{1920, 0, 3000, 1920}, 1, 1, 1920, 1080, {1920, 0, 3000, 1920}}},
     {0, 0, 3000, 1920}},
    {"270 degrees and flipped-90 swap too, 180 and flipped do not",
     {{{0, 0, 1080, 1920}, 1, 3, 1920, 1080, {0, 0, 1080, 1920}},
      {{1080, 0, 2160, 1920}, 1, 5, 1920, 1080, {1080, 0, 2160, 1920}},
      {{2160, 0, 4080, 1080}, 1, 2, 1920, 1080, {2160, 0, 4080, 1080}},
      {{4080, 0, 6000, 1080}, 1, 4, 1920, 1080, {4080, 0, 6000, 1080}}},
     {0, 0, 6000, 1920}},
    {"a turned output at scale 2",
     {{{0, 0, 1080, 1920}, 2, 1, 3840, 2160, {0, 0, 2160, 3840}}},
     {0, 0, 2160, 3840}},
    {"negative positions stay negative, as on X11",
     {{{-1280, -200, 0, 824}, 1, 0, 1280, 1024, {-1280, -200, 0, 824}},
      {{0, 0, 1920, 1080}, 1, 0, 1920, 1080, {0, 0, 1920, 1080}}},
     {-1280, -200, 1920, 1080}},
    {"negative positions are multiplied by the largest scale",
     {{{-1920, 0, 0, 1080}, 1, 0, 1920, 1080, {-3840, 0, -1920, 1080}},
      {{0, 0, 1920, 1080}, 2, 0, 3840, 2160, {0, 0, 3840, 2160}}},
     {-3840, 0, 3840, 2160}},
    {"a fractional scale (sway reports it rounded up) fills part of its area",
     {{{0, 0, 2560, 1440}, 2, 0, 3840, 2160, {0, 0, 3840, 2160}},
      {{2560, 0, 4480, 1080}, 1, 0, 1920, 1080, {5120, 0, 7040, 1080}}},
     {0, 0, 7040, 2160}},
};

TEST(WaylandOutputs, DesktopRectanglesFollowTheRule) {
  for (const TLayoutCase& layout : kCases) {
    SCOPED_TRACE(layout.Name);
    std::vector<TWaylandOutput> outputs;
    for (const TOutputRow& row : layout.Outputs) {
      TWaylandOutput output;
      output.Logical = row.Logical;
      output.Scale = row.Scale;
      output.Transform = row.Transform;
      SetPixelSize(output, row.ModeWidth, row.ModeHeight);
      outputs.push_back(output);
    }
    PlaceOnDesktop(outputs);
    for (std::size_t index = 0; index < outputs.size(); ++index) {
      EXPECT_EQ(outputs[index].Desktop, layout.Outputs[index].Desktop) << "output " << index;
      for (std::size_t other = 0; other < index; ++other) {
        EXPECT_FALSE(Overlap(outputs[index].Desktop, outputs[other].Desktop))
            << "outputs " << other << " and " << index << " overlap";
      }
    }
    EXPECT_EQ(DesktopRects(outputs).size(), outputs.size());
    EXPECT_EQ(DesktopBounds(outputs), layout.Bounds);
  }
}

TEST(WaylandOutputs, NoOutputHasAnEmptyBoundingBox) {
  EXPECT_EQ(DesktopBounds({}), TRect{});
  EXPECT_EQ(DesktopScale({}), 1);
}

}  // namespace
