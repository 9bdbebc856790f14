// The background pictures of windows and panels, drawn when first needed: a
// window that is never shown, or a panel out of view, draws nothing.
#pragma once

#include <QImage>
#include <functional>

#include "gui/toolkit/backdrop.h"

class QWidget;

namespace korvath::look {

// Gives `widget` a whole background picture, drawn by `draw` the first time the
// widget is shown (a window that is never shown never draws it) and put in its
// palette as the Window brush; children keep their own look.
void SetBackgroundPicture(QWidget* widget, std::function<QImage()> draw);

// The same for a panel inside a window: the picture is drawn at the panel's
// first paint (a panel out of view draws nothing) and kept; the panel paints
// it under its children and counts as opaque.
void SetPaintedBackground(QWidget* widget, std::function<QImage()> draw);

// For a large picture of which little shows (hidden under opaque children or
// out of view): no picture is kept, and each paint draws only the bands of
// rows being painted, with `drawRows`. The widget counts as opaque.
void SetPaintedBackgroundRows(QWidget* widget, std::function<QImage(const PictureRows& rows)> drawRows);

}  // namespace korvath::look
