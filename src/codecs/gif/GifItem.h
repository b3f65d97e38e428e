#pragma once
// The blocks of a GIF file as objects: every item knows the image it belongs
// to and writes itself to a stream; a list owns its items and writes them in
// order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGIFImage;
class TStream;

enum TGIFVersion : std::uint8_t { gvUnknown, gv87a, gv89a };

class TGIFItem {
 public:
  explicit TGIFItem(TGIFImage* image) : image_(image) {}
  virtual ~TGIFItem() = default;
  TGIFItem(const TGIFItem&) = delete;
  TGIFItem& operator=(const TGIFItem&) = delete;

  // The file version this block needs.
  virtual TGIFVersion Version() const { return gv87a; }
  // Passes the message to the image's warning observer, if any.
  virtual void Warning(const std::string& message) const;
  virtual void SaveToStream(TStream& stream) = 0;

  TGIFImage* Image() const { return image_; }

 private:
  TGIFImage* image_;
};

template <class Item>
class TGIFList {
 public:
  explicit TGIFList(TGIFImage* image) : image_(image) {}
  virtual ~TGIFList() = default;
  TGIFList(const TGIFList&) = delete;
  TGIFList& operator=(const TGIFList&) = delete;

  virtual void Warning(const std::string& message) const;
  virtual void SaveToStream(TStream& stream) {
    for (auto& item : items_) item->SaveToStream(stream);
  }

  Item& Add(std::unique_ptr<Item> item) {
    items_.push_back(std::move(item));
    return *items_.back();
  }
  void Clear() { items_.clear(); }
  int Count() const { return int(items_.size()); }
  Item& operator[](int index) { return *items_[std::size_t(index)]; }
  const Item& operator[](int index) const { return *items_[std::size_t(index)]; }
  TGIFImage* Image() const { return image_; }

 private:
  TGIFImage* image_;
  std::vector<std::unique_ptr<Item>> items_;
};

void GIFWarning(const TGIFImage* image, const std::string& message);

template <class Item>
void TGIFList<Item>::Warning(const std::string& message) const {
  GIFWarning(image_, message);
}

// Base of the extension blocks; the program attaches none, but any present
// makes the file 89a.
class TGIFExtension : public TGIFItem {
 public:
  using TGIFItem::TGIFItem;
  TGIFVersion Version() const override { return gv89a; }
};

class TGIFExtensionList : public TGIFList<TGIFExtension> {
 public:
  using TGIFList::TGIFList;
};

// The trailer byte 0x3B.
class TGIFTrailer : public TGIFItem {
 public:
  using TGIFItem::TGIFItem;
  void SaveToStream(TStream& stream) override;
};
