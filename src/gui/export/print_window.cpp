#include "gui/export/print_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "core/export/paper.h"
#include "gui/export/default_printer.h"
#include "gui/export/sheet_files.h"
#include "gui/toolkit/activation_watcher.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr QSize kPrintSize{600, 465};

// The outputs by their places in the frame.
enum OutputButton { kPrinterButton, kRichTextButton, kPdfButton };

// How a control's width is found.
enum class Fit {
  Given,      // as the place says
  Caption,    // as wide as its caption needs
  RestOfRow,  // from `gap` after the control before it to the row's end
};

// A control's place, in pixels at 96 dots per inch (the window was laid out
// in pixels); inside the frame, in the frame.
struct Place {
  const char* name;
  Fit fit;
  int left;  // for Fit::RestOfRow the gap after the control before it
  int top;
  int width;  // for Fit::RestOfRow the row's end; unused for Fit::Caption
  int height;
};

constexpr Place Given(const char* name, int left, int top, int width, int height) {
  return {name, Fit::Given, left, top, width, height};
}
constexpr Place CaptionWide(const char* name, int left, int top, int height) {
  return {name, Fit::Caption, left, top, 0, height};
}
constexpr Place RestOfRow(const char* name, int gap, int top, int end, int height) {
  return {name, Fit::RestOfRow, gap, top, end, height};
}

// Every control's place. The frame's outputs sit in two rows: "Default Printer"
// with "Printer..." in the room the row leaves, then "Rich Text File" with
// "PDF File" beside it, so that the frame keeps its place; "Designed" sits at
// the right end of the frame's title row.
constexpr Place kPlaces[] = {
    Given("rtfPreview", 8, 8, 585, 313),     Given("fraPrintTo", 408, 328, 185, 81),
    Given("chkDesigned", 104, 1, 76, 17),    CaptionWide("optPrint0", 8, 24, 17),
    RestOfRow("cmdPrinter", 4, 22, 180, 21), CaptionWide("optPrint1", 8, 48, 17),
    RestOfRow("optPrint2", 10, 48, 177, 17), Given("cmdPrint", 408, 416, 89, 41),
    Given("cmdClose", 504, 416, 89, 41),     Given("Shape1", 15, 335, 387, 115),
    Given("lblInfo", 16, 336, 385, 113),
};

QFont PreviewFont() {
  QFont font(QString::fromLatin1(kPreviewFontName));
  font.setPointSizeF(kPreviewPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

PrintWindow::PrintWindow(SheetSource sheet, std::string startupFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      sheet_(std::move(sheet)),
      startupFolder_(std::move(startupFolder)) {
  setObjectName(QStringLiteral("frmPrint"));
  setWindowTitle(tr("Print"));
  setFont(look::WindowFont());
  setFixedSize(kPrintSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kPrintSize); });

  createControls();
  placeControls();
  outputs_[kPrinterButton]->setChecked(true);

  new ActivationWatcher(this, [this] { refreshPreview(); });
}

PrintWindow::~PrintWindow() = default;

PaperSize PrintWindow::SavedPaper() const {
  // The paper of the printer chosen in the print dialog, else the player's.
  return printer_ ? PaperOf(printer_->pageLayout().pageSize()) : LocalPaper();
}

void PrintWindow::createControls() {
  // The preview looks like the paper it stands for.
  preview_ = new QTextEdit(this);
  preview_->setObjectName(QStringLiteral("rtfPreview"));
  preview_->setAcceptRichText(false);
  preview_->setLineWrapMode(QTextEdit::NoWrap);
  preview_->setFont(PreviewFont());
  preview_->setStyleSheet(look::FramedBoxStyleSheet("QTextEdit", {.text = look::kInkColour,
                                                                  .background = look::kPaperColour,
                                                                  .line = look::kBronze,
                                                                  .selectedText = true}));

  createOutputChoice();
  createCommands();

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Shape1"));
  frame->setStyleSheet(look::FrameStyleSheet());

  auto* info = new QLabel(
      tr("The box above contains the print preview.  Inside, you can edit the character if you wish before "
         "printing it or saving it to a file.  Since every printer is different, printing directly from "
         "this program may not yield good results.  If this occurs, just save it to a file and print from "
         "your favorite text editor or word processor.  Once printed, copy this information to your "
         "character sheet and prepare yourself for SURVIVAL!!!"),
      this);
  info->setObjectName(QStringLiteral("lblInfo"));
  info->setWordWrap(true);
  info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  info->setContentsMargins(6, 2, 6, 2);
  info->setTextFormat(Qt::PlainText);
  look::SetCaptionColour(info, look::kLabelColour);
}

void PrintWindow::createOutputChoice() {
  auto* frame = new QGroupBox(tr("Print to"), this);
  frame->setObjectName(QStringLiteral("fraPrintTo"));
  look::StyleGroupBox(frame);
  const QString captions[] = {tr("Default Printer"), tr("Rich Text File"), tr("PDF File")};
  for (size_t i = 0; i < outputs_.size(); ++i) {
    QRadioButton* output = outputs_[i] = new QRadioButton(captions[i], frame);
    output->setObjectName(QStringLiteral("optPrint%1").arg(i));
    look::StyleRadioButton(output);
    output->setFont(look::WindowFont());
    connect(output, &QRadioButton::toggled, this, &PrintWindow::showChosenOutput);
  }
  outputIcons_ = {ButtonIcon(ButtonKind::Printer), ButtonIcon(ButtonKind::RichTextFile),
                  ButtonIcon(ButtonKind::PdfFile)};

  // The system's print dialog: which printer, how many copies, what paper.
  QAction* printerAction = AddCommand(this, "cmdPrinter", tr("Printer..."));
  printerAction->setToolTip(tr("Choose the printer, the number of copies and the paper"));
  connect(printerAction, &QAction::triggered, this, &PrintWindow::choosePrinter);
  auto* printerButton = new QPushButton(frame);
  printerButton->setObjectName(QStringLiteral("cmdPrinter"));
  ShowOnButton(printerButton, printerAction);
  look::StyleButton(printerButton);

  designed_ = new QCheckBox(tr("Designed"), frame);
  designed_->setObjectName(QStringLiteral("chkDesigned"));
  designed_->setFont(look::WindowFont());
  look::StyleRadioButton(designed_);
  designed_->setToolTip(
      tr("Print or save the designed one-page sheet (framed stats, ruled tables) in place of the text "
         "above; edits made in the preview are not part of it."));
}

void PrintWindow::createCommands() {
  QAction* printAction = AddCommand(this, "cmdPrint", tr("Print"));
  connect(printAction, &QAction::triggered, this, &PrintWindow::print);
  printButton_ = new QPushButton(this);
  printButton_->setObjectName(QStringLiteral("cmdPrint"));
  ShowOnButton(printButton_, printAction);
  look::StyleButton(printButton_);
  printButton_->setIconSize(QSize(16, 16));

  // "Close" hides the window, keeping its state; Escape does the same.
  QAction* closeAction = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(closeAction);
  connect(closeAction, &QAction::triggered, this, &QWidget::hide);
  auto* closeButton = new QPushButton(this);
  closeButton->setObjectName(QStringLiteral("cmdClose"));
  ShowOnButton(closeButton, closeAction);
  look::StyleButton(closeButton, ButtonKind::Close);
}

void PrintWindow::placeControls() {
  const QWidget* before = nullptr;
  for (const Place& place : kPlaces) {
    auto* control = findChild<QWidget*>(QLatin1String(place.name));
    Q_ASSERT(control != nullptr);
    QRect rect(place.left, place.top, place.width, place.height);
    if (place.fit == Fit::Caption) {
      rect.setWidth(control->sizeHint().width());
    } else if (place.fit == Fit::RestOfRow) {
      rect.setLeft(before->geometry().right() + 1 + place.left);
      rect.setRight(place.width - 1);
    }
    control->setGeometry(rect);
    before = control;
  }
}

PrintWindow::OutputChoice PrintWindow::outputChoice() const {
  // "Designed" counts while it is ticked and not greyed.
  const bool designed = designed_->isChecked() && !outputs_[kRichTextButton]->isChecked();
  if (outputs_[kRichTextButton]->isChecked()) return OutputChoice::RichTextFile;
  if (outputs_[kPdfButton]->isChecked())
    return designed ? OutputChoice::DesignedSheetPdfFile : OutputChoice::PdfFile;
  return designed ? OutputChoice::DesignedSheetOnPrinter : OutputChoice::Printer;
}

void PrintWindow::showChosenOutput() {
  for (size_t i = 0; i < outputs_.size(); ++i)
    if (outputs_[i]->isChecked()) printButton_->setIcon(outputIcons_[i]);
  // A Rich Text file is text only.
  designed_->setEnabled(!outputs_[kRichTextButton]->isChecked());
}

void PrintWindow::refreshPreview() {
  if (!sheet_) return;
  preview_->setPlainText(ToQ(sheet_()));
}

void PrintWindow::print() {
  look::BusyPointer busy;  // a dialog or message box of the output gets the normal pointer back
  // The text as edited, read before the save dialog takes the focus.
  auto previewText = [this] { return FromQ(preview_->toPlainText()); };
  std::optional<QString> saved;
  switch (outputChoice()) {
    case OutputChoice::Printer:
      printPreview();
      return;
    case OutputChoice::DesignedSheetOnPrinter:
      printDesignedSheet();
      return;
    case OutputChoice::RichTextFile:
      saved = SavePreviewAsRichText(this, previewText(), suggestedName());
      break;
    case OutputChoice::PdfFile:
      saved = SavePreviewAsPdf(this, previewText(), SavedPaper(), suggestedName());
      break;
    case OutputChoice::DesignedSheetPdfFile:
      if (!designedSheet_) return;
      // The sheet as it is when Print is pressed.
      saved = SaveDesignedSheetAsPdf(this, designedSheet_(), SavedPaper(), suggestedName());
      break;
  }
  // The save dialog may have left another current folder.
  QDir::setCurrent(ToQ(startupFolder_));
  if (saved) emit fileSaved(*saved);
}

void PrintWindow::printPreview() {
  // The selection, or everything when nothing is selected, as edited.
  const QTextCursor selection = preview_->textCursor();
  const QTextDocumentFragment text =
      selection.hasSelection() ? selection.selection() : QTextDocumentFragment(preview_->document());
  if (const std::optional<QString> failure =
          PrintTextOnDefaultPrinter(text, preview_->document()->defaultFont(), printer_.get()))
    showPrinterError(*failure);
}

void PrintWindow::printDesignedSheet() {
  if (!designedSheet_) return;
  if (const std::optional<QString> failure =
          PrintDesignedSheetOnDefaultPrinter(designedSheet_(), printer_.get()))
    showPrinterError(*failure);
}

void PrintWindow::choosePrinter() {
  look::NormalPointer normal;
  if (!printer_)
    printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  QPrintDialog dialog(printer_.get(), this);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() != QDialog::Accepted) return;
  // Printing goes to the printer chosen, from the "Default Printer" output.
  outputs_[kPrinterButton]->setChecked(true);
  outputs_[kPrinterButton]->setToolTip(tr("Prints on %1").arg(printer_->printerName()));
}

QString PrintWindow::suggestedName() const {
  return suggestedName_ ? ToQ(suggestedName_()) : QString();
}

void PrintWindow::SetDesignedSheet(std::function<DesignedSheetInput()> sheet) {
  designedSheet_ = std::move(sheet);
}

void PrintWindow::SetSuggestedFileName(std::function<std::string()> name) {
  suggestedName_ = std::move(name);
}

void PrintWindow::showPrinterError(const QString& text) {
  look::NormalPointer normal;
  QMessageBox box(QMessageBox::Warning, tr("Printer Error"), text, QMessageBox::Ok, this);
  box.exec();
}

}  // namespace korvath
