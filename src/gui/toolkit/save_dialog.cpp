/*
 * Saves a file in a loop: SaveThroughDialog opens a SaveFileDialog in the folder from SaveFolder
 * with a name from FileNameFor, hands the chosen path to the caller's FileWriter, and on failure
 * shows the error and reopens at the same path. LastSaveFolder is the state they share: it is set
 * after a successful write or by RememberFolderOf, and read by SaveFolder, for this run only.
 */
#include "gui/toolkit/save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include "gui/toolkit/busy_pointer.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The folder of the last file saved in this run of the program.
QString& LastSaveFolder() {
  // Empty until the first successful save or RememberFolderOf call.
  static QString folder;
  return folder;
}

}  // namespace

SaveFileDialog::SaveFileDialog(QWidget* parent) : QFileDialog(parent) {
  setWindowTitle(tr("Save As"));
  // The dialog uses Qt's own widgets rather than the platform's, so the accept() override below is
  // the one that runs.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
}

void SaveFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (!files.isEmpty()) {
    const QFileInfo chosen(files.first());
    // Selecting a folder is left to QFileDialog::accept. For a name such as /home/a/missing/x.rtf
    // the message is shown and the early return keeps the dialog open.
    if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
      QMessageBox::warning(
          this, windowTitle(),
          tr("%1\nThis folder does not exist.  Check the name and try again.").arg(chosen.absolutePath()));
      return;
    }
  }
  // The dialog asks before it replaces an existing file.
  QFileDialog::accept();
}

QString SaveFolder() {
  // A remembered folder that has since been removed is skipped; the fallbacks are Documents, then
  // home.
  if (!LastSaveFolder().isEmpty() && QDir(LastSaveFolder()).exists()) return LastSaveFolder();
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return documents;
  return QDir::homePath();
}

void RememberFolderOf(const QString& file) {
  LastSaveFolder() = QFileInfo(file).absolutePath();
}

QString FileNameFor(const QString& name) {
  QString safe = name;
  // File-system separators, wildcard characters and control characters become spaces, and
  // simplified() then collapses the runs: "Ann: the/Bold" becomes "Ann  the Bold", then "Ann the
  // Bold".
  safe.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])")), QStringLiteral(" "));
  safe = safe.simplified();
  // Leading dots are stripped so the name does not start with a dot. For ". Ann" the space left
  // behind is removed by the trim below.
  while (safe.startsWith(u'.'))
    safe.remove(0, 1);
  safe = safe.trimmed();
  return safe.isEmpty() ? QStringLiteral("character") : safe;
}

std::optional<QString> SaveThroughDialog(QWidget* parent, const SaveRequest& request,
                                         const FileWriter& write) {
  look::NormalPointer normal;  // the dialog gets the normal pointer back
  SaveFileDialog dialog(parent);
  dialog.setNameFilter(QStringLiteral("%1 (*.%2)").arg(request.typeName, request.extension));
  dialog.setDefaultSuffix(request.extension);
  dialog.setDirectory(SaveFolder());
  dialog.selectFile(FileNameFor(request.suggestedName) + u'.' + request.extension);
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    const QString& path = files.first();
    // Only an empty optional counts as success; any text is an error.
    std::optional<std::string> error = write(QFile::encodeName(path).toStdString());
    if (!error) {
      // The folder is remembered only after a successful write, never after a cancel or a failure.
      LastSaveFolder() = QFileInfo(path).absolutePath();
      return path;
    }
    // Say what went wrong, then let the player choose another place.
    QString text = ToQ(*error);
    // The error text is capitalised because it starts the message, which then adds a full stop
    // after it.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    QMessageBox box(
        QMessageBox::Warning, SaveFileDialog::tr("Save Failed"),
        SaveFileDialog::tr("%1.\n\nThe file was not saved.  Choose another folder or name.").arg(text),
        QMessageBox::Ok, parent);
    box.exec();
    // The dialog reopens at the path that failed, so the player can change only the folder or only
    // the name.
    dialog.setDirectory(QFileInfo(path).absolutePath());
    dialog.selectFile(QFileInfo(path).fileName());
  }
}

}  // namespace korvath
