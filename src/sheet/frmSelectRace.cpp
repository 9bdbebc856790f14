/*
 * A frameless dialog listing the game data's races in a combo box. Form_Load fills the list,
 * "Create!" accepts the dialog, and selectedRace reports the chosen row afterwards.
 */
#include "sheet/frmSelectRace.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/artwork.h"
#include "data/gamedata.h"
#include "sheet/frm_widgets.h"

namespace korvath {

using sheetui::TwipsRect;

frmSelectRace::frmSelectRace(const GameData& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), data_(data) {
  setObjectName("frmSelectRace");
  setWindowTitle(QStringLiteral("Select Race..."));
  setFixedSize(sheetui::Px(2070), sheetui::Px(5115));
  setFont(sheetui::WindowFont());
  // The background picture is drawn at size(), so the fixed size has to be set first.
  SetBackgroundPicture(this, DialogBackground(size()));

  lblChooseRace = sheetui::AddLabel(this, QStringLiteral("Choose Your Race"), TwipsRect(150, 1200, 1815, 255),
                                    sheetui::Font("Arial", 9.75, true), sheetui::kYellow);

  cboRace = new QComboBox(this);
  cboRace->setObjectName("cboRace");
  cboRace->setEditable(false);
  cboRace->setGeometry(TwipsRect(180, 1560, 1695, 330));
  cboRace->setStyleSheet(BoxStyleSheet());

  cmdCreate = new QPushButton(QStringLiteral("Create!"), this);
  cmdCreate->setObjectName("cmdCreate");
  cmdCreate->setGeometry(TwipsRect(180, 2040, 1695, 375));
  // As the default button, it is also pressed by Enter anywhere in the dialog.
  cmdCreate->setDefault(true);
  StyleButton(cmdCreate);
  connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
}

void frmSelectRace::Form_Load() {
  cboRace->clear();
  for (const RaceRecord& race : data_.Races)
    cboRace->addItem(sheetui::ToQ(race.name));
  // With no races the index is -1, so selectedRace then returns -1. Otherwise it is the position
  // in data_.Races.
  cboRace->setCurrentIndex(cboRace->count() > 0 ? 0 : -1);
}

void frmSelectRace::cmdCreate_Click() {
  accept();
}

int frmSelectRace::selectedRace() const {
  return cboRace->currentIndex();
}

}  // namespace korvath
