#include "gui/toolkit/backgrounds.h"

#include <QBrush>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <utility>

#include "gui/toolkit/startup_switches.h"

namespace korvath::look {

namespace {

void PutBackground(QWidget* widget, QImage picture) {
  QPalette palette = widget->palette();
  // The pixmap takes the image's pixels over rather than copying them.
  palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(std::move(picture))));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Draws the background picture of a widget when the widget is first shown:
// after its children have been shown, before anything is painted.
class BackgroundOnFirstShow : public QObject {
 public:
  BackgroundOnFirstShow(QWidget* widget, std::function<QImage()> draw)
      : QObject(widget), draw_(std::move(draw)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && draw_) {
      watched->removeEventFilter(this);
      PutBackground(static_cast<QWidget*>(watched), std::exchange(draw_, nullptr)());
      deleteLater();
    }
    return false;
  }

 private:
  std::function<QImage()> draw_;
};

// Paints a widget's background before the widget paints itself: from a
// picture drawn at the first paint and kept, or from bands of rows drawn for
// each paint.
class PaintedBackground : public QObject {
 public:
  PaintedBackground(QWidget* widget, std::function<QImage()> draw,
                    std::function<QImage(PictureRows)> drawRows)
      : QObject(widget), draw_(std::move(draw)), drawRows_(std::move(drawRows)) {
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAutoFillBackground(false);
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QPainter painter(widget);
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    if (draw_)
      PaintKept(painter, region);
    else
      PaintBands(painter, *widget, region);
    return false;
  }

 private:
  void PaintKept(QPainter& painter, const QRegion& region) {
    if (picture_.isNull()) picture_ = draw_();
    for (const QRect& rect : region)
      painter.drawImage(rect.topLeft(), picture_, rect);
  }

  // Band by band of rows: each band is drawn once for the rects in it.
  void PaintBands(QPainter& painter, const QWidget& widget, const QRegion& region) {
    constexpr int kBandRows = 64;
    const QRect bounds = region.boundingRect() & widget.rect();
    for (int y = bounds.top(); y <= bounds.bottom(); y += kBandRows) {
      const QRegion inBand = region & QRect(0, y, widget.width(), kBandRows);
      if (inBand.isEmpty()) continue;
      const QRect rows = inBand.boundingRect();
      const QImage band = drawRows_({rows.top(), rows.height(), inBand});
      for (const QRect& rect : inBand)
        painter.drawImage(rect.topLeft(), band, rect.translated(0, -rows.top()));
    }
  }

  std::function<QImage()> draw_;
  std::function<QImage(PictureRows)> drawRows_;
  QImage picture_;
};

}  // namespace

void SetBackgroundPicture(QWidget* widget, std::function<QImage()> draw) {
  if (widget->isVisible())
    PutBackground(widget, draw());
  else
    new BackgroundOnFirstShow(widget, std::move(draw));
}

void SetPaintedBackground(QWidget* widget, std::function<QImage()> draw) {
  new PaintedBackground(widget, std::move(draw), nullptr);
}

void SetPaintedBackgroundRows(QWidget* widget, std::function<QImage(const PictureRows& rows)> drawRows) {
  if (!StartupWorkOn(StartupWork::kBandBackgrounds)) {
    new PaintedBackground(
        widget, [drawRows = std::move(drawRows)] { return drawRows({}); }, nullptr);
    return;
  }
  new PaintedBackground(widget, nullptr, std::move(drawRows));
}

}  // namespace korvath::look
