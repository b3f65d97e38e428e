#pragma once
// <windows.h> for the Win32 backend. Every file here includes this instead:
// it keeps out the min/max macros and removes the macros that collide with
// names of the portable layers (the colour helpers of gfx/Types.h, which
// compute the same values). Our code calls the W functions by their names.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include "gfx/Types.h"

#include <windows.h>

#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
