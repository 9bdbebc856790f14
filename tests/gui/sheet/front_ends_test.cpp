// One character, three front ends: for the same seed, race and class, the
// sheet window (its print preview), korvath-cli character and the sheet
// session give the same sheet text.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <ostream>
#include <string>

#include "core/data/loader.h"
#include "gui/export/print_window.h"
#include "gui/sheet/race_window.h"
#include "gui/sheet/sheet_window.h"
#include "program_run.h"
#include "window_test_support.h"

namespace korvath {
namespace {

using test_support::CommandOutput;
using test_support::ShellQuoted;

// One sheet to compare: the data folder, the seed, the race's name and the class's name; an empty
// class name means no class is chosen, so the command gets no --class and the window's class list
// is left alone.
struct Case {
  const char* folder;
  uint64_t seed;
  const char* race;
  const char* className;  // "" for none
};

// ctest lists each case by its race, class and seed, not by its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.race << (*c.className ? std::string(" ") + c.className : std::string()) << ", seed " << c.seed;
}

// The preview is compared with the session text after every '\r' is dropped, so "a\r\nb" becomes
// "a\nb".
std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

class FrontEndsTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrontEndsTest, GiveTheSameSheet) {
  const Case c = GetParam();
  GameData data;
  LoadGameData(data, c.folder);

  // The session.
  Settings settings;
  // The same seed goes to the command line and to the program below, and the three equal texts
  // depend on it.
  Random random(c.seed);
  SheetSession session(data, settings, random);
  session.Start();
  // This position also serves as the index in the race window's list, so that list must be in the
  // session's order.
  const std::optional<int> race = session.RacePosition(c.race);
  ASSERT_TRUE(race.has_value()) << c.race;
  session.NewCharacter(*race);
  std::optional<int> cls;
  if (*c.className != '\0') {
    cls = session.ClassPosition(c.className);
    ASSERT_TRUE(cls.has_value()) << c.className;
    // The case must name a class the rolled character may take, or the test stops here.
    ASSERT_TRUE(session.ChooseClass(*cls).allowed) << "pick a class this character may take";
  }
  const std::string fromSession = session.SheetText();

  // The command line.
  std::string command = std::string(KORVATH_CLI) + " character --race " + ShellQuoted(c.race) + " --seed " +
                        std::to_string(c.seed) + " " + ShellQuoted(c.folder);
  if (cls) command += " --class " + ShellQuoted(c.className);
  // The command's output must match the session text exactly, carriage returns included.
  EXPECT_EQ(CommandOutput(command), fromSession);

  // The window: the player creates the character, picks the class and opens
  // the print window.
  testing::Program program(0, data, c.seed);
  SheetWindow& sheet = program.windows->Main();
  bool created = false;
  // This handler is set before the click below, which shows the race window; it picks the race and
  // presses Create, and created proves that it ran.
  testing::WhenShown([&] { return static_cast<QWidget*>(&program.windows->SelectRace()); },
                     [&](QWidget* window) {
                       testing::Find<QComboBox>(*window, "cboRace")->setCurrentIndex(*race);
                       QTest::mouseClick(testing::Find<QPushButton>(*window, "cmdCreate"), Qt::LeftButton);
                       created = true;
                     });
  QTest::mouseClick(testing::Find<QPushButton>(sheet, "cmdNewCharacter"), Qt::LeftButton);
  ASSERT_TRUE(created);
  if (cls) {
    auto* classes = testing::Find<QComboBox>(sheet, "cboClass");
    classes->setCurrentIndex(*cls);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand to make the
    // sheet act as if the player picked the class.
    emit classes->activated(*cls);
  }
  QTest::mouseClick(testing::Find<QPushButton>(sheet, "cmdPrint"), Qt::LeftButton);
  PrintWindow& print = program.windows->Print();
  // The preview is read only once the print window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&print));
  EXPECT_EQ(testing::Find<QTextEdit>(print, "rtfPreview")->toPlainText().toStdString(),
            WithoutCarriageReturns(fromSession));
}

// Two cases on the fixture folder (without and with a class) and three on the game data.
INSTANTIATE_TEST_SUITE_P(Characters, FrontEndsTest,
                         ::testing::Values(Case{KORVATH_FIXTURES_DIR "/character-golden", 1, "Ravenkin", ""},
                                           Case{KORVATH_FIXTURES_DIR "/character-golden", 1, "Ravenkin",
                                                "Wayfarer"},
                                           Case{KORVATH_GAMEDATA_DIR, 7, "Veilkin", ""},
                                           Case{KORVATH_GAMEDATA_DIR, 99, "Drifter", "Scavenger"},
                                           Case{KORVATH_GAMEDATA_DIR, 2026, "Sanguine", ""}));

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
