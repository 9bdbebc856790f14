// The paper the printed sheets are laid out on, as the player's settings say.
#pragma once

#include <optional>
#include <string_view>

#include "core/export/pdf_writer.h"

namespace korvath {

// "a4" or "letter" (any case) as a paper; nothing for any other name.
std::optional<PaperSize> PaperNamed(std::string_view name);

// The player's paper: PAPERSIZE when it names A4 or Letter (as libpaper reads
// it), else the paper of the locale's LC_PAPER category (Letter where its
// paper is 279 mm high, the US and Canada among others), else A4.
PaperSize LocalPaper();

}  // namespace korvath
