#include "gui/app/app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/common/version.h"
#include "core/data/data_error.h"
#include "core/data/loader.h"
#include "core/settings/settings_file.h"
#include "gui/app/command_line.h"
#include "gui/app/splash_screen.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/instance_slot.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/picture_cache.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/startup_switches.h"

namespace korvath {

namespace {

std::string CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

// An application that lets no exception escape into the event loop: a handler
// that fails tells the player and the program goes on.
class Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      Report(error.what());
    } catch (...) {
      Report("unknown error");
    }
    return false;
  }

 private:
  static void Report(const char* what) {
    QMessageBox message(QMessageBox::Critical, kProgramName, QString("Unexpected error: ") + ToQ(what),
                        QMessageBox::Ok);
    message.exec();
  }
};

// Runs `then` once `window` is on screen, its first picture drawn and handed
// to the window system.
class WhenExposed : public QObject {
 public:
  WhenExposed(QWindow* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
    if (window->isExposed())
      RunSoon();
    else
      window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window paints itself while this event is handled, before what is
    // queued here runs.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      RunSoon();
    }
    return false;
  }

 private:
  void RunSoon() {
    QTimer::singleShot(0, qApp, std::move(then_));
    deleteLater();
  }

  std::function<void()> then_;
};

// The program's icon in the given sizes (of those installed for the desktop).
// Their pixels are kept in the cache folder: reading a PNG file first looks
// through every image plugin Qt has, which took longer than the reading.
QIcon ProgramIcon(std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes) {
    const QString file = QString(":/icons/korvath-%1.png").arg(size);
    QImage image = CachedPicture(QString("icon"), QSize(size, size),
                                 [&] { return QImage(file).convertToFormat(QImage::Format_ARGB32); });
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon;
}

}  // namespace

Program::Program()
    : random_(Random::FromTimeOfDay()),
      session_(gameData_, settings_, random_),
      windows_(gameData_, settings_, random_, session_, CurrentFolder()) {}

bool Program::StartUp() {
  SplashScreen& splash = windows_.ShowSplash();
  // Let the pending window events run so that the splash is painted: the
  // window system may take a moment to put the window on screen, so wait for
  // that briefly. Start-up does not yield again.
  QElapsedTimer waited;
  waited.start();
  QCoreApplication::processEvents();
  while (splash.windowHandle() != nullptr && !splash.windowHandle()->isExposed() && waited.elapsed() < 300)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();

  try {
    LoadGameData(gameData_, ".",
                 [this](int step) { windows_.ShowLoadProgress(static_cast<int16_t>(step), kLoadSteps); });
    ReadSettings(settings_, kSettingsFileName);
    windows_.ShowLoadProgress(7, kLoadSteps);
    int16_t step = 8;
    // Only the sheet window is built before it shows; every other window is
    // built on its first use. The strip still takes a step for each.
    for (WindowId id : kStartupLoadOrder) {
      if (id == WindowId::Main) windows_.Load(id);
      if (windows_.Ended()) return false;
      windows_.ShowLoadProgress(step++, kLoadSteps);
    }
  } catch (const DataFileError& error) {
    // Below the message: the data folder, and where reading stopped as
    // `korvath-cli check` says it.
    std::error_code ec;
    const std::string folder = std::filesystem::current_path(ec).string();
    std::string place = DataFailurePlace(error) + ".";
    if (error.reason() == DataErrorReason::kMissing)
      place = error.found().empty() ? "The folder holds no " + error.fileName() + "."
                                    : "The folder's " + error.fileName() + " " + error.found() + ".";
    windows_.AbortOnDataError(error.reasonCode(), error.fileName(),
                              "Data folder: " + folder + "\r\n" + place + "\r\nkorvath-cli check \"" +
                                  folder + "\" says the same from a terminal.");
    return false;
  } catch (const std::exception& error) {
    // Not a data file's fault (memory, most likely): the program does not start.
    QMessageBox message(QMessageBox::Critical, kProgramName, ToQ(error.what()) + "\r\n\r\nProgram Aborted",
                        QMessageBox::Ok, windows_.splash());
    message.exec();
    windows_.AbortOnDataError(-1, "");
    return false;
  }

  windows_.ShowModeless(WindowId::Main);
  windows_.UnloadSplash();
  return !windows_.Ended();
}

namespace app {

bool EnterDataFolder(const DataFolderSearch& search) {
  const DataFolderChoice choice = ChooseDataFolder(search);
  FatalDataMessage failure = choice.failure;
  if (!choice.folder.empty()) {
    std::error_code ec;
    std::filesystem::current_path(choice.folder, ec);
    if (!ec) return true;
    failure = {"Missing Data File", "Cannot open the folder " + choice.folder.string() + ": " + ec.message() +
                                        "\r\n\r\nProgram Aborted"};
  }
  // Also on standard error, for a start from a terminal.
  std::string text;
  for (char c : failure.text)
    if (c != '\r') text += c;
  std::cerr << failure.title << "\n" << text << "\n";
  QMessageBox message(QMessageBox::Critical, QString::fromStdString(failure.title),
                      QString::fromStdString(failure.text), QMessageBox::Ok);
  message.exec();
  return false;
}

int Run(int argc, char** argv) {
  // --help and --version are answered before Qt is asked for a screen.
  const CommandLine line = ReadCommandLine(std::vector<std::string>(argv, argv + argc));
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
  // Qt keeps a reference to the count and may take its options out.
  std::vector<std::string> qtArguments = line.qtArguments;
  std::vector<char*> qtArgv;
  for (std::string& argument : qtArguments)
    qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size());

  Application application(qtArgc, qtArgv.data());
  application.setApplicationName(kProgramName);
  application.setApplicationVersion(kVersionNumber);
  // The desktop entry and icon names, for the window manager and the panel.
  QGuiApplication::setDesktopFileName(kDesktopId);
  // The window icon in the sizes of title bars and task lists first; the
  // large sizes join them once the sheet is on screen (read and handed to the
  // window system for the splash and the sheet, they took longer than drawing
  // the sheet).
  QApplication::setWindowIcon(ProgramIcon({16, 24, 32, 48, 64}));
  // Only the sheet window's unload ends the program.
  application.setQuitOnLastWindowClosed(false);

  // Which of the player's Korvaths this is, found beside the start-up's work
  // (a lock file costs about a millisecond) and held for the program's life;
  // the sheet window asks for it when it is placed.
  std::future<std::unique_ptr<InstanceSlot>> findingSlot = std::async(
      std::launch::async, [] { return std::make_unique<InstanceSlot>(InstanceSlot::DefaultFolder()); });
  std::unique_ptr<InstanceSlot> slot;
  // A character file named relative to the folder the program was started in.
  QString characterFile;
  if (line.characterFile) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(*line.characterFile, ec);
    characterFile = QFile::decodeName((ec ? *line.characterFile : absolute).c_str());
  }
  // The folder found is the working folder from here on, before the data is
  // read, and Program records it as the start-up folder.
  if (!EnterDataFolder(CurrentDataFolderSearch(line.dataFolder))) return kDataErrorExitStatus;
  Program program;
  // A second Korvath of the player's opens beside the first.
  program.windows().SetStartOffset([&] {
    if (slot == nullptr) slot = findingSlot.get();
    return slot->Offset();
  });
  if (!program.StartUp()) return program.windows().ExitStatus();
  // The character file given opens on the sheet; one that cannot be opened
  // is refused with its message, and the sheet starts empty.
  if (!characterFile.isEmpty()) program.windows().Main().OpenCharacter(characterFile);
  QWindow* sheet = program.windows().Load(WindowId::Main).windowHandle();
  // The whole icon once the sheet is on screen, and the fonts of the pictures'
  // lettering recorded for the next start.
  auto wholeIcon = [] {
    QApplication::setWindowIcon(ProgramIcon({16, 24, 32, 48, 64, 128, 256}));
    RecordPictureFonts();
  };
  if (sheet == nullptr) {
    wholeIcon();
  } else {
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
  return application.exec();
}

}  // namespace app
}  // namespace korvath
