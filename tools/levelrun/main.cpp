// levelrun: one level headless, recorded from a script or replayed, and the regression check.
//   levelrun run --script FILE --mode record|fast|visible|fast-then-visible [--draws N]
//                [--seed N] --trace FILE          (in a run folder)
//   levelrun check --content RUN_FOLDER [--levels DATATEST] --script FILE --work FOLDER
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tools/levelrun/runner/level_check.h"
#include "tools/levelrun/runner/level_runner.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: levelrun run --script FILE --mode record|fast|visible|fast-then-visible [--draws N] "
               "[--seed N] --trace FILE\n"
               "       levelrun check --content RUN_FOLDER [--levels DATATEST] --script FILE --work FOLDER\n");
  return 2;
}

// "--key value" pairs; false for a word without its value.
bool ReadOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
  for (int i = 2; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
    options[key.substr(2)] = argv[i + 1];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> o;
  if (argc < 2 || !ReadOptions(argc, argv, o)) return Usage();
  const std::string command = argv[1];
  if (command == "run") {
    levelrun::cRunOptions run;
    run.script = o["script"];
    run.trace = o["trace"];
    run.drawsPerStep = std::atoi(o["draws"].c_str());
    run.clockSeed = o.count("seed") ? unsigned(std::strtoul(o["seed"].c_str(), nullptr, 10)) : 1u;
    if (run.script.empty() || run.trace.empty() || !levelrun::ParseRunMode(o["mode"], run.mode)) return Usage();
    return levelrun::RunLevel(run);
  }
  if (command == "check") {
    levelrun::cCheckOptions check;
    std::error_code e;
    check.program = std::filesystem::canonical("/proc/self/exe", e).string();
    if (e) check.program = std::filesystem::absolute(argv[0]).string();
    check.content = o["content"];
    check.levels = o["levels"];
    check.script = o["script"];
    check.work = o["work"];
    if (check.content.empty() || check.script.empty() || check.work.empty()) return Usage();
    return levelrun::CheckLevel(check);
  }
  return Usage();
}
