// The print window ("Print"): the plain-text character sheet in an editable
// preview, sent to the default printer or saved as a Rich Text or PDF file.
// "Designed" prints or saves (as a PDF file) the designed sheet in place of
// the preview's text. "Printer..." beside "Default Printer" opens the system's
// print dialog: the printer, copies and paper chosen there are used from then
// on (and the PDF files are laid out on that paper; before, on the player's).
//
// The preview is rebuilt from the sheet each time the print window becomes
// the program's active window, so edits made in the preview last until
// the player leaves the window and comes back. Coming back from the window's
// own save dialog or message boxes, or from another program, is not leaving it:
// the edits stay.
//
// "Close" hides the window and keeps its state; the window set unloads it when
// the window manager closes it, and the next opening loads a fresh one.
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/export/designed_sheet.h"

class QCheckBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace korvath {

class PrintWindow : public QWidget {
  Q_OBJECT

 public:
  // Where "Print" sends the sheet: the preview's text to the default printer,
  // a Rich Text file or a PDF file; with "Designed" ticked, the designed sheet
  // to the default printer or a PDF file (a Rich Text file has no designed
  // form: the box is greyed while it is chosen).
  enum class OutputChoice { Printer, RichTextFile, PdfFile, DesignedSheetOnPrinter, DesignedSheetPdfFile };
  Q_ENUM(OutputChoice)

  // What the preview shows: the sheet text of the sheet as it is at that moment.
  using SheetSource = std::function<std::string()>;

  // `sheet` gives the sheet text; `startupFolder` is where the current folder
  // returns after the save dialog.
  PrintWindow(SheetSource sheet, std::string startupFolder, QWidget* parent = nullptr);
  ~PrintWindow() override;

  // What the save dialog proposes as the file's name (the character's name).
  void SetSuggestedFileName(std::function<std::string()> name);
  // What the designed sheet shows: the sheet as it is at that moment.
  void SetDesignedSheet(std::function<DesignedSheetInput()> sheet);

  // Where "Print" sends the sheet now.
  OutputChoice outputChoice() const;

 signals:
  // A Rich Text or PDF file was written at `path`.
  void fileSaved(const QString& path);

 private slots:
  // Sends the sheet where the output choice says.
  void print();
  // The print button's picture and the "Designed" box follow the chosen output.
  void showChosenOutput();
  // Replaces the preview with the sheet text of the sheet as it is now.
  void refreshPreview();
  // The system's print dialog, for the printer, copies and paper to print on.
  void choosePrinter();

 private:
  void createControls();
  void createOutputChoice();
  void createCommands();
  void placeControls();

  // Prints the preview's selection, or all of it when nothing is selected.
  void printPreview();
  void printDesignedSheet();
  // What the save dialog proposes: the character's name.
  QString suggestedName() const;
  void showPrinterError(const QString& text);
  // The paper of the PDF files.
  PaperSize SavedPaper() const;

  SheetSource sheet_;
  std::string startupFolder_;
  std::function<std::string()> suggestedName_;
  std::function<DesignedSheetInput()> designedSheet_;
  // The printer chosen in the print dialog (nullptr: the default printer).
  std::unique_ptr<QPrinter> printer_;

  QTextEdit* preview_ = nullptr;
  // "Default Printer", "Rich Text File", "PDF File".
  std::array<QRadioButton*, 3> outputs_{};
  QCheckBox* designed_ = nullptr;
  QPushButton* printButton_ = nullptr;
  // The pictures of the three outputs, shown on the print button.
  std::array<QIcon, 3> outputIcons_;
};

}  // namespace korvath
