// Saving a file under a name the player chooses: the save dialog, the
// question before an existing file is replaced, and a message for every
// failure, after which the dialog opens again so the player can choose another
// place. Every file the windows write goes this way.
#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace korvath {

// The save dialog: the folder of the chosen name must exist (otherwise the
// dialog says so and stays open), and an existing file is replaced only when
// the player says so.
class SaveFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit SaveFileDialog(QWidget* parent);
  void accept() override;
};

struct SaveRequest {
  // The file type as the dialog lists it, e.g. "Rich Text File", and its
  // extension without the dot, e.g. "rtf" (added to a name typed without one).
  QString typeName;
  QString extension;
  // The name the dialog proposes, without the extension ("" for "character").
  QString suggestedName;
};

// Writes the file at `path`: nothing on success, else an error text naming the
// file and the reason. A failed write must leave any older file as it was.
using FileWriter = std::function<std::optional<std::string>(const std::string& path)>;

// Asks for a file name and writes the file, until it is written or the player
// cancels. The dialog opens in the folder last used for a save in this run of
// the program, else in the player's Documents folder (else the home folder).
// Returns the file written, or nothing when the player cancelled.
std::optional<QString> SaveThroughDialog(QWidget* parent, const SaveRequest& request,
                                         const FileWriter& write);

// A name made fit for a file name: the character's name without characters
// that file systems refuse; "character" when nothing is left.
QString FileNameFor(const QString& name);

// The folder the next save or open dialog opens in.
QString SaveFolder();
// Remembers the folder of `file`, just opened, for the next dialog.
void RememberFolderOf(const QString& file);

}  // namespace korvath
