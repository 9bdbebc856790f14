// The sheet window's layout: where every control of the sheet stands, built
// once from the tables below (sizes in twips). The handlers are in SheetWindow.cpp.
#include "gui/sheet/sheet_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <algorithm>

#include "core/common/version.h"
#include "core/sheet/sheet_session.h"
#include "gui/sheet/sheet_host.h"
#include "gui/sheet/sheet_layout.h"
#include "gui/toolkit/drag_window.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/picture_cache.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

using look::Px;
using look::TwipsRect;
using namespace sheet_layout;

namespace {

// Sizes of the sheet, in twips.
constexpr int kViewportLeft = 120;
constexpr int kViewportTop = 1320;
constexpr int kViewportWidth = 9135;
constexpr int kScrollBarWidth = 225;

constexpr int kRowTop = 600;
constexpr int kRowStep = 360;
constexpr int kFieldHeight = 255;
constexpr int kNumberWidth = 495;
constexpr int kMaxItemLength = 30;

struct Section {
  const char* title;
  int left, top, width, height;
};
// picContainer(1) to (9): title, then place on the sheet.
constexpr std::array<Section, 9> kSections{{
    {"General Information", 120, 120, 3855, 6735},
    {"Stats", 4080, 120, 4935, 2415},
    {"Other Information", 4080, 2640, 4935, 3135},
    {"Damages", 4080, 5880, 2415, 2775},
    {"Probabilities", 6600, 5880, 2415, 2415},
    {"Special Skills", 4080, 8760, 4935, 1335},
    {"Body Points", 120, 6960, 3855, 3135},
    {"Special Abilities", 120, 10200, 8895, 1815},
    {"Appearance && Miscellaneous", 120, 12120, 8895, 1815},
}};
enum SectionIndex {
  kGeneral = 1,
  kStats,
  kOther,
  kDamages,
  kProbabilities,
  kSpecialSkills,
  kBodyPoints,
  kAbilities,
  kAppearance
};

// A column of numeric fields in a section: labels at labelLeft, boxes at
// boxLeft, rows from firstRowTop.
struct Column {
  int labelLeft, boxLeft, labelWidth;
  int firstIndex;  // index of the first box of the column in its control array
  std::initializer_list<const char*> labels;
  int firstRowTop = kRowTop;
};

QFont LabelFont() {
  return look::Font("Times New Roman", 9.75);
}

// A section's label in Qt: a single "&" shows as written.
QString LabelText(const char* text) {
  return QString::fromLatin1(text);
}

QString TitleText(const char* text) {
  return QString::fromLatin1(text).replace("&&", "&");
}

}  // namespace

SheetWindow::SheetWindow(SheetSession& session, SheetHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), session_(session), host_(host) {
  setObjectName("frmMain");
  setFixedSize(Px(9600), Px(7200));
  setFont(look::WindowFont());
  look::SetPaintedBackgroundRows(this, [this](PictureRows rows) { return SheetBackground(size(), rows); });
  BuildTitleBandPicture();
  BuildCommandRow();
  BuildTitleBand();
  BuildSheet();
  // A box reached with Tab below (or above) the part of the sheet in view
  // scrolls into view. The focus coming back from another window (the race
  // window closed) leaves the sheet where the player left it.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (old != nullptr && old->window() == this) ScrollIntoView(now);
  });
}

// The watch ends with the window: destroying the controls below moves the
// focus, and the sheet is no longer there to scroll.
SheetWindow::~SheetWindow() {
  disconnect(focusWatch_);
}

void SheetWindow::BuildTitleBandPicture() {
  // The band above the sheet, with the program's name in gold, is most of
  // the backdrop that shows: its picture is kept in the cache folder, and the
  // window draws only the frame around the sheet. A press on the band is one
  // on the window's background.
  auto* band = new QWidget(this);
  band->setObjectName("picTitleBand");
  band->setGeometry(0, 0, width(), Px(kViewportTop));
  band->setAttribute(Qt::WA_TransparentForMouseEvents);
  look::SetPaintedBackground(band, [this, band] {
    return CachedPicture("sheet-title", band->size(), [this, band] {
      return SheetBackground(size(), {0, band->height()});
    });
  });
}

void SheetWindow::BuildCommandRow() {
  struct Command {
    QPushButton*& button;
    const char* name;
    const char* caption;
    int left, width;
    bool enabled;
  };
  const Command commands[] = {
      {cmdNewCharacter, "cmdNewCharacter", "&Create a New Character!", 120, 2175, true},
      {cmdDiceRoller, "cmdDiceRoller", "&Dice Roller", 2400, 1095, true},
      {cmdPrint, "cmdPrint", "&Print", 3600, 1095, false},
      {cmdHelp, "cmdHelp", "&Help", 4800, 1095, true},
      {cmdOptions, "cmdOptions", "&Options", 6000, 1095, true},
      {cmdAbout, "cmdAbout", "&About", 7200, 1095, true},
      {cmdQuit, "cmdQuit", "&Quit", 8400, 1095, true},
  };
  for (const Command& c : commands) {
    c.button = new QPushButton(QString::fromLatin1(c.caption), this);
    c.button->setObjectName(c.name);
    c.button->setGeometry(TwipsRect(c.left, 720, c.width, 495));
    c.button->setEnabled(c.enabled);
    c.button->setAutoDefault(false);
    look::StyleButton(c.button);
  }
  connect(cmdNewCharacter, &QPushButton::clicked, this, [this] { cmdNewCharacter_Click(); });
  connect(cmdDiceRoller, &QPushButton::clicked, this, [this] { cmdDiceRoller_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdOptions, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
  connect(cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
}

void SheetWindow::BuildTitleBand() {
  // Beside the program's name, clear of the command row below it.
  struct Command {
    QPushButton*& button;
    const char* name;
    const char* caption;
    QRect place;
    const char* tip;
  };
  const Command commands[] = {
      {cmdOpen, "cmdOpen", "Op&en...", QRect(16, 12, 66, 22), "Open a saved character (Ctrl+O)"},
      {cmdSave, "cmdSave", "&Save", QRect(88, 12, 60, 22),
       "Save this character to its file; the first time, choose the file (Ctrl+S)"},
      {cmdSaveAs, "cmdSaveAs", "Sa&ve As...", QRect(154, 12, 78, 22),
       "Save this character to another file (Ctrl+Shift+S)"},
      {cmdClassOdds, "cmdClassOdds", "Class Odds...", QRect(532, 12, 92, 22),
       "Each class's chance for a character of any race"},
  };
  for (const Command& c : commands) {
    c.button = new QPushButton(QString::fromLatin1(c.caption), this);
    c.button->setObjectName(c.name);
    c.button->setGeometry(c.place);
    c.button->setToolTip(c.tip);
    c.button->setAutoDefault(false);
    look::StyleButton(c.button);
  }
  cmdSave->setEnabled(false);
  cmdSaveAs->setEnabled(false);
  connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdSaveAs, &QPushButton::clicked, this, [this] { cmdSaveAs_Click(); });
  connect(cmdClassOdds, &QPushButton::clicked, this, [this] { cmdClassOdds_Click(); });
  // The shortcuts act only on what the buttons offer: no saving before there
  // is a character. Written out, as the tips and the help give them: a
  // platform may bind its standard keys differently, or not at all.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] {
    if (cmdSave->isEnabled()) cmdSave_Click();
  });
  new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] {
    if (cmdSaveAs->isEnabled()) cmdSaveAs_Click();
  });
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] { cmdOpen_Click(); });

  // The character's file, right of the program's name: its name, marked with
  // " *" while changes are not saved, or "not saved" for a character that has
  // no file yet.
  lblCharacterFile =
      look::AddLabel(this, QString(), QRect(384, 15, 142, 18), look::Font("Arial", 8.25), look::kLabelColour);
  lblCharacterFile->setObjectName("lblCharacterFile");
  lblCharacterFile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SheetWindow::BuildSheet() {
  picContainer[0] = new QWidget(this);
  picContainer[0]->setObjectName("picContainer0");
  picContainer[0]->setGeometry(TwipsRect(kViewportLeft, kViewportTop, kViewportWidth, kViewportHeight));
  look::SetColours(picContainer[0], look::kBoxTextColour, look::kBoxColour);

  vsbSheet = new QScrollBar(Qt::Vertical, this);
  vsbSheet->setObjectName("vsbSheet");
  vsbSheet->setGeometry(
      TwipsRect(kViewportLeft + kViewportWidth, kViewportTop, kScrollBarWidth, kViewportHeight));
  vsbSheet->setRange(0, 0);
  look::SetScrollBarLook(vsbSheet);
  // Small step: 240 twips (a text row); large step: most of the viewport.
  vsbSheet->setSingleStep(30);
  vsbSheet->setPageStep(kViewportHeight / kScrollUnit - 30);
  connect(vsbSheet, &QScrollBar::valueChanged, this, [this] { ScrollSheet(); });  // vsbSheet_Change
  connect(vsbSheet, &QScrollBar::sliderMoved, this, [this] { ScrollSheet(); });   // vsbSheet_Scroll

  picSheet = new QWidget(picContainer[0]);
  picSheet->setObjectName("picSheet");
  picSheet->setGeometry(TwipsRect(0, 0, kViewportWidth, kSheetHeight));
  // Most of the sheet's backdrop lies under its panels or out of view.
  look::SetPaintedBackgroundRows(
      picSheet, [this](PictureRows rows) { return ToolWindowBackground(picSheet->size(), rows); });

  for (int k = 0; k < 9; ++k) {
    const Section& s = kSections[k];
    QWidget* panel = new QWidget(picSheet);
    panel->setObjectName(QString("picContainer%1").arg(k + 1));
    panel->setGeometry(TwipsRect(s.left, s.top, s.width, s.height));
    // Drawn for each paint, and only where no control covers it.
    look::SetPaintedBackgroundRows(
        panel, [panel, k](PictureRows rows) { return SectionBackground(panel->size(), k, rows); });
    picContainer[k + 1] = panel;

    QLabel* title = look::AddLabel(panel, TitleText(s.title), TwipsRect(120, 120, s.width - 240, 375),
                                   look::Font("Times New Roman", 14.25, true), look::kTitleColour);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setObjectName(QString("lblSectionTitle%1").arg(k));
    lblSectionTitle[k] = title;
  }

  BuildGeneralInformation(picContainer[kGeneral]);
  BuildNumericSections();
  BuildBodyPoints(picContainer[kBodyPoints]);
  BuildListSections();

  // Tab goes as the eye does: the title band, the command row, then down the
  // sheet (the value boxes take no Tab).
  QWidget* const order[] = {cmdOpen,  cmdSave, cmdSaveAs,  cmdClassOdds, cmdNewCharacter, cmdDiceRoller,
                            cmdPrint, cmdHelp, cmdOptions, cmdAbout,     cmdQuit,         txtItem[0]};
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
}

void SheetWindow::BuildGeneralInformation(QWidget* panel) {
  // Rows in order; -1 for the alignment and class lists.
  struct Row {
    const char* label;
    int item;  // txtItem index, or -1 alignment, -2 class
    bool editable;
  };
  constexpr Row rows[] = {
      {"Player Name", 0, true}, {"Character Name", 1, true}, {"Alias", 2, true},
      {"Race", 3, false},       {"Alignment", -1, false},    {"Class", -2, false},
      {"Occupation", 4, true},  {"Rank", 5, true},           {"Education Level", 6, false},
      {"Wealth", 7, false},     {"Edge Points", 8, true},    {"Age", 9, true},
      {"Sex", 10, true},        {"Hair Color", 11, true},    {"Eye Color", 12, true},
      {"Height", 13, true},     {"Weight", 14, true},
  };
  const QFont labelFont = LabelFont();
  int top = kRowTop;
  for (const Row& row : rows) {
    QLabel* label = look::AddLabel(panel, LabelText(row.label), TwipsRect(120, top, 1695, kFieldHeight),
                                   labelFont, look::kLabelColour);
    if (row.item >= 0) {
      QLineEdit* box = look::AddBox(panel, TwipsRect(1800, top, 1935, kFieldHeight), !row.editable, false,
                                    row.editable ? kMaxItemLength : 0);
      box->setObjectName(QString("txtItem%1").arg(row.item));
      box->setAccessibleName(LabelText(row.label));
      txtItem[row.item] = box;
      if (row.editable) {
        const int index = row.item;
        connect(box, &QLineEdit::textEdited, this,
                [this, index](const QString& text) { txtItem_Change(index, text); });
      }
    } else {
      auto* combo = new FlatComboBox(panel);
      combo->setGeometry(TwipsRect(1800, top - 45, 1935, 330));
      combo->setEditable(false);
      combo->setEnabled(false);
      combo->setFocusPolicy(Qt::StrongFocus);  // the wheel scrolls the sheet, it never picks
      combo->installEventFilter(this);
      combo->setAccessibleName(LabelText(row.label));
      (row.item == -1 ? cboAlignment : cboClass) = combo;
      // Alt and the underlined letter of the label open the list.
      label->setText(row.item == -1 ? QStringLiteral("Ali&gnment") : QStringLiteral("C&lass"));
      label->setBuddy(combo);
    }
    top += kRowStep;
  }
  cboAlignment->setObjectName("cboAlignment");
  cboClass->setObjectName("cboClass");
  // Rows drawn by the item delegate, which keeps each class's own colour
  // (grey for a class the character does not qualify for).
  cboClass->setItemDelegate(new QStyledItemDelegate(cboClass));
  // Only a pick of the player runs the class change: programmatic selection
  // changes do not emit activated.
  connect(cboClass, &QComboBox::activated, this, [this] { cboClass_Click(); });
  connect(cboAlignment, &QComboBox::activated, this, [this](int position) {
    session_.ChooseAlignment(position);
    ShowFileState();
  });
}

void SheetWindow::BuildNumericSections() {
  const QFont labelFont = LabelFont();
  auto addColumn = [&](QWidget* panel, auto& boxes, const char* name, const Column& column) {
    int top = column.firstRowTop;
    int index = column.firstIndex;
    for (const char* label : column.labels) {
      look::AddLabel(panel, LabelText(label),
                     TwipsRect(column.labelLeft, top, column.labelWidth, kFieldHeight), labelFont,
                     look::kLabelColour);
      QLineEdit* box =
          look::AddBox(panel, TwipsRect(column.boxLeft, top, kNumberWidth, kFieldHeight), true, true, 0);
      box->setObjectName(QString("%1%2").arg(QLatin1String(name)).arg(index));
      box->setAccessibleName(LabelText(label));
      boxes[index++] = box;
      top += kRowStep;
    }
  };

  QWidget* stats = picContainer[kStats];
  addColumn(
      stats, txtStat, "txtStat",
      {120,
       1920,
       1815,
       0,
       {"Physical Strength", "Physical Endurance", "Physical Beauty", "Intelligence", "Mental Endurance"}});
  addColumn(stats, txtStat, "txtStat", {2640, 4320, 1695, 5, {"Charisma", "Agility", "Speed", "Trust"}});
  cmdRerollStats = new QPushButton(QStringLiteral("Reroll Stats"), stats);
  cmdRerollStats->setObjectName("cmdRerollStats");
  cmdRerollStats->setGeometry(TwipsRect(2640, 2040, 2175, 255));
  cmdRerollStats->setEnabled(false);
  cmdRerollStats->setAutoDefault(false);
  look::StyleButton(cmdRerollStats);
  connect(cmdRerollStats, &QPushButton::clicked, this, [this] { cmdRerollStats_Click(); });

  QWidget* other = picContainer[kOther];
  addColumn(other, txtOther, "txtOther",
            {120,
             1920,
             1815,
             0,
             {"Psionic Energy Pool", "Blood Pool", "Save vs. Coma", "Save vs. K.O.", "Save vs. Magic",
              "Save vs. Death", "Save vs. Toxins"}});
  addColumn(other, txtOther, "txtOther",
            {2640,
             4320,
             1695,
             7,
             {"Dodge", "Parry", "Simul. Attack", "H2H Strike", "Firearms Strike", "Energy Wpn. Strike",
              "Assault Wpn. Strike"}});

  addColumn(
      picContainer[kDamages], txtDamage, "txtDamage",
      {120,
       1800,
       1575,
       0,
       {"Punch Damage", "Kick Damage", "Jump Kick Damage", "Stomp Damage", "Maul Damage", "Attack Damage"}});
  addColumn(picContainer[kProbabilities], txtProbability, "txtProbability",
            {120, 1800, 1695, 0, {"Tackle", "Death Blow", "Trip", "Throw", "Hold"}});

  QWidget* skills = picContainer[kSpecialSkills];
  addColumn(skills, txtSpecialSkills, "txtSpecialSkills", {120, 840, 495, 0, {"Run", "Jump"}});
  addColumn(skills, txtSpecialSkills, "txtSpecialSkills", {1920, 2640, 495, 2, {"Flip", "Climb"}});
  addColumn(skills, txtSpecialSkills, "txtSpecialSkills", {3600, 4320, 495, 4, {"Swim", "Leap"}});
}

void SheetWindow::BuildBodyPoints(QWidget* panel) {
  const QFont labelFont = LabelFont();
  look::AddLabel(panel, LabelText("Body Point Total"), TwipsRect(840, kRowTop, 1455, kFieldHeight), labelFont,
                 look::kLabelColour);
  txtBP[0] = look::AddBox(panel, TwipsRect(2400, kRowTop, kNumberWidth, kFieldHeight), true, true, 0);
  txtBP[0]->setObjectName("txtBP0");
  txtBP[0]->setAccessibleName(LabelText("Body Point Total"));

  const char* locations[] = {"Head",      "Neck",      "Right Arm", "Left Arm",   "Right Hand", "Left Hand",
                             "Main Body", "Right Leg", "Left Leg",  "Right Foot", "Left Foot",  "Other"};
  for (int k = 1; k <= 12; ++k) {
    const bool second = k > 6;
    const int labelLeft = second ? 2040 : 120;
    const int boxLeft = second ? 3240 : 1320;
    const int top = kRowTop + kRowStep * (second ? k - 6 : k);
    QLabel* label =
        look::AddLabel(panel, LabelText(locations[k - 1]), TwipsRect(labelLeft, top, 1095, kFieldHeight),
                       labelFont, look::kLabelColour);
    if (k == 12) {
      label->setObjectName("lblBPOther");
      lblBPOther = label;
    }
    txtBP[k] = look::AddBox(panel, TwipsRect(boxLeft, top, kNumberWidth, kFieldHeight), true, true, 0);
    txtBP[k]->setObjectName(QString("txtBP%1").arg(k));
    txtBP[k]->setAccessibleName(LabelText(locations[k - 1]));
  }
}

void SheetWindow::BuildListSections() {
  QWidget* abilities = picContainer[kAbilities];
  cmdSelectAbilities = new QPushButton(QStringLiteral("Selec&t Special Abilities"), abilities);
  cmdSelectAbilities->setObjectName("cmdSelectAbilities");
  cmdSelectAbilities->setGeometry(TwipsRect(6960, 120, 1815, 375));
  cmdSelectAbilities->setAutoDefault(false);
  look::StyleButton(cmdSelectAbilities);
  cmdSelectAbilities->hide();
  connect(cmdSelectAbilities, &QPushButton::clicked, this, [this] { cmdSelectAbilities_Click(); });

  lstSpecialAbilities = new QListWidget(abilities);
  lstSpecialAbilities->setObjectName("lstSpecialAbilities");
  lstSpecialAbilities->setAccessibleName("Special Abilities");
  lstSpecialAbilities->setGeometry(TwipsRect(120, 600, 8655, 1080));
  lstSpecialAbilities->setFrameShape(QFrame::NoFrame);
  look::SetColours(lstSpecialAbilities, look::kBoxTextColour, look::kBoxColour);

  txtAppearance = new QPlainTextEdit(picContainer[kAppearance]);
  txtAppearance->setObjectName("txtAppearance");
  txtAppearance->setAccessibleName("Appearance & Miscellaneous");
  connect(txtAppearance, &QPlainTextEdit::textChanged, this, [this] {
    session_.SetAppearanceText(FromQ(txtAppearance->toPlainText()));
    ShowFileState();
  });
  txtAppearance->setGeometry(TwipsRect(120, 600, 8655, 1095));
  txtAppearance->setFrameShape(QFrame::NoFrame);
  txtAppearance->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtAppearance->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab and Shift+Tab move on, as from every other box of the sheet; a tab
  // character is never typed in (see eventFilter).
  txtAppearance->setTabChangesFocus(true);
  txtAppearance->installEventFilter(this);
  look::SetColours(txtAppearance, look::kBoxTextColour, look::kBoxColour);
  look::SetColours(txtAppearance->viewport(), look::kBoxTextColour, look::kBoxColour);
  look::SetScrollBarLook(txtAppearance->verticalScrollBar());
  look::SetScrollBarLook(lstSpecialAbilities->verticalScrollBar());
}

}  // namespace korvath
