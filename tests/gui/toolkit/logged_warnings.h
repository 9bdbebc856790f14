// The warnings the program logs in its own category, caught for a test.
#pragma once

#include <QMessageLogContext>
#include <QStringList>
#include <QtGlobal>

namespace korvath::testing {

// The warnings of the "korvath" logging category while it lives.
class LoggedWarnings {
 public:
  LoggedWarnings() : previous_(qInstallMessageHandler(&Record)) { current_ = this; }
  ~LoggedWarnings() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  LoggedWarnings(const LoggedWarnings&) = delete;
  LoggedWarnings& operator=(const LoggedWarnings&) = delete;

  QStringList logged;

 private:
  static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && context.category != nullptr && qstrcmp(context.category, "korvath") == 0)
      current_->logged << text;
  }

  static inline LoggedWarnings* current_ = nullptr;
  QtMessageHandler previous_;
};

}  // namespace korvath::testing
