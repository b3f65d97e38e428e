// The window peer hands WM_KEYDOWN's virtual-key code to the form library
// unchanged, so each of our key names must be the Windows number.

#include "platform/win32/Win32.h"

#include "platform/Input.h"

static_assert(vkBack == VK_BACK);
static_assert(vkTab == VK_TAB);
static_assert(vkReturn == VK_RETURN);
static_assert(vkShift == VK_SHIFT);
static_assert(vkControl == VK_CONTROL);
static_assert(vkMenu == VK_MENU);
static_assert(vkEscape == VK_ESCAPE);
static_assert(vkSpace == VK_SPACE);
static_assert(vkPrior == VK_PRIOR);
static_assert(vkNext == VK_NEXT);
static_assert(vkEnd == VK_END);
static_assert(vkHome == VK_HOME);
static_assert(vkLeft == VK_LEFT);
static_assert(vkUp == VK_UP);
static_assert(vkRight == VK_RIGHT);
static_assert(vkDown == VK_DOWN);
static_assert(vkInsert == VK_INSERT);
static_assert(vkDelete == VK_DELETE);
static_assert(vkNumpad0 == VK_NUMPAD0);
static_assert(vkMultiply == VK_MULTIPLY);
static_assert(vkAdd == VK_ADD);
static_assert(vkSubtract == VK_SUBTRACT);
static_assert(vkF1 == VK_F1);
static_assert(vkF11 == VK_F11);
static_assert(vkF12 == VK_F12);
static_assert(vkOemPlus == VK_OEM_PLUS);
static_assert(vkOemMinus == VK_OEM_MINUS);
// The F-keys and the keypad digits run in sequence, as the short-cut names count them.
static_assert(VK_F24 == VK_F1 + 23);
static_assert(VK_NUMPAD9 == VK_NUMPAD0 + 9);
