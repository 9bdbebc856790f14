/*
 * Sets widget colours through QPalette: one program-wide palette built from the shared colour
 * constants for every colour group, and per-widget helpers that copy a widget's current palette,
 * change only a few roles and set it back. Roles a helper leaves alone keep whatever the widget
 * already had, normally the program palette.
 */
#include "gui/toolkit/palettes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolTip>
#include <QWidget>

#include "gui/toolkit/colours.h"

namespace korvath::look {

void ApplyProgramPalette() {
  QPalette palette;
  const QColor dimText(140, 145, 155);
  // Every role is set the same in each group, except the three text roles: in the Disabled group
  // these take dimText.
  for (QPalette::ColorGroup group : kAllGroups) {
    const bool off = group == QPalette::Disabled;
    palette.setColor(group, QPalette::Window, kSlateDark);
    palette.setColor(group, QPalette::WindowText, off ? dimText : kMenuTextColour);
    palette.setColor(group, QPalette::Base, kBoxColour);
    palette.setColor(group, QPalette::AlternateBase, QColor(18, 22, 28));
    palette.setColor(group, QPalette::Text, off ? dimText : kBoxTextColour);
    palette.setColor(group, QPalette::PlaceholderText, dimText);
    palette.setColor(group, QPalette::Button, kSlateColour);
    palette.setColor(group, QPalette::ButtonText, off ? dimText : kBoxTextColour);
    palette.setColor(group, QPalette::BrightText, kTitleColour);
    palette.setColor(group, QPalette::Highlight, kSelectionColour);
    palette.setColor(group, QPalette::HighlightedText, kBoxTextColour);
    palette.setColor(group, QPalette::Link, kBronzeLight);
    palette.setColor(group, QPalette::LinkVisited, kBronze);
    palette.setColor(group, QPalette::ToolTipBase, kSlateDark);
    palette.setColor(group, QPalette::ToolTipText, kMenuTextColour);
    palette.setColor(group, QPalette::Light, kSlateLight);
    palette.setColor(group, QPalette::Midlight, kSlateColour);
    palette.setColor(group, QPalette::Mid, kBronzeDark);
    palette.setColor(group, QPalette::Dark, QColor(16, 20, 26));
    palette.setColor(group, QPalette::Shadow, Qt::black);
  }
  // Setting only a palette that differs is what makes a repeated call a no-op; it avoids a
  // needless application-wide palette change.
  if (QApplication::palette() != palette) QApplication::setPalette(palette);
  // Tool tips keep a palette separate from the application's, so they are set on their own.
  if (QToolTip::palette() != palette) QToolTip::setPalette(palette);
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background, bool transparent) {
  QPalette palette = widget->palette();
  for (auto group : kAllGroups) {
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    // When transparent, Window and Base keep their current values and only the text roles change.
    if (!transparent) {
      palette.setColor(group, QPalette::Window, background);
      palette.setColor(group, QPalette::Base, background);
    }
  }
  widget->setPalette(palette);
  // Auto-fill paints the Window colour behind the widget. It is turned on only for an opaque
  // widget that is not a QLineEdit, and turned off otherwise, so a transparent call also undoes an
  // earlier opaque one.
  widget->setAutoFillBackground(!transparent && !qobject_cast<QLineEdit*>(widget));
}

void SetCaptionColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // Without a group argument the colour is set in all groups, so a disabled caption keeps this
  // colour rather than the program's dim text.
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

void SetCaptionColourUnderStyleSheet(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Window, kBoxColour);
  widget->setPalette(palette);
}

void SetScrollBarLook(QWidget* scrollBar) {
  QPalette palette = scrollBar->palette();
  for (auto group : kAllGroups) {
    palette.setColor(group, QPalette::Window, kSlateColour);
    palette.setColor(group, QPalette::Button, kSlateColour);
    palette.setColor(group, QPalette::WindowText, kScrollArrowColour);
    palette.setColor(group, QPalette::ButtonText, kScrollArrowColour);
  }
  scrollBar->setPalette(palette);
}

void SetMenuBarLook(QMenuBar* menuBar) {
  QPalette palette = menuBar->palette();
  // Only Active and Inactive are set; the Disabled group keeps the colours the menu bar already
  // had.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, kSlateColour);
    palette.setColor(group, QPalette::Button, kSlateColour);
    palette.setColor(group, QPalette::WindowText, kMenuTextColour);
    palette.setColor(group, QPalette::ButtonText, kMenuTextColour);
  }
  menuBar->setPalette(palette);
  // Without auto-fill the slate Window colour set above would not be painted behind the bar.
  menuBar->setAutoFillBackground(true);
}

}  // namespace korvath::look
