#pragma once
// A popup menu built from the form library's entries when it opens, tracked
// until the user chooses or cancels.

#include <QMenu>

#include <map>
#include <memory>
#include <vector>

#include "platform/WindowSystem.h"

class TQtMenuWidget;
class IQtDisplayProtocol;
class TQtDesktopMap;

class TQtPopupMenu {
 public:
  // Its places are told in the desktop's coordinates (`map`).
  TQtPopupMenu(IQtDisplayProtocol& protocol, const TQtDesktopMap& map,
               const std::vector<TMenuEntry>& items, TPopupMenuCallbacks callbacks);
  ~TQtPopupMenu();
  TQtPopupMenu(const TQtPopupMenu&) = delete;
  TQtPopupMenu& operator=(const TQtPopupMenu&) = delete;

  // Shows the menu with its point of alignment at `screen` and returns when
  // it has closed; true with `chosenId` when an item was chosen.
  bool Track(TPoint screen, TPopupAlignment alignment, int& chosenId);

 private:
  friend class TQtMenuWidget;
  void Fill(QMenu& menu, const std::vector<TMenuEntry>& items);
  void Highlighted(QAction* action);
  void ReportShown(const QRect& bounds);

  IQtDisplayProtocol& protocol_;
  const TQtDesktopMap& map_;
  TPopupMenuCallbacks callbacks_;
  std::unique_ptr<TQtMenuWidget> root_;
  std::map<QAction*, int> ids_;
  std::map<QMenu*, int> submenuIds_;
  int highlighted_ = -1;
  bool shownReported_ = false;
};
