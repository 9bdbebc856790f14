/*
 * Fills and mixes the four state words of Random from one seed through SplitMix, and hands out
 * scripted values before any drawn ones. Reseeding and stirring take their seed from the local
 * time of day, or from a seeded generator's counter instead.
 */
#include "core/common/random.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace korvath {
namespace {

// Advances x on each call, so successive calls on one x give each state word a different mixed
// value.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double SecondsSinceMidnight() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto frac = duration_cast<nanoseconds>(now.time_since_epoch()) % seconds(1);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac.count() / 1e9;
}

}  // namespace

Random Random::FromTimeOfDay() {
  Random r;
  r.Reseed();
  return r;
}

Random::Random(uint64_t seed) : fixed_clock_(true), clock_(seed) {
  SeedFrom(seed);
}

void Random::SeedFrom(uint64_t seed) {
  uint64_t x = seed;
  for (auto& word : s_)
    word = SplitMix(x);
}

uint64_t Random::TimeOfDayBits() {
  if (fixed_clock_) return ++clock_;
  double seconds = SecondsSinceMidnight();
  uint64_t bits;
  // The double's bit pattern becomes the seed, so fractions of a second change it too.
  std::memcpy(&bits, &seconds, sizeof bits);
  return bits;
}

void Random::Reseed() {
  SeedFrom(TimeOfDayBits());
}

void Random::StirTimeOfDay() {
  uint64_t x = TimeOfDayBits();
  for (auto& word : s_)
    word ^= SplitMix(x);
  // The all-zero state is the one state xoshiro cannot leave.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

double Random::NextScripted() {
  double v = script_.front();
  script_.pop_front();
  return v;
}

}  // namespace korvath
