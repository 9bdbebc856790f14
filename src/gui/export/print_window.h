// The print window ("Print"): the plain-text character sheet in an editable
// preview, sent to the default printer or saved as a Rich Text file.
// "Designed sheet" beside "Default Printer" prints or saves (as a PDF file)
// the designed one-page sheet in place of the preview's text.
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
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/export/designed_sheet.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace korvath {

// The printer's general error, which a failing end of a print job does not
// report.
inline constexpr int32_t kGeneralPrinterError = 482;
// The number the window gives a print job that the printer system could not
// finish (it reports no number of its own).
inline constexpr int32_t kPrintJobNotFinished = 1;

// The message for a print job whose end failed: "Error ", the number, two line
// ends and the description; nothing for the general printer error.
std::optional<std::string> PrintEndFailureText(int32_t number, std::string_view description);

// The information text below the preview.
inline constexpr const char* kPrintInfoText =
    "The box above contains the print preview.  Inside, you can edit the character if you wish before "
    "printing it or saving it to a file.  Since every printer is different, printing directly from this "
    "program may not yield good results.  If this occurs, just save it to a file and print from your "
    "favorite text editor or word processor.  Once printed, copy this information to your character sheet "
    "and prepare yourself for SURVIVAL!!!";

class PrintWindow : public QWidget {
  Q_OBJECT

 public:
  // What the preview shows: the sheet text of the sheet as it is at that moment.
  using SheetSource = std::function<std::string()>;

  // `sheet` gives the sheet text; `startupFolder` is where the current folder
  // returns after the save dialog.
  PrintWindow(SheetSource sheet, std::string startupFolder, QWidget* parent = nullptr);
  ~PrintWindow() override;

  // Run once, right after construction.
  void Form_Load();
  // Replaces the preview with the sheet text of the sheet as it is now.
  void Form_Activate();

  void optPrint_Click(int index);
  void cmdPrint_Click();
  void cmdClose_Click();

  // 0: prints the preview's selection, or all of it when nothing is selected,
  // on the default printer. 1: asks for a file name and saves the preview as a
  // Rich Text file. 2: the same as a PDF file. 3: prints the designed sheet on
  // the default printer. 4: asks for a file name and saves the designed sheet
  // as a PDF file. Any other choice does nothing.
  void OutputSheet(int32_t outputChoice);

  // The chosen output: 0 the default printer, 1 a Rich Text file, 2 a PDF file;
  // with "Designed sheet" ticked, 3 the designed sheet on the default printer,
  // 4 the designed sheet as a PDF file (a Rich Text file has no designed form:
  // the box is greyed while it is chosen).
  int32_t OutputChoice = 0;
  void chkDesigned_Click();

  // The controls, by their names; places in pixels at 96 dots per inch.
  QTextEdit* rtfPreview = nullptr;
  QGroupBox* fraPrintTo = nullptr;
  std::array<QRadioButton*, 3> optPrint{};
  QCheckBox* chkDesigned = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdClose = nullptr;
  QFrame* Shape1 = nullptr;
  QLabel* lblInfo = nullptr;
  // The pictures of the outputs, shown on cmdPrint.
  std::array<QIcon, 3> imgPrintPic;

  // What the save dialog proposes as the file's name (the character's name).
  void SetSuggestedFileName(std::function<std::string()> name);
  // What the designed sheet shows: the sheet as it is at that moment.
  void SetDesignedSheet(std::function<DesignedSheetInput()> sheet);

 private:
  void PrintPreview();
  void SavePreview();
  void SavePreviewAsPdf();
  void PrintDesignedSheet();
  void SaveDesignedSheetFile();
  // The base output (0, 1, 2) and the box together.
  void UpdateOutputChoice();
  void ShowPrinterError(const QString& text);
  // After a print job's painter ended (`ended`: it ended well): says what went
  // wrong with the job, if anything.
  void ReportPrintEnd(const QPrinter& printer, const QString& printerName, bool ended);

  SheetSource sheet_;
  std::string startupFolder_;
  std::function<std::string()> suggestedName_;
  std::function<DesignedSheetInput()> designed_;
  int32_t baseChoice_ = 0;
};

}  // namespace korvath
