// The sizes of the sheet that its layout and its scrolling share, in twips.
#pragma once

namespace korvath::sheet_layout {

constexpr int kViewportHeight = 5775;
constexpr int kSheetHeight = 14040;
// One scroll unit moves the sheet by 8 twips.
constexpr int kScrollUnit = 8;

}  // namespace korvath::sheet_layout
