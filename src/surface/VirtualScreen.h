#pragma once
// The virtual screen: the smallest monitor edges as its origin and the size
// the system reports for it.

#include <vector>

#include "app/FramletRun.h"
#include "gfx/Types.h"

// With no monitor at all the origin is (0, 0).
TVirtualScreenRect ComputeVirtualScreenRect(const std::vector<TRect>& monitors, int width,
                                            int height);
