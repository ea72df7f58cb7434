// Saving the player list with the current player's whole profile, as after every won level and
// at exit: profgame.ini and profile.ini each written to disk (temporary file, fsync, rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/players/player_list.h"

namespace bench {
namespace {

// A fresh user folder in a temporary folder, never the developer's own; removed afterwards.
class TemporaryUserFolder {
public:
  TemporaryUserFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/hvbench.XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    setenv("XDG_DATA_HOME", path_.c_str(), 1);
    iniFreeAll();
    sysUseUserFolder((path_ + "/Hearthvale").c_str());
  }
  ~TemporaryUserFolder() {
    iniFreeAll();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

private:
  std::string path_;
};

void profile_save(benchmark::State& state) {
  TemporaryUserFolder folder;
  cPlayerList list;
  for (const char16_t* name : {u"Ann", u"Bob", u"Carla"}) list.Add(name);
  list.Select(1);
  i32 level = 1;
  for (auto _ : state) {
    list.Profile().level = level;
    list.Profile().SetScore(level, level * 1000);
    level = level % 30 + 1;
    list.Save();
  }
  state.counters["ms"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(profile_save)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
