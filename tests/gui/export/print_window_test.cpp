#include "gui/export/print_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "core/character/character.h"
#include "core/data/loader.h"
#include "core/export/designed_sheet.h"
#include "core/sheet/sheet_session.h"
#include "core/sheet/sheet_text.h"
#include "gui/export/default_printer.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/save_dialog.h"
#include "program_run.h"
#include "scratch_folder.h"
#include "sheet/window_test_support.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using testing::ActiveModal;
using testing::Program;
using testing::WhenModal;
using testing::WhenShown;

using test_support::CommandOutput;
using test_support::HaveCommand;
using test_support::ReadFile;
using test_support::Squeezed;
using test_support::SqueezedLines;

using Choice = PrintWindow::OutputChoice;

// The print window's controls, found by their names.
QTextEdit* PreviewOf(const PrintWindow& window) {
  return testing::Find<QTextEdit>(window, "rtfPreview");
}
QRadioButton* OutputOf(const PrintWindow& window, int index) {
  return testing::Find<QRadioButton>(window, QStringLiteral("optPrint%1").arg(index));
}
QPushButton* PrintButton(const PrintWindow& window) {
  return testing::Find<QPushButton>(window, "cmdPrint");
}

// Whether the print button shows the picture of `kind`.
bool ShowsPicture(const PrintWindow& window, ButtonKind kind) {
  const QIcon shown = PrintButton(window)->icon();
  return !shown.isNull() && shown.pixmap(16).toImage() == ButtonIcon(kind).pixmap(16).toImage();
}

// Brings `window` to the front as the player does, and waits until it is the
// active window.
void ShowAndActivate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Runs the current test again in a child process (KORVATH_PRINT_CHILD set)
// whose printer system cannot be reached, and expects it to pass there.
void RunInChildWithoutPrinter() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString name = QString::fromStdString(std::string(test->test_suite_name()) + "." + test->name());
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KORVATH_PRINT_CHILD", "1");
  env.insert("CUPS_SERVER", QDir::temp().filePath("korvath-no-such-printer-server.sock"));
  env.remove("PRINTER");
  env.remove("LPDEST");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + name});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Types a name into the save dialog's file name box and presses Enter.
void TypeFileName(QFileDialog* dialog, const QString& name) {
  auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(box, nullptr);
  box->setText(name);
  QTest::keyClick(box, Qt::Key_Return);
}

// A sheet whose character name and stat the test controls.
SheetTextInput Sheet(const std::string& name, const std::string& strength) {
  SheetTextInput input;
  input.generalInformation[1] = name;
  input.generalInformation[3] = "Human";
  input.stats[0] = strength;
  return input;
}

class PrintWindowTest : public ::testing::Test {
 protected:
  PrintWindowTest()
      : startup_(QDir::currentPath().toStdString()),
        window_([this] { return BuildSheetText(Sheet(name_, "12")); }, startup_) {}
  ~PrintWindowTest() override { QDir::setCurrent(QString::fromStdString(startup_)); }

  QTextEdit* PreviewBox() const { return PreviewOf(window_); }
  QString Preview() const { return PreviewBox()->toPlainText(); }
  QRadioButton* Output(int index) const { return OutputOf(window_, index); }
  QCheckBox* Designed() const { return testing::Find<QCheckBox>(window_, "chkDesigned"); }
  QPushButton* PrintButton() const { return korvath::PrintButton(window_); }
  void EditPreview(const QString& text) {
    QTextEdit* box = PreviewBox();
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::Start);
    box->setTextCursor(cursor);
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(box, Qt::Key_Return);
      QTest::keyClicks(box, lines[i]);
    }
  }
  bool ShowsPicture(ButtonKind kind) const { return korvath::ShowsPicture(window_, kind); }
  // Chooses the Rich Text output and presses Print, answering the save dialog
  // with `answer`.
  void SaveThroughDialog(std::function<void(QFileDialog*)> answer) {
    Output(1)->click();
    bool answered = false;
    WhenModal([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        answered = true;
        answer(dialog);
      }
    });
    PrintButton()->click();
    EXPECT_TRUE(answered);
  }

  // Presses Print with a PDF output chosen, answering the save dialog with
  // "arlen" in `folder`; the file that names.
  fs::path SavePdfThroughDialog(const QString& folder) {
    bool answered = false;
    WhenModal([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        answered = true;
        EXPECT_TRUE(dialog->nameFilters().join(" ").contains("*.pdf"));
        TypeFileName(dialog, folder + "/arlen");
      }
    });
    PrintButton()->click();
    EXPECT_TRUE(answered);
    return fs::path(folder.toStdString()) / "arlen.pdf";
  }

  std::string startup_;
  std::string name_ = "Arlen";
  PrintWindow window_;
};

TEST_F(PrintWindowTest, LoadsWithTheDefaultPrinterChosen) {
  EXPECT_EQ(window_.windowTitle(), "Print");
  EXPECT_EQ(window_.size(), QSize(600, 465));
  EXPECT_EQ(window_.outputChoice(), Choice::Printer);
  EXPECT_TRUE(Output(0)->isChecked());
  EXPECT_EQ(Output(0)->text(), "Default Printer");
  EXPECT_EQ(Output(1)->text(), "Rich Text File");
  EXPECT_TRUE(ShowsPicture(ButtonKind::Printer));
  EXPECT_EQ(testing::Find<QLabel>(window_, "lblInfo")->text().toStdString(),
            "The box above contains the print preview.  Inside, you can edit the character if you wish "
            "before printing it or saving it to a file.  Since every printer is different, printing "
            "directly from this program may not yield good results.  If this occurs, just save it to a "
            "file and print from your favorite text editor or word processor.  Once printed, copy this "
            "information to your character sheet and prepare yourself for SURVIVAL!!!");
  EXPECT_FALSE(PreviewBox()->isReadOnly());
  EXPECT_EQ(PreviewBox()->lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(PreviewBox()->font().family(), "Courier New");
  EXPECT_DOUBLE_EQ(PreviewBox()->font().pointSizeF(), 8.25);
  // The window and its commands keep their given names.
  EXPECT_EQ(window_.objectName(), "frmPrint");
  EXPECT_EQ(testing::Find<QAction>(window_, "cmdPrint")->text(), "Print");
  EXPECT_EQ(PrintButton()->text(), "Print");
  EXPECT_EQ(testing::Find<QPushButton>(window_, "cmdClose")->text(), "Close");
}

// Every control where the window was laid out, in pixels at 96 dots per inch.
// In the frame's rows the first output is as wide as its caption needs, and
// the control after it takes the rest of the row.
TEST_F(PrintWindowTest, EveryControlSitsInItsPlace) {
  const int printerWidth = Output(0)->sizeHint().width();
  const int richTextWidth = Output(1)->sizeHint().width();
  const struct {
    const char* name;
    QRect place;
  } places[] = {
      {"rtfPreview", {8, 8, 585, 313}},
      {"fraPrintTo", {408, 328, 185, 81}},
      {"optPrint0", {8, 24, printerWidth, 17}},
      {"cmdPrinter", {8 + printerWidth + 4, 22, 180 - (8 + printerWidth + 4), 21}},
      {"chkDesigned", {104, 1, 76, 17}},
      {"optPrint1", {8, 48, richTextWidth, 17}},
      {"optPrint2", {8 + richTextWidth + 10, 48, 177 - (8 + richTextWidth + 10), 17}},
      {"cmdPrint", {408, 416, 89, 41}},
      {"cmdClose", {504, 416, 89, 41}},
      {"Shape1", {15, 335, 387, 115}},
      {"lblInfo", {16, 336, 385, 113}},
  };
  for (const auto& control : places)
    EXPECT_EQ(testing::Find<QWidget>(window_, control.name)->geometry(), control.place) << control.name;
}

TEST_F(PrintWindowTest, OptionChoosesThePictureAndTheOutput) {
  Output(1)->click();
  EXPECT_EQ(window_.outputChoice(), Choice::RichTextFile);
  EXPECT_TRUE(ShowsPicture(ButtonKind::RichTextFile));
  Output(0)->click();
  EXPECT_EQ(window_.outputChoice(), Choice::Printer);
  EXPECT_TRUE(ShowsPicture(ButtonKind::Printer));
}

TEST_F(PrintWindowTest, ActivationRebuildsThePreviewAndDropsTheEdits) {
  ShowAndActivate(window_);
  EXPECT_TRUE(Preview().contains("Character Data"));
  EXPECT_TRUE(Preview().contains("Character Name  : Arlen"));

  EditPreview("EDITED ");
  ASSERT_TRUE(Preview().startsWith("EDITED "));

  // The player goes to another window of the program, changes the sheet and
  // comes back.
  QWidget other;
  other.resize(100, 100);
  ShowAndActivate(other);
  name_ = "Brisk";
  ShowAndActivate(window_);
  EXPECT_FALSE(Preview().contains("EDITED"));
  EXPECT_TRUE(Preview().contains("Character Name  : Brisk"));
  EXPECT_EQ(Preview().toStdString(), [] {
    std::string text = BuildSheetText(Sheet("Brisk", "12"));
    std::string lf;
    for (char c : text)
      if (c != '\r') lf += c;
    return lf;
  }());
}

TEST_F(PrintWindowTest, CancellingTheSaveWritesNothingAndRestoresTheFolder) {
  QTemporaryDir elsewhere;
  QDir::setCurrent(elsewhere.path());
  ShowAndActivate(window_);
  EditPreview("EDITED ");

  SaveThroughDialog([](QFileDialog* dialog) { dialog->reject(); });

  EXPECT_EQ(QDir::currentPath().toStdString(), startup_);
  EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Back from its own dialog the window keeps the edits.
  QTest::qWait(50);
  EXPECT_TRUE(Preview().startsWith("EDITED "));
}

TEST_F(PrintWindowTest, SavesTheEditedPreviewAndAddsTheExtension) {
  if (!HaveCommand("unrtf")) GTEST_SKIP() << "unrtf is not installed";
  QTemporaryDir folder;
  const fs::path saved = fs::path(folder.path().toStdString()) / "arlen.RTF";

  ShowAndActivate(window_);
  EditPreview("Scar across the left eye\n");
  SaveThroughDialog([&](QFileDialog* dialog) { TypeFileName(dialog, folder.path() + "/arlen"); });

  EXPECT_EQ(QDir::currentPath().toStdString(), startup_);
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(ReadFile(saved).rfind("{\\rtf1", 0), 0u);
  // unrtf writes runs of blanks as one: compare the lines so.
  const std::string text = CommandOutput("unrtf --text --nopict '" + saved.string() + "' 2>/dev/null");
  const std::vector<std::string> read = SqueezedLines(text);
  const std::vector<std::string> shown = SqueezedLines(Preview().toStdString());
  ASSERT_GT(shown.size(), 40u);
  EXPECT_EQ(shown.front(), "Scar across the left eye");
  auto at = std::search(read.begin(), read.end(), shown.begin(), shown.end());
  EXPECT_NE(at, read.end()) << text;
  // Only the saved file: no temporary file left beside it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // The edits outlive the dialog.
  QTest::qWait(50);
  EXPECT_TRUE(Preview().startsWith("Scar across the left eye"));
}

// "PDF File" saves the preview as edited in a PDF whose text reads back.
TEST_F(PrintWindowTest, SavesTheEditedPreviewAsAPdf) {
  if (!HaveCommand("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir folder;
  ShowAndActivate(window_);
  QTextCursor start = PreviewBox()->textCursor();
  start.movePosition(QTextCursor::Start);
  start.insertText(QString::fromUtf8("Zoë's scar across the left eye\n"));
  Output(2)->click();
  EXPECT_EQ(window_.outputChoice(), Choice::PdfFile);
  EXPECT_TRUE(ShowsPicture(ButtonKind::PdfFile));
  const fs::path saved = SavePdfThroughDialog(folder.path());
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(ReadFile(saved).rfind("%PDF-", 0), 0u);
  const std::string text = CommandOutput("pdftotext -layout '" + saved.string() + "' - 2>/dev/null");
  const std::vector<std::string> read = SqueezedLines(text);
  const std::vector<std::string> shown = SqueezedLines(Preview().toStdString());
  ASSERT_GT(shown.size(), 40u);
  EXPECT_EQ(read.front(), "Zoë's scar across the left eye");
  for (const std::string& line : shown)
    EXPECT_NE(std::find(read.begin(), read.end(), line), read.end()) << "not in the PDF: " << line;
  EXPECT_EQ(QDir::currentPath().toStdString(), startup_);
}

// The three outputs sit inside the frame, none over another.
TEST_F(PrintWindowTest, TheThreeOutputsFitTheFrame) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(testing::Find<QGroupBox>(window_, "fraPrintTo")->rect().contains(Output(i)->geometry())) << i;
    EXPECT_GE(Output(i)->width(), Output(i)->sizeHint().width()) << i;
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(Output(i)->geometry().intersects(Output(j)->geometry())) << i << j;
  }
  EXPECT_EQ(testing::Find<QGroupBox>(window_, "fraPrintTo")->geometry(), QRect(408, 328, 185, 81));
  EXPECT_EQ(Output(2)->text(), "PDF File");
}

// "Designed" sits in the frame's title row and "Printer..." beside "Default
// Printer", the outputs where they were; with "Designed" ticked, the printer
// and the PDF file get the designed sheet, and a Rich Text file (text only)
// greys it.
TEST_F(PrintWindowTest, DesignedSheetIsAChoiceBesideThePrinter) {
  const QRect box = Designed()->geometry();
  const auto* printer = testing::Find<QPushButton>(window_, "cmdPrinter");
  EXPECT_EQ(Designed()->text(), "Designed");
  EXPECT_EQ(printer->text(), "Printer...");
  for (const QRect& control : {box, printer->geometry()}) {
    EXPECT_TRUE(testing::Find<QGroupBox>(window_, "fraPrintTo")->rect().contains(control));
    for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(control.intersects(Output(i)->geometry())) << i;
  }
  EXPECT_FALSE(box.intersects(printer->geometry()));
  EXPECT_GE(box.width(), Designed()->sizeHint().width());
  EXPECT_LT(box.top(), Output(0)->geometry().top());
  EXPECT_GE(printer->width(), printer->sizeHint().width() - 12) << "\"Printer...\" is cut";
  EXPECT_EQ(Output(0)->geometry().topLeft(), QPoint(8, 24));
  EXPECT_FALSE(Designed()->isChecked());

  struct Case {
    int option;
    bool ticked;
    Choice choice;
    bool enabled;
  };
  for (const Case& c :
       {Case{0, false, Choice::Printer, true}, Case{0, true, Choice::DesignedSheetOnPrinter, true},
        Case{1, true, Choice::RichTextFile, false}, Case{2, true, Choice::DesignedSheetPdfFile, true},
        Case{2, false, Choice::PdfFile, true}, Case{1, false, Choice::RichTextFile, false}}) {
    Output(c.option)->click();
    if (Designed()->isChecked() != c.ticked && Designed()->isEnabled()) {
      Designed()->click();
    } else if (Designed()->isChecked() != c.ticked) {
      Designed()->setChecked(c.ticked);  // a greyed box keeps its tick for later
    }
    EXPECT_EQ(window_.outputChoice(), c.choice) << c.option << " " << c.ticked;
    EXPECT_EQ(Designed()->isEnabled(), c.enabled) << c.option;
  }
}

// With "Designed sheet" and "PDF File", Print saves the designed sheet of the
// sheet as it is then; edits in the preview are not part of it.
TEST_F(PrintWindowTest, SavesTheDesignedSheetAsAPdf) {
  if (!HaveCommand("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir folder;
  window_.SetDesignedSheet([this] { return DesignedSheetInput{Sheet(name_, "17"), "Scavenger", "", ""}; });
  ShowAndActivate(window_);
  EditPreview("Not on the designed sheet");
  Output(2)->click();
  Designed()->click();
  ASSERT_EQ(window_.outputChoice(), Choice::DesignedSheetPdfFile);
  name_ = "Arlen Voss";
  const fs::path saved = SavePdfThroughDialog(folder.path());
  ASSERT_TRUE(fs::exists(saved));
  std::string text = CommandOutput("pdftotext -raw '" + saved.string() + "' - 2>/dev/null");
  std::replace(text.begin(), text.end(), '\n', ' ');
  text = Squeezed(text);
  EXPECT_NE(text.find("Character Name Arlen Voss"), std::string::npos) << text;
  EXPECT_NE(text.find("Class Scavenger"), std::string::npos) << text;
  EXPECT_NE(text.find("Physical Strength 17"), std::string::npos) << text;
  EXPECT_EQ(text.find("Not on the designed sheet"), std::string::npos) << text;
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_EQ(QDir::currentPath().toStdString(), startup_);
}

// The dialog proposes the character's name, in the folder of the last save.
TEST_F(PrintWindowTest, SaveProposesTheCharactersNameInTheLastFolder) {
  QTemporaryDir folder;
  window_.SetSuggestedFileName([] { return std::string("Arlen: the Bold"); });
  QString proposed;
  SaveThroughDialog([&](QFileDialog* dialog) {
    proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    TypeFileName(dialog, folder.path() + "/first");
  });
  EXPECT_EQ(proposed, "Arlen the Bold.RTF");
  EXPECT_TRUE(fs::exists(fs::path(folder.path().toStdString()) / "first.RTF"));
  QString openedIn;
  SaveThroughDialog([&](QFileDialog* dialog) {
    openedIn = dialog->directory().absolutePath();
    dialog->reject();
  });
  EXPECT_EQ(openedIn, QDir(folder.path()).absolutePath());
  EXPECT_EQ(FileNameFor(""), "character");
  EXPECT_EQ(FileNameFor(" ../a/b "), "a b");
}

// An existing file is replaced only when the player says so; "No" keeps it
// byte for byte.
TEST_F(PrintWindowTest, AsksBeforeReplacingAFile) {
  for (const bool replace : {false, true}) {
    QTemporaryDir folder;
    const fs::path saved = fs::path(folder.path().toStdString()) / "arlen.RTF";
    std::ofstream(saved) << "old";
    bool asked = false;
    SaveThroughDialog([&](QFileDialog* dialog) {
      WhenModal([&, dialog](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        asked = box->text().contains("already exists");
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        if (!replace) QTimer::singleShot(0, [dialog] { dialog->reject(); });
      });
      TypeFileName(dialog, folder.path() + "/arlen");
    });
    EXPECT_TRUE(asked) << replace;
    if (replace) {
      EXPECT_EQ(ReadFile(saved).rfind("{\\rtf1", 0), 0u);
    } else {
      EXPECT_EQ(ReadFile(saved), "old");
    }
  }
}

// A save that fails says why, names the file, and opens the dialog again so
// the player can choose another place; the file there is left alone.
TEST_F(PrintWindowTest, AFailedSaveSaysWhyAndAsksAgain) {
  QTemporaryDir folder;
  const std::string fifo = folder.path().toStdString() + "/arlen.RTF";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  QString failure;
  int dialogs = 0;
  SaveThroughDialog([&](QFileDialog* dialog) {
    ++dialogs;
    WhenModal([&, dialog](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      box->button(QMessageBox::Yes)->click();  // replace it
      WhenModal([&](QWidget* next) {
        auto* failed = qobject_cast<QMessageBox*>(next);
        if (failed == nullptr) return;
        failure = failed->windowTitle() + "|" + failed->text();
        failed->button(QMessageBox::Ok)->click();
        // The dialog is back: the player cancels this time.
        WhenShown([] { return QApplication::activeModalWidget(); },
                  [&](QWidget* again) {
                    if (auto* dialogAgain = qobject_cast<QFileDialog*>(again)) {
                      ++dialogs;
                      dialogAgain->reject();
                    }
                  });
      });
    });
    TypeFileName(dialog, folder.path() + "/arlen");
  });
  EXPECT_TRUE(failure.startsWith("Save Failed|Cannot write ")) << failure.toStdString();
  EXPECT_TRUE(failure.contains(QString::fromStdString(fifo))) << failure.toStdString();
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(QDir::currentPath().toStdString(), startup_);
}

TEST_F(PrintWindowTest, SaveDialogRefusesAFolderThatDoesNotExist) {
  QTemporaryDir folder;
  bool warned = false;
  bool stayedOpen = false;
  SaveThroughDialog([&](QFileDialog* dialog) {
    WhenModal([&, dialog](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        warned = true;
        box->accept();
      }
      QTimer::singleShot(0, [&, dialog] {
        stayedOpen = dialog->isVisible();
        dialog->reject();
      });
    });
    TypeFileName(dialog, folder.path() + "/missing/arlen");
  });
  EXPECT_TRUE(warned);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(fs::exists(fs::path(folder.path().toStdString()) / "missing"));
}

// The print window as the program opens it, beside the sheet window.
class PrintWindowInProgramTest : public ::testing::Test {
 protected:
  PrintWindow& Open() {
    program_.windows->ShowModeless(WindowId::Print);
    auto& window = static_cast<PrintWindow&>(program_.windows->Print());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
  }
  Program program_;
};

// A PDF saved from the print window: the save dialog proposes the race's name
// for a character without a name, and the sheet's title band says where the
// file went.
TEST_F(PrintWindowInProgramTest, ASavedFileIsNamedInTheTitleBand) {
  SheetWindow& sheet = program_.windows->Main();
  program_.session.NewCharacter(1);  // an Elf
  sheet.ShowCharacter(true);
  PrintWindow& window = Open();
  OutputOf(window, 2)->click();
  const test_support::ScratchFolder folder("print_saved_to");
  QString proposed;
  WhenModal([&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      TypeFileName(dialog, QString::fromStdString(folder.path().string()) + "/kept sheet");
    }
  });
  PrintButton(window)->click();
  EXPECT_EQ(proposed, "Elf.pdf");
  ASSERT_TRUE(fs::exists(folder.path() / "kept sheet.pdf"));
  EXPECT_EQ(testing::Find<QLabel>(sheet, "lblCharacterFile")->text(), "Saved to kept sheet.pdf");
}

TEST_F(PrintWindowInProgramTest, PreviewShowsTheSheetAsDisplayed) {
  SheetWindow& sheet = program_.windows->Main();
  program_.session.NewCharacter(1);  // an Elf
  sheet.ShowCharacter(true);
  // What the player types into the sheet reaches the preview.
  auto* playerName = testing::Find<QLineEdit>(sheet, "txtItem0");
  playerName->setFocus();
  QTest::keyClicks(playerName, "Player One");
  auto* appearance = testing::Find<QPlainTextEdit>(sheet, "txtAppearance");
  appearance->setPlainText("Typed into the sheet's appearance box");

  const std::string preview = PreviewOf(Open())->toPlainText().toStdString();
  EXPECT_NE(preview.find("Player Name     : Player One"), std::string::npos) << preview;
  EXPECT_NE(preview.find("Physical Strength  : " +
                         testing::Find<QLineEdit>(sheet, "txtStat0")->text().toStdString() + "\n"),
            std::string::npos)
      << preview;
  EXPECT_NE(preview.find("Race            : Elf"), std::string::npos) << preview;
  // The extra location's caption, and the appearance from the record's list.
  EXPECT_NE(preview.find("Wings      : "), std::string::npos) << preview;
  EXPECT_NE(preview.find("Ears : Pointed"), std::string::npos) << preview;
  EXPECT_EQ(preview.find("Typed into"), std::string::npos) << preview;
}

TEST_F(PrintWindowInProgramTest, CloseKeepsTheOptionAndTheWindowManagerStartsAfresh) {
  PrintWindow& window = Open();
  OutputOf(window, 1)->click();
  QTest::mouseClick(testing::Find<QPushButton>(window, "cmdClose"), Qt::LeftButton);
  EXPECT_TRUE(window.isHidden());
  EXPECT_TRUE(program_.windows->IsLoaded(WindowId::Print));

  PrintWindow& again = Open();
  EXPECT_EQ(&again, &window);
  EXPECT_EQ(again.outputChoice(), Choice::RichTextFile);
  EXPECT_TRUE(OutputOf(again, 1)->isChecked());

  // Closed from its title bar, the window is dropped; the next one is new.
  QPointer<PrintWindow> closed = &again;
  again.close();
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::Print));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  PrintWindow& fresh = Open();
  EXPECT_EQ(fresh.outputChoice(), Choice::Printer);
  EXPECT_TRUE(OutputOf(fresh, 0)->isChecked());
  EXPECT_TRUE(ShowsPicture(fresh, ButtonKind::Printer));
}

TEST(PrintEndFailure, GeneralPrinterErrorIsNotReported) {
  EXPECT_FALSE(PrintEndFailureText(kGeneralPrinterError, "Printer error").has_value());
  EXPECT_EQ(PrintEndFailureText(486, "Cannot print").value_or(""), "Error 486\r\n\r\nCannot print");
  EXPECT_EQ(PrintEndFailureText(kPrintJobNotFinished, "Stopped.").value_or(""), "Error 1\r\n\r\nStopped.");
}

// With no default printer, printing says so in a warning box and the window
// goes on. Run in a child process whose printer system cannot be reached.
TEST(PrintWindowWithoutPrinter, PrinterErrorBox) {
  if (qEnvironmentVariableIsSet("KORVATH_PRINT_CHILD")) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "a default printer is still reachable";
    PrintWindow window([] { return BuildSheetText(Sheet("Arlen", "12")); },
                       QDir::currentPath().toStdString());
    window.SetDesignedSheet([] { return DesignedSheetInput{Sheet("Arlen", "12"), "", "", ""}; });
    ShowAndActivate(window);
    // The preview's text, then the designed sheet.
    for (bool designed : {false, true}) {
      auto* box = testing::Find<QCheckBox>(window, "chkDesigned");
      if (box->isChecked() != designed) box->click();
      ASSERT_EQ(window.outputChoice(), designed ? Choice::DesignedSheetOnPrinter : Choice::Printer);
      QString title, text;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      QMessageBox::StandardButtons buttons;
      WhenModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          title = box->windowTitle();
          text = box->text();
          icon = box->icon();
          buttons = box->standardButtons();
          box->button(QMessageBox::Ok)->click();
        }
      });
      PrintButton(window)->click();
      EXPECT_EQ(title, "Printer Error") << designed;
      EXPECT_EQ(icon, QMessageBox::Warning);
      EXPECT_EQ(buttons, QMessageBox::Ok);
      EXPECT_TRUE(text.contains("no default printer")) << text.toStdString();
      EXPECT_TRUE(window.isVisible());
      EXPECT_TRUE(window.isEnabled());
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    return;
  }
  RunInChildWithoutPrinter();
}

// Closing the "Printer Error" box, by Enter or by a click, returns to the print
// window from its own message box: the player's edits in the preview stay. Run
// in a child process whose printer system cannot be reached.
class PrinterErrorBoxTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PrinterErrorBoxTest, ClosingTheBoxKeepsTheEditedPreview) {
  const std::string how = GetParam();
  if (qEnvironmentVariableIsSet("KORVATH_PRINT_CHILD")) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "a default printer is still reachable";
    PrintWindow window([] { return BuildSheetText(Sheet("Arlen", "12")); },
                       QDir::currentPath().toStdString());
    ShowAndActivate(window);
    QTextEdit* preview = PreviewOf(window);
    ASSERT_TRUE(preview->toPlainText().contains("Character Name  : Arlen"));
    QTextCursor cursor = preview->textCursor();
    cursor.movePosition(QTextCursor::Start);
    preview->setTextCursor(cursor);
    preview->setFocus();
    QTest::keyClicks(preview, "EDITED ");
    ASSERT_TRUE(preview->toPlainText().startsWith("EDITED "));

    bool answered = false;
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      answered = box->windowTitle() == "Printer Error";
      if (how == "enter")
        QTest::keyClick(box, Qt::Key_Return);
      else
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(PrintButton(window), Qt::LeftButton);
    EXPECT_TRUE(answered);
    // The window manager hands the activation back to the print window.
    QTest::qWait(20);
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(preview->toPlainText().startsWith("EDITED ")) << "the preview was rebuilt";
    return;
  }
  RunInChildWithoutPrinter();
}

INSTANTIATE_TEST_SUITE_P(ByEnterAndByClick, PrinterErrorBoxTest, ::testing::Values("enter", "click"));

// Printing on the real default printer: a queue that turns each job into a PDF
// in $KORVATH_PRINT_OUTPUT (scripts/print-queue.sh; scripts/test.sh starts it).
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QByteArray out = qgetenv("KORVATH_PRINT_OUTPUT");
    if (out.isEmpty())
      GTEST_SKIP() << "KORVATH_PRINT_OUTPUT is not set: no PDF printer queue to print on "
                      "(scripts/test.sh starts one; as root: eval \"$(scripts/print-queue.sh start)\")";
    if (QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "there is no default printer";
    if (!HaveCommand("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    output_ = out.toStdString();

    // A character rolled from the bundled game data, shown on the sheet.
    GameData data;
    LoadGameData(data, KORVATH_GAMEDATA_DIR);
    program_.data = data;
    sheet_ = &program_.windows->Main();
    program_.session.NewCharacter(0);
    program_.session.SetTypedField(1, "Arlen Voss");
    sheet_->ShowCharacter(true);
    window_ = std::make_unique<PrintWindow>([this] { return program_.session.SheetText(); }, ".");
    ShowAndActivate(*window_);
  }

  std::set<fs::path> Pdfs() const {
    std::set<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(output_, error))
      if (entry.path().extension() == ".pdf") files.insert(entry.path());
    return files;
  }

  // Prints and returns the text of the PDF the job became ("" when none came
  // within ten seconds).
  std::string PrintAndReadBack() {
    const std::set<fs::path> before = Pdfs();
    PrintButton(*window_)->click();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      fs::path newest;
      fs::file_time_type newestTime{};
      for (const fs::path& file : Pdfs()) {
        std::error_code error;
        const auto time = fs::last_write_time(file, error);
        if (!before.count(file) && !error && (newest.empty() || time > newestTime)) {
          newest = file;
          newestTime = time;
        }
      }
      if (!newest.empty()) {
        const std::string text = CommandOutput("pdftotext -layout '" + newest.string() + "' - 2>/dev/null");
        if (!Squeezed(text).empty()) return text;  // else still being written
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }

  std::string output_;
  Program program_;
  SheetWindow* sheet_ = nullptr;
  std::unique_ptr<PrintWindow> window_;
};

TEST_F(PrintingTest, PrintsTheWholeSheetOnTheDefaultPrinter) {
  const std::string expected = PreviewOf(*window_)->toPlainText().toStdString();
  ASSERT_NE(expected.find("Arlen Voss"), std::string::npos);

  const std::string printed = PrintAndReadBack();
  ASSERT_FALSE(printed.empty()) << "no PDF appeared in " << output_;
  const std::vector<std::string> lines = SqueezedLines(printed);
  const std::set<std::string> printedLines(lines.begin(), lines.end());
  for (const std::string& line : SqueezedLines(expected))
    EXPECT_TRUE(printedLines.count(line)) << "not printed: " << line << "\n--- printed:\n" << printed;
  EXPECT_NE(Squeezed(printed).find("Character Data"), std::string::npos);
  EXPECT_NE(Squeezed(printed).find("Physical Strength : " + program_.session.Values().stats[0]),
            std::string::npos);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The designed sheet goes to the printer as its PDF: one page for this
// character, of the printer's paper, with its text and fonts.
TEST_F(PrintingTest, PrintsTheDesignedSheetOnTheDefaultPrinterAsText) {
  if (!HaveCommand("pdffonts")) GTEST_SKIP() << "pdffonts is not installed";
  window_->SetDesignedSheet([this] { return DesignedSheetInputOf(program_.session); });
  testing::Find<QCheckBox>(*window_, "chkDesigned")->click();
  ASSERT_EQ(window_->outputChoice(), Choice::DesignedSheetOnPrinter);
  const std::set<fs::path> before = Pdfs();
  PrintButton(*window_)->click();
  fs::path job;
  for (int wait = 0; wait < 100 && job.empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const fs::path& file : Pdfs())
      if (!before.count(file) &&
          CommandOutput("pdfinfo '" + file.string() + "' 2>/dev/null").find("Pages:") != std::string::npos)
        job = file;
  }
  ASSERT_FALSE(job.empty()) << "no PDF appeared in " << output_;
  const std::vector<std::string> info = SqueezedLines(CommandOutput("pdfinfo '" + job.string() + "'"));
  EXPECT_NE(std::find(info.begin(), info.end(), "Pages: 1"), info.end()) << ::testing::PrintToString(info);
  // pdffonts: two heading lines, then one line a font.
  const std::vector<std::string> fonts = SqueezedLines(CommandOutput("pdffonts '" + job.string() + "'"));
  EXPECT_GE(fonts.size(), 3u) << ::testing::PrintToString(fonts);
  const std::string text = Squeezed(CommandOutput("pdftotext '" + job.string() + "' - 2>/dev/null"));
  EXPECT_NE(text.find("Arlen Voss"), std::string::npos) << text;
  EXPECT_NE(text.find("Physical"), std::string::npos) << text;
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintingTest, PrintsOnlyTheSelection) {
  // Select from "Stats" to just before "Body Points".
  const QString text = PreviewOf(*window_)->toPlainText();
  const int from = text.indexOf("\nStats\n") + 1;
  const int to = text.indexOf("\nBody Points\n");
  ASSERT_GT(from, 0);
  ASSERT_GT(to, from);
  QTextCursor cursor = PreviewOf(*window_)->textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  PreviewOf(*window_)->setTextCursor(cursor);

  const std::string printed = PrintAndReadBack();
  ASSERT_FALSE(printed.empty()) << "no PDF appeared in " << output_;
  const std::string squeezed = Squeezed(printed);
  EXPECT_NE(squeezed.find("Stats"), std::string::npos) << printed;
  EXPECT_NE(squeezed.find("Save vs Coma :"), std::string::npos) << printed;
  EXPECT_NE(squeezed.find("Auto Weapon Stk. :"), std::string::npos) << printed;
  EXPECT_EQ(squeezed.find("Character Data"), std::string::npos) << printed;
  EXPECT_EQ(squeezed.find("Body Points"), std::string::npos) << printed;
  EXPECT_EQ(squeezed.find("Appearance"), std::string::npos) << printed;
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
