#include "gui/export/default_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

#include "core/export/pdf_writer.h"
#include "gui/toolkit/logging.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The largest resolution the designed sheet is drawn at for a printer: finer
// gains nothing on paper and costs memory (an A4 page at 300 dpi is 35 MB).
constexpr int kMaxSheetDpi = 300;

void SetUpForSheet(QPrinter& printer) {
  printer.setDocName(ToQ(kSheetPdfTitle));
}

void LogJobNotStarted(const QString& printerName) {
  qCWarning(lcKorvath, "The printer \"%s\" refused to start a print job", qUtf8Printable(printerName));
}

// After a print job's painter ended (`ended`: it ended well): what went wrong
// with the job, if anything.
std::optional<QString> PrintEndFailure(const QPrinter& printer, const QString& printerName, bool ended) {
  if (printer.printerState() == QPrinter::Aborted) {
    qCWarning(lcKorvath, "The printer \"%s\" aborted a print job", qUtf8Printable(printerName));
    return PrintEndFailureText(kGeneralPrinterError,
                               QCoreApplication::translate("korvath::PrintWindow", "Printer error"));
  }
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
  document.documentLayout()->setPaintDevice(&printer);
  // A line too long for the paper goes on in the next line rather than off
  // the edge.
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document.setDefaultTextOption(option);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  document.setPageSize(page.size());

  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  const int pages = std::max(1, document.pageCount());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer.newPage();
    const QRectF view(0, i * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    context.clip = view;
    document.documentLayout()->draw(&painter, context);
    painter.restore();
  }
}

}  // namespace

std::optional<QString> PrintEndFailureText(int32_t number, const QString& description) {
  if (number == kGeneralPrinterError) return std::nullopt;
  return QCoreApplication::translate("korvath::PrintWindow", "Error %1\r\n\r\n%2")
      .arg(QString::number(number), description);
}

std::optional<QString> PrintTextOnDefaultPrinter(const QTextDocumentFragment& text, const QFont& font) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return QCoreApplication::translate(
        "korvath::PrintWindow",
        "There is no default printer.  Set up a printer as the default one, or print to a Rich Text file "
        "and print that from another program.");
  }
  QPrinter printer(info, QPrinter::HighResolution);
  SetUpForSheet(printer);
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);

  QTextDocument document;
  document.setDefaultFont(font);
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

std::optional<QString> PrintDesignedSheetOnDefaultPrinter(const DesignedSheetInput& sheet, PaperSize paper) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return QCoreApplication::translate(
        "korvath::PrintWindow",
        "There is no default printer.  Set up a printer as the default one, or save the designed sheet as "
        "a PDF file and print that from another program.");
  }
  QPrinter printer(info, QPrinter::HighResolution);
  SetUpForSheet(printer);
  printer.setPageSize(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
  // The sheet keeps its own margins: the page is drawn whole.
  printer.setFullPage(true);
  const int dpi = std::min(printer.resolution(), kMaxSheetDpi);
  const SheetPageImages pages = RenderDesignedSheet(sheet, paper, dpi);
  if (pages.error) {
    return QCoreApplication::translate("korvath::PrintWindow", "The designed sheet could not be drawn: %1.")
        .arg(ToQ(*pages.error));
  }

  QPainter painter;
  if (!painter.begin(&printer)) {
    LogJobNotStarted(info.printerName());
    return QCoreApplication::translate("korvath::PrintWindow",
                                       "The print job could not be started on the printer \"%1\".  Check "
                                       "that it is ready, or save the designed sheet as a PDF file instead.")
        .arg(info.printerName());
  }
  const QRectF paperRect = printer.paperRect(QPrinter::DevicePixel);
  for (size_t i = 0; i < pages.pages.size(); ++i) {
    const SheetPageImage& page = pages.pages[i];
    if (i > 0) printer.newPage();
    const QImage image(page.pixels.data(), page.width, page.height, page.stride, QImage::Format_RGB32);
    painter.drawImage(paperRect, image);
  }
  return PrintEndFailure(printer, info.printerName(), painter.end());
}

}  // namespace korvath
