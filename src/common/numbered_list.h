// Lists numbered from 1, as the game data and the character record number them.
// This is the one place where a position becomes a vector index.
#pragma once

#include <cassert>
#include <utility>
#include <vector>

namespace korvath {

template <typename T>
class NumberedList {
 public:
  NumberedList() = default;
  NumberedList(std::initializer_list<T> items) : items_(items) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  bool Valid(int position) const { return position >= 1 && position <= Count(); }

  // Entry at `position`, counted from 1.
  const T& operator[](int position) const {
    assert(Valid(position));
    return items_[static_cast<size_t>(position - 1)];
  }
  T& operator[](int position) {
    assert(Valid(position));
    return items_[static_cast<size_t>(position - 1)];
  }

  void Add(T item) { items_.push_back(std::move(item)); }
  void Clear() { items_.clear(); }
  void RemoveAt(int position) { items_.erase(items_.begin() + (position - 1)); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  const std::vector<T>& Items() const { return items_; }

  bool operator==(const NumberedList&) const = default;

 private:
  std::vector<T> items_;
};

}  // namespace korvath
