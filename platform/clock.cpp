/*
 * Answers time queries and sleeps through one replaceable source, at first the system's steady
 * clock. The pointer is atomic, so it can be swapped while other threads read the time, but an
 * installed source must outlive its use.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace plat {
namespace {

class SystemClock final : public ClockSource {
public:
  std::uint64_t millis() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void sleepMillis(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock g_system;
std::atomic<ClockSource*> g_source{&g_system};

}  // namespace

std::uint64_t clockMillis() { return g_source.load()->millis(); }

std::uint64_t clockMicros() {
  // An installed source counts in milliseconds only, so 5 ms reads as 5000 here.
  if (g_source.load() != &g_system) return g_source.load()->millis() * 1000;
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void clockSleep(std::uint32_t ms) { g_source.load()->sleepMillis(ms); }

void clockSetSource(ClockSource* source) { g_source.store(source ? source : &g_system); }

}  // namespace plat
