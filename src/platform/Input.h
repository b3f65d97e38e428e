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

// A key code: the Win32 virtual-key number on every backend, so Windows
// passes its codes through unchanged (checked at compile time in
// platform/win32/Win32KeyCodes.cpp) and the other backends translate to them.
using TKey = std::uint16_t;

// Key names of our own: the lower-case prefix keeps them apart from windows.h's
// VK_ macros, whichever header comes first.
constexpr TKey vkBack = 0x08;
constexpr TKey vkTab = 0x09;
constexpr TKey vkReturn = 0x0D;
constexpr TKey vkShift = 0x10;
constexpr TKey vkControl = 0x11;
constexpr TKey vkMenu = 0x12;
constexpr TKey vkEscape = 0x1B;
constexpr TKey vkSpace = 0x20;
constexpr TKey vkPrior = 0x21;
constexpr TKey vkNext = 0x22;
constexpr TKey vkEnd = 0x23;
constexpr TKey vkHome = 0x24;
constexpr TKey vkLeft = 0x25;
constexpr TKey vkUp = 0x26;
constexpr TKey vkRight = 0x27;
constexpr TKey vkDown = 0x28;
constexpr TKey vkInsert = 0x2D;
constexpr TKey vkDelete = 0x2E;
constexpr TKey vkNumpad0 = 0x60;
constexpr TKey vkMultiply = 0x6A;
constexpr TKey vkAdd = 0x6B;
constexpr TKey vkSubtract = 0x6D;
constexpr TKey vkF1 = 0x70;
constexpr TKey vkF11 = 0x7A;
constexpr TKey vkF12 = 0x7B;
constexpr TKey vkOemPlus = 0xBB;
constexpr TKey vkOemMinus = 0xBD;
// Letters and digits are their ASCII capitals: 'C', 'X', '0'..'9'.
