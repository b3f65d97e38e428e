// The window canvas's bitmap drawing (straight into a 32-bit target where
// the painter would only copy, by Qt elsewhere: the same pixels either way),
// the pointer position taken from the windows' own events, fonts looked up
// from several threads at once, Qt's own texts in the desktop's language, and
// the popup menu's marks beside pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/QtDesktopMap.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtTrackedMouse.h"
#include "platform/x11/X11DisplayProtocol.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtWindowCanvas.h"

namespace {

// Made once and kept to the end: Qt's own statics go before a destroyed
// static application could.
QApplication& Application() {
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_linux";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *application;
}

// A picture whose every pixel differs, with its fourth byte left 0 as the
// capture leaves it.
TBitmap Picture() {
  TBitmap bitmap(8, 6, TPixelFormat::pf32bit);
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      row[4 * x + 0] = std::uint8_t(10 + x);
      row[4 * x + 1] = std::uint8_t(100 + y);
      row[4 * x + 2] = std::uint8_t(200 + x + y);
      row[4 * x + 3] = 0;
    }
  }
  return bitmap;
}

TEST(QtWindowCanvasTest, BitmapPixelsLandOpaqueWhereverTheyAreDrawnAndHowever) {
  Application();
  const TBitmap picture = Picture();
  const QRgb background = qRgb(1, 2, 3);
  struct Case {
    const char* name;
    QImage::Format format;
    QPoint moved;  // the painter's translation
    QRect clip;    // in the painter's coordinates; empty: none
    TPoint at;
    TRect source;
  };
  const Case cases[] = {
      {"premultiplied target, straight copy",
       QImage::Format_ARGB32_Premultiplied,
       {},
       {},
       {2, 1},
       {1, 1, 6, 5}},
      {"32-bit target", QImage::Format_RGB32, {}, {}, {2, 1}, {1, 1, 6, 5}},
      {"painter moved", QImage::Format_ARGB32_Premultiplied, {3, 2}, {}, {2, 1}, {0, 0, 8, 6}},
      {"source beyond the bitmap",
       QImage::Format_ARGB32_Premultiplied,
       {},
       {},
       {4, 3},
       {-2, -1, 5, 9}},
      {"clip narrower than the picture: drawn by Qt",
       QImage::Format_ARGB32_Premultiplied,
       {},
       {3, 2, 3, 2},
       {2, 1},
       {0, 0, 8, 6}},
      {"24-bit target: drawn by Qt", QImage::Format_RGB888, {}, {}, {2, 1}, {1, 1, 6, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage target(16, 12, c.format);
    target.fill(background);
    QImage scratch;
    {
      QPainter painter(&target);
      painter.translate(c.moved);
      if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
      TQtWindowCanvas canvas(painter, scratch);
      canvas.DrawBitmap(c.at.X, c.at.Y, picture, c.source);
    }
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        const QPoint logical = QPoint(x, y) - c.moved;
        const int sx = logical.x() - c.at.X + c.source.Left,
                  sy = logical.y() - c.at.Y + c.source.Top;
        const bool drawn =
            (c.clip.isEmpty() || c.clip.contains(logical)) && sx >= std::max(c.source.Left, 0) &&
            sx < std::min(c.source.Right, picture.Width()) && sy >= std::max(c.source.Top, 0) &&
            sy < std::min(c.source.Bottom, picture.Height());
        const QRgb expected = drawn ? qRgb(200 + sx + sy, 100 + sy, 10 + sx) : background;
        ASSERT_EQ(target.pixel(x, y), expected) << "at " << x << ", " << y;
      }
    }
  }
}

struct TFixedServer : IMouse {
  TPoint CursorPos() const override { return {500, 400}; }
};

TEST(QtTrackedMouseTest, EventsOfTheWindowUnderThePointerElseTheServer) {
  Application();
  TFixedServer server;
  TX11DisplayProtocol protocol;
  const TQtDesktopMap map(protocol);
  TQtTrackedMouse mouse(server, map);
  QWindow main, magnifier;
  main.show();
  magnifier.show();
  const auto enter = [](QWindow& window, QPoint at) {
    QEnterEvent event(QPointF(0, 0), QPointF(0, 0), QPointF(at));
    QCoreApplication::sendEvent(&window, &event);
  };
  const auto move = [](QWindow& window, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, QPointF(0, 0), QPointF(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
  };
  const auto leave = [](QWindow& window) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &event);
  };
  struct Step {
    const char* name;
    std::function<void()> happen;
    TPoint expected;
  };
  const Step steps[] = {
      {"no window entered yet", [] {}, {500, 400}},
      {"entered",
       [&] {
         enter(main, {10, 20});
       },
       {10, 20}},
      {"moved",
       [&] {
         move(main, {30, 40});
       },
       {30, 40}},
      {"into the next window, the old one's leave late",
       [&] {
         enter(magnifier, {100, 100});
         leave(main);
       },
       {100, 100}},
      {"moved there",
       [&] {
         move(magnifier, {120, 130});
       },
       {120, 130}},
      {"left for a title bar", [&] { leave(magnifier); }, {500, 400}},
      {"back, then the window hidden under it",
       [&] {
         enter(main, {7, 8});
         main.hide();
       },
       {500, 400}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.happen();
    EXPECT_EQ(mouse.CursorPos(), step.expected);
  }
}

// The start-up fills the font database on a thread while the first labels
// are measured: look-ups of new names from several threads at once must
// each get their own family (the table of names found was shared unguarded).
TEST(QtFontTest, FontsAreLookedUpFromSeveralThreadsAtOnce) {
  Application();
  constexpr int kThreads = 8;
  constexpr int kNames = 300;
  std::vector<int> wrong(kThreads, 0);
  std::latch start(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t, &wrong, &start] {
        start.arrive_and_wait();  // all at once, for the most overlap
        for (int i = 0; i < kNames; ++i) {
          // Every thread asks for the same names, in its own order.
          const std::string name = "Family " + std::to_string((i * 7 + t * 31) % kNames);
          wrong[t] += FontFor(TFontDesc{name, 13}).family() != QString::fromStdString(name);
        }
        wrong[t] += FontFor(TFontDesc{}).family().isEmpty();
      });
    }
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// A German desktop gets German buttons in Qt's message boxes and folder
// browser, as Windows' own dialogs follow the system's language.
TEST(QtTranslationsTest, QtsOwnTextsFollowTheDesktopsLanguage) {
  QApplication& application = Application();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(folder + "/qtbase_de.qm")) GTEST_SKIP() << "no Qt translations in " << folder.toStdString();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  QTranslator* german = InstallToolkitTranslations(application, QLocale(QLocale::German, QLocale::Germany));
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  QCoreApplication::removeTranslator(german);
  delete german;
  EXPECT_EQ(InstallToolkitTranslations(application, QLocale(QLocale::Tongan, QLocale::Tonga)), nullptr);
}

// Requests of a display protocol that go nowhere, for widgets shown off any
// display.
class TNoProtocol : public IQtDisplayProtocol {
 public:
  const char* QtPlatformName() const override { return "offscreen"; }
  bool PlacesTopLevels() const override { return true; }
  TRect DesktopRectOf(const QScreen& screen) const override {
    const QRect g = screen.geometry();
    return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  void RaiseWindow(QWidget&) override {}
  void SetTransientFor(QWidget&, QWidget&) override {}
  void MarkAsPopupMenu(QWidget&) override {}
  void MarkAsCloseOnlyWindow(QWidget&) override {}
};

TBitmap Solid(TColor colour) {
  TBitmap bitmap(16, 16, TPixelFormat::pf32bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) bitmap.SetPixel(x, y, colour);
  return bitmap;
}

// A chosen item with a picture (the language) shows its mark where the
// style would frame the picture faintly and draw no mark; the item not
// chosen shows its picture.
TEST(QtPopupMenuTest, TheChosenItemOfAPictureShowsItsMark) {
  Application();
  const TBitmap red = Solid(RGB(255, 0, 0)), blue = Solid(RGB(0, 0, 255));
  const std::vector<TMenuEntry> items = {
      {1, "English", "", true, false, true, &red, {}},
      {2, "Deutsch", "", true, true, true, &blue, {}},
  };
  TNoProtocol protocol;
  TQtDesktopMap map(protocol);
  TRect menuBounds;
  std::map<int, TRect> rows;
  QImage picture;
  TPopupMenuCallbacks callbacks;
  callbacks.OnShown = [&](const TRect& bounds) {
    menuBounds = bounds;
    QTimer::singleShot(0, [&] {
      QWidget* menu = QApplication::activePopupWidget();
      ASSERT_NE(menu, nullptr);
      picture = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
      menu->close();
    });
  };
  callbacks.OnItemShown = [&](int id, const TRect& bounds) { rows[id] = bounds; };
  TQtPopupMenu menu(protocol, map, items, callbacks);
  int chosen = 0;
  EXPECT_FALSE(menu.Track(TPoint{100, 100}, TPopupAlignment::paLeft, chosen));
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(rows.size(), 2u);

  // Pixels of one row's mark and picture column (the row's first 24 pixels
  // a scale, left of the caption): of the colour `colour`, and dark ones
  // (a mark).
  struct TCounts {
    int Colour = 0;
    int Dark = 0;
  };
  const int column = 24 * std::max(ScreenPixelsPerInch(), 96) / 96;
  auto count = [&](int id, QRgb colour) {
    TCounts counts;
    const TRect row = rows[id];
    for (int y = row.Top - menuBounds.Top; y < row.Bottom - menuBounds.Top; ++y)
      for (int x = row.Left - menuBounds.Left; x < row.Left - menuBounds.Left + column; ++x) {
        const QRgb pixel = picture.pixel(x, y) | 0xFF000000u;
        counts.Colour += pixel == colour;
        counts.Dark += qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96;
      }
    return counts;
  };
  const TCounts english = count(1, qRgb(255, 0, 0));
  const TCounts german = count(2, qRgb(0, 0, 255));
  EXPECT_GT(english.Colour, 100) << "the picture of the item not chosen";
  EXPECT_EQ(english.Dark, 0);
  EXPECT_EQ(german.Colour, 0) << "the chosen item's picture in place of its mark";
  EXPECT_GT(german.Dark, 4) << "no mark on the chosen item";
}

}  // namespace
