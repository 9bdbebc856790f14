/*
 * Shows the character sheet as fixed-pitch plain text in an editable preview, then sends that text
 * to the default printer or to a Rich Text file. A sheet source callback supplies the sheet's
 * current field texts, and BuildSheetText turns them into the preview each time the activation
 * watcher fires. Printing and saving both use the preview as edited. OutputChoice, set by the
 * radio buttons, decides whether the Print button runs PrintPreview or SavePreview. Until
 * Form_Load runs there is no save dialog, so saving does nothing.
 */
#include "export/frmPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWindow>
#include <memory>

#include "app/activation_watcher.h"
#include "app/artwork.h"
#include "app/window_set.h"
#include "character/character.h"
#include "common/numbers.h"
#include "export/rtf_writer.h"
#include "sheet/frmMain.h"
#include "sheet/frm_widgets.h"

namespace korvath {

namespace {

// The window's fixed size; the background picture is made at the same size.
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

// The save dialog: the chosen file's folder must exist; otherwise the dialog
// says so and stays open.
class RichTextFileDialog : public QFileDialog {
 public:
  explicit RichTextFileDialog(QWidget* parent) : QFileDialog(parent) {}

  // A chosen folder passes through to the base dialog. Only a file name whose parent folder is
  // missing is refused, and the dialog stays open.
  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const QFileInfo chosen(files.first());
      if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
        QMessageBox::warning(
            this, windowTitle(),
            chosen.absolutePath() + "\nThis folder does not exist.  Check the name and try again.");
        return;
      }
    }
    QFileDialog::accept();
  }
};

// Lays `document` out on the printer's pages and draws them, page by page.
void DrawPages(QTextDocument& document, QPainter& painter, QPrinter& printer) {
  // Laying out against the printer makes line and page breaks follow the printer's resolution
  // rather than the screen's.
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
  // An empty document still counts as one page, so the loop draws at least one page.
  const int pages = std::max(1, document.pageCount());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer.newPage();
    // Page i is the slice of laid-out text starting i page heights down. With a page 1000 pixels
    // high, the second page draws y 1000 to 2000, shifted to the top and clipped to that slice.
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

SheetTextInput ReadSheetTextInput(const frmMain& sheet, const CharacterRecord& record) {
  // Copies as many boxes as both the field array and the control array hold. A missing control
  // gives an empty string, and any extra fields stay empty.
  auto copy = [](auto& to, const auto& boxes) {
    for (size_t i = 0; i < to.size() && i < boxes.size(); ++i)
      to[i] = boxes[i] != nullptr ? boxes[i]->text().toStdString() : std::string();
  };
  SheetTextInput input;
  copy(input.generalInformation, sheet.txtItem);
  copy(input.stats, sheet.txtStat);
  copy(input.otherInformation, sheet.txtOther);
  copy(input.bodyPoints, sheet.txtBP);
  copy(input.damages, sheet.txtDamage);
  copy(input.probabilities, sheet.txtProbability);
  copy(input.specialSkills, sheet.txtSpecialSkills);
  if (sheet.lblBPOther != nullptr) input.otherLocationName = sheet.lblBPOther->text().toStdString();
  // The two lists come from the record, not from the sheet's controls.
  input.SelectedAbilities = record.SelectedAbilities;
  input.AppliedModifications = record.AppliedModifications;
  return input;
}

std::optional<std::string> PrintEndFailureText(int32_t number, std::string_view description) {
  // A general printer error yields no text, so an aborted job shows no message. Any other number
  // gives "Error n", a blank line and the description.
  if (number == kGeneralPrinterError) return std::nullopt;
  std::string text = "Error " + DecimalText(number) + "\r\n\r\n";
  text += description;
  return text;
}

// The source reads the main window and the current character each time it is called, so the
// preview follows the sheet as it stands at that moment.
frmPrint::frmPrint(WindowSet& windows, QWidget* parent)
    : frmPrint([&windows] { return ReadSheetTextInput(windows.Main(), windows.character()); },
               windows.startupFolder(), parent) {}

frmPrint::frmPrint(SheetSource sheet, std::string startupFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      sheet_(std::move(sheet)),
      startupFolder_(std::move(startupFolder)) {
  setWindowTitle("Print");
  setFont(sheetui::WindowFont());
  setFixedSize(kPrintSize);
  SetBackgroundPicture(this, ToolWindowBackground(kPrintSize));

  QPalette labelPalette = palette();
  labelPalette.setColor(QPalette::WindowText, kLabelColour);

  // The preview looks like the paper it stands for.
  rtfPreview = new QTextEdit(this);
  rtfPreview->setGeometry(8, 8, 585, 313);
  rtfPreview->setAcceptRichText(false);
  rtfPreview->setLineWrapMode(QTextEdit::NoWrap);
  rtfPreview->setFont(PreviewFont());
  rtfPreview->setStyleSheet(
      "QTextEdit { color: rgb(0, 0, 0); background-color: rgb(255, 255, 255);"
      " border: 1px solid rgb(164, 118, 58); selection-background-color: rgb(40, 90, 140);"
      " selection-color: rgb(255, 255, 255); }");

  fraPrintTo = new QGroupBox("Print to", this);
  fraPrintTo->setGeometry(408, 328, 185, 81);
  fraPrintTo->setPalette(labelPalette);
  fraPrintTo->setStyleSheet(
      "QGroupBox { color: rgb(0, 255, 255); border: 1px solid rgb(164, 118, 58); margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0px 2px; }");
  const char* options[] = {"Default Printer", "Rich Text File"};
  for (int i = 0; i < 2; ++i) {
    // Wider than the captions need, inside the frame.
    optPrint[i] = new QRadioButton(options[i], fraPrintTo);
    optPrint[i]->setGeometry(8, 24 + 24 * i, 169, 17);
    optPrint[i]->setPalette(labelPalette);
    optPrint[i]->setFont(sheetui::WindowFont());
    // toggled also fires for the button being unchecked; acting only when checked keeps it to one
    // call per choice.
    connect(optPrint[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) optPrint_Click(i);
    });
  }

  // Indexed like optPrint, so optPrint_Click can put the matching picture on the Print button.
  imgPrintPic[0] = ButtonIcon(ButtonKind::Printer);
  imgPrintPic[1] = ButtonIcon(ButtonKind::RichTextFile);

  cmdPrint = new QPushButton("Print", this);
  cmdPrint->setGeometry(408, 416, 89, 41);
  StyleButton(cmdPrint);
  cmdPrint->setIconSize(QSize(16, 16));
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(504, 416, 89, 41);
  StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  Shape1 = new QFrame(this);
  Shape1->setGeometry(15, 335, 387, 115);
  Shape1->setStyleSheet("QFrame { border: 1px solid rgb(164, 118, 58); background: transparent; }");

  lblInfo = new QLabel(kPrintInfoText, this);
  lblInfo->setGeometry(16, 336, 385, 113);
  lblInfo->setWordWrap(true);
  lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblInfo->setContentsMargins(6, 2, 6, 2);
  lblInfo->setTextFormat(Qt::PlainText);
  lblInfo->setPalette(labelPalette);

  new ActivationWatcher(this, [this] { Form_Activate(); });
}

frmPrint::~frmPrint() = default;

void frmPrint::Form_Load() {
  OutputChoice = 0;
  // If the first button is already checked, setChecked emits nothing, so the explicit call makes
  // sure the icon and choice are set.
  optPrint[0]->setChecked(true);
  optPrint_Click(0);

  dlgPrintToFile = new RichTextFileDialog(this);
  dlgPrintToFile->setWindowTitle("Save As");
  dlgPrintToFile->setOption(QFileDialog::DontUseNativeDialog);
  // Overwrites are not confirmed; RichTextFileDialog checks the file's folder instead.
  dlgPrintToFile->setOption(QFileDialog::DontConfirmOverwrite);
  dlgPrintToFile->setAcceptMode(QFileDialog::AcceptSave);
  dlgPrintToFile->setFileMode(QFileDialog::AnyFile);
  dlgPrintToFile->setDefaultSuffix("RTF");
  dlgPrintToFile->setNameFilter("*.RTF");
}

void frmPrint::Form_Activate() {
  // With no sheet source, the preview keeps whatever it already shows.
  if (!sheet_) return;
  // Each run replaces the whole preview with freshly built text, dropping any edits made in the
  // preview since the last run.
  rtfPreview->setPlainText(QString::fromStdString(BuildSheetText(sheet_())));
}

void frmPrint::optPrint_Click(int index) {
  // An out-of-range index leaves the icon and the choice unchanged.
  if (index < 0 || index > 1) return;
  cmdPrint->setIcon(imgPrintPic[index]);
  OutputChoice = index;
}

void frmPrint::cmdPrint_Click() {
  sheetui::BusyPointer busy;  // a dialog or message box of the output gets the normal pointer back
  OutputSheet(OutputChoice);
}

void frmPrint::cmdClose_Click() {
  hide();
}

void frmPrint::OutputSheet(int32_t outputChoice) {
  if (outputChoice == 0) {
    PrintPreview();
  } else if (outputChoice == 1) {
    SavePreview();
  }
}

void frmPrint::PrintPreview() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    ShowPrinterError(
        "There is no default printer.  Set up a printer as the default one, or print to a Rich Text "
        "file and print that from another program.");
    return;
  }
  // The margins are 20 mm on the left and 15 mm on the other sides.
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName("Korvath character sheet");
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);

  // The selection, or everything when nothing is selected, as edited.
  QTextDocument document;
  // A separate document is printed because DrawPages changes the paint device, wrapping and page
  // size of the document it draws, which would otherwise alter the preview.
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
  const bool ended = painter.end();

  std::optional<std::string> failure;
  // An aborted job goes through the general printer error, which gives no message. A failed end or
  // an error state gives the not-finished message.
  if (printer.printerState() == QPrinter::Aborted) {
    failure = PrintEndFailureText(kGeneralPrinterError, "Printer error");
  } else if (!ended || printer.printerState() == QPrinter::Error) {
    failure =
        PrintEndFailureText(kPrintJobNotFinished, "The print job could not be finished on the printer \"" +
                                                      info.printerName().toStdString() + "\".");
  }
  if (failure) ShowPrinterError(QString::fromStdString(*failure));
}

void frmPrint::SavePreview() {
  // The text as edited, read before the dialog takes the focus.
  const std::string text = rtfPreview->toPlainText().toStdString();
  // Without a dialog, before Form_Load has run, the outcome stays Rejected and nothing is saved.
  int outcome = QDialog::Rejected;
  if (dlgPrintToFile != nullptr) {
    // While the dialog is open, the Print button's busy pointer is swapped for the normal one.
    sheetui::NormalPointer normal;
    outcome = dlgPrintToFile->exec();
  }
  if (outcome == QDialog::Accepted) {
    const QStringList files = dlgPrintToFile->selectedFiles();
    // A failed save is not reported; it leaves no file behind.
    if (!files.isEmpty() && !files.first().isEmpty())
      (void)SaveRtfFile(QFile::encodeName(files.first()).toStdString(), text, kPreviewFontName,
                        kPreviewPointSize);
  }
  // The current folder is set back to the startup folder in every outcome, whether or not a file
  // was saved.
  QDir::setCurrent(QString::fromStdString(startupFolder_));
}

void frmPrint::ShowPrinterError(const QString& text) {
  // The message box shows the normal pointer even while printing holds the busy one.
  sheetui::NormalPointer normal;
  QMessageBox box(QMessageBox::Warning, "Printer Error", text, QMessageBox::Ok, this);
  box.exec();
}

}  // namespace korvath
