#include "gui/app/program_end.h"

#include <QMessageBox>

#include "core/data/data_error.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The core's message of a data file's reason; nothing for the other ends.
FatalDataMessage MessageFor(EndReason reason, const std::string& fileName) {
  switch (reason) {
    case EndReason::MissingDataFile:
      return FatalDataMessageFor(static_cast<int>(DataErrorReason::kMissing), fileName);
    case EndReason::CorruptDataFile:
      return FatalDataMessageFor(static_cast<int>(DataErrorReason::kCorrupt), fileName);
    case EndReason::Quit:
    case EndReason::StartFailed:
      break;
  }
  return {};
}

}  // namespace

void ShowEndMessage(EndReason reason, const std::string& fileName, const QString& detail, QWidget* owner) {
  const FatalDataMessage fatal = MessageFor(reason, fileName);
  if (fatal.title.empty()) return;
  // The message's own text, then what a game master can act on.
  QString text = ToQ(fatal.text);
  if (!detail.isEmpty()) text += QLatin1String("\r\n\r\n") + detail;
  QMessageBox message(QMessageBox::Critical, ToQ(fatal.title), text, QMessageBox::Ok, owner);
  message.setWindowModality(Qt::ApplicationModal);
  message.exec();
}

}  // namespace korvath
