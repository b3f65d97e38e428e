#include "platform/qt/QtPopupMenu.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QWindow>

#include "platform/qt/QtSupport.h"
#include "platform/qt/QtDesktopMap.h"
#include "platform/qt/QtDisplayProtocol.h"

// A menu that tells which item is highlighted also when the mouse leaves
// every item (Qt signals only new highlights) and where it stands once shown.
class TQtMenuWidget : public QMenu {
 public:
  explicit TQtMenuWidget(TQtPopupMenu& owner) : owner_(owner) {}

 protected:
  void showEvent(QShowEvent* event) override {
    // Shown before it is mapped: the type is there when the window appears.
    owner_.protocol_.MarkAsPopupMenu(*this);
    QMenu::showEvent(event);
    if (this == owner_.root_.get()) owner_.ReportShown(geometry());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QMenu::mouseMoveEvent(event);
    owner_.Highlighted(activeAction());
  }
  void leaveEvent(QEvent* event) override {
    QMenu::leaveEvent(event);
    owner_.Highlighted(activeAction());
  }
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
    QMenu::initStyleOption(option, action);
    // A style draws a checked item's picture in a sunken frame in place of
    // its mark, which hardly shows: the mark takes the picture's place, as
    // in Windows menus whose pictures share the marks' column.
    if (option->checked && !option->icon.isNull()) option->icon = QIcon();
  }

 private:
  TQtPopupMenu& owner_;
};

TQtPopupMenu::TQtPopupMenu(IQtDisplayProtocol& protocol, const TQtDesktopMap& map,
                           const std::vector<TMenuEntry>& items, TPopupMenuCallbacks callbacks)
    : protocol_(protocol), map_(map), callbacks_(std::move(callbacks)), root_(std::make_unique<TQtMenuWidget>(*this)) {
  // Without a parent: the owner window may go while the menu is open.
  Fill(*root_, items);
}

TQtPopupMenu::~TQtPopupMenu() = default;

void TQtPopupMenu::Fill(QMenu& menu, const std::vector<TMenuEntry>& items) {
  // One group per menu for the radio items: drawn as dots, checked by us.
  QActionGroup* radios = nullptr;
  for (const TMenuEntry& entry : items) {
    if (entry.Caption == "-") {
      menu.addSeparator();
      continue;
    }
    QString text = QString::fromStdString(entry.Caption);
    // A tab puts the shortcut in the menu's right-aligned column.
    if (!entry.ShortCutText.empty()) text += '\t' + QString::fromStdString(entry.ShortCutText);
    QAction* action = nullptr;
    if (!entry.Items.empty()) {
      auto* submenu = new TQtMenuWidget(*this);
      submenu->setParent(&menu, submenu->windowFlags());
      submenu->setTitle(text);
      submenuIds_[submenu] = entry.Id;
      Fill(*submenu, entry.Items);
      const int id = entry.Id;
      QObject::connect(submenu, &QMenu::aboutToShow, submenu, [this, submenu, id] {
        if (!callbacks_.OnSubmenuOpen) return;
        const std::vector<TMenuEntry> refreshed = callbacks_.OnSubmenuOpen(id);
        for (QAction* old : submenu->actions()) ids_.erase(old);
        submenu->clear();
        Fill(*submenu, refreshed);
      });
      // Keyboard moves in the submenu are reported as well.
      QObject::connect(submenu, &QMenu::hovered, submenu,
                       [this](QAction* hovered) { Highlighted(hovered); });
      action = menu.addMenu(submenu);
      ids_[action] = entry.Id;
    } else {
      action = menu.addAction(text);
      ids_[action] = entry.Id;
      if (entry.RadioItem) {
        if (!radios) radios = new QActionGroup(&menu);
        action->setActionGroup(radios);
      }
      action->setCheckable(entry.Checked || entry.RadioItem);
      action->setChecked(entry.Checked);
    }
    action->setEnabled(entry.Enabled);
    if (entry.Picture && !entry.Picture->Empty()) {
      // Drawn for the screen's density, the size the style gives icons.
      const QImage image = ImageOf(*entry.Picture, TRect{0, 0, entry.Picture->Width(), entry.Picture->Height()});
      if (!image.isNull()) action->setIcon(QIcon(QPixmap::fromImage(image)));
    }
  }
}

void TQtPopupMenu::Highlighted(QAction* action) {
  int id = -1;
  if (action && !action->isSeparator()) {
    auto found = ids_.find(action);
    if (found != ids_.end()) id = found->second;
  }
  if (id == highlighted_) return;
  highlighted_ = id;
  if (callbacks_.OnHighlight) callbacks_.OnHighlight(id);
}

void TQtPopupMenu::ReportShown(const QRect& bounds) {
  if (shownReported_) return;
  shownReported_ = true;
  if (callbacks_.OnShown) {
    callbacks_.OnShown(map_.ToDesktop(bounds));
  }
  if (!callbacks_.OnItemShown) return;
  // Qt's item rows are not the system menu rows of the fixed measures.
  for (QAction* action : root_->actions()) {
    const auto found = ids_.find(action);
    if (found == ids_.end()) continue;
    const QRect item = root_->actionGeometry(action).translated(bounds.topLeft());
    callbacks_.OnItemShown(found->second, map_.ToDesktop(item));
  }
}

bool TQtPopupMenu::Track(TPoint screen, TPopupAlignment alignment, int& chosenId) {
  QObject::connect(root_.get(), &QMenu::hovered, root_.get(), [this](QAction* action) { Highlighted(action); });
  const int width = root_->sizeHint().width();
  QPoint at = map_.ToQt(screen);
  if (alignment == TPopupAlignment::paCenter) at.rx() -= width / 2;
  if (alignment == TPopupAlignment::paRight) at.rx() -= width;
  // The menu belongs to the window under its point: where the compositor
  // places popups relative to their parent (Wayland), the window that has
  // the keyboard may be the frozen desktop's view on another screen.
  root_->winId();
  if (QWindow* under = QGuiApplication::topLevelAt(at); under && root_->windowHandle()) {
    root_->windowHandle()->setTransientParent(under);
  }
  QAction* chosen = root_->exec(at);
  Highlighted(nullptr);
  if (!chosen) return false;
  auto found = ids_.find(chosen);
  if (found == ids_.end()) return false;
  chosenId = found->second;
  return true;
}
