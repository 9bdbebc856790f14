/*
 * Builds the frameless, fixed-size race dialog: a caption, a list of the game data's races, and a
 * default "Create!" button that accepts the dialog. The constructor sizes the window from twips,
 * creates the controls, then places them through kPlaces. After the dialog returns, the caller
 * reads the chosen list position through selectedRace.
 */
#include "gui/sheet/race_window.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <iterator>

#include "core/data/gamedata.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/flat_combo_box.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The window's size and its controls' places, in twips.
constexpr int kWindowWidth = 2070;
constexpr int kWindowHeight = 5115;

// Each name is the object name that createControls gives a control; the four numbers after it
// place that control, in twips.
constexpr GivenPlace kPlaces[] = {
    {"lblChooseRace", 150, 1200, 1815, 255},
    {"cboRace", 180, 1560, 1695, 330},
    {"cmdCreate", 180, 2040, 1695, 375},
};

}  // namespace

RaceWindow::RaceWindow(const GameData& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSelectRace"));
  setWindowTitle(tr("Select Race..."));
  setFixedSize(look::Px(kWindowWidth), look::Px(kWindowHeight));
  setFont(look::WindowFont());
  look::SetBackgroundPicture(this, [this] { return DialogBackground(size()); });

  createControls(data);
  // Runs after createControls, once controls with the names in kPlaces exist.
  PlaceControls(*this, kPlaces);
}

void RaceWindow::createControls(const GameData& data) {
  QLabel* caption = look::AddLabel(this, tr("Choose Your Race"), QRect(), look::Font("Arial", 9.75, true),
                                   look::kTitleColour);
  caption->setObjectName(QStringLiteral("lblChooseRace"));

  races_ = new FlatComboBox(this);
  races_->setObjectName(QStringLiteral("cboRace"));
  races_->setEditable(false);
  for (const RaceRecord& race : data.Races)
    races_->addItem(ToQ(race.name));
  // An empty race list leaves no selection, so selectedRace then gives -1.
  races_->setCurrentIndex(races_->count() > 0 ? 0 : -1);

  QAction* create = AddCommand(this, "cmdCreate", tr("Create!"));
  connect(create, &QAction::triggered, this, &RaceWindow::createCharacter);
  auto* createButton = new QPushButton(this);
  createButton->setObjectName(QStringLiteral("cmdCreate"));
  ShowOnButton(createButton, create);
  // As the default button, it is pressed by Enter.
  createButton->setDefault(true);
  look::StyleButton(createButton);
}

void RaceWindow::createCharacter() {
  accept();
}

int RaceWindow::selectedRace() const {
  // Items were added in the order of data.Races, so the index is the race's position there.
  return races_->currentIndex();
}

}  // namespace korvath
