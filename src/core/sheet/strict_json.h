// A strict reader of JSON text, for documents read from outside (character
// files): a name given twice in one object, nesting deeper than a limit and a
// NUL byte are faults, as syntax errors are, and each fault is told with its
// line and column in words a message can show.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace korvath {

// Its moves are the document's, which do not throw; the check cannot see that
// through the JSON library.
struct StrictJson {  // NOLINT(bugprone-exception-escape)
  nlohmann::json root;
  // Why the text is not a document, "malformed JSON at line 3, column 7:
  // ..." for a fault with a place; empty when it was read.
  std::string failure;
};

// Reads `text` as one JSON document nested at most `maxDepth` levels deep.
// Throws only std::bad_alloc.
StrictJson ReadStrictJson(std::string_view text, size_t maxDepth);

// A message of the JSON reader as a message shows it: ASCII only, cut after
// 160 characters.
std::string ShownDetail(std::string_view text);

}  // namespace korvath
