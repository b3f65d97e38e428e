#include "platform/qt/QtSupport.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

QString FindSubstituteFamily(const std::string& name) {
  if (name != "MS Sans Serif") return QString::fromStdString(name);
  for (const char* family : {"Nimbus Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans Narrow"}) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Looked up once per name: hasFamily asks fontconfig every time, which cost
// the magnifier's labels about a millisecond per paint. The font database is
// filled on a thread at start-up while the first labels are measured, so
// the table is shared between threads; a caller that finds a look-up under
// way waits for its answer.
QString SubstituteFamily(const std::string& name) {
  static std::mutex guard;
  static std::map<std::string, QString> found;
  const std::lock_guard lock(guard);
  auto known = found.find(name);
  if (known == found.end()) known = found.emplace(name, FindSubstituteFamily(name)).first;
  return known->second;
}

QImage::Format ImageFormatOf(const TBitmap& bitmap) {
  switch (bitmap.BitsPerPixel()) {
    case 32:
      return QImage::Format_RGB32;  // blue, green, red, unused in memory
    case 24:
      return QImage::Format_BGR888;
    case 16:
      return QImage::Format_RGB16;
    case 15:
      return QImage::Format_RGB555;
    default:
      return QImage::Format_Invalid;
  }
}

}  // namespace

QFont FontFor(const TFontDesc& font) {
  QFont result(SubstituteFamily(font.Name));
  result.setPixelSize(std::max(font.Height, 1));
  result.setStyleStrategy(QFont::PreferMatch);
  return result;
}

Qt::CursorShape CursorShapeFor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crNone:
      return Qt::BlankCursor;
    case TCursor::crCross:
      return Qt::CrossCursor;
    case TCursor::crIBeam:
      return Qt::IBeamCursor;
    case TCursor::crHourGlass:
      return Qt::WaitCursor;
    case TCursor::crDefault:
    case TCursor::crArrow:
      break;
  }
  return Qt::ArrowCursor;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift.Include(TShiftStateFlag::ssShift);
  if (modifiers & Qt::ControlModifier) shift.Include(TShiftStateFlag::ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(TShiftStateFlag::ssAlt);
  if (buttons & Qt::LeftButton) shift.Include(TShiftStateFlag::ssLeft);
  if (buttons & Qt::RightButton) shift.Include(TShiftStateFlag::ssRight);
  if (buttons & Qt::MiddleButton) shift.Include(TShiftStateFlag::ssMiddle);
  return shift;
}

TKey VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return keypad ? TKey(vkNumpad0 + (key - Qt::Key_0)) : TKey('0' + (key - Qt::Key_0));
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return TKey('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return TKey(vkF1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Tab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Control: return vkControl;
    case Qt::Key_Alt: return vkMenu;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    case Qt::Key_Asterisk: return keypad ? vkMultiply : TKey(0);
    case Qt::Key_Plus: return keypad ? vkAdd : vkOemPlus;
    case Qt::Key_Equal: return vkOemPlus;
    case Qt::Key_Minus: return keypad ? vkSubtract : vkOemMinus;
    case Qt::Key_Underscore: return vkOemMinus;
    default: return 0;
  }
}

char16_t CharacterOf(const QKeyEvent& event) {
  const QString text = event.text();
  if (!text.isEmpty()) return char16_t(text.at(0).unicode());
  switch (event.key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  // Ctrl with a letter types its control character, as on Windows.
  if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
    return char16_t(event.key() - Qt::Key_A + 1);
  }
  return 0;
}

void MakeOpaque(std::uint32_t* pixels, int count) {
  using Eight = std::uint32_t __attribute__((vector_size(32), aligned(4)));
  constexpr Eight opaque = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
                            0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  int i = 0;
  for (; i + 8 <= count; i += 8) *reinterpret_cast<Eight*>(pixels + i) |= opaque;
  for (; i < count; ++i) pixels[i] |= 0xFF000000u;
}

QImage ImageOf(const TBitmap& source, const TRect& rect) {
  QImage image;
  CopyIntoImage(source, rect, image);
  return image;
}

bool CopyIntoImage(const TBitmap& source, const TRect& rect, QImage& image) {
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, source.Width());
  const int bottom = std::min(rect.Bottom, source.Height());
  if (left >= right || top >= bottom) return false;
  QImage::Format format = ImageFormatOf(source);
  const bool direct = format != QImage::Format_Invalid;
  if (!direct) format = QImage::Format_RGB32;
  const QSize size(right - left, bottom - top);
  if (image.size() != size || image.format() != format || !image.isDetached()) {
    image = QImage(size, format);
  }
  if (image.isNull()) return false;
  if (!direct) {
    for (int y = top; y < bottom; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y - top));
      for (int x = left; x < right; ++x) {
        const TColor color = source.Pixel(x, y);
        row[x - left] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
      }
    }
    return true;
  }
  const std::size_t bytesPerPixel = std::size_t(source.BitsPerPixel() + 7) / 8;
  const std::size_t rowBytes = std::size_t(right - left) * bytesPerPixel;
  for (int y = top; y < bottom; ++y) {
    std::memcpy(image.scanLine(y - top), source.ScanLine(y) + std::size_t(left) * bytesPerPixel,
                rowBytes);
    // Qt takes a 32-bit image's fourth byte for opaque; ours is unused.
    if (format == QImage::Format_RGB32) {
      MakeOpaque(reinterpret_cast<std::uint32_t*>(image.scanLine(y - top)), size.width());
    }
  }
  return true;
}

QColor ColorOf(TColor color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

QStringList SplitHintLines(const QString& text) {
  QStringList lines(QString{});
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      lines.append(QString{});
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  return int(screen->logicalDotsPerInchY() + 0.5);
}
