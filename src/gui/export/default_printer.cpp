/*
 * Prints on the chosen printer, or the system default when none is chosen, and returns a message
 * to show when something went wrong, or nothing. Plain text is laid out in a QTextDocument on the
 * printer's pages and drawn page by page. The designed sheet goes to CUPS as a PDF file when built
 * with CUPS, or else is rendered to page pictures drawn on a QPrinter at no more than 300 dpi.
 * Failures after a job has started go through PrintEndFailure and PrintEndFailureText, which turn
 * an aborted job into no message at all.
 */
#include "gui/export/default_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

#ifdef KORVATH_HAVE_CUPS
#include <cups/cups.h>
#endif

#include "core/export/pdf_writer.h"
#include "gui/toolkit/logging.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

void SetUpForSheet(QPrinter& printer) {
  // Text jobs and picture jobs both take the sheet's PDF title as the job's document name.
  printer.setDocName(ToQ(kSheetPdfTitle));
}

void LogJobNotStarted(const QString& printerName) {
  qCWarning(lcKorvath, "The printer \"%s\" refused to start a print job", qUtf8Printable(printerName));
}

// After a print job's painter ended (`ended`: it ended well): what went wrong
// with the job, if anything.
std::optional<QString> PrintEndFailure(const QPrinter& printer, const QString& printerName, bool ended) {
  // Checked first: PrintEndFailureText returns nothing for kGeneralPrinterError, so an aborted job
  // is logged but shows no message.
  if (printer.printerState() == QPrinter::Aborted) {
    qCWarning(lcKorvath, "The printer \"%s\" aborted a print job", qUtf8Printable(printerName));
    return PrintEndFailureText(kGeneralPrinterError,
                               QCoreApplication::translate("korvath::PrintWindow", "Printer error"));
  }
  // A painter that did not end well counts as unfinished even when the printer reports no error.
  if (!ended || printer.printerState() == QPrinter::Error) {
    qCWarning(lcKorvath, "The printer \"%s\" could not finish a print job", qUtf8Printable(printerName));
    return PrintEndFailureText(
        kPrintJobNotFinished,
        QCoreApplication::translate("korvath::PrintWindow",
                                    "The print job could not be finished on the printer \"%1\".")
            .arg(printerName));
  }
  return std::nullopt;
}

// Lays `document` out on the printer's pages and draws them, page by page.
void DrawPages(QTextDocument& document, QPainter& painter, QPrinter& printer) {
  // Laid out against the printer so text is measured at the printer's resolution.
  document.documentLayout()->setPaintDevice(&printer);
  // A line too long for the paper goes on in the next line rather than off
  // the edge.
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document.setDefaultTextOption(option);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  // The document splits itself into pages of the printable area's height in device pixels.
  document.setPageSize(page.size());

  QAbstractTextDocumentLayout::PaintContext context;
  // Text is drawn black whatever the application palette holds.
  context.palette.setColor(QPalette::Text, Qt::black);
  // At least one page, so an empty document still prints a blank page.
  const int pages = std::max(1, document.pageCount());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer.newPage();
    // Page i is the document slice starting at i times the page height; e.g. with a 3000-pixel
    // page, i = 1 covers y 3000 to 6000 and is moved up by 3000 onto the paper, clipped to that
    // slice.
    const QRectF view(0, i * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    context.clip = view;
    document.documentLayout()->draw(&painter, context);
    painter.restore();
  }
}

QString NotStartedText(const QString& printerName) {
  return QCoreApplication::translate("korvath::PrintWindow",
                                     "The print job could not be started on the printer \"%1\".  Check "
                                     "that it is ready, or save the designed sheet as a PDF file instead.")
      .arg(printerName);
}

#ifdef KORVATH_HAVE_CUPS
// The designed sheet as its PDF, handed to CUPS as a file: the printer gets
// the sheet's text and fonts, not a picture of them.
std::optional<QString> PrintPdfThroughCups(const DesignedSheetInput& sheet, const QString& printerName,
                                           PaperSize paper, int copies) {
  // Any drawing error is returned before a file or job exists.
  const PdfDocument pdf = BuildDesignedSheet(sheet, paper);
  if (pdf.error) {
    return QCoreApplication::translate("korvath::PrintWindow", "The designed sheet could not be drawn: %1.")
        .arg(ToQ(*pdf.error));
  }
  // QTemporaryFile fills in the XXXXXX for a unique name, and the file is removed when `file` goes
  // out of scope as the function returns.
  QTemporaryFile file(QDir::temp().filePath(QStringLiteral("korvath-sheet-XXXXXX.pdf")));
  // A failed open, a short write or a failed flush are all reported as a job that could not start.
  if (!file.open() ||
      file.write(pdf.bytes.data(), static_cast<qint64>(pdf.bytes.size())) !=
          static_cast<qint64>(pdf.bytes.size()) ||
      !file.flush()) {
    qCWarning(lcKorvath, "The designed sheet could not be written for printing: %s",
              qUtf8Printable(file.errorString()));
    return NotStartedText(printerName);
  }
  cups_option_t* options = nullptr;
  int count = 0;
  // Each cupsAddOption returns the new option count, which the next call needs; the paper is only
  // ever Letter or A4.
  count = cupsAddOption("media", paper == PaperSize::Letter ? "Letter" : "A4", count, &options);
  count = cupsAddOption("copies", QByteArray::number(copies).constData(), count, &options);
  count = cupsAddOption("document-format", "application/pdf", count, &options);
  // The job is titled after the character's name.
  const QByteArray title = ToQ(PdfTitleFor(sheet.sheet.generalInformation[kCharacterNameItem])).toUtf8();
  const int job =
      cupsPrintFile(printerName.toUtf8().constData(), QFile::encodeName(file.fileName()).constData(),
                    title.constData(), count, options);
  // The options are freed before the result is checked, so every path frees them.
  cupsFreeOptions(count, options);
  // A job id of 0 means CUPS refused the job; cupsLastErrorString may be null, which becomes an
  // empty reason.
  if (job == 0) {
    const char* why = cupsLastErrorString();
    qCWarning(lcKorvath, "The printer \"%s\" refused the designed sheet: %s", qUtf8Printable(printerName),
              why != nullptr ? why : "");
    return PrintEndFailureText(
        kPrintJobNotFinished,
        QCoreApplication::translate("korvath::PrintWindow", "The printer \"%1\" refused the print job: %2")
            .arg(printerName, QString::fromUtf8(why != nullptr ? why : "")));
  }
  return std::nullopt;
}
#else
// The largest resolution the designed sheet is drawn at for a printer: finer
// gains nothing on paper and costs memory (an A4 page at 300 dpi is 35 MB).
constexpr int kMaxSheetDpi = 300;

// The pages as pictures, for a printer system that takes no PDF.
std::optional<QString> PrintPictures(const DesignedSheetInput& sheet, const QPrinterInfo& info,
                                     PaperSize paper, int copies) {
  // HighResolution makes resolution() report the printer's own resolution.
  QPrinter printer(info, QPrinter::HighResolution);
  SetUpForSheet(printer);
  printer.setPageSize(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
  printer.setCopyCount(copies);
  // The sheet keeps its own margins: the page is drawn whole.
  printer.setFullPage(true);
  // E.g. a 600-dpi printer gets pictures at 300 dpi, a 150-dpi one at 150.
  const int dpi = std::min(printer.resolution(), kMaxSheetDpi);
  const SheetPageImages pages = RenderDesignedSheet(sheet, paper, dpi);
  if (pages.error) {
    return QCoreApplication::translate("korvath::PrintWindow", "The designed sheet could not be drawn: %1.")
        .arg(ToQ(*pages.error));
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    LogJobNotStarted(info.printerName());
    return NotStartedText(info.printerName());
  }
  const QRectF paperRect = printer.paperRect(QPrinter::DevicePixel);
  for (size_t i = 0; i < pages.pages.size(); ++i) {
    const SheetPageImage& page = pages.pages[i];
    if (i > 0) printer.newPage();
    // The QImage reads the page's own pixel buffer, which lives in `pages` until the function
    // returns.
    const QImage image(page.pixels.data(), page.width, page.height, page.stride, QImage::Format_RGB32);
    // Each picture is stretched over the whole paper, since the page is full-page.
    painter.drawImage(paperRect, image);
  }
  // painter.end() finishes the job; its result tells PrintEndFailure whether it ended well.
  return PrintEndFailure(printer, info.printerName(), painter.end());
}
#endif

}  // namespace

std::optional<QString> PrintEndFailureText(int32_t number, const QString& description) {
  // kGeneralPrinterError yields no message; any other number gives "Error N", a blank line and the
  // description.
  if (number == kGeneralPrinterError) return std::nullopt;
  return QCoreApplication::translate("korvath::PrintWindow", "Error %1\r\n\r\n%2")
      .arg(QString::number(number), description);
}

std::optional<QString> PrintTextOnDefaultPrinter(const QTextDocumentFragment& text, const QFont& font,
                                                 const QPrinter* chosen) {
  // A chosen printer wins; with none, the system default, and a null result means no printer to
  // use.
  const QPrinterInfo info = chosen != nullptr ? QPrinterInfo(*chosen) : QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return QCoreApplication::translate(
        "korvath::PrintWindow",
        "There is no default printer.  Set up a printer as the default one, or print to a Rich Text file "
        "and print that from another program.");
  }
  QPrinter printer(info, QPrinter::HighResolution);
  // Only a chosen printer passes on its page size and copy count; the default keeps its own.
  if (chosen != nullptr) {
    printer.setPageSize(chosen->pageLayout().pageSize());
    printer.setCopyCount(chosen->copyCount());
  }
  SetUpForSheet(printer);
  // 20 mm on the left, 15 mm on the top, right and bottom.
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);

  QTextDocument document;
  document.setDefaultFont(font);
  // The fragment fills an empty document that takes `font` wherever the fragment sets none.
  QTextCursor(&document).insertFragment(text);

  QPainter painter;
  if (!painter.begin(&printer)) {
    LogJobNotStarted(info.printerName());
    return QCoreApplication::translate("korvath::PrintWindow",
                                       "The print job could not be started on the printer \"%1\".  Check "
                                       "that it is ready, or print to a Rich Text file instead.")
        .arg(info.printerName());
  }
  DrawPages(document, painter, printer);
  return PrintEndFailure(printer, info.printerName(), painter.end());
}

// The Letter family of sizes maps to Letter; every other size, A3 or A5 among them, maps to A4.
PaperSize PaperOf(const QPageSize& size) {
  switch (size.id()) {
    case QPageSize::Letter:
    case QPageSize::Legal:
    case QPageSize::Ledger:
    case QPageSize::Tabloid:
    case QPageSize::Executive:
      return PaperSize::Letter;
    default:
      return PaperSize::A4;
  }
}

std::optional<QString> PrintDesignedSheetOnDefaultPrinter(const DesignedSheetInput& sheet,
                                                          const QPrinter* chosen) {
  const QPrinterInfo info = chosen != nullptr ? QPrinterInfo(*chosen) : QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return QCoreApplication::translate(
        "korvath::PrintWindow",
        "There is no default printer.  Set up a printer as the default one, or save the designed sheet as "
        "a PDF file and print that from another program.");
  }
  // The chosen printer's page size, or else the printer's default size.
  const PaperSize paper =
      PaperOf(chosen != nullptr ? chosen->pageLayout().pageSize() : info.defaultPageSize());
  // At least one copy, even if the chosen printer reports zero; the default printer always prints
  // one.
  const int copies = chosen != nullptr ? std::max(1, chosen->copyCount()) : 1;
#ifdef KORVATH_HAVE_CUPS
  return PrintPdfThroughCups(sheet, info.printerName(), paper, copies);
#else
  return PrintPictures(sheet, info, paper, copies);
#endif
}

}  // namespace korvath
