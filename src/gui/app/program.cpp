#include "gui/app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QMessageBox>
#include <QWindow>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/common/version.h"
#include "core/data/data_error.h"
#include "core/data/loader.h"
#include "core/settings/settings_file.h"
#include "gui/app/splash_screen.h"
#include "gui/toolkit/fonts.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/startup_switches.h"

namespace korvath {

namespace {

std::string CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

// The application's font is the windows' own while the sheet window is built.
// Each box (QLineEdit) lays out its empty text once in the application's font
// as it is made, before it takes the font of its window: with the desktop's
// font there, the start-up loaded a face that no control of the sheet shows,
// with its engine and its list of fallback fonts (11.8 million instructions of
// 174 million, `valgrind --tool=callgrind` of the start-up run by
// bench/startup.sh; its share of the time is in the README's table). The
// desktop's font is back before anything is painted: message boxes, menus and
// the other windows keep it.
class WindowFontWhileBuilding {
 public:
  WindowFontWhileBuilding()
      : saved_(QApplication::font()), on_(StartupWorkOn(StartupWork::kBuildInWindowFont)) {
    if (on_) QApplication::setFont(look::WindowFont());
  }
  ~WindowFontWhileBuilding() {
    if (on_) QApplication::setFont(saved_);
  }
  WindowFontWhileBuilding(const WindowFontWhileBuilding&) = delete;
  WindowFontWhileBuilding& operator=(const WindowFontWhileBuilding&) = delete;

 private:
  QFont saved_;
  bool on_;
};

EndReason EndReasonOf(const DataFileError& error) {
  return error.reason() == DataErrorReason::kMissing ? EndReason::MissingDataFile
                                                     : EndReason::CorruptDataFile;
}

}  // namespace

Program::Program()
    : random_(Random::FromTimeOfDay()),
      session_(gameData_, settings_, random_),
      windows_(gameData_, settings_, random_, session_, CurrentFolder()) {}

bool Program::StartUp() {
  ShowSplash();
  try {
    if (!Load()) return false;
  } catch (const DataFileError& error) {
    EndOnDataError(error);
    return false;
  } catch (const std::exception& error) {
    EndOnFailure(error);
    return false;
  }
  windows_.ShowModeless(WindowId::Main);
  windows_.UnloadSplash();
  return !windows_.Ended();
}

void Program::ShowSplash() {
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
}

bool Program::Load() {
  LoadGameData(gameData_, ".",
               [this](int step) { windows_.ShowLoadProgress(static_cast<int16_t>(step), kLoadSteps); });
  ReadSettings(settings_, kSettingsFileName);
  windows_.ShowLoadProgress(kSettingsStep, kLoadSteps);
  // The steps of the windows built later, the sheet window's, and the rest.
  for (int16_t step = kSettingsStep + 1; step < kSheetWindowStep; ++step)
    windows_.ShowLoadProgress(step, kLoadSteps);
  {
    const WindowFontWhileBuilding windowFont;
    windows_.Load(WindowId::Main);
  }
  if (windows_.Ended()) return false;
  for (int16_t step = kSheetWindowStep; step <= kLoadSteps; ++step)
    windows_.ShowLoadProgress(step, kLoadSteps);
  return true;
}

void Program::EndOnDataError(const DataFileError& error) {
  // Below the message: the data folder, and where reading stopped as
  // `korvath-cli check` says it.
  std::error_code ec;
  const QString folder = ToQ(std::filesystem::current_path(ec).string());
  QString place = ToQ(DataFailurePlace(error)) + u'.';
  if (error.reason() == DataErrorReason::kMissing) {
    place = error.found().empty() ? tr("The folder holds no %1.").arg(ToQ(error.fileName()))
                                  : tr("The folder's %1 %2.").arg(ToQ(error.fileName()), ToQ(error.found()));
  }
  const QString detail =
      tr("Data folder: %1\r\n%2\r\nkorvath-cli check \"%1\" says the same from a terminal.")
          .arg(folder, place);
  windows_.End(EndReasonOf(error), error.fileName(), detail);
}

void Program::EndOnFailure(const std::exception& error) {
  // Not a data file's fault (memory, most likely): the program does not start.
  QMessageBox message(QMessageBox::Critical, ToQ(kProgramName),
                      tr("%1\r\n\r\nProgram Aborted").arg(ToQ(error.what())), QMessageBox::Ok,
                      windows_.splash());
  message.exec();
  windows_.End(EndReason::StartFailed);
}

}  // namespace korvath
