// Printing on the default printer, or on the printer the player chose in the
// print dialog: the print window's preview text, or the designed sheet. Each job returns what the player is
// told when it could not be printed, or nothing; a printer that refuses a job is also logged.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/export/designed_sheet.h"

class QFont;
class QPageSize;
class QPrinter;
class QTextDocumentFragment;

namespace korvath {

// The printer's general error, which a failing end of a print job does not
// report.
inline constexpr int32_t kGeneralPrinterError = 482;
// The number a print job gets that the printer system could not finish (it
// reports no number of its own).
inline constexpr int32_t kPrintJobNotFinished = 1;

// The message for a print job whose end failed: "Error ", the number, two line
// ends and the description; nothing for the general printer error.
std::optional<QString> PrintEndFailureText(int32_t number, const QString& description);

// Prints `text` in `font` on `chosen` (nullptr: the default printer), a line
// too long for the paper going on in the next line.
std::optional<QString> PrintTextOnDefaultPrinter(const QTextDocumentFragment& text, const QFont& font,
                                                 const QPrinter* chosen = nullptr);

// Prints the designed sheet on `chosen` (nullptr: the default printer), on
// that printer's paper (A4 or Letter, whichever is nearer) and in its number
// of copies. Where the printer system is CUPS the sheet goes as its PDF, so
// that the printer gets its text and fonts; elsewhere as pictures of its pages.
std::optional<QString> PrintDesignedSheetOnDefaultPrinter(const DesignedSheetInput& sheet,
                                                          const QPrinter* chosen = nullptr);

// The paper of a printer's page size: Letter for Letter (and the other
// American sizes), else A4.
PaperSize PaperOf(const QPageSize& size);

}  // namespace korvath
