// What the application shell tests share beyond the sheet tests' helpers: a
// working folder of their own, the program state without data, and a way to
// answer a message box.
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

#include "core/character/character.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"
#include "gui/app/window_set.h"
#include "sheet/window_test_support.h"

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

// The program's state with one window set; no data loaded, no rerolls.
struct State : testing::Program {
  State() : Program(0, GameData{}) {}
};

using testing::WhenModal;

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
