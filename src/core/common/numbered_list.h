// Lists numbered from 1, as the game data and the character record number them.
// This is the one place where a position becomes a vector index.
#pragma once

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace korvath {

template <typename T>
class NumberedList {
 public:
  NumberedList() = default;
  NumberedList(std::initializer_list<T> items) : items_(items) {}

  int Count() const { return static_cast<int>(Items().size()); }
  bool Empty() const { return Items().empty(); }
  bool Valid(int position) const { return position >= 1 && position <= Count(); }

  // Entry at `position`, counted from 1.
  const T& operator[](int position) const {
    assert(Valid(position));
    return Items()[static_cast<size_t>(position - 1)];
  }
  T& operator[](int position) {
    assert(Valid(position));
    return Own()[static_cast<size_t>(position - 1)];
  }

  void Add(T item) { Own().push_back(std::move(item)); }
  void Clear() {
    shared_.reset();
    items_.clear();
  }

  auto begin() const { return Items().begin(); }
  auto end() const { return Items().end(); }
  auto begin() { return Own().begin(); }
  auto end() { return Own().end(); }
  const std::vector<T>& Items() const { return shared_ ? *shared_ : items_; }

  // Moves the entries into read-only storage that every copy of this list
  // shares, so that a large list read once (a race file that many races name)
  // is held once. Changing a copy, or reaching an entry through a non-const
  // list, first gives that list its own entries again.
  void Share() {
    if (shared_) return;
    shared_ = std::make_shared<const std::vector<T>>(std::move(items_));
    items_.clear();
  }
  // True when both lists read the same shared storage.
  bool SharesStorageWith(const NumberedList& other) const { return shared_ && shared_ == other.shared_; }

  bool operator==(const NumberedList& other) const { return Items() == other.Items(); }

 private:
  // The entries this list may change: a shared list first takes a copy.
  std::vector<T>& Own() {
    if (shared_) {
      items_ = *shared_;
      shared_.reset();
    }
    return items_;
  }

  std::vector<T> items_;
  std::shared_ptr<const std::vector<T>> shared_;
};

}  // namespace korvath
