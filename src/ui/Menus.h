#pragma once
// TPopupMenu and TMenuItem: the menu model the program changes, shown by the
// platform when it pops up. Item rules: an AutoCheck item flips its check
// mark before OnClick runs; a radio item that becomes checked unchecks the
// other radio items of its GroupIndex under the same parent; with automatic
// hot keys each visible item of a level without an "&" gets the first
// unused letter or digit of its caption as accelerator when the menu shows
// (the Caption itself keeps its text).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "platform/WindowSystem.h"
#include "ui/Classes.h"
#include "ui/ShortCuts.h"

class TPopupMenu;
class TForm;

enum class TMenuItemAutoFlag : std::uint8_t { maAutomatic, maManual, maParent };

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  // Leaves its parent item; its own items stay alive (they belong to their
  // owner) except those that have none, which go with it.
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool radioItem);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int groupIndex) { groupIndex_ = groupIndex; }
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
  TMenuItemAutoFlag AutoHotkeys() const { return autoHotkeys_; }
  void SetAutoHotkeys(TMenuItemAutoFlag autoHotkeys) { autoHotkeys_ = autoHotkeys; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
  // The small picture beside the caption; made on first use.
  TBitmap& Bitmap();
  bool HasBitmap() const { return bitmap_ != nullptr; }
  bool IsLine() const { return caption_ == "-"; }

  // The items of this item's submenu.
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(std::size_t(index)); }
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  int IndexOf(const TMenuItem* item) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Takes the item out of the submenu without destroying it.
  void Delete(int index);
  void Remove(TMenuItem* item);
  // The item with this caption ("&" markers ignored), or null.
  TMenuItem* Find(const std::string& caption) const;

  // Enabled items only: AutoCheck flips the check mark, then OnClick runs.
  virtual void Click();
  TNotifyEvent OnClick;

  // --- Used by the menu ---
  int Id() const { return id_; }
  TPopupMenu* Menu() const;
  bool AutomaticHotkeys() const;

 private:
  friend class TPopupMenu;
  void TurnSiblingsOff();

  const int id_;
  std::string caption_;
  std::string hint_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  bool autoCheck_ = false;
  TMenuItemAutoFlag autoHotkeys_ = TMenuItemAutoFlag::maParent;
  TShortCut shortCut_ = scNone;
  std::unique_ptr<TBitmap> bitmap_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  TPopupMenu* menu_ = nullptr;  // set on a menu's root item
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // The root item; the menu's items are its items.
  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }

  TMenuItemAutoFlag AutoHotkeys() const { return autoHotkeys_; }
  void SetAutoHotkeys(TMenuItemAutoFlag autoHotkeys) { autoHotkeys_ = autoHotkeys; }
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component) { popupComponent_ = component; }

  // OnPopup runs, then the menu shows at the screen point (aligned as set).
  void Popup(int x, int y);
  TNotifyEvent OnPopup;
  // Where the menu stood on the screen (frame included) when last shown, as
  // the platform laid it out; empty from each Popup until the platform
  // reports it, and always where it cannot tell.
  const TRect& ShownBounds() const { return shownBounds_; }
  // Where `item` stood on the screen in the menu last shown, as the platform
  // laid it out; empty where it cannot tell (and for items of submenus).
  TRect ShownItemBounds(const TMenuItem& item) const;

  // The enabled item (hidden ones too) whose shortcut is the key with its
  // Shift, Ctrl and Alt keys, or null.
  TMenuItem* FindShortCut(TKey key, TShiftState shift) const;
  // Finds a shortcut's item and clicks it; true when there was one.
  bool IsShortCut(TKey key, TShiftState shift);
  TMenuItem* FindItem(int id) const;
  // What the platform shows for the items of `parent`: visible items only,
  // accelerator letters assigned, shortcut texts.
  std::vector<TMenuEntry> EntriesOf(const TMenuItem& parent) const;

 private:
  TForm* OwnerForm() const;

  std::unique_ptr<TMenuItem> items_;
  TMenuItemAutoFlag autoHotkeys_ = TMenuItemAutoFlag::maAutomatic;
  bool autoPopup_ = true;
  TPopupAlignment alignment_ = TPopupAlignment::paLeft;
  TComponent* popupComponent_ = nullptr;
  TRect shownBounds_;
  std::map<int, TRect> shownItemBounds_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The accelerator letter of a caption: the character after its first single
// "&", upper-cased; 0 when it has none.
char HotkeyOf(const std::string& caption);
// Captions of one menu level with accelerators added to those that may get
// one (`automatic` per caption).
std::vector<std::string> AssignHotkeys(const std::vector<std::string>& captions, const std::vector<bool>& automatic);
