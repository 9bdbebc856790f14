#include "gui/toolkit/focus_ring.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "gui/toolkit/flat_combo_box.h"
#include "gui/toolkit/look.h"
#include "sheet/window_test_support.h"

namespace korvath {
namespace {

// Every kind of box the program has shows the ring while it has the focus,
// and only then: among them a drop-down list whose list has been built (as
// setting a delegate or opening it builds it) and lists, tables and text
// boxes with their viewports and scroll bars over their faces.
TEST(FocusRing, TheBoxWithTheFocusShowsItAndTheOthersDoNot) {
  look::InstallFocusRing(*qApp);
  QWidget window;
  window.resize(400, 400);
  auto* line = new QLineEdit(&window);
  line->setGeometry(10, 10, 120, 22);
  auto* combo = new FlatComboBox(&window);
  combo->setGeometry(10, 40, 120, 22);
  combo->addItems({"Lawful", "Chaotic"});
  combo->view();  // the popup, a child widget of the list, is built
  auto* list = new QListWidget(&window);
  list->setGeometry(10, 70, 120, 80);
  list->addItems({"Night Sight", "Keen Ears"});
  list->setCurrentRow(0);
  auto* table = new QTableView(&window);
  table->setGeometry(140, 10, 200, 120);
  QStandardItemModel model(30, 2);
  table->setModel(&model);
  table->setStyleSheet(look::TableStyleSheet("QTableView"));
  table->selectRow(0);
  auto* text = new QPlainTextEdit(&window);
  text->setGeometry(140, 140, 200, 80);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const std::vector<QWidget*> boxes = {line, combo, list, table, text};

  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (QWidget* focused : boxes) {
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus()) << focused->metaObject()->className();
    for (QWidget* box : boxes) {
      const bool expected = box == focused;
      EXPECT_EQ(look::ShowsFocusRing(box), expected)
          << box->metaObject()->className() << " with the focus on " << focused->metaObject()->className();
      EXPECT_EQ(testing::ShowsGoldEdge(box), expected)
          << box->metaObject()->className() << " with the focus on " << focused->metaObject()->className();
    }
  }
}

// A scroll area raises its scroll bars each time it lays them out (as it is
// shown or resized, or its contents change): the ring goes back over them.
TEST(FocusRing, StaysOverTheScrollBarsWhenTheBoxRaisesThem) {
  look::InstallFocusRing(*qApp);
  QWidget window;
  window.resize(300, 300);
  auto* text = new QPlainTextEdit(&window);
  text->setGeometry(10, 10, 200, 80);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* list = new QListWidget(&window);
  list->setGeometry(10, 100, 200, 80);
  for (int row = 0; row < 20; ++row)
    list->addItem(QString("Ability %1").arg(row));
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  for (QAbstractScrollArea* box : std::initializer_list<QAbstractScrollArea*>{text, list}) {
    SCOPED_TRACE(box->metaObject()->className());
    // Without a frame, as the program's boxes are, the scroll bar reaches
    // the box's edge.
    box->setFrameShape(QFrame::NoFrame);
    box->setFocus();
    ASSERT_TRUE(box->verticalScrollBar()->isVisible());
    EXPECT_TRUE(testing::ShowsGoldEdge(box));
    box->verticalScrollBar()->parentWidget()->raise();
    EXPECT_TRUE(testing::ShowsGoldEdge(box));
  }
}

}  // namespace
}  // namespace korvath
