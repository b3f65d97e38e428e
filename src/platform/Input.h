#pragma once
// Mouse, keyboard and cursor values as the window peers deliver them. Key
// codes are Win32 virtual-key numbers on every backend.

#include <cstdint>
#include <initializer_list>

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum class TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The held modifier keys and mouse buttons of one input event, and whether it
// is the second press of a double click.
class TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShiftStateFlag> flags) {
    for (TShiftStateFlag flag : flags) bits_ |= Bit(flag);
  }
  constexpr bool Contains(TShiftStateFlag flag) const { return (bits_ & Bit(flag)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TShiftState& Include(TShiftStateFlag flag) { bits_ |= Bit(flag); return *this; }
  constexpr TShiftState& Exclude(TShiftStateFlag flag) { bits_ &= std::uint8_t(~Bit(flag)); return *this; }
  constexpr std::uint8_t Bits() const { return bits_; }
  friend constexpr bool operator==(TShiftState, TShiftState) = default;
  friend constexpr TShiftState operator|(TShiftState a, TShiftState b) {
    TShiftState result;
    result.bits_ = std::uint8_t(a.bits_ | b.bits_);
    return result;
  }

 private:
  static constexpr std::uint8_t Bit(TShiftStateFlag flag) { return std::uint8_t(1u << unsigned(flag)); }
  std::uint8_t bits_ = 0;
};

// Mouse cursor shapes, numbered as the form library numbers them.
enum class TCursor : std::int16_t {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crHourGlass = -11,
};

// A Win32 virtual-key code.
using TKey = std::uint16_t;

// Each name is guarded: windows.h defines the same names as macros with the
// same values, and either header may come first.
#ifndef VK_BACK
constexpr TKey VK_BACK = 0x08;
#endif
#ifndef VK_TAB
constexpr TKey VK_TAB = 0x09;
#endif
#ifndef VK_RETURN
constexpr TKey VK_RETURN = 0x0D;
#endif
#ifndef VK_SHIFT
constexpr TKey VK_SHIFT = 0x10;
#endif
#ifndef VK_CONTROL
constexpr TKey VK_CONTROL = 0x11;
#endif
#ifndef VK_MENU
constexpr TKey VK_MENU = 0x12;
#endif
#ifndef VK_ESCAPE
constexpr TKey VK_ESCAPE = 0x1B;
#endif
#ifndef VK_SPACE
constexpr TKey VK_SPACE = 0x20;
#endif
#ifndef VK_PRIOR
constexpr TKey VK_PRIOR = 0x21;
#endif
#ifndef VK_NEXT
constexpr TKey VK_NEXT = 0x22;
#endif
#ifndef VK_END
constexpr TKey VK_END = 0x23;
#endif
#ifndef VK_HOME
constexpr TKey VK_HOME = 0x24;
#endif
#ifndef VK_LEFT
constexpr TKey VK_LEFT = 0x25;
#endif
#ifndef VK_UP
constexpr TKey VK_UP = 0x26;
#endif
#ifndef VK_RIGHT
constexpr TKey VK_RIGHT = 0x27;
#endif
#ifndef VK_DOWN
constexpr TKey VK_DOWN = 0x28;
#endif
#ifndef VK_INSERT
constexpr TKey VK_INSERT = 0x2D;
#endif
#ifndef VK_DELETE
constexpr TKey VK_DELETE = 0x2E;
#endif
#ifndef VK_NUMPAD0
constexpr TKey VK_NUMPAD0 = 0x60;
#endif
#ifndef VK_MULTIPLY
constexpr TKey VK_MULTIPLY = 0x6A;
#endif
#ifndef VK_ADD
constexpr TKey VK_ADD = 0x6B;
#endif
#ifndef VK_SUBTRACT
constexpr TKey VK_SUBTRACT = 0x6D;
#endif
#ifndef VK_F1
constexpr TKey VK_F1 = 0x70;
#endif
#ifndef VK_F11
constexpr TKey VK_F11 = 0x7A;
#endif
#ifndef VK_F12
constexpr TKey VK_F12 = 0x7B;
#endif
#ifndef VK_OEM_PLUS
constexpr TKey VK_OEM_PLUS = 0xBB;
#endif
#ifndef VK_OEM_MINUS
constexpr TKey VK_OEM_MINUS = 0xBD;
#endif
// Letters and digits are their ASCII capitals: 'C', 'X', '0'..'9'.
