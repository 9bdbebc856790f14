// A fixed-size array indexed by the enumerators of a scoped enum numbered from 0.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace korvath {

// Items are kept in enum order, and an enumerator's underlying number is its index. The assert
// checks that index only in builds without NDEBUG. The defaulted equality compares all items.
template <typename T, typename Enum, std::size_t N>
struct EnumArray {
  std::array<T, N> items{};

  static constexpr std::size_t Index(Enum e) { return static_cast<std::size_t>(e); }

  constexpr T& operator[](Enum e) {
    assert(Index(e) < N);
    return items[Index(e)];
  }
  constexpr const T& operator[](Enum e) const {
    assert(Index(e) < N);
    return items[Index(e)];
  }

  static constexpr std::size_t size() { return N; }
  constexpr auto begin() { return items.begin(); }
  constexpr auto end() { return items.end(); }
  constexpr auto begin() const { return items.begin(); }
  constexpr auto end() const { return items.end(); }

  bool operator==(const EnumArray&) const = default;
};

}  // namespace korvath
