// The figures of the odds windows in the player's number format. The core
// writes every figure in the program's own format ("16.67%", "10.5",
// "1,048,576"), which the sheet text, the files and the command line keep; the
// windows that show chances turn them into the format of the player's locale
// ("16,67 %" in German).
#pragma once

#include <QLocale>
#include <QString>
#include <string_view>

namespace korvath {

// `text` with its figures in `locale`'s format: the decimal point, the group
// separator, the minus sign and the place of the percent sign. Words and
// other characters stay as they are.
QString LocalFigures(std::string_view text, const QLocale& locale = QLocale());

// A count in `locale`'s format ("1.048.576" in German).
QString LocalCount(long long count, const QLocale& locale = QLocale());

}  // namespace korvath
