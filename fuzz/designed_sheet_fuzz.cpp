// Fuzzes the designed sheet. The input is a character file, drawn as the
// sheet of the character it opens; or, when it is none, texts for the fields
// of the sheet: the first byte chooses the paper and how many times each text
// is repeated (up to the 4 MiB a character file may hold in all), and the rest
// is the texts, separated by 0x1f: the name, the race's own location and the
// first stat, the alias, then abilities and modifications by turns, each a
// name and its text. Whatever it is, the sheet is a whole PDF of 1 to
// kDesignedSheetMaxPages pages, and the print window's pictures of it are as
// many.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/character/values.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/export/designed_sheet.h"
#include "core/settings/settings.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"
#include "corpus_game_data.h"

// fontconfig keeps the configuration cairo loads on the first font lookup
// for the life of the process; LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

// The sheet's fields from texts separated by 0x1f, each repeated `times`
// times while the whole stays within a character file's size.
korvath::DesignedSheetInput Fields(std::string_view text, size_t times) {
  std::vector<std::string> pieces;
  size_t budget = static_cast<size_t>(korvath::kCharacterFileMaxBytes);
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\x1f', at), text.size());
    const std::string_view piece = text.substr(at, end - at);
    std::string& grown = pieces.emplace_back();
    for (size_t i = 0; i < times && !piece.empty() && piece.size() <= budget; ++i, budget -= piece.size())
      grown += piece;
    at = end + 1;
  }
  korvath::DesignedSheetInput input;
  auto& item = input.sheet.generalInformation;
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::string& piece = pieces[k];
    if (k == 0) {
      item[korvath::kCharacterNameItem] = std::move(piece);
    } else if (k == 1) {
      input.sheet.stats[0] = piece;
      input.sheet.otherLocationName = std::move(piece);
    } else if (k == 2) {
      item[korvath::kAliasItem] = std::move(piece);
    } else if (k % 4 == 3 && k + 1 < pieces.size()) {
      korvath::RaceAbility ability;
      ability.name = std::move(piece);
      ability.description = std::move(pieces[k + 1]);
      input.sheet.SelectedAbilities.Add(std::move(ability));
    } else if (k % 4 == 1 && k + 1 < pieces.size()) {
      input.sheet.AppliedModifications.Add({std::move(piece), std::move(pieces[k + 1])});
    }
  }
  return input;
}

// The number of pages a PDF of cairo's says it has; 0 when it says none.
int PageCount(const std::string& pdf) {
  const size_t pages = pdf.find("/Type /Pages");
  if (pages == std::string::npos) return 0;
  const size_t count = pdf.find("/Count ", pages);
  if (count == std::string::npos) return 0;
  return std::atoi(pdf.c_str() + count + 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  korvath::DesignedSheetInput input;
  korvath::PaperSize paper = korvath::PaperSize::A4;
  const korvath::OpenedCharacter opened =
      korvath::ReadCharacterDocument(text, korvath::fuzz::CorpusGameData(), "fuzz.korvath");
  if (opened) {
    korvath::Settings settings;
    korvath::Random random(1);
    korvath::SheetSession session(korvath::fuzz::CorpusGameData(), settings, random);
    session.Start();
    session.Restore(*opened.state);
    input = korvath::DesignedSheetInputOf(session);
  } else if (size > 0) {
    paper = bytes[0] & 1 ? korvath::PaperSize::Letter : korvath::PaperSize::A4;
    input = Fields(text.substr(1), size_t{1} << ((bytes[0] >> 1) & 15));
  }

  const korvath::PdfDocument pdf = korvath::BuildDesignedSheet(input, paper);
  if (pdf.error) std::abort();
  if (!pdf.bytes.starts_with("%PDF-") || !pdf.bytes.ends_with("%%EOF\n")) std::abort();
  const int pages = PageCount(pdf.bytes);
  if (pages < 1 || pages > korvath::kDesignedSheetMaxPages) std::abort();

  const korvath::SheetPageImages images = korvath::RenderDesignedSheet(input, paper, 10);
  if (images.error || static_cast<int>(images.pages.size()) != pages) std::abort();
  return 0;
}
