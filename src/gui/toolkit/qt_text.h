// The one conversion between the program's texts (UTF-8 in std::string) and
// Qt's: every window goes through it.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace korvath {

inline QString ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) {
  return text.toStdString();
}

}  // namespace korvath
