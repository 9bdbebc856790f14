// A window's command as Qt keeps it: one QAction holding its text (the "&"
// before its Alt letter), its shortcut, its tip and whether it is enabled;
// a push button shows the action and triggers it, a menu lists it.
#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

namespace korvath {

// An action of `window`, which holds it so that its shortcut works while the
// window is active. `name` is its object name, the command's given name
// ("mnuOptionsOdds"), by which tests find it.
QAction* AddCommand(QWidget* window, const char* name, const QString& text,
                    const QKeySequence& shortcut = QKeySequence());

// `button` shows `action` from now on: its text, tip, enabled and checked
// state, and whether it is shown; a click triggers it.
void ShowOnButton(QAbstractButton* button, QAction* action);

// The tool windows' way out: `action` (the window's Close) also takes Escape.
void CloseOnEscape(QAction* action);

}  // namespace korvath
