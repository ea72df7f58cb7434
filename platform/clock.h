#pragma once
// The clock facility: a 64-bit monotonic millisecond clock and sleeping.
// Tests install their own source to drive time exactly.
#include <cstdint>

namespace plat {

class ClockSource {
public:
  virtual ~ClockSource() = default;
  virtual std::uint64_t millis() = 0;
  virtual void sleepMillis(std::uint32_t ms) = 0;
};

// Milliseconds of the current source (monotonic; never goes back).
std::uint64_t clockMillis();
// High-resolution counter in microseconds (the profiler's).
std::uint64_t clockMicros();
void clockSleep(std::uint32_t ms);
// Installs a source; null restores the system clock. The caller keeps ownership.
void clockSetSource(ClockSource* source);

// A clock that only moves when told: sleeping advances it.
class ManualClock final : public ClockSource {
public:
  std::uint64_t millis() override { return now; }
  void sleepMillis(std::uint32_t ms) override { now += ms; slept += ms; }
  std::uint64_t now = 0;
  std::uint64_t slept = 0;
};

}  // namespace plat
