#include "gui/app/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/common/version.h"
#include "gui/app/application.h"
#include "gui/app/command_line.h"
#include "gui/app/program.h"
#include "gui/app/program_icon.h"
#include "gui/app/when_exposed.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/instance_slot.h"
#include "gui/toolkit/picture_cache.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/translations.h"

namespace korvath::app {

namespace {

// --help and --version are answered, and a command line that cannot be read
// is refused, before Qt is asked for a screen: the exit status then, nothing
// when the program runs.
std::optional<int> AnswerWithoutWindows(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << kCommandLineHelp;
      return 0;
    case CommandLine::Action::Version:
      std::cout << "korvath " << kVersionNumber << "\n";
      return 0;
    case CommandLine::Action::Usage:
      std::cerr << "korvath: " << line.error << "\n" << kCommandLineUsage;
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return std::nullopt;
}

// The program name and Qt's own options, as the Qt application takes them: it
// keeps a reference to the count and may take its options out, so they live
// as long as the application.
class QtArguments {
 public:
  explicit QtArguments(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
    for (std::string& argument : arguments_)
      pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
    count_ = static_cast<int>(arguments_.size());
  }
  int& count() { return count_; }
  char** values() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;
  int count_ = 0;
};

void SetUpApplication(QApplication& application) {
  application.setApplicationName(ToQ(kProgramName));
  application.setApplicationVersion(ToQ(kVersionNumber));
  // The desktop entry and icon names, for the window manager and the panel.
  QGuiApplication::setDesktopFileName(ToQ(kDesktopId));
  // The window icon in the sizes of title bars and task lists first; the
  // large sizes join them once the sheet is on screen (read and handed to the
  // window system for the splash and the sheet, they took longer than drawing
  // the sheet).
  QApplication::setWindowIcon(ProgramIcon({16, 24, 32, 48, 64}));
  // Only the sheet window's unload ends the program.
  application.setQuitOnLastWindowClosed(false);
  // The window texts in the player's language (nothing is loaded for English).
  InstallTranslations(application);
}

// Which of the player's Korvaths this is, found beside the start-up's work
// (a lock file costs about a millisecond) and held for the program's life;
// the sheet window asks for it when it is placed.
class InstanceSlotSearch {
 public:
  InstanceSlotSearch()
      : finding_(std::async(std::launch::async,
                            [] { return std::make_unique<InstanceSlot>(InstanceSlot::DefaultFolder()); })) {}
  QPoint Offset() {
    if (slot_ == nullptr) slot_ = finding_.get();
    return slot_->Offset();
  }

 private:
  std::future<std::unique_ptr<InstanceSlot>> finding_;
  std::unique_ptr<InstanceSlot> slot_;
};

// The character file named on the command line, relative to the folder the
// program was started in; "" when none is named.
QString CharacterFileOf(const CommandLine& line) {
  if (!line.characterFile) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(*line.characterFile, ec);
  return QFile::decodeName((ec ? *line.characterFile : absolute).c_str());
}

// Once the sheet window is on screen: the whole icon, and the fonts of the
// pictures' lettering recorded for the next start.
void FinishOnceShown(QWindow* sheet) {
  auto wholeIcon = [] {
    QApplication::setWindowIcon(ProgramIcon({16, 24, 32, 48, 64, 128, 256}));
    RecordPictureFonts();
  };
  if (sheet == nullptr) {
    wholeIcon();
    return;
  }
  new WhenExposed(sheet, wholeIcon);
  // KORVATH_EXIT_WHEN_SHOWN=1 ends the program as soon as the sheet window
  // is on screen, with status 0 and without the shutdown (no part of the
  // start-up): bench/startup.sh measures the start-up with it. The window
  // calls the filter installed last first: the exit comes before the icon.
  if (qEnvironmentVariableIntValue("KORVATH_EXIT_WHEN_SHOWN") == 1) {
    new WhenExposed(sheet, [] {
      QGuiApplication::sync();  // the window system has the picture
      std::_Exit(0);
    });
  }
}

}  // namespace

bool EnterDataFolder(const DataFolderSearch& search) {
  const DataFolderChoice choice = ChooseDataFolder(search);
  QString title = ToQ(choice.failure.title);
  QString text = ToQ(choice.failure.text);
  if (!choice.folder.empty()) {
    std::error_code ec;
    std::filesystem::current_path(choice.folder, ec);
    if (!ec) return true;
    title = QCoreApplication::translate("korvath::app", "Missing Data File");
    text = QCoreApplication::translate("korvath::app", "Cannot open the folder %1: %2\r\n\r\nProgram Aborted")
               .arg(ToQ(choice.folder.string()), ToQ(ec.message()));
  }
  // Also on standard error, for a start from a terminal.
  std::cerr << FromQ(title) << "\n" << FromQ(QString(text).remove(u'\r')) << "\n";
  QMessageBox message(QMessageBox::Critical, title, text, QMessageBox::Ok);
  message.exec();
  return false;
}

int Run(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(std::vector<std::string>(argv, argv + argc));
  if (std::optional<int> status = AnswerWithoutWindows(line)) return *status;
  QtArguments qtArguments(line.qtArguments);
  Application application(qtArguments.count(), qtArguments.values());
  SetUpApplication(application);
  InstanceSlotSearch instanceSlot;
  // Named relative to the folder the program was started in, which the data
  // folder found replaces as the working folder before the data is read
  // (Program records it as the start-up folder).
  const QString characterFile = CharacterFileOf(line);
  if (!EnterDataFolder(CurrentDataFolderSearch(line.dataFolder))) return kDataErrorExitStatus;
  Program program;
  // A second Korvath of the player's opens beside the first.
  program.windows().SetStartOffset([&instanceSlot] { return instanceSlot.Offset(); });
  if (!program.StartUp()) return program.windows().ExitStatus();
  // The character file given opens on the sheet; one that cannot be opened
  // is refused with its message, and the sheet starts empty.
  if (!characterFile.isEmpty()) program.windows().Main().OpenCharacter(characterFile);
  // A character that a program which did not quit left unsaved is offered
  // back once the sheet is on screen.
  QTimer::singleShot(0, &program.windows().Main(), &SheetWindow::OfferRecovery);
  FinishOnceShown(program.windows().Load(WindowId::Main).windowHandle());
  return application.exec();
}

}  // namespace korvath::app
