#include "dice/notation.h"

#include <charconv>
#include <optional>

#include "common/numbers.h"

namespace korvath {

int32_t PlainNumberRounded(std::string_view code) {
  double value = 0;
  std::from_chars(code.data(), code.data() + code.size(), value);
  return RoundToInt32(value).value_or(0);
}

}  // namespace korvath
