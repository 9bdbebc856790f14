#include "gui/app/window_set.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QThread>
#include <functional>
#include <utility>

#include "core/sheet/sheet_session.h"
#include "gui/app/about_window.h"
#include "gui/app/help_window.h"
#include "gui/app/splash_screen.h"
#include "gui/diceroller/dice_roller_window.h"
#include "gui/diceroller/odds_window.h"
#include "gui/export/print_window.h"
#include "gui/settings/options_window.h"
#include "gui/sheet/abilities_window.h"
#include "gui/sheet/class_odds_window.h"
#include "gui/sheet/race_window.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/focus_ring.h"
#include "gui/toolkit/palettes.h"

namespace korvath {

namespace {

// Calls `unload` once the window manager has closed `window`: the window's
// own close handler decides first whether it lets itself be closed.
class UnloadWhenClosed : public QObject {
 public:
  UnloadWhenClosed(QWidget* window, std::function<void()> unload)
      : QObject(window), unload_(std::move(unload)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    QPointer<QObject> guard = watched;
    watched->event(event);
    if (guard && event->isAccepted()) unload_();
    return true;
  }

 private:
  std::function<void()> unload_;
};

}  // namespace

WindowSet::WindowSet(GameData& gameData, Settings& settings, Random& random, SheetSession& session,
                     std::string startupFolder)
    : gameData_(gameData),
      settings_(settings),
      random_(random),
      session_(session),
      startupFolder_(std::move(startupFolder)),
      placement_([this](WindowId id) { return Slot(id).data(); }) {
  // Every window of the set, and every box and list they show, in the
  // program's look.
  look::ApplyProgramPalette();
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
    look::InstallFocusRing(*application);
}

WindowSet::~WindowSet() {
  for (QPointer<QWidget>& window : windows_)
    delete window.data();
  delete splash_;
  splash_ = nullptr;
  // Windows unloaded earlier wait for the event loop to delete them; do it now.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* WindowSet::Create(WindowId id) {
  QWidget* window = nullptr;
  switch (id) {
    case WindowId::Main:
      return new SheetWindow(session_, static_cast<SheetHost&>(*this));
    case WindowId::SelectSpecialAbilities:
      return new AbilitiesWindow();
    case WindowId::Dice: {
      auto* dice = new DiceRollerWindow(random_);
      connect(dice, &DiceRollerWindow::oddsRequested, this, [this] { ShowModeless(WindowId::Odds); });
      return dice;
    }
    case WindowId::SelectRace:
      // Closed, it only cancels: its list keeps the selection.
      return new RaceWindow(gameData_);
    case WindowId::About:
      window = new AboutWindow();
      break;
    case WindowId::Help:
      window = new HelpWindow();
      break;
    case WindowId::Options:
      window = new OptionsWindow(settings_);
      break;
    case WindowId::Print: {
      auto* print = new PrintWindow([this] { return session_.SheetText(); }, startupFolder_);
      // The character's name, else its race's.
      print->SetSuggestedFileName([this] {
        const std::string& name = session_.Character().typedFields[TypedField::CharacterName];
        return name.find_first_not_of(" \t") != std::string::npos
                   ? name
                   : session_.SheetInput().generalInformation[kRaceItem];
      });
      connect(print, &PrintWindow::fileSaved, this, [this](const QString& path) {
        if (Slot(WindowId::Main) != nullptr) Main().ShowSaved(path);
      });
      print->SetDesignedSheet([this] { return DesignedSheetInputOf(session_); });
      window = print;
      break;
    }
    case WindowId::Odds:
      window = new OddsWindow();
      break;
    case WindowId::ClassOdds:
      window = new ClassOddsWindow(session_, settings_);
      break;
  }
  // Closed by the window manager, these windows are unloaded: the next use
  // loads a fresh one.
  if (window != nullptr) new UnloadWhenClosed(window, [this, id] { Unload(id); });
  return window;
}

QWidget& WindowSet::Load(WindowId id) {
  if (Slot(id) == nullptr) {
    Slot(id) = Create(id);
    placement_.Forget(id);
    if (id == WindowId::Dice || id == WindowId::Odds) FollowDiceRoller();
  }
  return *Slot(id);
}

void WindowSet::FollowDiceRoller() {
  auto* dice = static_cast<DiceRollerWindow*>(Slot(WindowId::Dice).data());
  auto* odds = static_cast<OddsWindow*>(Slot(WindowId::Odds).data());
  if (dice == nullptr || odds == nullptr) return;
  // One of the two is new, so the pair is connected once.
  connect(dice, &DiceRollerWindow::diceCodeChanged, odds, &OddsWindow::setDiceCode);
  connect(dice, &DiceRollerWindow::batchRolled, odds, &OddsWindow::showBatch);
  // The last batch of the code in the roller, rolled before the odds window
  // was there.
  if (!dice->lastBatchCode().isEmpty() && dice->lastBatchCode() == dice->diceCode())
    odds->showBatch(dice->lastBatchCode(), dice->lastBatch());
  else
    odds->setDiceCode(dice->diceCode());
}

SheetWindow& WindowSet::Main() {
  return static_cast<SheetWindow&>(Load(WindowId::Main));
}
RaceWindow& WindowSet::SelectRace() {
  return static_cast<RaceWindow&>(Load(WindowId::SelectRace));
}
AbilitiesWindow& WindowSet::SelectSpecialAbilities() {
  return static_cast<AbilitiesWindow&>(Load(WindowId::SelectSpecialAbilities));
}
AboutWindow& WindowSet::About() {
  return static_cast<AboutWindow&>(Load(WindowId::About));
}
HelpWindow& WindowSet::Help() {
  return static_cast<HelpWindow&>(Load(WindowId::Help));
}
OptionsWindow& WindowSet::Options() {
  return static_cast<OptionsWindow&>(Load(WindowId::Options));
}
DiceRollerWindow& WindowSet::Dice() {
  return static_cast<DiceRollerWindow&>(Load(WindowId::Dice));
}
PrintWindow& WindowSet::Print() {
  return static_cast<PrintWindow&>(Load(WindowId::Print));
}
OddsWindow& WindowSet::Odds() {
  return static_cast<OddsWindow&>(Load(WindowId::Odds));
}
ClassOddsWindow& WindowSet::ClassOdds() {
  return static_cast<ClassOddsWindow&>(Load(WindowId::ClassOdds));
}

bool WindowSet::IsLoaded(WindowId id) const {
  return Slot(id) != nullptr;
}

void WindowSet::Unload(WindowId id) {
  QPointer<QWidget> window = std::exchange(Slot(id), nullptr);
  if (window == nullptr) return;
  // Hiding ends a modal showing; the window may be inside one of its own
  // handlers, so it is deleted once control is back in the event loop.
  window->hide();
  window->deleteLater();
}

int WindowSet::ShowModal(WindowId id) {
  if (ended_) return 0;
  QWidget& window = Load(id);
  auto* dialog = qobject_cast<QDialog*>(&window);
  if (dialog == nullptr) return 0;
  placement_.PlaceFirstTime(id, window);
  QPointer<QDialog> guard = dialog;
  const int result = dialog->exec();
  return guard != nullptr && !ended_ ? result : 0;
}

void WindowSet::ShowModeless(WindowId id) {
  if (ended_) return;
  QWidget& window = Load(id);
  placement_.PlaceFirstTime(id, window);
  window.show();
  window.raise();
  window.activateWindow();
}

std::optional<int> WindowSet::AskRace() {
  const int result = ShowModal(WindowId::SelectRace);
  if (ended_ || result != QDialog::Accepted || !IsLoaded(WindowId::SelectRace)) return std::nullopt;
  return SelectRace().selectedRace();
}

void WindowSet::AskAbilities(AbilityChoice& choice, const CharacterRecord& character) {
  if (ended_) return;
  SelectSpecialAbilities().Open(choice, character);
  ShowModal(WindowId::SelectSpecialAbilities);
  if (IsLoaded(WindowId::SelectSpecialAbilities)) SelectSpecialAbilities().Release();
}

void WindowSet::ShowTool(Tool tool) {
  switch (tool) {
    case Tool::DiceRoller:
      return ShowModeless(WindowId::Dice);
    case Tool::Print:
      return ShowModeless(WindowId::Print);
    case Tool::Options:
      return ShowModeless(WindowId::Options);
    case Tool::ClassOdds:
      // Fresh for the sheet as it is now, whether or not the window takes the
      // focus.
      ClassOdds().Refresh();
      return ShowModeless(WindowId::ClassOdds);
    case Tool::Help:
      ShowModal(WindowId::Help);
      return;
    case Tool::About:
      ShowModal(WindowId::About);
      return;
  }
}

SplashScreen& WindowSet::ShowSplash() {
  if (splash_ == nullptr) splash_ = new SplashScreen();
  Centre(*splash_, nullptr);
  splash_->show();
  return *splash_;
}

void WindowSet::UnloadSplash() {
  SplashScreen* splash = std::exchange(splash_, nullptr);
  if (splash == nullptr) return;
  splash->hide();
  splash->deleteLater();
}

void WindowSet::ShowLoadProgress(int16_t step, int16_t total) {
  if (splash_ != nullptr) splash_->ShowLoadProgress(step, total);
}

void WindowSet::End(EndReason reason, const std::string& fileName, const QString& detail) {
  if (ended_) return;
  ended_ = true;
  exitStatus_ = ExitStatusFor(reason);
  // In front of the splash during start-up, of the sheet afterwards.
  QWidget* owner = splash_ != nullptr ? static_cast<QWidget*>(splash_) : Slot(WindowId::Main).data();
  ShowEndMessage(reason, fileName, detail, owner);

  for (WindowId id : kShutdownUnloadOrder)
    Unload(id);
  UnloadSplash();

  // Inside the event loop: leave it (and every loop nested in it) with the
  // status. During start-up the caller sees Ended() and returns the status.
  if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0)
    QCoreApplication::exit(exitStatus_);
}

}  // namespace korvath
