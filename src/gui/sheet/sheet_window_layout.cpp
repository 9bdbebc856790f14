// Building the sheet window: its controls, their captions, the order Tab
// takes through them and, in one table, where each of them stands. What the
// commands do is in sheet_window.cpp.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <iterator>

#include "core/common/version.h"
#include "gui/sheet/recovery_slot.h"
#include "gui/sheet/sheet_layout.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/picture_cache.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

using look::Px;
using look::TwipsRect;
using namespace sheet_layout;

namespace {

// The window and the viewport that shows part of the sheet, in twips.
constexpr int kWindowWidth = 9600;
constexpr int kWindowHeight = 7200;
constexpr int kViewportLeft = 120;
constexpr int kViewportTop = 1320;
constexpr int kViewportWidth = 9135;
constexpr int kScrollBarWidth = 225;

constexpr int kMaxItemLength = 30;

// The sections in their order: picContainer1 to picContainer9, sections_[0]
// to [8].
enum Section {
  kGeneral,
  kStats,
  kOther,
  kDamages,
  kProbabilities,
  kSpecialSkills,
  kBodyPoints,
  kAbilities,
  kAppearance,
  kSectionCount
};

// Where a control stands in its parent, in twips.
struct Place {
  const char* name;
  int left, top, width, height;
};

// Every control of the window by its name. A field's caption ("lblStat0") sits
// on the row of its box ("txtStat0"); the lists are a little taller than the
// boxes of their rows, and centred on them.
constexpr Place kPlaces[] = {
    // The window: the title band, its commands and the command row, and the sheet
    // in its viewport.
    {"picTitleBand", 0, 0, kWindowWidth, kViewportTop},
    {"cmdNewCharacter", 120, 720, 2175, 495},
    {"cmdDiceRoller", 2400, 720, 1095, 495},
    {"cmdPrint", 3600, 720, 1095, 495},
    {"cmdHelp", 4800, 720, 1095, 495},
    {"cmdOptions", 6000, 720, 1095, 495},
    {"cmdAbout", 7200, 720, 1095, 495},
    {"cmdQuit", 8400, 720, 1095, 495},
    {"cmdOpen", 240, 180, 780, 330},
    {"cmdOpenRecent", 1050, 180, 225, 330},
    {"cmdSave", 1320, 180, 900, 330},
    {"cmdSaveAs", 2310, 180, 1170, 330},
    {"cmdClassOdds", 7980, 180, 1380, 330},
    {"lblCharacterFile", 5760, 225, 2130, 270},
    {"picContainer0", kViewportLeft, kViewportTop, kViewportWidth, kViewportHeight},
    {"vsbSheet", kViewportLeft + kViewportWidth, kViewportTop, kScrollBarWidth, kViewportHeight},
    // The sheet and its sections.
    {"picSheet", 0, 0, kViewportWidth, kSheetHeight},
    {"picContainer1", 120, 120, 3855, 6735},
    {"picContainer2", 4080, 120, 4935, 2415},
    {"picContainer3", 4080, 2640, 4935, 3135},
    {"picContainer4", 4080, 5880, 2415, 2775},
    {"picContainer5", 6600, 5880, 2415, 2415},
    {"picContainer6", 4080, 8760, 4935, 1335},
    {"picContainer7", 120, 6960, 3855, 3135},
    {"picContainer8", 120, 10200, 8895, 1815},
    {"picContainer9", 120, 12120, 8895, 1815},
    // General Information.
    {"lblSectionTitle0", 120, 120, 3615, 375},
    {"lblItem0", 120, 600, 1695, 255},
    {"txtItem0", 1800, 600, 1935, 255},
    {"lblItem1", 120, 960, 1695, 255},
    {"txtItem1", 1800, 960, 1935, 255},
    {"lblItem2", 120, 1320, 1695, 255},
    {"txtItem2", 1800, 1320, 1935, 255},
    {"lblItem3", 120, 1680, 1695, 255},
    {"txtItem3", 1800, 1680, 1935, 255},
    {"lblAlignment", 120, 2040, 1695, 255},
    {"cboAlignment", 1800, 1995, 1935, 330},
    {"lblClass", 120, 2400, 1695, 255},
    {"cboClass", 1800, 2355, 1935, 330},
    {"lblItem4", 120, 2760, 1695, 255},
    {"txtItem4", 1800, 2760, 1935, 255},
    {"lblItem5", 120, 3120, 1695, 255},
    {"txtItem5", 1800, 3120, 1935, 255},
    {"lblItem6", 120, 3480, 1695, 255},
    {"txtItem6", 1800, 3480, 1935, 255},
    {"lblItem7", 120, 3840, 1695, 255},
    {"txtItem7", 1800, 3840, 1935, 255},
    {"lblItem8", 120, 4200, 1695, 255},
    {"txtItem8", 1800, 4200, 1935, 255},
    {"lblItem9", 120, 4560, 1695, 255},
    {"txtItem9", 1800, 4560, 1935, 255},
    {"lblItem10", 120, 4920, 1695, 255},
    {"txtItem10", 1800, 4920, 1935, 255},
    {"lblItem11", 120, 5280, 1695, 255},
    {"txtItem11", 1800, 5280, 1935, 255},
    {"lblItem12", 120, 5640, 1695, 255},
    {"txtItem12", 1800, 5640, 1935, 255},
    {"lblItem13", 120, 6000, 1695, 255},
    {"txtItem13", 1800, 6000, 1935, 255},
    {"lblItem14", 120, 6360, 1695, 255},
    {"txtItem14", 1800, 6360, 1935, 255},
    // Stats.
    {"lblSectionTitle1", 120, 120, 4695, 375},
    {"lblStat0", 120, 600, 1815, 255},
    {"txtStat0", 1920, 600, 495, 255},
    {"lblStat1", 120, 960, 1815, 255},
    {"txtStat1", 1920, 960, 495, 255},
    {"lblStat2", 120, 1320, 1815, 255},
    {"txtStat2", 1920, 1320, 495, 255},
    {"lblStat3", 120, 1680, 1815, 255},
    {"txtStat3", 1920, 1680, 495, 255},
    {"lblStat4", 120, 2040, 1815, 255},
    {"txtStat4", 1920, 2040, 495, 255},
    {"lblStat5", 2640, 600, 1695, 255},
    {"txtStat5", 4320, 600, 495, 255},
    {"lblStat6", 2640, 960, 1695, 255},
    {"txtStat6", 4320, 960, 495, 255},
    {"lblStat7", 2640, 1320, 1695, 255},
    {"txtStat7", 4320, 1320, 495, 255},
    {"lblStat8", 2640, 1680, 1695, 255},
    {"txtStat8", 4320, 1680, 495, 255},
    {"cmdRerollStats", 2640, 2040, 2175, 255},
    // Other Information.
    {"lblSectionTitle2", 120, 120, 4695, 375},
    {"lblOther0", 120, 600, 1815, 255},
    {"txtOther0", 1920, 600, 495, 255},
    {"lblOther1", 120, 960, 1815, 255},
    {"txtOther1", 1920, 960, 495, 255},
    {"lblOther2", 120, 1320, 1815, 255},
    {"txtOther2", 1920, 1320, 495, 255},
    {"lblOther3", 120, 1680, 1815, 255},
    {"txtOther3", 1920, 1680, 495, 255},
    {"lblOther4", 120, 2040, 1815, 255},
    {"txtOther4", 1920, 2040, 495, 255},
    {"lblOther5", 120, 2400, 1815, 255},
    {"txtOther5", 1920, 2400, 495, 255},
    {"lblOther6", 120, 2760, 1815, 255},
    {"txtOther6", 1920, 2760, 495, 255},
    {"lblOther7", 2640, 600, 1695, 255},
    {"txtOther7", 4320, 600, 495, 255},
    {"lblOther8", 2640, 960, 1695, 255},
    {"txtOther8", 4320, 960, 495, 255},
    {"lblOther9", 2640, 1320, 1695, 255},
    {"txtOther9", 4320, 1320, 495, 255},
    {"lblOther10", 2640, 1680, 1695, 255},
    {"txtOther10", 4320, 1680, 495, 255},
    {"lblOther11", 2640, 2040, 1695, 255},
    {"txtOther11", 4320, 2040, 495, 255},
    {"lblOther12", 2640, 2400, 1695, 255},
    {"txtOther12", 4320, 2400, 495, 255},
    {"lblOther13", 2640, 2760, 1695, 255},
    {"txtOther13", 4320, 2760, 495, 255},
    // Damages.
    {"lblSectionTitle3", 120, 120, 2175, 375},
    {"lblDamage0", 120, 600, 1575, 255},
    {"txtDamage0", 1800, 600, 495, 255},
    {"lblDamage1", 120, 960, 1575, 255},
    {"txtDamage1", 1800, 960, 495, 255},
    {"lblDamage2", 120, 1320, 1575, 255},
    {"txtDamage2", 1800, 1320, 495, 255},
    {"lblDamage3", 120, 1680, 1575, 255},
    {"txtDamage3", 1800, 1680, 495, 255},
    {"lblDamage4", 120, 2040, 1575, 255},
    {"txtDamage4", 1800, 2040, 495, 255},
    {"lblDamage5", 120, 2400, 1575, 255},
    {"txtDamage5", 1800, 2400, 495, 255},
    // Probabilities.
    {"lblSectionTitle4", 120, 120, 2175, 375},
    {"lblProbability0", 120, 600, 1695, 255},
    {"txtProbability0", 1800, 600, 495, 255},
    {"lblProbability1", 120, 960, 1695, 255},
    {"txtProbability1", 1800, 960, 495, 255},
    {"lblProbability2", 120, 1320, 1695, 255},
    {"txtProbability2", 1800, 1320, 495, 255},
    {"lblProbability3", 120, 1680, 1695, 255},
    {"txtProbability3", 1800, 1680, 495, 255},
    {"lblProbability4", 120, 2040, 1695, 255},
    {"txtProbability4", 1800, 2040, 495, 255},
    // Special Skills.
    {"lblSectionTitle5", 120, 120, 4695, 375},
    {"lblSpecialSkills0", 120, 600, 495, 255},
    {"txtSpecialSkills0", 840, 600, 495, 255},
    {"lblSpecialSkills1", 120, 960, 495, 255},
    {"txtSpecialSkills1", 840, 960, 495, 255},
    {"lblSpecialSkills2", 1920, 600, 495, 255},
    {"txtSpecialSkills2", 2640, 600, 495, 255},
    {"lblSpecialSkills3", 1920, 960, 495, 255},
    {"txtSpecialSkills3", 2640, 960, 495, 255},
    {"lblSpecialSkills4", 3600, 600, 495, 255},
    {"txtSpecialSkills4", 4320, 600, 495, 255},
    {"lblSpecialSkills5", 3600, 960, 495, 255},
    {"txtSpecialSkills5", 4320, 960, 495, 255},
    // Body Points.
    {"lblSectionTitle6", 120, 120, 3615, 375},
    {"lblBP0", 840, 600, 1455, 255},
    {"txtBP0", 2400, 600, 495, 255},
    {"lblBP1", 120, 960, 1095, 255},
    {"txtBP1", 1320, 960, 495, 255},
    {"lblBP2", 120, 1320, 1095, 255},
    {"txtBP2", 1320, 1320, 495, 255},
    {"lblBP3", 120, 1680, 1095, 255},
    {"txtBP3", 1320, 1680, 495, 255},
    {"lblBP4", 120, 2040, 1095, 255},
    {"txtBP4", 1320, 2040, 495, 255},
    {"lblBP5", 120, 2400, 1095, 255},
    {"txtBP5", 1320, 2400, 495, 255},
    {"lblBP6", 120, 2760, 1095, 255},
    {"txtBP6", 1320, 2760, 495, 255},
    {"lblBP7", 2040, 960, 1095, 255},
    {"txtBP7", 3240, 960, 495, 255},
    {"lblBP8", 2040, 1320, 1095, 255},
    {"txtBP8", 3240, 1320, 495, 255},
    {"lblBP9", 2040, 1680, 1095, 255},
    {"txtBP9", 3240, 1680, 495, 255},
    {"lblBP10", 2040, 2040, 1095, 255},
    {"txtBP10", 3240, 2040, 495, 255},
    {"lblBP11", 2040, 2400, 1095, 255},
    {"txtBP11", 3240, 2400, 495, 255},
    {"lblBPOther", 2040, 2760, 1095, 255},
    {"txtBP12", 3240, 2760, 495, 255},
    // Special Abilities.
    {"lblSectionTitle7", 120, 120, 8655, 375},
    {"cmdSelectAbilities", 6960, 120, 1815, 375},
    {"lstSpecialAbilities", 120, 600, 8655, 1080},
    // Appearance & Miscellaneous.
    {"lblSectionTitle8", 120, 120, 8655, 375},
    {"txtAppearance", 120, 600, 8655, 1095},
};

QFont LabelFont() {
  return look::Font("Times New Roman", 9.75);
}

// A caption of the sheet, named `name`; the table places it.
QLabel* AddCaption(QWidget* parent, const QString& name, const QString& text) {
  QLabel* label = look::AddLabel(parent, text, QRect(), LabelFont(), look::kLabelColour);
  label->setObjectName(name);
  return label;
}

// What a box of the sheet holds: text the player types, a text of the
// character's shown as it is, or a number (right-aligned).
enum class BoxKind { Typed, Shown, Number };

// A box of the sheet, named `name` and read by screen readers as `label`; the
// table places it. Only a typed box takes Tab.
QLineEdit* AddBox(QWidget* parent, const QString& name, const QString& label, BoxKind kind) {
  QLineEdit* box = look::AddBox(parent, QRect(), kind != BoxKind::Typed, kind == BoxKind::Number,
                                kind == BoxKind::Typed ? kMaxItemLength : 0);
  box->setObjectName(name);
  box->setAccessibleName(label);
  return box;
}

// The name of the control at `index` of a row of controls named `prefix`:
// "txtStat" and 3 give "txtStat3".
QString Indexed(const char* prefix, size_t index) {
  return QLatin1String(prefix) + QString::number(index);
}

// A column of number boxes of a section, each with its caption, from the box
// named `prefix` and `first` on: "txtStat" and 5 make "txtStat5" captioned
// "lblStat5", and so on down the column.
template <size_t N>
void AddNumberColumn(QWidget* panel, std::array<QLineEdit*, N>& boxes, const char* prefix, size_t first,
                     const QStringList& labels) {
  const QString captionPrefix = QLatin1String("lbl") + QLatin1String(prefix + 3);
  for (qsizetype row = 0; row < labels.size(); ++row) {
    const size_t index = first + static_cast<size_t>(row);
    AddCaption(panel, captionPrefix + QString::number(index), labels[row]);
    boxes[index] = AddBox(panel, Indexed(prefix, index), labels[row], BoxKind::Number);
  }
}

}  // namespace

SheetWindow::SheetWindow(SheetSession& session, SheetHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), session_(session), host_(host) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(tr("%1 v%2 by %3").arg(ToQ(kProgramName), ToQ(kVersionText), ToQ(kAuthorName)));
  setFixedSize(Px(kWindowWidth), Px(kWindowHeight));
  setFont(look::WindowFont());
  look::SetPaintedBackgroundRows(this,
                                 [this](const PictureRows& rows) { return SheetBackground(size(), rows); });
  createTitleBandPicture();
  createCommandRow();
  createTitleBand();
  createSheet();
  orderTabs();
  placeControls();
  // A box reached with Tab below (or above) the part of the sheet in view
  // scrolls into view. The focus coming back from another window (the race
  // window closed) leaves the sheet where the player left it.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (old != nullptr && old->window() == this) scrollIntoView(now);
  });
  startSheet();
}

// The watch ends with the window: destroying the controls below moves the
// focus, and the sheet is no longer there to scroll.
SheetWindow::~SheetWindow() {
  disconnect(focusWatch_);
}

void SheetWindow::placeControls() {
  for (const Place& place : kPlaces) {
    auto* control = findChild<QWidget*>(QLatin1String(place.name));
    Q_ASSERT_X(control != nullptr, "SheetWindow::placeControls", place.name);
    control->setGeometry(TwipsRect(place.left, place.top, place.width, place.height));
  }
}

QAction* SheetWindow::addCommandButton(QWidget* parent, const char* name, const QString& text) {
  QAction* action = AddCommand(this, name, text);
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  look::StyleButton(button);
  ShowOnButton(button, action);
  return action;
}

void SheetWindow::createTitleBandPicture() {
  // The band above the sheet, with the program's name in gold, is most of
  // the backdrop that shows: its picture is kept in the cache folder, and the
  // window draws only the frame around the sheet. A press on the band is one
  // on the window's background.
  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("picTitleBand"));
  band->setAttribute(Qt::WA_TransparentForMouseEvents);
  look::SetPaintedBackground(band, [this, band] {
    return CachedPicture(QStringLiteral("sheet-title"), band->size(), [this, band] {
      return SheetBackground(size(), {0, band->height()});
    });
  });
}

void SheetWindow::createCommandRow() {
  // The desktop's standard keys of the commands that have one, written out
  // in their tips as the help gives them.
  QAction* create = addCommandButton(this, "cmdNewCharacter", tr("&Create a New Character!"));
  create->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  create->setToolTip(tr("Roll a new character of a race you pick (Ctrl+N)"));
  connect(create, &QAction::triggered, this, &SheetWindow::createCharacter);
  connect(addCommandButton(this, "cmdDiceRoller", tr("&Dice Roller")), &QAction::triggered, this,
          &SheetWindow::showDiceRoller);
  printAction_ = addCommandButton(this, "cmdPrint", tr("&Print"));
  printAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  printAction_->setToolTip(tr("Print the sheet or write it to a file (Ctrl+P)"));
  printAction_->setEnabled(false);
  connect(printAction_, &QAction::triggered, this, &SheetWindow::printSheet);
  QAction* help = addCommandButton(this, "cmdHelp", tr("&Help"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  help->setToolTip(tr("How to use Korvath (F1)"));
  connect(help, &QAction::triggered, this, &SheetWindow::showHelp);
  connect(addCommandButton(this, "cmdOptions", tr("&Options")), &QAction::triggered, this,
          &SheetWindow::showOptions);
  connect(addCommandButton(this, "cmdAbout", tr("&About")), &QAction::triggered, this,
          &SheetWindow::showAbout);
  // Closing the sheet window ends the program (see closeEvent).
  QAction* quit = addCommandButton(this, "cmdQuit", tr("&Quit"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit->setToolTip(tr("End the program (Ctrl+Q)"));
  connect(quit, &QAction::triggered, this, &QWidget::close);
}

void SheetWindow::createTitleBand() {
  // Beside the program's name, clear of the command row below it. The keys
  // are written out, as the tips and the help give them: a platform may bind
  // its standard keys differently, or not at all. They act only while their
  // command is enabled: no saving before there is a character.
  QAction* open = addCommandButton(this, "cmdOpen", tr("Op&en..."));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  open->setToolTip(tr("Open a saved character (Ctrl+O)"));
  connect(open, &QAction::triggered, this, &SheetWindow::openCharacterFile);

  // Beside Open, as one with it: the character files opened or saved last.
  auto* recent = new QPushButton(QStringLiteral("\u25BE"), this);
  recent->setObjectName(QStringLiteral("cmdOpenRecent"));
  recent->setAutoDefault(false);
  look::StyleSmallButton(recent);
  recent->setToolTip(tr("Open Recent: the last eight characters opened or saved"));
  recent->setAccessibleName(tr("Open Recent"));
  recentMenu_ = new QMenu(tr("Open Recent"), recent);
  recentMenu_->setObjectName(QStringLiteral("mnuOpenRecent"));
  recentMenu_->setToolTipsVisible(true);
  // Shown below the button by hand: a button's own menu keeps room for an
  // indicator that leaves no room for the arrow on a button this narrow.
  connect(recent, &QPushButton::clicked, this,
          [this, recent] { recentMenu_->exec(recent->mapToGlobal(QPoint(0, recent->height()))); });
  connect(recentMenu_, &QMenu::aboutToShow, this, &SheetWindow::listRecentFiles);

  saveAction_ = addCommandButton(this, "cmdSave", tr("&Save"));
  saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveAction_->setToolTip(tr("Save this character to its file; the first time, choose the file (Ctrl+S)"));
  saveAction_->setEnabled(false);
  connect(saveAction_, &QAction::triggered, this, &SheetWindow::saveCharacter);

  saveAsAction_ = addCommandButton(this, "cmdSaveAs", tr("Sa&ve As..."));
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  saveAsAction_->setToolTip(tr("Save this character to another file (Ctrl+Shift+S)"));
  saveAsAction_->setEnabled(false);
  connect(saveAsAction_, &QAction::triggered, this, &SheetWindow::saveCharacterAs);

  // Undo and redo have keys alone: the choices they take back are made on
  // the sheet itself.
  undoAction_ = AddCommand(this, "mnuUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  undoAction_->setEnabled(false);
  connect(undoAction_, &QAction::triggered, this, &SheetWindow::undoChoice);
  redoAction_ = AddCommand(this, "mnuRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redoAction_->setEnabled(false);
  connect(redoAction_, &QAction::triggered, this, &SheetWindow::redoChoice);

  QAction* classOdds = addCommandButton(this, "cmdClassOdds", tr("Class Odds..."));
  classOdds->setToolTip(tr("Each class's chance for a character of any race"));
  connect(classOdds, &QAction::triggered, this, &SheetWindow::showClassOdds);

  // The character's file, right of the program's name: its name, marked with
  // " *" while changes are not saved, or "not saved" for a character that has
  // no file yet.
  characterFileLabel_ =
      look::AddLabel(this, QString(), QRect(), look::Font("Arial", 8.25), look::kLabelColour);
  characterFileLabel_->setObjectName(QStringLiteral("lblCharacterFile"));
  characterFileLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SheetWindow::createSheet() {
  viewport_ = new QWidget(this);
  viewport_->setObjectName(QStringLiteral("picContainer0"));
  look::SetColours(viewport_, look::kBoxTextColour, look::kBoxColour);

  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName(QStringLiteral("vsbSheet"));
  scrollBar_->setRange(0, 0);
  look::SetScrollBarLook(scrollBar_);
  // Small step: 240 twips (a text row); large step: most of the viewport.
  scrollBar_->setSingleStep(30);
  scrollBar_->setPageStep(kViewportHeight / kScrollUnit - 30);
  connect(scrollBar_, &QScrollBar::valueChanged, this, &SheetWindow::scrollSheet);
  connect(scrollBar_, &QScrollBar::sliderMoved, this, &SheetWindow::scrollSheet);

  sheet_ = new QWidget(viewport_);
  sheet_->setObjectName(QStringLiteral("picSheet"));
  // Most of the sheet's backdrop lies under its panels or out of view.
  look::SetPaintedBackgroundRows(
      sheet_, [this](const PictureRows& rows) { return ToolWindowBackground(sheet_->size(), rows); });

  createSections();
  createGeneralInformation(sections_[kGeneral]);
  createNumericSections();
  createBodyPoints(sections_[kBodyPoints]);
  createListSections();
}

void SheetWindow::createSections() {
  const char* const titles[kSectionCount] = {
      QT_TR_NOOP("General Information"),
      QT_TR_NOOP("Stats"),
      QT_TR_NOOP("Other Information"),
      QT_TR_NOOP("Damages"),
      QT_TR_NOOP("Probabilities"),
      QT_TR_NOOP("Special Skills"),
      QT_TR_NOOP("Body Points"),
      QT_TR_NOOP("Special Abilities"),
      QT_TR_NOOP("Appearance & Miscellaneous"),
  };
  for (int k = 0; k < kSectionCount; ++k) {
    QWidget* panel = sections_[k] = new QWidget(sheet_);
    panel->setObjectName(Indexed("picContainer", k + 1));
    // Drawn for each paint, and only where no control covers it.
    look::SetPaintedBackgroundRows(
        panel, [panel, k](const PictureRows& rows) { return SectionBackground(panel->size(), k, rows); });
    QLabel* title = look::AddLabel(panel, tr(titles[k]), QRect(), look::Font("Times New Roman", 14.25, true),
                                   look::kTitleColour);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setObjectName(Indexed("lblSectionTitle", k));
  }
}

void SheetWindow::createGeneralInformation(QWidget* panel) {
  // What a row of the section shows: a box of the general information
  // (items_), or one of the two lists.
  enum class Shows { TypedItem, ShownItem, Alignment, Class };
  struct Row {
    const char* label;
    Shows shows;
  };
  constexpr Row rows[] = {
      {QT_TR_NOOP("Player Name"), Shows::TypedItem},
      {QT_TR_NOOP("Character Name"), Shows::TypedItem},
      {QT_TR_NOOP("Alias"), Shows::TypedItem},
      {QT_TR_NOOP("Race"), Shows::ShownItem},
      {QT_TR_NOOP("Alignment"), Shows::Alignment},
      {QT_TR_NOOP("Class"), Shows::Class},
      {QT_TR_NOOP("Occupation"), Shows::TypedItem},
      {QT_TR_NOOP("Rank"), Shows::TypedItem},
      {QT_TR_NOOP("Education Level"), Shows::ShownItem},
      {QT_TR_NOOP("Wealth"), Shows::ShownItem},
      {QT_TR_NOOP("Edge Points"), Shows::TypedItem},
      {QT_TR_NOOP("Age"), Shows::TypedItem},
      {QT_TR_NOOP("Sex"), Shows::TypedItem},
      {QT_TR_NOOP("Hair Color"), Shows::TypedItem},
      {QT_TR_NOOP("Eye Color"), Shows::TypedItem},
      {QT_TR_NOOP("Height"), Shows::TypedItem},
      {QT_TR_NOOP("Weight"), Shows::TypedItem},
  };
  size_t item = 0;
  for (const Row& row : rows) {
    const QString label = tr(row.label);
    if (row.shows == Shows::Alignment) {
      alignments_ = addChoiceList(panel, QStringLiteral("cboAlignment"), tr("Ali&gnment"), label);
    } else if (row.shows == Shows::Class) {
      classes_ = addChoiceList(panel, QStringLiteral("cboClass"), tr("C&lass"), label);
    } else {
      AddCaption(panel, Indexed("lblItem", item), label);
      const bool typed = row.shows == Shows::TypedItem;
      QLineEdit* box = items_[item] =
          AddBox(panel, Indexed("txtItem", item), label, typed ? BoxKind::Typed : BoxKind::Shown);
      if (typed) {
        connect(box, &QLineEdit::textEdited, this,
                [this, item](const QString& text) { keepTypedItem(static_cast<int>(item), text); });
        // The sheet's undo, not the box's own (see eventFilter).
        box->installEventFilter(this);
      }
      ++item;
    }
  }
  // Rows drawn by the item delegate, which keeps each class's own colour
  // (grey for a class the character does not qualify for).
  classes_->setItemDelegate(new QStyledItemDelegate(classes_));
  // Only a pick of the player runs the class change: selections set from
  // here do not emit activated.
  connect(classes_, &QComboBox::activated, this, &SheetWindow::chooseClass);
  connect(alignments_, &QComboBox::activated, this, &SheetWindow::chooseAlignment);
}

FlatComboBox* SheetWindow::addChoiceList(QWidget* panel, const QString& name, const QString& caption,
                                         const QString& label) {
  // Alt and the underlined letter of the caption open the list.
  QLabel* captionLabel = AddCaption(panel, QLatin1String("lbl") + name.mid(3), caption);
  auto* list = new FlatComboBox(panel);
  list->setObjectName(name);
  list->setEditable(false);
  list->setEnabled(false);
  // The list picks only by click or keys: the wheel over it scrolls the sheet
  // (see eventFilter).
  list->setFocusPolicy(Qt::StrongFocus);
  list->installEventFilter(this);
  list->setAccessibleName(label);
  captionLabel->setBuddy(list);
  return list;
}

void SheetWindow::createNumericSections() {
  QWidget* stats = sections_[kStats];
  AddNumberColumn(stats, stats_, "txtStat", 0,
                  {tr("Physical Strength"), tr("Physical Endurance"), tr("Physical Beauty"),
                   tr("Intelligence"), tr("Mental Endurance")});
  AddNumberColumn(stats, stats_, "txtStat", 5, {tr("Charisma"), tr("Agility"), tr("Speed"), tr("Trust")});
  // Its caption, "&Reroll Stats (n)", comes with the session's count.
  rerollAction_ = addCommandButton(stats, "cmdRerollStats", QString());
  rerollAction_->setEnabled(false);
  connect(rerollAction_, &QAction::triggered, this, &SheetWindow::rerollStats);

  QWidget* other = sections_[kOther];
  AddNumberColumn(other, others_, "txtOther", 0,
                  {tr("Psionic Energy Pool"), tr("Blood Pool"), tr("Save vs. Coma"), tr("Save vs. K.O."),
                   tr("Save vs. Magic"), tr("Save vs. Death"), tr("Save vs. Toxins")});
  AddNumberColumn(other, others_, "txtOther", 7,
                  {tr("Dodge"), tr("Parry"), tr("Simul. Attack"), tr("H2H Strike"), tr("Firearms Strike"),
                   tr("Energy Wpn. Strike"), tr("Assault Wpn. Strike")});

  AddNumberColumn(sections_[kDamages], damages_, "txtDamage", 0,
                  {tr("Punch Damage"), tr("Kick Damage"), tr("Jump Kick Damage"), tr("Stomp Damage"),
                   tr("Maul Damage"), tr("Attack Damage")});
  AddNumberColumn(sections_[kProbabilities], probabilities_, "txtProbability", 0,
                  {tr("Tackle"), tr("Death Blow"), tr("Trip"), tr("Throw"), tr("Hold")});

  QWidget* skills = sections_[kSpecialSkills];
  AddNumberColumn(skills, specialSkills_, "txtSpecialSkills", 0, {tr("Run"), tr("Jump")});
  AddNumberColumn(skills, specialSkills_, "txtSpecialSkills", 2, {tr("Flip"), tr("Climb")});
  AddNumberColumn(skills, specialSkills_, "txtSpecialSkills", 4, {tr("Swim"), tr("Leap")});
}

void SheetWindow::createBodyPoints(QWidget* panel) {
  AddNumberColumn(panel, bodyPoints_, "txtBP", 0, {tr("Body Point Total")});
  AddNumberColumn(panel, bodyPoints_, "txtBP", 1,
                  {tr("Head"), tr("Neck"), tr("Right Arm"), tr("Left Arm"), tr("Right Hand"), tr("Left Hand"),
                   tr("Main Body"), tr("Right Leg"), tr("Left Leg"), tr("Right Foot"), tr("Left Foot")});
  // The twelfth location is the race's own: its caption follows the race.
  otherLocationLabel_ = AddCaption(panel, QStringLiteral("lblBPOther"), tr("Other"));
  bodyPoints_[12] = AddBox(panel, QStringLiteral("txtBP12"), tr("Other"), BoxKind::Number);
}

void SheetWindow::createListSections() {
  QWidget* abilities = sections_[kAbilities];
  selectAbilitiesAction_ = addCommandButton(abilities, "cmdSelectAbilities", tr("Selec&t Special Abilities"));
  selectAbilitiesAction_->setVisible(false);
  selectAbilitiesButton_ = abilities->findChild<QPushButton*>(QStringLiteral("cmdSelectAbilities"));
  selectAbilitiesButton_->hide();
  connect(selectAbilitiesAction_, &QAction::triggered, this, &SheetWindow::selectAbilities);

  specialAbilities_ = new QListWidget(abilities);
  specialAbilities_->setObjectName(QStringLiteral("lstSpecialAbilities"));
  specialAbilities_->setAccessibleName(tr("Special Abilities"));
  specialAbilities_->setFrameShape(QFrame::NoFrame);
  look::SetColours(specialAbilities_, look::kBoxTextColour, look::kBoxColour);

  appearance_ = new QPlainTextEdit(sections_[kAppearance]);
  appearance_->setObjectName(QStringLiteral("txtAppearance"));
  appearance_->setAccessibleName(tr("Appearance & Miscellaneous"));
  connect(appearance_, &QPlainTextEdit::textChanged, this, &SheetWindow::keepAppearanceText);
  // The sheet's undo takes back what was typed here, with the other choices.
  appearance_->setUndoRedoEnabled(false);
  appearance_->setFrameShape(QFrame::NoFrame);
  appearance_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  appearance_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab and Shift+Tab move on, as from every other box of the sheet; a tab
  // character is never typed in (see eventFilter).
  appearance_->setTabChangesFocus(true);
  appearance_->installEventFilter(this);
  look::SetColours(appearance_, look::kBoxTextColour, look::kBoxColour);
  look::SetColours(appearance_->viewport(), look::kBoxTextColour, look::kBoxColour);
  look::SetScrollBarLook(appearance_->verticalScrollBar());
  look::SetScrollBarLook(specialAbilities_->verticalScrollBar());
}

void SheetWindow::orderTabs() {
  // Tab goes as the eye does: the title band, the command row, then down the
  // sheet (the value boxes take no Tab).
  QStringList order = {
      QStringLiteral("cmdOpen"),       QStringLiteral("cmdOpenRecent"), QStringLiteral("cmdSave"),
      QStringLiteral("cmdSaveAs"),     QStringLiteral("cmdClassOdds"),  QStringLiteral("cmdNewCharacter"),
      QStringLiteral("cmdDiceRoller"), QStringLiteral("cmdPrint"),      QStringLiteral("cmdHelp"),
      QStringLiteral("cmdOptions"),    QStringLiteral("cmdAbout"),      QStringLiteral("cmdQuit")};
  QWidget* before = nullptr;
  for (const QString& name : order) {
    auto* button = findChild<QPushButton*>(name);
    if (before != nullptr) setTabOrder(before, button);
    before = button;
  }
  setTabOrder(before, items_[0]);
}

}  // namespace korvath
