// A slow, literal dice-code evaluator for checking the real one: it works on
// texts the way the rules are written (a list of terms, each rewritten to its
// value; a list of factors, each dice factor rewritten to its operator and
// total) with plain strings and doubles, and counts the dice it draws.
// The fast evaluator must give the same result and draw the same dice.
// Used by the dice tests and the dice fuzz target.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/numbers.h"
#include "core/common/random.h"

namespace korvath::reference {

struct Roll {
  int32_t result = 0;
  int64_t draws = 0;
};

// The leading number of the texts that reach it (digits, "d", and a sign in
// front): "d" is the exponent letter. Read with the C library, so that the
// check does not share the evaluator's digit arithmetic.
inline double Leading(std::string_view text) {
  std::string copy(text);
  for (char& c : copy)
    if (c == 'd') c = 'e';
  return std::strtod(copy.c_str(), nullptr);
}

inline std::vector<std::string> SplitTerms(std::string_view code) {
  std::vector<std::string> terms(1);
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '+' || c == '-') {
      if (i != 0) terms.emplace_back();
      terms.back() += c;
    } else if ((c >= '0' && c <= '9') || c == 'd' || c == '*' || c == 'x' || c == '/' || c == '\\') {
      terms.back() += c;
    } else {
      return {"0"};
    }
  }
  return terms;
}

inline std::vector<std::string> SplitFactors(std::string_view body) {
  std::vector<std::string> factors(1);
  for (char c : body) {
    if (!((c >= '0' && c <= '9') || c == 'd' || c == '+' || c == '-')) factors.emplace_back();
    factors.back() += c;
  }
  return factors;
}

// Rewrites every dice factor as its operator and total; false on a failure.
inline bool RollDiceFactors(std::vector<std::string>& factors, Random& random, int64_t& draws) {
  for (std::string& factor : factors) {
    if (factor.find('d') == std::string::npos) continue;
    std::string op;
    if (factor[0] == '/' || factor[0] == '\\') {
      op = "/";
      factor.erase(0, 1);
    } else if (factor[0] == '*' || factor[0] == 'x') {
      op = "*";
      factor.erase(0, 1);
    }
    const size_t d = factor.find('d');
    double count = 1;
    if (d != 0) {
      auto rounded = RoundToInt32(Leading(factor.substr(0, d)));
      if (!rounded || *rounded >= 32767) return false;
      count = *rounded;
    }
    auto sides = RoundToInt32(Leading(factor.substr(d + 1)));
    if (!sides) return false;
    double total = 0;
    for (double i = 0; i < count; ++i) {
      ++draws;
      total += std::floor(random.Next() * *sides) + 1;
      if (total > 2147483647.0) return false;
    }
    factor = op + DecimalText(static_cast<int64_t>(total));
  }
  return true;
}

// The term's value as signed decimal text, "0" after any failure.
inline std::string EvaluateTerm(const std::string& term, Random& random, int64_t& draws) {
  std::string sign, body = term;
  if (!term.empty() && (term[0] == '+' || term[0] == '-')) {
    sign = term.substr(0, 1);
    body = term.substr(1);
  }
  if (body.empty()) return "0";
  std::vector<std::string> factors = SplitFactors(body);
  if (!RollDiceFactors(factors, random, draws)) return "0";
  double acc = 1;
  for (const std::string& factor : factors) {
    if (!factor.empty() && (factor[0] == '/' || factor[0] == '\\')) {
      const double divisor = Leading(factor.substr(1));
      if (divisor == 0) return "0";
      acc = RoundHalfEven(acc / divisor);
    } else if (!factor.empty() && (factor[0] == '*' || factor[0] == 'x')) {
      acc = RoundHalfEven(acc * Leading(factor.substr(1)));
    } else {
      acc = RoundHalfEven(acc * Leading(factor));
    }
    if (!RoundToInt32(acc)) return "0";
  }
  return sign + DecimalText(static_cast<int64_t>(acc));
}

inline Roll RollDiceCode(std::string_view code, Random& random) {
  Roll roll;
  if (code.size() > 32766) return roll;
  const double plain = LeadingNumber(code);
  if (CanonicalNumberText(plain) == code) {
    roll.result = RoundToInt32(plain).value_or(0);
    return roll;
  }
  if (code.empty()) return roll;
  std::vector<std::string> terms = SplitTerms(code);
  for (std::string& term : terms)
    term = EvaluateTerm(term, random, roll.draws);
  double sum = 0;
  for (const std::string& term : terms)
    sum += RoundHalfEven(Leading(term));
  roll.result = RoundToInt32(sum).value_or(0);
  return roll;
}

}  // namespace korvath::reference
