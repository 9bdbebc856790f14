// The program's one random generator: uniform doubles in [0, 1).
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace korvath {

class Random {
 public:
  // A generator seeded from the time of day, as the program starts.
  static Random FromTimeOfDay();

  // A repeatable generator: the same seed gives the same numbers. Its "time of
  // day" is a counter that starts from the seed, so stirring and reseeding stay
  // repeatable too.
  explicit Random(uint64_t seed);

  // The next uniform number r, 0 <= r < 1, from 53 random bits.
  double Next() {
    if (!script_.empty()) [[unlikely]]
      return NextScripted();
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
  }

  // Seeds the generator anew from the time of day (seconds since midnight,
  // fractions included), as at start-up.
  void Reseed();
  // Mixes the current time of day into the state without discarding it.
  void StirTimeOfDay();
  // Seeds the generator from one number, as a time of day or a --seed.
  void SeedFrom(uint64_t seed);

  // Tests: the next draws return these values, in order, before the generator
  // goes back to its own numbers. Reseeding and stirring keep the script.
  void Script(std::initializer_list<double> values) { script_.insert(script_.end(), values); }
  bool ScriptDone() const { return script_.empty(); }

 private:
  Random() = default;
  uint64_t NextBits() {
    // xoshiro256**
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  double NextScripted();
  uint64_t TimeOfDayBits();

  uint64_t s_[4] = {};
  bool fixed_clock_ = false;  // a repeatable generator's clock is a counter
  uint64_t clock_ = 0;
  std::deque<double> script_;
};

}  // namespace korvath
