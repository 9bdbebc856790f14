// Saving the print window's outputs in files the player names: the preview's
// text as a Rich Text or a PDF file, the designed sheet as a PDF file. The save
// dialog asks before replacing a file and reports every failure
// (gui/toolkit/save_dialog.h).
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/export/designed_sheet.h"

class QWidget;

namespace korvath {

// The preview's font, on the screen and in the files.
inline constexpr const char* kPreviewFontName = "Courier New";
inline constexpr double kPreviewPointSize = 8.25;

// Each asks `window`'s player for a file name, proposing `suggestedName` (the
// character's name), and saves the file there, until it is saved or the player
// cancels. Each returns the file saved, or nothing when the player cancelled.
std::optional<QString> SavePreviewAsRichText(QWidget* window, const std::string& text,
                                             const QString& suggestedName);
// In the preview's font, paginated with the printout's margins.
std::optional<QString> SavePreviewAsPdf(QWidget* window, const std::string& text, PaperSize paper,
                                        const QString& suggestedName);
std::optional<QString> SaveDesignedSheetAsPdf(QWidget* window, const DesignedSheetInput& sheet,
                                              PaperSize paper, const QString& suggestedName);

}  // namespace korvath
