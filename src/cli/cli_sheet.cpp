// korvath-cli sheet FILE [FOLDER | --data FOLDER] [--rtf FILE] [--pdf FILE] [--sheet FILE]
// Opens a saved character and prints its sheet text, or saves the sheet as the
// Rich Text or PDF file the print window writes, or the designed sheet. Also
// the writers of every form a command saves a character in.
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli.h"
#include "common/files.h"
#include "common/random.h"
#include "export/designed_sheet.h"
#include "export/pdf_writer.h"
#include "export/rtf_writer.h"
#include "sheet/character_file.h"
#include "sheet/sheet_session.h"

namespace korvath::cli {
namespace {

// The font and size of the print window's preview.
constexpr std::string_view kSheetFont = "Courier New";
constexpr double kSheetPointSize = 8.25;

constexpr std::array<std::pair<CharacterForm, std::string_view>, 6> kFormNames = {{
    {CharacterForm::kText, "txt"},
    {CharacterForm::kJson, "json"},
    {CharacterForm::kKorvath, "korvath"},
    {CharacterForm::kRtf, "rtf"},
    {CharacterForm::kPdf, "pdf"},
    {CharacterForm::kSheet, "sheet"},
}};

constexpr const char* kUsage =
    "usage: korvath-cli sheet FILE [FOLDER | --data FOLDER] [--rtf FILE] [--pdf FILE] [--sheet FILE]\n";

struct Options {
  std::optional<std::string> file;
  std::optional<std::string> folder;  // FOLDER or --data FOLDER
  std::optional<std::string> rtfFile;
  std::optional<std::string> pdfFile;
  std::optional<std::string> sheetFile;
};

std::optional<Options> ReadOptions(const Args& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
    if (i + 1 == args.size()) return std::nullopt;
    const std::string& value = args[++i];
    std::optional<std::string>* target = arg == "--data"    ? &options.folder
                                         : arg == "--rtf"   ? &options.rtfFile
                                         : arg == "--pdf"   ? &options.pdfFile
                                         : arg == "--sheet" ? &options.sheetFile
                                                            : nullptr;
    if (target == nullptr || target->has_value() || value.empty()) return std::nullopt;
    *target = value;
  }
  if (!options.file || options.file->empty()) return std::nullopt;
  return options;
}

}  // namespace

std::optional<CharacterForm> CharacterFormNamed(std::string_view name) {
  for (const auto& [form, formName] : kFormNames)
    if (formName == name) return form;
  return std::nullopt;
}

std::string_view CharacterFormName(CharacterForm form) {
  for (const auto& [f, name] : kFormNames)
    if (f == form) return name;
  return {};
}

std::string_view CharacterFormExtension(CharacterForm form) {
  return form == CharacterForm::kSheet ? "sheet.pdf" : CharacterFormName(form);
}

std::optional<std::string> WriteCharacterFile(const SheetSession& session, CharacterForm form,
                                              const std::string& path, ExistingFile existing) {
  switch (form) {
    case CharacterForm::kText:
      return WriteFileAtomically(path, session.SheetText(), existing);
    case CharacterForm::kJson:
    case CharacterForm::kKorvath:
      return SaveCharacterFile(path, session, existing);
    case CharacterForm::kRtf:
      return SaveRtfFile(path, session.SheetText(), kSheetFont, kSheetPointSize, existing);
    case CharacterForm::kPdf:
      return SavePdfFile(path, session.SheetText(), kSheetFont, kSheetPointSize, PaperSize::A4,
                         kSheetPdfTitle, existing);
    case CharacterForm::kSheet:
      return SaveDesignedSheet(path, DesignedSheetInputOf(session), PaperSize::A4, existing);
  }
  return "cannot write " + path + ": no such form";
}

int RunSheet(const Args& args) {
  std::optional<Options> options = ReadOptions(args);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  const DataFolderFound found = FindDataFolder("sheet", options->folder);
  if (found.status != 0) return found.status;
  GameData data;
  Settings settings;
  if (std::optional<int> failed = LoadDataFolder("sheet", found.folder, data, settings)) return *failed;

  OpenedCharacter opened = OpenCharacterFile(*options->file, data);
  if (!opened) {
    std::cerr << "korvath-cli sheet: " << opened.error << "\n";
    return 1;
  }
  // Showing a saved character rolls nothing.
  Random random(0);
  SheetSession session(data, settings, random);
  session.Restore(std::move(*opened.state));

  for (const auto& [file, form] :
       {std::pair{options->rtfFile, CharacterForm::kRtf}, std::pair{options->pdfFile, CharacterForm::kPdf},
        std::pair{options->sheetFile, CharacterForm::kSheet}}) {
    if (!file) continue;
    if (std::optional<std::string> error = WriteCharacterFile(session, form, *file)) {
      std::cerr << "korvath-cli sheet: " << *error << "\n";
      return 1;
    }
  }
  if (!options->rtfFile && !options->pdfFile && !options->sheetFile) Out() << session.SheetText();
  return 0;
}

}  // namespace korvath::cli
