// A dice roller window for a test, its saved codes in a folder of the test's
// own, and ways to reach its controls.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/common/random.h"
#include "gui/diceroller/dice_roller_window.h"
#include "scratch_folder.h"
#include "sheet/window_test_support.h"

namespace korvath::testing {

class DiceRollerTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so folder_ exists before CodesFile() is passed to
  // window_, and random_ exists before window_ takes it; the seed is fixed.
  DiceRollerTest() : random_(7), window_(random_, CodesFile()) {}

  std::string CodesFile() const { return (folder_ / "dice-codes.txt").string(); }
  // Binary mode writes the bytes as given, without newline translation, and the stream truncates
  // any earlier file.
  void WriteCodes(const std::string& bytes) const { std::ofstream(CodesFile(), std::ios::binary) << bytes; }
  // Gives an empty string when the file is missing or empty, since nothing is copied into the
  // buffer.
  std::string ReadCodes() const {
    std::ifstream in(CodesFile(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // A failed ASSERT here only returns from Show; the calling test carries on.
  void Show() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QLineEdit* CodeBox() const { return Find<QLineEdit>(window_, "txtDiceCode"); }
  QPlainTextEdit* ResultsBox() const { return Find<QPlainTextEdit>(window_, "txtResults"); }
  QLabel* Hint() const { return Find<QLabel>(window_, "lblCodeHint"); }
  QAction* Command(const char* name) const { return Find<QAction>(window_, name); }
  // Both boxes are filled before the trigger, so the roll reads the new code and repeat count.
  void Roll(const QString& code, const QString& repeat) {
    CodeBox()->setText(code);
    Find<QLineEdit>(window_, "txtRep")->setText(repeat);
    Command("cmdRollDice")->trigger();
  }

  // Declared in construction order: window_ is destroyed first, before random_ and the folder it
  // uses.
  test_support::ScratchFolder folder_;
  Random random_;
  DiceRollerWindow window_;
};

}  // namespace korvath::testing
