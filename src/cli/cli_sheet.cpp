// korvath-cli sheet FILE [FOLDER | --data FOLDER] [--rtf FILE] [--pdf FILE] [--sheet FILE] [--paper
// a4|letter]
//                     [--force]
// Opens a saved character and prints its sheet text, or saves the sheet as the
// Rich Text or PDF file the print window writes, or the designed sheet (never
// replacing a file without --force, never writing through a symbolic link).
// Also the writers of every form a command saves a character in, and the rule
// of the files they take.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "core/common/files.h"
#include "core/common/random.h"
#include "core/export/designed_sheet.h"
#include "core/export/paper.h"
#include "core/export/pdf_writer.h"
#include "core/export/rtf_writer.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"

namespace korvath::cli {
namespace {

// The font and size of the print window's preview.
constexpr std::string_view kSheetFont = "Courier New";
constexpr double kSheetPointSize = 8.25;

// The one table behind CharacterFormNamed and CharacterFormName, so a form added here is both read
// from its option value and printed. The count 6 in the type must grow with the list, since more
// entries than that do not compile.
constexpr std::array<std::pair<CharacterForm, std::string_view>, 6> kFormNames = {{
    {CharacterForm::kText, "txt"},
    {CharacterForm::kJson, "json"},
    {CharacterForm::kKorvath, "korvath"},
    {CharacterForm::kRtf, "rtf"},
    {CharacterForm::kPdf, "pdf"},
    {CharacterForm::kSheet, "sheet"},
}};

// Printed by RunSheet whenever ReadOptions refuses the arguments, with exit status 2.
constexpr const char* kUsage =
    "usage: korvath-cli sheet FILE [FOLDER | --data FOLDER] [--rtf FILE] [--pdf FILE] [--sheet FILE] "
    "[--paper a4|letter] [--force]\n";

// What ReadOptions fills in. An option not given stays empty, which is how a second use of the
// same option is found and refused.
struct Options {
  std::optional<std::string> file;
  std::optional<std::string> folder;  // FOLDER or --data FOLDER
  std::optional<std::string> rtfFile;
  std::optional<std::string> pdfFile;
  std::optional<std::string> sheetFile;
  std::optional<PaperSize> paper;  // of the PDF files; the player's own when not given
  bool force = false;              // replace regular files of the same names
};

// Returns nullopt for every misuse, all of which RunSheet reports alike with the usage line: a
// third plain argument, an option without a value, an unknown option, an option given twice, an
// empty value, no FILE, or --force with nothing to write.
std::optional<Options> ReadOptions(const Args& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" counts as a plain name. Anything else that begins with "-", such as "-x", is
    // taken as an option, and an unknown one ends in a refusal.
    if (!arg.starts_with("-") || arg == "-") {
      if (!options.file) {
        options.file = arg;
      } else if (!options.folder) {
        options.folder = arg;
      } else {
        return std::nullopt;
      }
      continue;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    // Every option except --force takes the next argument as its value, even one that begins with
    // "-". For example, "--pdf --force" names a PDF file called "--force".
    if (i + 1 == args.size()) return std::nullopt;
    const std::string& value = args[++i];
    if (arg == "--paper") {
      // A paper name that PaperNamed does not give a size for leaves `paper` empty, and that is
      // refused on the next line.
      if (options.paper) return std::nullopt;
      options.paper = PaperNamed(value);
      if (!options.paper) return std::nullopt;
      continue;
    }
    // The FOLDER argument and --data share one field, so giving both is refused whichever comes
    // first. A plain name after --data finds the field taken, and --data after a plain name finds
    // it has_value().
    std::optional<std::string>* target = arg == "--data"    ? &options.folder
                                         : arg == "--rtf"   ? &options.rtfFile
                                         : arg == "--pdf"   ? &options.pdfFile
                                         : arg == "--sheet" ? &options.sheetFile
                                                            : nullptr;
    if (target == nullptr || target->has_value() || value.empty()) return std::nullopt;
    *target = value;
  }
  // An empty argument "" does not begin with "-", so it is taken as FILE and only refused here.
  if (!options.file || options.file->empty()) return std::nullopt;
  // --force alone is refused because printing the sheet replaces no file.
  if (options.force && !options.rtfFile && !options.pdfFile && !options.sheetFile) return std::nullopt;
  return options;
}

}  // namespace

std::optional<CharacterForm> CharacterFormNamed(std::string_view name) {
  for (const auto& [form, formName] : kFormNames)
    if (formName == name) return form;
  return std::nullopt;
}

// Returns an empty view for a form that is not in kFormNames.
std::string_view CharacterFormName(CharacterForm form) {
  for (const auto& [f, name] : kFormNames)
    if (f == form) return name;
  return {};
}

// The designed sheet gets its own extension so that it does not take the name of the pdf form's
// file: Drifter-07.pdf and Drifter-07.sheet.pdf can stand side by side.
std::string_view CharacterFormExtension(CharacterForm form) {
  return form == CharacterForm::kSheet ? "sheet.pdf" : CharacterFormName(form);
}

// Returns the message of a failed write, or nullopt once the file is written. `existing` is passed
// to every saver, so each one decides on its own what to do with a file already there.
std::optional<std::string> WriteCharacterFile(const SheetSession& session, CharacterForm form,
                                              const std::string& path, ExistingFile existing,
                                              PaperSize paper) {
  switch (form) {
    case CharacterForm::kText:
      return WriteFileAtomically(path, session.SheetText(), existing);
    case CharacterForm::kJson:
    // Both forms make the same call, so only `path` tells SaveCharacterFile which form to write.
    case CharacterForm::kKorvath:
      return SaveCharacterFile(path, session, existing);
    case CharacterForm::kRtf:
      return SaveRtfFile(path, session.SheetText(), kSheetFont, kSheetPointSize, existing);
    case CharacterForm::kPdf:
      return SavePdfFile(path, session.SheetText(), kSheetFont, kSheetPointSize, paper,
                         PdfTitleFor(session.Character().typedFields[TypedField::CharacterName]), existing);
    case CharacterForm::kSheet:
      return SaveDesignedSheet(path, DesignedSheetInputOf(session), paper, existing);
  }
  // Reached only for a value that is none of the enumerators, since every case returns.
  return "cannot write " + path + ": no such form";
}

// Checks every output before anything is written, so a command stops with no files half made. It
// returns the exit status after one line on standard error, or nullopt when all outputs may be
// written. A name given twice is a misuse (2); a name that is taken or cannot be written gives 1.
std::optional<int> RefuseTakenOutputs(std::string_view command, const std::vector<SingleFileOutput>& outputs,
                                      bool force) {
  namespace fs = std::filesystem;
  auto refuse = [command](int status, std::string why) -> std::optional<int> {
    // A name holding a newline, such as "a\nb.pdf", is printed as "a?b.pdf".
    for (char& c : why)  // one line, whatever the names hold
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    Err() << "korvath-cli " << command << ": " << why << "\n";
    return status;
  };
  // The same name written two ways ("a.pdf", "./a.pdf") is one name; a link
  // is a name of its own, since it is never written through.
  auto identity = [](const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    // Only the folder is resolved; the file name is kept as given, so a link is not replaced by
    // its target. The one `ec` catches a failure of either call, and then the plain path,
    // lexically normalised, is compared instead. For example, "a.pdf" and "./a.pdf" in /home/x
    // both become /home/x/a.pdf.
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
    return ec ? fs::path(path).lexically_normal() : folder / absolute.filename();
  };
  // Each pair is compared once. The first pair that matches is reported with both of its option
  // names.
  for (size_t k = 0; k < outputs.size(); ++k)
    for (size_t j = 0; j < k; ++j)
      if (identity(outputs[j].path) == identity(outputs[k].path))
        return refuse(2, std::string(outputs[j].option) + " and " + std::string(outputs[k].option) +
                             " name the same file " + outputs[k].path + "; give each a file of its own");
  for (const SingleFileOutput& output : outputs) {
    const std::string& path = output.path;
    struct stat taken;
    // lstat, not stat, so that a link is seen as itself rather than as the file it points to.
    if (::lstat(path.c_str(), &taken) == 0) {
      if (S_ISLNK(taken.st_mode))
        return refuse(1, path +
                             " is a symbolic link, which is never written through; remove it or name "
                             "another file");
      if (!S_ISREG(taken.st_mode))
        return refuse(1, path + " " + LookAtName(path).text + ", not a file; name another file");
      // --force lets only a regular file be replaced. Links and other kinds of file are refused
      // before this line whatever is given.
      if (!force) return refuse(1, path + " already exists; give --force to replace it");
    } else if (errno != ENOENT) {
      return refuse(1, "cannot write " + path + ": " + std::strerror(errno));
    }
    // The file goes in by a rename in its folder, which must take it.
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    // Creating the new file and renaming it into place need both write and search permission on
    // the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      return refuse(1, "cannot write " + path + ": " + std::strerror(errno));
  }
  return std::nullopt;
}

ExistingFile OutputExistingFile(bool force) {
  return force ? ExistingFile::kReplaceRegular : ExistingFile::kKeep;
}

// Outputs are checked before the game data is loaded, so a taken name stops the command before any
// work. Then the data is loaded, the character opened and restored, and the files written.
int RunSheet(const Args& args) {
  std::optional<Options> options = ReadOptions(args);
  if (!options) {
    Err() << kUsage;
    return 2;
  }
  // Listed in the order --rtf, --pdf, --sheet, each with its option name for the messages of
  // RefuseTakenOutputs.
  std::vector<SingleFileOutput> outputs;
  for (const auto& [file, option] :
       {std::pair{&options->rtfFile, "--rtf"}, std::pair{&options->pdfFile, "--pdf"},
        std::pair{&options->sheetFile, "--sheet"}})
    if (*file) outputs.push_back({option, **file});
  if (std::optional<int> refused = RefuseTakenOutputs("sheet", outputs, options->force)) return *refused;

  const DataFolderFound found = FindDataFolder("sheet", options->folder);
  if (found.status != 0) return found.status;
  GameData data;
  Settings settings;
  if (std::optional<int> failed = LoadDataFolder("sheet", found.folder, data, settings)) return *failed;

  OpenedCharacter opened = OpenCharacterFile(*options->file, data);
  if (!opened) {
    Err() << "korvath-cli sheet: " << opened.error << "\n";
    return 1;
  }
  // Showing a saved character rolls nothing.
  Random random(0);
  SheetSession session(data, settings, random);
  session.Restore(std::move(*opened.state));

  // Files are written in the order RTF, PDF, designed sheet. The first failure ends the command,
  // and files already written stay.
  for (const auto& [file, form] :
       {std::pair{options->rtfFile, CharacterForm::kRtf}, std::pair{options->pdfFile, CharacterForm::kPdf},
        std::pair{options->sheetFile, CharacterForm::kSheet}}) {
    if (!file) continue;
    if (std::optional<std::string> error =
            WriteCharacterFile(session, form, *file, OutputExistingFile(options->force),
                               options->paper.value_or(LocalPaper()))) {
      Err() << "korvath-cli sheet: " << *error << "\n";
      return 1;
    }
  }
  // The sheet text goes to standard output only when no file was asked for.
  if (!options->rtfFile && !options->pdfFile && !options->sheetFile) Out() << session.SheetText();
  return 0;
}

}  // namespace korvath::cli
