#include "gui/export/print_window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWindow>
#include <memory>

#include "core/common/numbers.h"
#include "core/export/designed_sheet.h"
#include "core/export/pdf_writer.h"
#include "core/export/rtf_writer.h"
#include "gui/toolkit/activation_watcher.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/save_dialog.h"

namespace korvath {

namespace {

constexpr QSize kPrintSize{600, 465};
constexpr const char* kPreviewFontName = "Courier New";
constexpr double kPreviewPointSize = 8.25;

QFont PreviewFont() {
  QFont font(kPreviewFontName);
  font.setPointSizeF(kPreviewPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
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

std::optional<std::string> PrintEndFailureText(int32_t number, std::string_view description) {
  if (number == kGeneralPrinterError) return std::nullopt;
  std::string text = "Error " + DecimalText(number) + "\r\n\r\n";
  text += description;
  return text;
}

PrintWindow::PrintWindow(SheetSource sheet, std::string startupFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      sheet_(std::move(sheet)),
      startupFolder_(std::move(startupFolder)) {
  setWindowTitle("Print");
  setFont(look::WindowFont());
  setFixedSize(kPrintSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kPrintSize); });

  // The preview looks like the paper it stands for.
  rtfPreview = new QTextEdit(this);
  rtfPreview->setGeometry(8, 8, 585, 313);
  rtfPreview->setAcceptRichText(false);
  rtfPreview->setLineWrapMode(QTextEdit::NoWrap);
  rtfPreview->setFont(PreviewFont());
  rtfPreview->setStyleSheet(look::FramedBoxStyleSheet("QTextEdit", {.text = look::kInkColour,
                                                                    .background = look::kPaperColour,
                                                                    .line = look::kBronze,
                                                                    .selectedText = true}));

  fraPrintTo = new QGroupBox("Print to", this);
  fraPrintTo->setGeometry(408, 328, 185, 81);
  look::StyleGroupBox(fraPrintTo);
  const char* options[] = {"Default Printer", "Rich Text File", "PDF File"};
  for (int i = 0; i < 3; ++i) {
    optPrint[i] = new QRadioButton(options[i], fraPrintTo);
    look::StyleRadioButton(optPrint[i]);
    optPrint[i]->setFont(look::WindowFont());
    connect(optPrint[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) optPrint_Click(i);
    });
  }
  // The first two one above the other, wider than their captions need; the
  // PDF file beside the Rich Text file, so that the frame keeps its place.
  // "Designed sheet" beside "Default Printer", in the room the first row
  // leaves.
  optPrint[0]->setGeometry(8, 24, optPrint[0]->sizeHint().width(), 17);
  chkDesigned = new QCheckBox("Designed", fraPrintTo);
  chkDesigned->setFont(look::WindowFont());
  look::StyleRadioButton(chkDesigned);
  chkDesigned->setToolTip(
      "Print or save the designed one-page sheet (framed stats, ruled tables) in place of the text "
      "above; edits made in the preview are not part of it.");
  const int designedLeft = 8 + optPrint[0]->width() + 6;
  chkDesigned->setGeometry(designedLeft, 24, 183 - designedLeft, 17);
  connect(chkDesigned, &QCheckBox::clicked, this, [this] { chkDesigned_Click(); });
  const int richTextWidth = optPrint[1]->sizeHint().width();
  optPrint[1]->setGeometry(8, 48, richTextWidth, 17);
  optPrint[2]->setGeometry(8 + richTextWidth + 10, 48, 177 - (8 + richTextWidth + 10), 17);

  imgPrintPic[0] = ButtonIcon(ButtonKind::Printer);
  imgPrintPic[1] = ButtonIcon(ButtonKind::RichTextFile);
  imgPrintPic[2] = ButtonIcon(ButtonKind::PdfFile);

  cmdPrint = new QPushButton("Print", this);
  cmdPrint->setGeometry(408, 416, 89, 41);
  look::StyleButton(cmdPrint);
  cmdPrint->setIconSize(QSize(16, 16));
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(504, 416, 89, 41);
  look::StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // Escape closes the window as "Close" does.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdClose_Click(); });

  Shape1 = new QFrame(this);
  Shape1->setGeometry(15, 335, 387, 115);
  Shape1->setStyleSheet(look::FrameStyleSheet());

  lblInfo = new QLabel(kPrintInfoText, this);
  lblInfo->setGeometry(16, 336, 385, 113);
  lblInfo->setWordWrap(true);
  lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblInfo->setContentsMargins(6, 2, 6, 2);
  lblInfo->setTextFormat(Qt::PlainText);
  look::SetCaptionColour(lblInfo, look::kLabelColour);

  new ActivationWatcher(this, [this] { Form_Activate(); });
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::Form_Load() {
  OutputChoice = 0;
  optPrint[0]->setChecked(true);
  optPrint_Click(0);
}

void PrintWindow::Form_Activate() {
  if (!sheet_) return;
  rtfPreview->setPlainText(ToQ(sheet_()));
}

void PrintWindow::optPrint_Click(int index) {
  if (index < 0 || index > 2) return;
  cmdPrint->setIcon(imgPrintPic[index]);
  baseChoice_ = index;
  UpdateOutputChoice();
}

void PrintWindow::chkDesigned_Click() {
  UpdateOutputChoice();
}

void PrintWindow::UpdateOutputChoice() {
  // A Rich Text file is text only.
  chkDesigned->setEnabled(baseChoice_ != 1);
  const bool designed = chkDesigned->isEnabled() && chkDesigned->isChecked();
  OutputChoice = !designed ? baseChoice_ : baseChoice_ == 0 ? 3 : 4;
}

void PrintWindow::cmdPrint_Click() {
  look::BusyPointer busy;  // a dialog or message box of the output gets the normal pointer back
  OutputSheet(OutputChoice);
}

void PrintWindow::cmdClose_Click() {
  hide();
}

void PrintWindow::OutputSheet(int32_t outputChoice) {
  if (outputChoice == 0) {
    PrintPreview();
  } else if (outputChoice == 1) {
    SavePreview();
  } else if (outputChoice == 2) {
    SavePreviewAsPdf();
  } else if (outputChoice == 3) {
    PrintDesignedSheet();
  } else if (outputChoice == 4) {
    SaveDesignedSheetFile();
  }
}

void PrintWindow::PrintPreview() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    ShowPrinterError(
        "There is no default printer.  Set up a printer as the default one, or print to a Rich Text "
        "file and print that from another program.");
    return;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName("Korvath character sheet");
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);

  // The selection, or everything when nothing is selected, as edited.
  QTextDocument document;
  document.setDefaultFont(rtfPreview->document()->defaultFont());
  const QTextCursor selection = rtfPreview->textCursor();
  QTextCursor(&document).insertFragment(
      selection.hasSelection() ? selection.selection() : QTextDocumentFragment(rtfPreview->document()));

  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowPrinterError("The print job could not be started on the printer \"" + info.printerName() +
                     "\".  Check that it is ready, or print to a Rich Text file instead.");
    return;
  }
  DrawPages(document, painter, printer);
  ReportPrintEnd(printer, info.printerName(), painter.end());
}

void PrintWindow::ReportPrintEnd(const QPrinter& printer, const QString& printerName, bool ended) {
  std::optional<std::string> failure;
  if (printer.printerState() == QPrinter::Aborted) {
    failure = PrintEndFailureText(kGeneralPrinterError, "Printer error");
  } else if (!ended || printer.printerState() == QPrinter::Error) {
    failure =
        PrintEndFailureText(kPrintJobNotFinished, "The print job could not be finished on the printer \"" +
                                                      FromQ(printerName) + "\".");
  }
  if (failure) ShowPrinterError(ToQ(*failure));
}

void PrintWindow::SavePreview() {
  // The text as edited, read before the dialog takes the focus.
  const std::string text = FromQ(rtfPreview->toPlainText());
  SaveRequest request{"Rich Text File", "RTF", suggestedName_ ? ToQ(suggestedName_()) : QString()};
  SaveThroughDialog(this, request, [&](const std::string& path) {
    return SaveRtfFile(path, text, kPreviewFontName, kPreviewPointSize);
  });
  QDir::setCurrent(ToQ(startupFolder_));
}

void PrintWindow::SavePreviewAsPdf() {
  // The text as edited, in the preview's font, paginated with the printout's
  // margins.
  const std::string text = rtfPreview->toPlainText().toStdString();
  SaveRequest request{"PDF File", "pdf",
                      suggestedName_ ? QString::fromStdString(suggestedName_()) : QString()};
  SaveThroughDialog(this, request, [&](const std::string& path) {
    // Letter paper where the player's locale measures in inches, else A4.
    const PaperSize paper =
        QLocale().measurementSystem() == QLocale::ImperialUSSystem ? PaperSize::Letter : PaperSize::A4;
    return SavePdfFile(path, text, kPreviewFontName, kPreviewPointSize, paper);
  });
  QDir::setCurrent(QString::fromStdString(startupFolder_));
}

namespace {

// Letter paper where the player's locale measures in inches, else A4.
PaperSize LocalPaper() {
  return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? PaperSize::Letter : PaperSize::A4;
}

// The largest resolution the designed sheet is drawn at for a printer: finer
// gains nothing on paper and costs memory (an A4 page at 300 dpi is 35 MB).
constexpr int kMaxSheetDpi = 300;

}  // namespace

void PrintWindow::PrintDesignedSheet() {
  if (!designed_) return;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    ShowPrinterError(
        "There is no default printer.  Set up a printer as the default one, or save the designed sheet as "
        "a PDF file and print that from another program.");
    return;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName("Korvath character sheet");
  const PaperSize paper = LocalPaper();
  printer.setPageSize(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
  // The sheet keeps its own margins: the page is drawn whole.
  printer.setFullPage(true);
  const int dpi = std::min(printer.resolution(), kMaxSheetDpi);
  const SheetPageImages pages = RenderDesignedSheet(designed_(), paper, dpi);
  if (pages.error) {
    ShowPrinterError(ToQ("The designed sheet could not be drawn: " + *pages.error + "."));
    return;
  }

  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowPrinterError("The print job could not be started on the printer \"" + info.printerName() +
                     "\".  Check that it is ready, or save the designed sheet as a PDF file instead.");
    return;
  }
  const QRectF paperRect = printer.paperRect(QPrinter::DevicePixel);
  for (size_t i = 0; i < pages.pages.size(); ++i) {
    const SheetPageImage& page = pages.pages[i];
    if (i > 0) printer.newPage();
    const QImage image(page.pixels.data(), page.width, page.height, page.stride, QImage::Format_RGB32);
    painter.drawImage(paperRect, image);
  }
  ReportPrintEnd(printer, info.printerName(), painter.end());
}

void PrintWindow::SaveDesignedSheetFile() {
  if (!designed_) return;
  // The sheet as it is when Print is pressed.
  const DesignedSheetInput sheet = designed_();
  SaveRequest request{"PDF File", "pdf", suggestedName_ ? ToQ(suggestedName_()) : QString()};
  SaveThroughDialog(this, request,
                    [&](const std::string& path) { return SaveDesignedSheet(path, sheet, LocalPaper()); });
  QDir::setCurrent(ToQ(startupFolder_));
}

void PrintWindow::SetDesignedSheet(std::function<DesignedSheetInput()> sheet) {
  designed_ = std::move(sheet);
}

void PrintWindow::SetSuggestedFileName(std::function<std::string()> name) {
  suggestedName_ = std::move(name);
}

void PrintWindow::ShowPrinterError(const QString& text) {
  look::NormalPointer normal;
  QMessageBox box(QMessageBox::Warning, "Printer Error", text, QMessageBox::Ok, this);
  box.exec();
}

}  // namespace korvath
