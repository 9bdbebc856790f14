// The windows of the program's window set, by name.
#pragma once

#include <array>

namespace korvath {

// The windows of the set, in no particular order.
enum class WindowId : int {
  Main,
  SelectRace,
  SelectSpecialAbilities,
  About,
  Help,
  Options,
  Dice,
  Print,
  Odds,
  ClassOdds,
};
inline constexpr int kWindowCount = static_cast<int>(WindowId::ClassOdds) + 1;

// The order in which ending the program unloads them.
inline constexpr std::array<WindowId, kWindowCount> kShutdownUnloadOrder = {
    WindowId::SelectRace, WindowId::About,     WindowId::Options,
    WindowId::Print,      WindowId::ClassOdds, WindowId::Odds,
    WindowId::Dice,       WindowId::Help,      WindowId::SelectSpecialAbilities,
    WindowId::Main,
};

// The tool windows: they open beside the sheet window, clear of each other.
inline constexpr std::array<WindowId, 5> kToolWindows = {WindowId::Dice, WindowId::Options, WindowId::Print,
                                                         WindowId::Odds, WindowId::ClassOdds};

}  // namespace korvath
