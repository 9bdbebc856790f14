/*
 * Each save builds a request (caption, extension, proposed name) and hands SaveThroughDialog a
 * writer that gets the path the player picked. The writers capture their text or sheet by
 * reference, which holds because the dialog calls them before it returns. Both PDF saves share one
 * request builder.
 */
#include "gui/export/sheet_files.h"

#include <QCoreApplication>

#include "core/export/pdf_writer.h"
#include "core/export/rtf_writer.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/save_dialog.h"

namespace korvath {

namespace {

// The "korvath::PrintWindow" context lets the caption reuse the print window's own "PDF File"
// translation, so the dialog names the output as the radio button does.
SaveRequest PdfRequest(const QString& suggestedName) {
  return {QCoreApplication::translate("korvath::PrintWindow", "PDF File"), QStringLiteral("pdf"),
          suggestedName};
}

}  // namespace

std::optional<QString> SavePreviewAsRichText(QWidget* window, const std::string& text,
                                             const QString& suggestedName) {
  const SaveRequest request{QCoreApplication::translate("korvath::PrintWindow", "Rich Text File"),
                            QStringLiteral("RTF"), suggestedName};
  return SaveThroughDialog(window, request, [&](const std::string& path) {
    // The file uses the preview's font and size, so it matches what the player saw on screen.
    return SaveRtfFile(path, text, kPreviewFontName, kPreviewPointSize);
  });
}

std::optional<QString> SavePreviewAsPdf(QWidget* window, const std::string& text, PaperSize paper,
                                        const QString& suggestedName) {
  return SaveThroughDialog(window, PdfRequest(suggestedName), [&](const std::string& path) {
    // The PDF's title is taken from the same name the dialog proposed, not from the path the
    // player finally chose.
    return SavePdfFile(path, text, kPreviewFontName, kPreviewPointSize, paper,
                       PdfTitleFor(FromQ(suggestedName)));
  });
}

std::optional<QString> SaveDesignedSheetAsPdf(QWidget* window, const DesignedSheetInput& sheet,
                                              PaperSize paper, const QString& suggestedName) {
  return SaveThroughDialog(window, PdfRequest(suggestedName),
                           [&](const std::string& path) { return SaveDesignedSheet(path, sheet, paper); });
}

}  // namespace korvath
