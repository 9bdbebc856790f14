/*
 * Rewrites numbers written in the program's fixed format into a locale's format, one character at
 * a time. Only the symbols next to digits change, and all other characters are copied as they are.
 */
#include "gui/toolkit/local_figures.h"

#include <algorithm>

#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// Languages whose percent sign stands apart from the number (CLDR's percent
// patterns, "#,##0 %"), with a no-break space.
bool SpacedPercent(QLocale::Language language) {
  // Languages not listed here put the percent sign straight after the number.
  constexpr QLocale::Language kSpaced[] = {
      QLocale::German,  QLocale::French,    QLocale::Spanish,   QLocale::Russian,         QLocale::Czech,
      QLocale::Slovak,  QLocale::Polish,    QLocale::Swedish,   QLocale::NorwegianBokmal, QLocale::Danish,
      QLocale::Finnish, QLocale::Ukrainian, QLocale::Bulgarian, QLocale::Greek,           QLocale::Hungarian,
      QLocale::Catalan, QLocale::Estonian,  QLocale::Lithuanian};
  return std::find(std::begin(kSpaced), std::end(kSpaced), language) != std::end(kSpaced);
}

bool Digit(QChar c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

QString LocalFigures(std::string_view text, const QLocale& locale) {
  const QString in = ToQ(text);
  QString out;
  out.reserve(in.size() + 4);
  for (qsizetype i = 0; i < in.size(); ++i) {
    const QChar c = in[i];
    // A point or comma counts as part of a number only when it has a digit on both sides, so
    // "16.67" changes but the dot ending "end." does not.
    const bool between = i > 0 && i + 1 < in.size() && Digit(in[i - 1]) && Digit(in[i + 1]);
    if (c == u'.' && between) {
      out += locale.decimalPoint();
    } else if (c == u',' && between) {
      out += locale.groupSeparator();
    } else if (c == u'-' && i + 1 < in.size() && Digit(in[i + 1]) && (i == 0 || !Digit(in[i - 1]))) {
      out += locale.negativeSign();
    } else if (c == u'%' && i > 0 && Digit(in[i - 1])) {
      // "16.67%" in German becomes "16,67", a no-break space, then "%".
      if (SpacedPercent(locale.language())) out += QChar(0x00A0);
      out += locale.percent();
    } else {
      out += c;
    }
  }
  return out;
}

// Grouping follows the locale: 1048576 becomes "1.048.576" in German.
QString LocalCount(long long count, const QLocale& locale) {
  return locale.toString(count);
}

}  // namespace korvath
