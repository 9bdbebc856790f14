// What the application shell tests share: a working folder of their own, the
// program state around one window set, and a way to answer a modal window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/window_set.h"
#include "character/character.h"
#include "common/random.h"
#include "data/gamedata.h"
#include "settings/settings.h"

namespace korvath::apptest {

// A fresh temporary folder that is the working folder while the object lives,
// optionally filled with a copy of another folder's files.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& copyFrom = {}) : previous_(std::filesystem::current_path()) {
    if (!copyFrom.empty()) std::filesystem::copy(copyFrom, path(), std::filesystem::copy_options::recursive);
    std::filesystem::current_path(path());
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  std::filesystem::path path() const { return dir_.path().toStdString(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path() / name, std::ios::binary) << bytes;
  }
  void Remove(const std::string& name) const { std::filesystem::remove(path() / name); }

 private:
  QTemporaryDir dir_;
  std::filesystem::path previous_;
};

// The program's state with one window set; no data loaded.
struct State {
  State() : random(2024) { windows = std::make_unique<WindowSet>(data, settings, random, character, "."); }
  ~State() {
    windows.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  GameData data;
  Settings settings;
  Random random;
  CharacterRecord character;
  std::unique_ptr<WindowSet> windows;
};

// Runs `action` on the active modal window once there is one, from the event
// loop that the modal window runs. Gives up after about five seconds.
inline void WhenModal(std::function<void(QWidget*)> action, int tries = 500) {
  QTimer::singleShot(10, [action = std::move(action), tries]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible()) {
      action(modal);
    } else if (tries > 0) {
      WhenModal(std::move(action), tries - 1);
    }
  });
}

// What a message box showed.
struct Shown {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Answers the next message box with OK, recording what it showed.
inline void AnswerMessageBox(Shown& shown) {
  WhenModal([&shown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return;
    shown.seen = true;
    shown.title = box->windowTitle();
    shown.text = box->text();
    shown.icon = box->icon();
    shown.buttons = static_cast<int>(box->standardButtons());
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
  });
}

}  // namespace korvath::apptest

// The window tests run under the offscreen platform unless told otherwise.
#define KORVATH_APP_TEST_MAIN()                                                                 \
  int main(int argc, char** argv) {                                                             \
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication application(argc, argv);                                                       \
    ::testing::InitGoogleTest(&argc, argv);                                                     \
    return RUN_ALL_TESTS();                                                                     \
  }
