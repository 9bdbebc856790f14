#include "gui/toolkit/button_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace korvath {

namespace {

// Every picture is drawn on a 24 x 24 grid, scaled to the icon's size.

// The dark outline of the pictures' shapes.
QPen Outline() {
  return QPen(QColor(20, 20, 20), 1.2);
}

// A red cross with a dark rim.
void DrawCross(QPainter& p) {
  p.setPen(QPen(QColor(60, 0, 0), 5.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(18, 18));
  p.drawLine(QPointF(18, 6), QPointF(6, 18));
  p.setPen(QPen(QColor(230, 70, 60), 3.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(18, 18));
  p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

// A white die showing five.
void DrawDie(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(245, 245, 240));
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 20, 20));
  for (QPointF c :
       {QPointF(7.5, 7.5), QPointF(12, 12), QPointF(16.5, 16.5), QPointF(16.5, 7.5), QPointF(7.5, 16.5)})
    p.drawEllipse(c, 1.8, 1.8);
}

// A sheet of paper with lines of text.
void DrawSheet(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(5, 2.5, 14, 19));
  p.setPen(QPen(QColor(90, 90, 110), 1.0));
  for (double y = 7; y < 19; y += 3)
    p.drawLine(QPointF(8, y), QPointF(16, y));
}

// A grey printer with paper in and out and a green light.
void DrawPrinter(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(7, 2.5, 10, 8));
  p.setBrush(QColor(150, 156, 166));
  p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(7, 15, 10, 6.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 200, 80));
  p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
}

// A page with a folded corner and the file type's letter: a red "P" for a
// PDF file, a blue "R" for a Rich Text file.
void DrawFilePage(QPainter& p, bool pdf) {
  QPainterPath page;
  page.moveTo(5, 2.5);
  page.lineTo(14, 2.5);
  page.lineTo(19, 7.5);
  page.lineTo(19, 21.5);
  page.lineTo(5, 21.5);
  page.closeSubpath();
  p.setPen(Outline());
  p.setBrush(QColor(250, 250, 250));
  p.drawPath(page);
  p.setBrush(QColor(200, 200, 200));
  QPolygonF fold;
  fold << QPointF(14, 2.5) << QPointF(14, 7.5) << QPointF(19, 7.5);
  p.drawPolygon(fold);
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(pdf ? QColor(180, 30, 30) : QColor(30, 60, 170));
  p.drawText(QRectF(5, 8, 14, 13), Qt::AlignCenter, pdf ? QStringLiteral("P") : QStringLiteral("R"));
}

// A gold five-pointed star.
void DrawStar(QPainter& p) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const double a = (-90.0 + 36.0 * i) * std::numbers::pi / 180.0;
    const double r = (i % 2 == 0) ? 10.0 : 4.2;
    star << QPointF(12 + r * std::cos(a), 12.8 + r * std::sin(a));
  }
  p.setPen(QPen(QColor(120, 80, 0), 1.0));
  p.setBrush(QColor(255, 215, 40));
  p.drawPolygon(star);
}

// A green tick with a dark rim.
void DrawTick(QPainter& p) {
  p.setPen(QPen(QColor(0, 60, 0), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPolygonF tick;
  tick << QPointF(4.5, 12.5) << QPointF(10, 18) << QPointF(19.5, 5.5);
  p.drawPolyline(tick);
  p.setPen(QPen(QColor(70, 210, 80), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(tick);
}

// A white sign on a blue disc: "?" for help, "i" for about.
void DrawSignInDisc(QPainter& p, const QString& sign) {
  p.setPen(QPen(QColor(10, 40, 90), 1.2));
  p.setBrush(QColor(50, 110, 210));
  p.drawEllipse(QPointF(12, 12), 10, 10);
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(15);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, sign);
}

// A grey gear with eight teeth.
void DrawGear(QPainter& p) {
  QPainterPath gear;
  for (int i = 0; i < 8; ++i) {
    QTransform t;
    t.translate(12, 12);
    t.rotate(i * 45.0);
    QPainterPath tooth;
    tooth.addRect(QRectF(-2.2, -10.5, 4.4, 5));
    gear.addPath(t.map(tooth));
  }
  gear.addEllipse(QPointF(12, 12), 7.5, 7.5);
  gear = gear.simplified();
  QPainterPath hole;
  hole.addEllipse(QPointF(12, 12), 3, 3);
  gear = gear.subtracted(hole);
  p.setPen(QPen(QColor(40, 40, 40), 1.0));
  p.setBrush(QColor(190, 196, 206));
  p.drawPath(gear);
}

// A brown door standing open on the dark.
void DrawOpenDoor(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(120, 80, 40));
  p.drawRect(QRectF(5, 2.5, 12, 19));
  p.setBrush(QColor(20, 20, 20));
  QPolygonF opening;
  opening << QPointF(17, 2.5) << QPointF(20, 5) << QPointF(20, 19) << QPointF(17, 21.5);
  p.drawPolygon(opening);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 200, 80));
  p.drawEllipse(QPointF(14, 12.5), 1.3, 1.3);
}

void DrawPicture(QPainter& p, ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Close:
      return DrawCross(p);
    case ButtonKind::RollDice:
      return DrawDie(p);
    case ButtonKind::Print:
      return DrawSheet(p);
    case ButtonKind::Printer:
      return DrawPrinter(p);
    case ButtonKind::RichTextFile:
      return DrawFilePage(p, false);
    case ButtonKind::PdfFile:
      return DrawFilePage(p, true);
    case ButtonKind::Create:
      return DrawStar(p);
    case ButtonKind::Done:
      return DrawTick(p);
    case ButtonKind::Help:
      return DrawSignInDisc(p, QStringLiteral("?"));
    case ButtonKind::About:
      return DrawSignInDisc(p, QStringLiteral("i"));
    case ButtonKind::Options:
      return DrawGear(p);
    case ButtonKind::Quit:
      return DrawOpenDoor(p);
  }
}

QPixmap DrawIcon(ButtonKind kind, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 24.0, size / 24.0);
  DrawPicture(p, kind);
  return pixmap;
}

}  // namespace

QIcon ButtonIcon(ButtonKind kind) {
  QIcon icon;
  icon.addPixmap(DrawIcon(kind, 24));
  icon.addPixmap(DrawIcon(kind, 16));
  return icon;
}

}  // namespace korvath
