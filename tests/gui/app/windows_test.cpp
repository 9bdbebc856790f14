// The splash's progress strip, the about and help windows, and the lifetimes
// of the windows of the set.
#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstddef>
#include <span>
#include <vector>

#include "app/app_test_support.h"
#include "gui/app/about_window.h"
#include "gui/app/help_window.h"
#include "gui/app/progress_strip.h"
#include "gui/app/splash_screen.h"
#include "gui/diceroller/dice_roller_window.h"
#include "gui/export/print_window.h"
#include "gui/settings/options_window.h"
#include "gui/toolkit/drag_window.h"
#include "gui/toolkit/twips.h"

namespace korvath {
namespace {

using apptest::State;
using apptest::WhenModal;
using apptest::WorkingFolder;
using testing::Find;

// ---- Places ---------------------------------------------------------------------

// Where a window's table of places puts it and each of its controls, in
// pixels: its own row first (the size alone counts), then its controls'.
struct Place {
  const char* name;
  QRect pixels;
};

// The window's table names exactly the rows of `expected`, in order; the
// window has the fixed size of its row and each control stands at its row's
// place; no named control of the window is left out of the table.
void ExpectAtItsPlaces(const QWidget& window, std::span<const GivenPlace> places,
                       const std::vector<Place>& expected) {
  ASSERT_EQ(places.size(), expected.size());
  ASSERT_EQ(window.objectName(), expected.front().name);
  const QSize size = expected.front().pixels.size();
  EXPECT_EQ(window.size(), size);
  EXPECT_EQ(window.minimumSize(), size);
  EXPECT_EQ(window.maximumSize(), size);
  QStringList placed;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const QString name = QString::fromLatin1(expected[i].name);
    EXPECT_EQ(QString::fromLatin1(places[i].name), name);
    EXPECT_EQ(places[i].pixels(), expected[i].pixels) << expected[i].name;
    placed << name;
    if (i == 0) continue;
    if (const QWidget* control = Find(window, name)) {
      EXPECT_EQ(control->geometry(), expected[i].pixels) << expected[i].name;
    }
  }
  for (const QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->objectName().isEmpty()) {
      EXPECT_TRUE(placed.contains(child->objectName())) << child->objectName().toStdString();
    }
  }
}

TEST(About, EveryControlSitsAtItsGivenPlace) {
  const AboutWindow window;
  ExpectAtItsPlaces(window, AboutWindow::Places(),
                    {{"frmAbout", QRect(0, 0, 265, 335)}, {"lblVersion", QRect(80, 136, 105, 17)}});
}

TEST(Help, EveryControlSitsAtItsGivenPlace) {
  WorkingFolder folder;
  const HelpWindow window;
  ExpectAtItsPlaces(window, HelpWindow::Places(),
                    {{"frmHelp", QRect(0, 0, 433, 377)},
                     {"txtHelp", QRect(8, 8, 417, 313)},
                     {"cmdClose", QRect(336, 328, 89, 41)}});
}

TEST(Splash, EveryControlSitsAtItsGivenPlace) {
  const SplashScreen window;
  ExpectAtItsPlaces(window, SplashScreen::Places(),
                    {{"frmSplashScreen", QRect(0, 0, 341, 382)}, {"picProgress", QRect(80, 320, 177, 17)}});
}

// ---- Progress strip -------------------------------------------------------------

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

ProgressStrip* Strip(const SplashScreen& splash) {
  return Find<ProgressStrip>(splash, "picProgress");
}

// The colour of every column of the strip, checked to be the same down the
// column.
std::vector<QRgb> Columns(const SplashScreen& splash) {
  const QImage image = Strip(splash)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::vector<QRgb> columns;
  for (int x = 0; x < image.width(); ++x) {
    columns.push_back(image.pixel(x, 0));
    for (int y = 1; y < image.height(); ++y)
      EXPECT_EQ(image.pixel(x, y), columns.back()) << x << "," << y;
  }
  return columns;
}

// Counts the events of one type that reach the objects it filters.
class EventCounter : public QObject {
 public:
  EventCounter(QEvent::Type type, int* count) : type_(type), count_(count) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++*count_;
    return false;
  }

 private:
  QEvent::Type type_;
  int* count_;
};

TEST(ProgressStrip, SitsAtItsPlaceOnTheSplash) {
  SplashScreen splash;
  EXPECT_EQ(splash.size(), QSize(341, 382));
  EXPECT_EQ(Strip(splash)->geometry(), QRect(80, 320, 177, 17));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  // Before the first step the strip is white.
  for (QRgb c : Columns(splash))
    EXPECT_EQ(c, kWhite);
}

TEST(ProgressStrip, StepOneIsSevenUnitsBlueAndStepFifteenAllBlue) {
  SplashScreen splash;
  splash.ShowLoadProgress(1, 15);
  std::vector<QRgb> columns = Columns(splash);
  ASSERT_EQ(columns.size(), 177u);
  // 7 units of 1.77 pixels: up to pixel 12.39.
  for (int x = 0; x < 12; ++x)
    EXPECT_EQ(columns[x], kBlue) << x;
  for (int x = 13; x < 177; ++x)
    EXPECT_EQ(columns[x], kWhite) << x;

  splash.ShowLoadProgress(15, 15);
  for (QRgb c : Columns(splash))
    EXPECT_EQ(c, kBlue);
}

TEST(ProgressStrip, RoundsHalvesToEven) {
  struct Case {
    int16_t step, total;
    int bluePixel;   // blue only when p was rounded as it should
    int whitePixel;  // white only when p was rounded as it should
  };
  // 1/8 = 12.5% -> 12: blue ends at 21.2 px, so pixel 22 stays white.
  // 3/8 = 37.5% -> 38: blue reaches 67.3 px, so pixel 66 is blue.
  for (const Case c : {Case{1, 8, 20, 22}, Case{3, 8, 66, 68}}) {
    SplashScreen splash;
    splash.ShowLoadProgress(c.step, c.total);
    std::vector<QRgb> columns = Columns(splash);
    EXPECT_EQ(columns[c.bluePixel], kBlue) << c.step << "/" << c.total;
    EXPECT_EQ(columns[c.whitePixel], kWhite) << c.step << "/" << c.total;
  }
}

// Each paint of the strip waits for the window system: steps that come
// faster than a frame are painted together with the next one. The strip's
// clock is the test's own, so no expectation depends on the machine's speed.
TEST(ProgressStrip, PaintsAtMostOnceAFrame) {
  SplashScreen splash;
  qint64 now = 1000;
  Strip(splash)->SetClock([&now] { return now; });
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  now += SplashScreen::kFrameMilliseconds + 1;  // a frame after the splash came on screen
  int paints = 0;
  EventCounter counter(QEvent::Paint, &paints);
  Strip(splash)->installEventFilter(&counter);

  for (int16_t step = 1; step <= 15; ++step)
    splash.ShowLoadProgress(step, 15);
  EXPECT_EQ(paints, 1);  // the first step at once, the others with the next frame

  // A frame later the next step is painted at once.
  now += SplashScreen::kFrameMilliseconds + 1;
  const int before = paints;
  splash.ShowLoadProgress(15, 15);
  EXPECT_EQ(paints, before + 1);
  for (QRgb c : Columns(splash))
    EXPECT_EQ(c, kBlue);
}

// The splash's own paint, when it comes on screen, counts as the frame: the
// first steps, which come right after it, wait for the next one.
TEST(ProgressStrip, AStepRightAfterTheSplashIsPaintedWaitsForTheNextFrame) {
  SplashScreen splash;
  qint64 now = 1000;
  Strip(splash)->SetClock([&now] { return now; });
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  int paints = 0;
  EventCounter counter(QEvent::Paint, &paints);
  Strip(splash)->installEventFilter(&counter);
  Strip(splash)->repaint();  // as when the splash comes on screen
  ASSERT_EQ(paints, 1);

  splash.ShowLoadProgress(1, 15);
  EXPECT_EQ(paints, 1);
  // The step is painted with the next frame the event loop draws.
  EXPECT_TRUE(QTest::qWaitFor([&] { return paints >= 2; }, 5000));
  EXPECT_EQ(Columns(splash)[0], kBlue);
}

TEST(ProgressStrip, StepsOutsideTheStripDrawNothingOutside) {
  SplashScreen splash;
  splash.ShowLoadProgress(5, 0);  // no total: nothing to draw
  for (QRgb c : Columns(splash))
    EXPECT_EQ(c, kWhite);
  splash.ShowLoadProgress(30, 15);  // beyond the end: all blue
  for (QRgb c : Columns(splash))
    EXPECT_EQ(c, kBlue);
  splash.ShowLoadProgress(-3, 15);  // before the start: all white
  for (QRgb c : Columns(splash))
    EXPECT_EQ(c, kWhite);
}

// ---- About ----------------------------------------------------------------------

TEST(About, LayoutAndVersion) {
  State state;
  AboutWindow& about = state.windows->About();
  EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(about.size(), QSize(265, 335));
  auto* version = Find<QLabel>(about, "lblVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), "v1.0 * Beta Version *");
  EXPECT_EQ(version->alignment(), Qt::AlignCenter);
  EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(0, 255, 255));
}

// A click on the label does nothing; a click or a double click beside it, or
// Escape, hides the window and ends its modal showing.
TEST(About, HidesOnABackgroundClickNotOnTheLabel) {
  enum class Way { Click, DoubleClick, Escape };
  for (Way way : {Way::Click, Way::DoubleClick, Way::Escape}) {
    State state;
    bool labelClickKeptIt = false;
    WhenModal([&](QWidget* modal) {
      auto* about = qobject_cast<QWidget*>(modal);
      QWindow* window = about->windowHandle();
      const QPoint onLabel = Find(*about, "lblVersion")->geometry().center();
      QTest::mouseClick(window, Qt::LeftButton, {}, onLabel);
      QTest::mouseDClick(window, Qt::LeftButton, {}, onLabel);
      labelClickKeptIt = about->isVisible();
      switch (way) {
        case Way::Click:
          QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 300));
          break;
        case Way::DoubleClick:
          QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(20, 300));
          break;
        case Way::Escape:
          QTest::keyClick(about, Qt::Key_Escape);
          break;
      }
    });

    state.windows->ShowModal(WindowId::About);

    EXPECT_TRUE(labelClickKeptIt);
    EXPECT_FALSE(state.windows->About().isVisible());
    EXPECT_TRUE(state.windows->IsLoaded(WindowId::About));
  }
}

// ---- Help -----------------------------------------------------------------------

TEST(HelpText, EveryLineGetsASpaceAndALineBreak) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  for (const Case& c : {
           Case{"first\r\nsecond\r\n", " first\r\n second\r\n"},
           Case{"first\r\nsecond", " first\r\n second\r\n"},  // last line without its end
           Case{"a\rb\r", " a\r\n b\r\n"},                    // carriage returns alone
           Case{"a\r\r\nb", " a\r\n \r\n b\r\n"},             // an empty line
           Case{"a\nb\r\n", " a\nb\r\n"},                     // a lone line feed is text
           Case{"", ""},                                      // an empty file
           Case{"\r\n", " \r\n"},                             // one empty line
           Case{"caf\xe9 \x93x\x94", " caf\xc3\xa9 \xe2\x80\x9cx\xe2\x80\x9d\r\n"},  // Windows-1252
       }) {
    EXPECT_EQ(HelpTextOf(c.bytes), c.text) << c.bytes;
  }
}

QPlainTextEdit* HelpBox(const HelpWindow& help) {
  return Find<QPlainTextEdit>(help, "txtHelp");
}
QPushButton* CloseButton(const HelpWindow& help) {
  return Find<QPushButton>(help, "cmdClose");
}

TEST(Help, LayoutAndTheFileReadAtLoad) {
  WorkingFolder folder;
  folder.Write("help.txt", "Welcome\r\nPress a button\r\n");
  State state;
  HelpWindow& help = state.windows->Help();

  EXPECT_EQ(help.windowTitle(), "Help");
  EXPECT_EQ(help.size(), QSize(433, 377));
  ASSERT_NE(HelpBox(help), nullptr);
  EXPECT_TRUE(HelpBox(help)->isReadOnly());
  EXPECT_EQ(HelpBox(help)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  ASSERT_NE(CloseButton(help), nullptr);
  EXPECT_EQ(CloseButton(help)->text(), "Close");
  EXPECT_FALSE(CloseButton(help)->icon().isNull());
  // The button shows the window's Close command.
  auto* close = Find<QAction>(help, "cmdClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Close");
  EXPECT_TRUE(close->shortcuts().contains(QKeySequence(Qt::Key_Escape)));

  EXPECT_EQ(help.helpText(), " Welcome\r\n Press a button\r\n");
  // The box shows the same lines.
  EXPECT_EQ(HelpBox(help)->toPlainText(), " Welcome\n Press a button\n");
  EXPECT_EQ(HelpBox(help)->document()->blockCount(), 3);
}

// "Close" hides the window, clicked or taken by Escape, and so does the
// command itself; the window stays loaded.
TEST(Help, WithoutTheFileShowsTheErrorLineAndCloseHidesIt) {
  enum class Way { Click, Escape, Command };
  for (Way way : {Way::Click, Way::Escape, Way::Command}) {
    WorkingFolder folder;
    State state;
    QString shownText;
    WhenModal([&](QWidget* modal) {
      HelpWindow& help = state.windows->Help();
      shownText = HelpBox(help)->toPlainText();
      switch (way) {
        case Way::Click:
          QTest::mouseClick(CloseButton(help), Qt::LeftButton);
          break;
        case Way::Escape:
          QTest::keyClick(modal, Qt::Key_Escape);
          break;
        case Way::Command:
          Find<QAction>(help, "cmdClose")->trigger();
          break;
      }
    });

    state.windows->ShowModal(WindowId::Help);

    EXPECT_EQ(shownText, "ERROR: help.txt not found.");
    EXPECT_FALSE(state.windows->Help().isVisible());
    EXPECT_TRUE(state.windows->IsLoaded(WindowId::Help));
  }
}

TEST(Help, AFolderNamedLikeTheFileIsNoFile) {
  WorkingFolder folder;
  std::filesystem::create_directory(folder.path() / "help.txt");
  State state;
  EXPECT_EQ(state.windows->Help().helpText(), "ERROR: help.txt not found.");
}

// Hiding keeps the text read at load; closing by the window manager unloads
// the window, and the next showing reads the file anew.
TEST(Help, RereadsTheFileOnlyAfterAnUnload) {
  WorkingFolder folder;
  folder.Write("help.txt", "old\r\n");
  State state;
  auto showAndRead = [&](bool closeByWindowManager) {
    QString text;
    WhenModal([&](QWidget* modal) {
      text = HelpBox(state.windows->Help())->toPlainText();
      if (closeByWindowManager)
        modal->close();
      else
        CloseButton(state.windows->Help())->click();
    });
    state.windows->ShowModal(WindowId::Help);
    return text;
  };

  EXPECT_EQ(showAndRead(false), " old\n");
  folder.Write("help.txt", "new\r\n");
  EXPECT_EQ(showAndRead(true), " old\n");
  EXPECT_FALSE(state.windows->IsLoaded(WindowId::Help));
  EXPECT_EQ(showAndRead(false), " new\n");
}

// ---- Window set -----------------------------------------------------------------

TEST(WindowSet, LoadsEachWindowOnceAndOnFirstUse) {
  State state;
  EXPECT_FALSE(state.windows->IsLoaded(WindowId::About));
  QWidget* first = &state.windows->Load(WindowId::About);
  EXPECT_TRUE(state.windows->IsLoaded(WindowId::About));
  EXPECT_EQ(&state.windows->About(), first);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(&state.windows->Load(WindowId::About), first);
  // Unloading a window that is not loaded leaves it unloaded.
  state.windows->Unload(WindowId::Print);
  EXPECT_FALSE(state.windows->IsLoaded(WindowId::Print));
}

TEST(WindowSet, ToolWindowsCarryTheirCaptions) {
  State state;
  EXPECT_EQ(state.windows->Dice().windowTitle(), "Kobix");
  EXPECT_EQ(state.windows->Print().windowTitle(), "Print");
}

// What the window manager's close does to each window.
TEST(WindowSet, WindowManagerCloseUnloadsExceptTheDiceRoller) {
  State state;
  for (WindowId id : {WindowId::About, WindowId::Help, WindowId::Options, WindowId::Print}) {
    state.windows->ShowModeless(id);
    QPointer<QWidget> before = &state.windows->Load(id);
    before->close();
    EXPECT_FALSE(state.windows->IsLoaded(id)) << static_cast<int>(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull()) << static_cast<int>(id);
  }

  state.windows->ShowModeless(WindowId::Dice);
  QWidget* dice = &state.windows->Dice();
  EXPECT_FALSE(dice->close());
  EXPECT_FALSE(dice->isVisible());
  EXPECT_TRUE(state.windows->IsLoaded(WindowId::Dice));
  EXPECT_EQ(&state.windows->Dice(), dice);
}

// A modal showing ends when the window is dropped while it is shown.
TEST(WindowSet, ModalShowingEndsWhenTheWindowIsUnloaded) {
  State state;
  WhenModal([&](QWidget*) { state.windows->Unload(WindowId::About); });
  state.windows->ShowModal(WindowId::About);
  EXPECT_FALSE(state.windows->IsLoaded(WindowId::About));
}

// ---- Moving a borderless window ---------------------------------------------------

// Without the window manager's move (the offscreen platform has none), the
// window follows the pointer until the button is released.
TEST(DragWindow, WindowFollowsThePointerUntilRelease) {
  State state;
  QWidget& window = state.windows->Dice();
  window.move(200, 150);
  window.show();
  QCursor::setPos(300, 300);
  auto moveTo = [&](QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, buttons, {});
    QApplication::sendEvent(&window, &move);
  };

  DragWindow(&window);
  moveTo({330, 320}, Qt::LeftButton);
  EXPECT_EQ(window.pos(), QPoint(230, 170));
  moveTo({290, 280}, Qt::LeftButton);
  EXPECT_EQ(window.pos(), QPoint(190, 130));

  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(290, 280), Qt::LeftButton,
                      Qt::NoButton, {});
  QApplication::sendEvent(&window, &release);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  moveTo({400, 400}, Qt::NoButton);
  EXPECT_EQ(window.pos(), QPoint(190, 130));
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
