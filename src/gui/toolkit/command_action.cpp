/*
 * Builds a window's commands as QActions and mirrors them onto push buttons. AddCommand creates an
 * action owned by the window and added to it. ShowOnButton copies the action's state to a button
 * now and again on every change, and forwards clicks to it. CloseOnEscape adds Escape to an
 * action's shortcuts.
 */
#include "gui/toolkit/command_action.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

namespace korvath {

QAction* AddCommand(QWidget* window, const char* name, const QString& text, const QKeySequence& shortcut) {
  auto* action = new QAction(text, window);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  window->addAction(action);
  return action;
}

void ShowOnButton(QAbstractButton* button, QAction* action) {
  auto copy = [button, action] {
    button->setText(action->text());
    // QAction's tip is its text without the "&" unless one was set.
    const QString plain = QString(action->text()).remove(QLatin1Char('&'));
    // When the tip is only that default, the button gets no tip instead of one repeating its
    // caption.
    button->setToolTip(action->toolTip() == plain ? QString() : action->toolTip());
    button->setEnabled(action->isEnabled());
    button->setCheckable(action->isCheckable());
    if (action->isCheckable()) button->setChecked(action->isChecked());
  };
  copy();
  QObject::connect(action, &QAction::changed, button, copy);
  QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
}

void CloseOnEscape(QAction* action) {
  // The existing shortcuts are kept and Escape is appended after them.
  QList<QKeySequence> keys = action->shortcuts();
  keys.append(QKeySequence(Qt::Key_Escape));
  action->setShortcuts(keys);
}

}  // namespace korvath
