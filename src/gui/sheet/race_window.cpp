#include "gui/sheet/race_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/data/gamedata.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

using look::TwipsRect;

RaceWindow::RaceWindow(const GameData& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), data_(data) {
  setObjectName("frmSelectRace");
  setWindowTitle(QStringLiteral("Select Race..."));
  setFixedSize(look::Px(2070), look::Px(5115));
  setFont(look::WindowFont());
  look::SetBackgroundPicture(this, [this] { return DialogBackground(size()); });

  lblChooseRace = look::AddLabel(this, QStringLiteral("Choose Your Race"), TwipsRect(150, 1200, 1815, 255),
                                 look::Font("Arial", 9.75, true), look::kTitleColour);

  cboRace = new FlatComboBox(this);
  cboRace->setObjectName("cboRace");
  cboRace->setEditable(false);
  cboRace->setGeometry(TwipsRect(180, 1560, 1695, 330));

  cmdCreate = new QPushButton(QStringLiteral("Create!"), this);
  cmdCreate->setObjectName("cmdCreate");
  cmdCreate->setGeometry(TwipsRect(180, 2040, 1695, 375));
  cmdCreate->setDefault(true);
  look::StyleButton(cmdCreate);
  connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
}

void RaceWindow::Form_Load() {
  cboRace->clear();
  for (const RaceRecord& race : data_.Races)
    cboRace->addItem(ToQ(race.name));
  cboRace->setCurrentIndex(cboRace->count() > 0 ? 0 : -1);
}

void RaceWindow::cmdCreate_Click() {
  accept();
}

int RaceWindow::selectedRace() const {
  return cboRace->currentIndex();
}

}  // namespace korvath
