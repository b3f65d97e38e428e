#include "ui/Menus.h"

#include <algorithm>
#include <set>

#include "ui/Application.h"
#include "ui/Forms.h"

namespace {

int NextMenuItemId() {
  static int next = 1;
  return next++;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool ValidHotkey(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

std::string WithoutMarkers(const std::string& caption) {
  std::string result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    result += caption[i];
  }
  return result;
}

}  // namespace

char HotkeyOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is a literal ampersand
      continue;
    }
    return UpperAscii(caption[i + 1]);
  }
  return 0;
}

std::vector<std::string> AssignHotkeys(const std::vector<std::string>& captions, const std::vector<bool>& automatic) {
  std::set<char> used;
  for (const std::string& caption : captions)
    if (char hotkey = HotkeyOf(caption)) used.insert(hotkey);
  std::vector<std::string> result = captions;
  for (std::size_t i = 0; i < result.size(); ++i) {
    std::string& caption = result[i];
    if (!automatic[i] || caption == "-" || HotkeyOf(caption) != 0) continue;
    for (std::size_t j = 0; j < caption.size(); ++j) {
      const char candidate = UpperAscii(caption[j]);
      if (!ValidHotkey(candidate) || used.count(candidate)) continue;
      used.insert(candidate);
      std::string marked = caption.substr(0, j);
      marked += '&';
      marked.append(caption, j, std::string::npos);
      caption = std::move(marked);
      break;
    }
  }
  return result;
}

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), id_(NextMenuItemId()) {}

TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  const std::vector<TMenuItem*> items = std::move(items_);
  items_.clear();
  for (TMenuItem* item : items) {
    item->parent_ = nullptr;
    if (!item->Owner()) delete item;
  }
}

TBitmap& TMenuItem::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return *bitmap_;
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  if (checked && radioItem_) TurnSiblingsOff();
}

void TMenuItem::SetRadioItem(bool radioItem) {
  radioItem_ = radioItem;
  if (radioItem && checked_) TurnSiblingsOff();
}

void TMenuItem::TurnSiblingsOff() {
  if (!parent_) return;
  for (TMenuItem* sibling : parent_->items_)
    if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->checked_ = false;
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item == this) return;
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  TMenuItem* item = items_[std::size_t(index)];
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
}

void TMenuItem::Remove(TMenuItem* item) { Delete(IndexOf(item)); }

TMenuItem* TMenuItem::Find(const std::string& caption) const {
  const std::string wanted = WithoutMarkers(caption);
  for (TMenuItem* item : items_)
    if (WithoutMarkers(item->caption_) == wanted) return item;
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  if (autoCheck_) SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

TPopupMenu* TMenuItem::Menu() const {
  const TMenuItem* item = this;
  while (item->parent_) item = item->parent_;
  return item->menu_;
}

bool TMenuItem::AutomaticHotkeys() const {
  switch (autoHotkeys_) {
    case TMenuItemAutoFlag::maAutomatic: return true;
    case TMenuItemAutoFlag::maManual: return false;
    case TMenuItemAutoFlag::maParent: break;
  }
  if (parent_) return parent_->AutomaticHotkeys();
  return menu_ && menu_->AutoHotkeys() == TMenuItemAutoFlag::maAutomatic;
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
  items_->menu_ = this;
}

TPopupMenu::~TPopupMenu() { *alive_ = false; }

TForm* TPopupMenu::OwnerForm() const {
  if (auto* control = dynamic_cast<TControl*>(popupComponent_))
    if (TForm* form = control->ParentForm()) return form;
  for (TComponent* component = Owner(); component; component = component->Owner())
    if (auto* form = dynamic_cast<TForm*>(component)) return form;
  return nullptr;
}

std::vector<TMenuEntry> TPopupMenu::EntriesOf(const TMenuItem& parent) const {
  std::vector<const TMenuItem*> shown;
  std::vector<std::string> captions;
  std::vector<bool> automatic;
  for (const TMenuItem* item : parent.items_) {
    if (!item->visible_) continue;
    shown.push_back(item);
    captions.push_back(item->caption_);
    automatic.push_back(item->AutomaticHotkeys());
  }
  captions = AssignHotkeys(captions, automatic);
  std::vector<TMenuEntry> entries;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const TMenuItem& item = *shown[i];
    TMenuEntry entry;
    entry.Id = item.id_;
    entry.Caption = captions[i];
    entry.ShortCutText = ShortCutToText(item.shortCut_);
    entry.Enabled = item.enabled_;
    entry.Checked = item.checked_;
    entry.RadioItem = item.radioItem_;
    entry.Picture = item.bitmap_ && !item.bitmap_->Empty() ? item.bitmap_.get() : nullptr;
    entry.Items = EntriesOf(item);
    entries.push_back(std::move(entry));
  }
  return entries;
}

TRect TPopupMenu::ShownItemBounds(const TMenuItem& item) const {
  const auto found = shownItemBounds_.find(item.Id());
  return found != shownItemBounds_.end() ? found->second : TRect{};
}

void TPopupMenu::Popup(int x, int y) {
  shownBounds_ = TRect{};
  shownItemBounds_.clear();
  if (OnPopup) OnPopup(this);
  TForm* form = OwnerForm();
  if (!form) return;
  TApplication* application = &form->Application();
  const std::weak_ptr<bool> alive = alive_;
  TPopupMenuCallbacks callbacks;
  callbacks.OnShown = [this, alive](const TRect& bounds) {
    if (!alive.expired()) shownBounds_ = bounds;
  };
  callbacks.OnItemShown = [this, alive](int id, const TRect& bounds) {
    if (!alive.expired()) shownItemBounds_[id] = bounds;
  };
  callbacks.OnHighlight = [this, alive, application](int id) {
    if (alive.expired()) return;
    const TMenuItem* item = FindItem(id);
    application->SetHint(item ? GetLongHint(item->Hint()) : std::string());
  };
  callbacks.OnSubmenuOpen = [this, alive, application](int id) -> std::vector<TMenuEntry> {
    if (alive.expired()) return {};
    TMenuItem* item = FindItem(id);
    if (!item) return {};
    try {
      item->Click();  // a submenu's own item is clicked as its submenu opens
    } catch (...) {
      application->HandleException();
    }
    if (alive.expired()) return {};
    item = FindItem(id);
    return item ? EntriesOf(*item) : std::vector<TMenuEntry>{};
  };
  callbacks.OnChoose = [this, alive, application](int id) {
    if (alive.expired()) return;
    TMenuItem* item = FindItem(id);
    if (!item) return;
    try {
      item->Click();
    } catch (...) {
      application->HandleException();
    }
  };
  form->Peer().ShowPopupMenu(EntriesOf(*items_), {x, y}, alignment_, std::move(callbacks));
}

namespace {

TMenuItem* FindInTree(const TMenuItem& parent, const std::function<bool(const TMenuItem&)>& matches) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (matches(*item)) return item;
    if (TMenuItem* found = FindInTree(*item, matches)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TPopupMenu::FindShortCut(TKey key, TShiftState shift) const {
  const TShortCut wanted = ::ShortCut(key, shift);
  if ((wanted & 0xFF) == 0) return nullptr;
  return FindInTree(*items_, [wanted](const TMenuItem& item) { return item.Enabled() && item.ShortCut() == wanted; });
}

bool TPopupMenu::IsShortCut(TKey key, TShiftState shift) {
  TMenuItem* item = FindShortCut(key, shift);
  if (!item) return false;
  item->Click();
  return true;
}

TMenuItem* TPopupMenu::FindItem(int id) const {
  if (id < 0) return nullptr;
  return FindInTree(*items_, [id](const TMenuItem& item) { return item.Id() == id; });
}
