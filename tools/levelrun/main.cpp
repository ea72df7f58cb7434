// levelrun: one level headless, recorded from a script or replayed, and the regression check.
//   levelrun run --script FILE --mode record|fast|visible|fast-then-visible [--draws 0..100]
//                [--seed 0..4294967295] --trace FILE          (in a run folder)
//   levelrun check --content RUN_FOLDER [--levels DATATEST] --script FILE --work FOLDER
//   levelrun walk --script FILE [--after-wait COMMAND]          (in a run folder)
//   levelrun walk-check --content RUN_FOLDER [--levels DATATEST] --script FILE --work FOLDER
// An argument it cannot use (or a missing file or folder) ends it with status 2, named on stderr.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tools/levelrun/runner/level_check.h"
#include "tools/levelrun/runner/level_runner.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: levelrun run --script FILE --mode record|fast|visible|fast-then-visible [--draws N] "
               "[--seed N] --trace FILE\n"
               "       levelrun check --content RUN_FOLDER [--levels DATATEST] --script FILE --work FOLDER\n"
               "       levelrun walk --script FILE [--after-wait COMMAND]\n"
               "       levelrun walk-check --content RUN_FOLDER [--levels DATATEST] --script FILE --work FOLDER\n");
  return 2;
}

using cOptions = std::map<std::string, std::string>;

// Draws per step of a visible replay: the check uses a few, more only slow the run.
constexpr long long kMaxDrawsPerStep = 100;

// "--key value" pairs of the known keys; false (the word on stderr) for an unknown key or a
// key without its value.
bool ReadOptions(int argc, char** argv, const std::set<std::string>& known, cOptions& options) {
  for (int i = 2; i < argc; i += 2) {
    const std::string word = argv[i];
    const std::string key = word.rfind("--", 0) == 0 ? word.substr(2) : std::string();
    if (known.count(key) == 0) {
      std::fprintf(stderr, "unknown option %s\n", word.c_str());
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", word.c_str());
      return false;
    }
    options[key] = argv[i + 1];
  }
  return true;
}

// The option as a whole number from low to high, fallback when absent; false (the reason on
// stderr) for anything else.
bool ReadNumber(const cOptions& options, const char* key, long long low, long long high, long long fallback,
                long long& value) {
  const auto found = options.find(key);
  if (found == options.end()) {
    value = fallback;
    return true;
  }
  const std::string& text = found->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size() && value >= low && value <= high) return true;
  std::fprintf(stderr, "--%s needs a whole number from %lld to %lld, not \"%s\"\n", key, low, high, text.c_str());
  return false;
}

// The required options that are empty or absent, named on stderr; true when there are none.
bool HasAll(const cOptions& options, std::initializer_list<const char*> keys) {
  bool all = true;
  for (const char* key : keys) {
    const auto found = options.find(key);
    if (found != options.end() && !found->second.empty()) continue;
    std::fprintf(stderr, "--%s is missing\n", key);
    all = false;
  }
  return all;
}

int Run(const cOptions& o) {
  levelrun::cRunOptions run;
  long long draws = 0;
  long long seed = 0;
  if (!HasAll(o, {"script", "mode", "trace"}) || !ReadNumber(o, "draws", 0, kMaxDrawsPerStep, 0, draws) ||
      !ReadNumber(o, "seed", 0, 0xFFFFFFFFll, 1, seed))
    return Usage();
  if (!levelrun::ParseRunMode(o.at("mode"), run.mode)) {
    std::fprintf(stderr, "--mode needs record, fast, visible or fast-then-visible, not \"%s\"\n", o.at("mode").c_str());
    return Usage();
  }
  run.script = o.at("script");
  run.trace = o.at("trace");
  run.drawsPerStep = i32(draws);
  run.clockSeed = u32(seed);
  return levelrun::RunLevel(run);
}

levelrun::cCheckOptions CheckOptions(const cOptions& o, const char* argv0) {
  levelrun::cCheckOptions check;
  std::error_code e;
  check.program = std::filesystem::canonical("/proc/self/exe", e).string();
  if (e) check.program = std::filesystem::absolute(argv0).string();
  check.content = o.at("content");
  check.levels = o.count("levels") ? o.at("levels") : std::string();
  check.script = o.at("script");
  check.work = o.at("work");
  return check;
}

int Check(const cOptions& o, const char* argv0) {
  if (!HasAll(o, {"content", "script", "work"})) return Usage();
  return levelrun::CheckLevel(CheckOptions(o, argv0));
}

int CheckWalk(const cOptions& o, const char* argv0) {
  if (!HasAll(o, {"content", "script", "work"})) return Usage();
  return levelrun::CheckWalk(CheckOptions(o, argv0));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  cOptions o;
  if (command == "run") {
    if (!ReadOptions(argc, argv, {"script", "mode", "draws", "seed", "trace"}, o)) return Usage();
    return Run(o);
  }
  if (command == "check") {
    if (!ReadOptions(argc, argv, {"content", "levels", "script", "work"}, o)) return Usage();
    return Check(o, argv[0]);
  }
  if (command == "walk-check") {
    if (!ReadOptions(argc, argv, {"content", "levels", "script", "work"}, o)) return Usage();
    return CheckWalk(o, argv[0]);
  }
  if (command == "walk") {
    if (!ReadOptions(argc, argv, {"script", "after-wait"}, o) || !HasAll(o, {"script"})) return Usage();
    return levelrun::RunWalk(o.at("script"), o.count("after-wait") ? o.at("after-wait") : std::string());
  }
  return Usage();
}
