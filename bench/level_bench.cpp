// The level benchmarks, on the level runner and the first lesson: its recording replayed fast
// (model time per wall time, one core), the synchronous load of the level, the peak memory of a
// process that loads and replays it, and one drawn frame of the level mid-play; the fifth
// lesson, with fog, fires and totems, the third, with its quest objects, and the fourth, with its
// boat, bridge and balloon, replayed fast; and one drawn frame with the living scenery on screen.
// Over the campaign (every level of 1 to 30 with a recording): the recordings replayed fast in
// turn, the slowest synchronous load, and the heaviest process that loads and replays one.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_paths.h"
#include "game/core/app/app.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_playback.h"
#include "tools/levelrun/runner/level_check.h"
#include "tools/levelrun/runner/level_runner.h"

namespace {

namespace fs = std::filesystem;

// The level and the recording the figures are taken on.
constexpr const char* kScript = HV_LEVEL_SCRIPTS "/lesson1_play.txt";
constexpr const char* kFogScript = HV_LEVEL_SCRIPTS "/lesson5_play.txt";
constexpr const char* kQuestScript = HV_LEVEL_SCRIPTS "/lesson3_play.txt";
constexpr const char* kPassageScript = HV_LEVEL_SCRIPTS "/lesson4_play.txt";
// Mid-play: both workers walk to the sawmill's first logs and the stones.
constexpr i32 kMidPlayMs = 7500;
// Lesson 7: swaying trees, the smoke, the pond and its waves on screen; mid-play the school's
// first step is studied while workers fetch the stones beyond the gap.
constexpr const char* kSceneryScript = HV_LEVEL_SCRIPTS "/lesson7_play.txt";
constexpr i32 kSceneryMidPlayMs = 34000;

// A fresh run folder below the temporary folder, with the script recorded by the runner in a
// child process: data/save.bin is there to replay. Empty on failure.
const fs::path& BenchFolder() {
  static const fs::path* folder = [] {
    const char* base = std::getenv("TMPDIR");
    auto* path = new fs::path(fs::path(base != nullptr && *base ? base : "/tmp") / ("hvbench-" + std::to_string(getpid())));
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(BenchFolder(), ignored);
    });
    return path;
  }();
  return *folder;
}

std::string RecordedFolder(const char* name, const char* script = kScript) {
  const fs::path folder = BenchFolder() / name;
  levelrun::cCheckOptions o;
  o.content = HV_RUN_FOLDER;
  o.levels = HV_TEST_LEVELS;
  if (!levelrun::MakeRunFolder(o, folder.string(), std::string("levelbench-") + std::to_string(getpid()) + name))
    return "";
  const int status = levelrun::RunProgramInFolder(
      {HV_LEVELRUN, "run", "--script", script, "--mode", "record", "--trace", (folder / "record.txt").string()},
      folder.string());
  return status == 0 ? folder.string() : "";
}

// The level loaded in this process from the folder, in the mode; the folder stays current until
// End.
class cLevelSession {
public:
  bool Start(const std::string& folder, levelrun::RunMode mode, const char* script = kScript) {
    // The level runs headless in this process, as in the runner's own child processes.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HV_HEADLESS", "1", 1);
    previous_ = fs::current_path();
    if (folder.empty() || chdir(folder.c_str()) != 0) return false;
    options_.script = script;
    options_.mode = mode;
    options_.trace = "/dev/null";
    return levelrun::StartLevelRun(options_);
  }
  void End() {
    levelrun::EndLevelRun(false);
    fs::current_path(previous_);
  }

private:
  levelrun::cRunOptions options_;
  fs::path previous_;
};

// The script's recording replayed fast, again and again.
void FastPlayback(benchmark::State& state, const char* name, const char* script) {
  cLevelSession session;
  if (!session.Start(RecordedFolder(name, script), levelrun::RunMode::Fast, script)) {
    state.SkipWithError("the level did not load");
    session.End();
    return;
  }
  double modelMs = 0.0;
  double wallMs = 0.0;
  bool fresh = true;
  for (auto _ : state) {
    if (!fresh) {
      state.PauseTiming();
      LeaveLevel();
      LoadLevelNow();
      state.ResumeTiming();
    }
    fresh = false;
    Game::cLevelPlayback* playback = Game::gLevelPlayback;
    const auto start = std::chrono::steady_clock::now();
    while (playback->Update(Game::kModelStepMs) != 1) {
    }
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    modelMs += playback->modelTime;
  }
  // Model time per wall time of the replay alone.
  state.counters["x_realtime"] = benchmark::Counter(wallMs > 0.0 ? modelMs / wallMs : 0.0);
  session.End();
}

void level_fast_playback(benchmark::State& state) { FastPlayback(state, "fast", kScript); }
BENCHMARK(level_fast_playback)->Unit(benchmark::kMillisecond);

void level_fast_playback_fog(benchmark::State& state) { FastPlayback(state, "fastfog", kFogScript); }
BENCHMARK(level_fast_playback_fog)->Unit(benchmark::kMillisecond);

void lesson3_fast_playback(benchmark::State& state) { FastPlayback(state, "fastquest", kQuestScript); }
BENCHMARK(lesson3_fast_playback)->Unit(benchmark::kMillisecond);

void lesson4_fast_playback(benchmark::State& state) { FastPlayback(state, "fastpassage", kPassageScript); }
BENCHMARK(lesson4_fast_playback)->Unit(benchmark::kMillisecond);

void level_load(benchmark::State& state) {
  cLevelSession session;
  if (!session.Start(RecordedFolder("load"), levelrun::RunMode::Record)) {
    state.SkipWithError("the level did not load");
    session.End();
    return;
  }
  double totalMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    LeaveLevel();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    LoadLevelNow();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms"] = benchmark::Counter(totalMs / double(state.iterations()));
  session.End();
}
BENCHMARK(level_load)->Unit(benchmark::kMillisecond);

// One child process loads and replays the level; its peak is taken once per process of the
// benchmarks, whatever number of iterations the library picks.
void level_peak_rss(benchmark::State& state) {
  static long peakKib = -1;
  if (peakKib < 0) {
    const std::string folder = RecordedFolder("rss");
    const std::vector<std::string> args = {HV_LEVELRUN, "run", "--script", kScript, "--mode", "fast", "--trace",
                                           (fs::path(folder) / "fast.txt").string()};
    if (folder.empty() || levelrun::RunProgramInFolder(args, folder, &peakKib) != 0) peakKib = 0;
  }
  if (peakKib == 0) {
    state.SkipWithError("the replay failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(peakKib);
  state.counters["MB"] = benchmark::Counter(double(peakKib) / 1024.0);
}
BENCHMARK(level_peak_rss)->Unit(benchmark::kMillisecond);

// The campaign's levels that have a recording (lesson<n>_play.txt, n from 1 to 30), in order.
std::vector<std::string> CampaignScripts() {
  std::vector<std::string> scripts;
  for (int n = 1; n <= 30; ++n) {
    const std::string script = std::string(HV_LEVEL_SCRIPTS) + "/lesson" + std::to_string(n) + "_play.txt";
    if (fs::exists(script)) scripts.push_back(script);
  }
  return scripts;
}

std::string CampaignFolder(const char* what, size_t i, const std::string& script) {
  return RecordedFolder((std::string("campaign") + what + std::to_string(i)).c_str(), script.c_str());
}

// Every recording replayed fast once, one after the other; model time per wall time of the
// replays alone (each level's own figure on stderr).
void campaign_fast_playback(benchmark::State& state) {
  const std::vector<std::string> scripts = CampaignScripts();
  double modelMs = 0.0;
  double wallMs = 0.0;
  for (auto _ : state) {
    for (size_t i = 0; i < scripts.size(); ++i) {
      cLevelSession session;
      if (!session.Start(CampaignFolder("fast", i, scripts[i]), levelrun::RunMode::Fast, scripts[i].c_str())) {
        state.SkipWithError(("the level of " + scripts[i] + " did not load").c_str());
        session.End();
        return;
      }
      Game::cLevelPlayback* playback = Game::gLevelPlayback;
      const auto start = std::chrono::steady_clock::now();
      while (playback->Update(Game::kModelStepMs) != 1) {
      }
      const double levelMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::fprintf(stderr, "campaign_fast_playback: %s %.0f x_realtime\n", fs::path(scripts[i]).filename().c_str(),
                   levelMs > 0.0 ? playback->modelTime / levelMs : 0.0);
      wallMs += levelMs;
      modelMs += playback->modelTime;
      session.End();
    }
  }
  state.counters["x_realtime"] = benchmark::Counter(wallMs > 0.0 ? modelMs / wallMs : 0.0);
}
BENCHMARK(campaign_fast_playback)->Unit(benchmark::kMillisecond)->Iterations(1);

// The synchronous load of each level, the mean of a few (on stderr); the slowest level's figure.
void campaign_level_load_max(benchmark::State& state) {
  constexpr int kLoads = 5;
  const std::vector<std::string> scripts = CampaignScripts();
  double slowestMs = 0.0;
  for (auto _ : state) {
    for (size_t i = 0; i < scripts.size(); ++i) {
      cLevelSession session;
      if (!session.Start(CampaignFolder("load", i, scripts[i]), levelrun::RunMode::Record, scripts[i].c_str())) {
        state.SkipWithError(("the level of " + scripts[i] + " did not load").c_str());
        session.End();
        return;
      }
      double totalMs = 0.0;
      for (int k = 0; k < kLoads; ++k) {
        LeaveLevel();
        const auto start = std::chrono::steady_clock::now();
        LoadLevelNow();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      }
      std::fprintf(stderr, "campaign_level_load_max: %s %.1f ms\n", fs::path(scripts[i]).filename().c_str(), totalMs / kLoads);
      slowestMs = std::max(slowestMs, totalMs / kLoads);
      session.End();
    }
  }
  state.counters["ms"] = benchmark::Counter(slowestMs);
}
BENCHMARK(campaign_level_load_max)->Unit(benchmark::kMillisecond)->Iterations(1);

// A child process per level loads and replays it (each peak on stderr); the largest peak.
void campaign_peak_rss(benchmark::State& state) {
  const std::vector<std::string> scripts = CampaignScripts();
  long heaviestKib = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < scripts.size(); ++i) {
      const std::string folder = CampaignFolder("rss", i, scripts[i]);
      const std::vector<std::string> args = {HV_LEVELRUN, "run",   "--script", scripts[i], "--mode",
                                             "fast",      "--trace", (fs::path(folder) / "fast.txt").string()};
      long peakKib = 0;
      if (folder.empty() || levelrun::RunProgramInFolder(args, folder, &peakKib) != 0) {
        state.SkipWithError(("the replay of " + scripts[i] + " failed").c_str());
        return;
      }
      std::fprintf(stderr, "campaign_peak_rss: %s %.1f MB\n", fs::path(scripts[i]).filename().c_str(), double(peakKib) / 1024.0);
      heaviestKib = std::max(heaviestKib, peakKib);
    }
  }
  state.counters["MB"] = benchmark::Counter(double(heaviestKib) / 1024.0);
}
BENCHMARK(campaign_peak_rss)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame of the script's level as the frame loop draws it once the recording has played to
// midPlayMs: the level view with its map, its workers walking and the in-level interface, then
// the present.
void LevelFrame(benchmark::State& state, const char* name, const char* script, i32 midPlayMs) {
  cLevelSession session;
  if (!session.Start(RecordedFolder(name, script), levelrun::RunMode::Visible, script)) {
    state.SkipWithError("the level did not load");
    session.End();
    return;
  }
  Game::cLevelPlayback* playback = Game::gLevelPlayback;
  while (playback->modelTime < midPlayMs && playback->Update(Game::kModelStepMs) != 1) {
  }
  for (auto _ : state) RenderFrame();
  state.counters["ms/frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  session.End();
}

void level_frame(benchmark::State& state) { LevelFrame(state, "frame", kScript, kMidPlayMs); }
BENCHMARK(level_frame)->Unit(benchmark::kMillisecond);

void level_frame_scenery(benchmark::State& state) {
  LevelFrame(state, "framescenery", kSceneryScript, kSceneryMidPlayMs);
}
BENCHMARK(level_frame_scenery)->Unit(benchmark::kMillisecond);

}  // namespace
