/*
 * Runs the levelrun program as child processes, each in a folder of its own, and judges them by
 * their exit status and the files they leave there. CheckLevel goes through kRuns in order: the
 * recording must end as the script pins it, then each replay starts from the recording's
 * data/save.bin and must give the same trace and, but for the tip events, the same log. CheckWalk
 * makes a single run whose exit status alone decides. Both return 0 for a pass, 1 for a failed run
 * or comparison and 2 when the inputs or folders cannot be used.
 */
#include "tools/levelrun/runner/level_check.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/events/game_event.h"
#include "tools/levelrun/runner/level_runner.h"
#include "tools/levelrun/runner/level_script.h"
#include "tools/levelrun/runner/walk_script.h"

namespace levelrun {

namespace fs = std::filesystem;

namespace {

// name serves as the folder, as part of the program's name and as the label in reports, so it must
// be unique and fit a path.
struct cRunPlan {
  const char* name;
  RunMode mode;
  int draws;
  unsigned seed;
};

// The recording first; each replay from a clock seed of its own.
constexpr cRunPlan kRuns[] = {
    {"record", RunMode::Record, 0, 1000},
    {"fast", RunMode::Fast, 0, 2000003},
    {"visible0", RunMode::Visible, 0, 3000017},
    {"visible1", RunMode::Visible, 1, 4000037},
    {"visible3", RunMode::Visible, 3, 5000011},
    {"fast60", RunMode::FastThenVisible, 1, 6000023},
};

// A file that cannot be read gives an empty text, not an error. For the recording's log this shows
// up later, as it then holds no events.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// The content's game.ini under a name of its own, so that runs side by side are not taken for
// a second start of one program.
std::string GameIni(const std::string& content, const std::string& name) {
  std::istringstream in(ReadText(fs::path(content) / "game.ini"));
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.rfind("name=", 0) == 0) line = "name=" + name;
    text += line + "\n";
  }
  return text;
}

// The first line where two texts differ, for the report.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = bool(std::getline(ia, la));
    const bool gb = bool(std::getline(ib, lb));
    if (!ga && !gb) return "equal";
    if (!ga || !gb || la != lb) {
      return "line " + std::to_string(line) + ":\n  recorded: " + (ga ? la : "(end)") + "\n  replayed: " + (gb ? lb : "(end)");
    }
  }
}

// The game log without its EventTipClosed lines: the tips box closes on clicks, which only a
// recording has.
std::string WithoutTipEvents(const std::string& log) {
  static const std::string kTipClosed = "[Event] " + std::to_string(EventTipClosed);
  std::istringstream in(log);
  std::string line, kept;
  while (std::getline(in, line)) {
    // The whole line must match, so an event whose number only begins with the same digits is
    // kept.
    if (line != kTipClosed) kept += line + "\n";
  }
  return kept;
}

bool SameText(const std::string& a, const std::string& b, const char* what, const char* run) {
  if (a == b) return true;
  std::fprintf(stderr, "%s: the %s differs from the recording's at %s\n", run, what, FirstDifference(a, b).c_str());
  return false;
}

// The last line of the trace that starts with "END".
std::string EndLine(const std::string& trace) {
  std::istringstream in(trace);
  std::string line, end;
  while (std::getline(in, line)) {
    if (line.rfind("END ", 0) == 0) end = line;
  }
  return end;
}

// The recording against the script's end line; the report says how to re-pin it.
bool EndsAsPinned(const std::string& scriptPath, const fs::path& trace) {
  cLevelScript script;
  std::string error;
  if (!LoadLevelScript(scriptPath, script, error)) {
    std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), error.c_str());
    return false;
  }
  const std::string end = EndLine(ReadText(trace));
  const std::vector<cPinnedField> unmet = UnmetPins(script, end);
  if (unmet.empty()) return true;
  std::string pins, found;
  for (const cPinnedField& pin : unmet) pins += " " + pin.key + "=" + pin.value;
  // Lists every pinned field the END line has, also those that match, so the report gives the
  // values for a new pin. The break keeps a field that is pinned twice from being listed twice.
  for (const cPinnedField& field : EndLineFields(end)) {
    for (const cPinnedField& pin : script.pinned) {
      if (pin.key == field.key) {
        found += " " + field.key + "=" + field.value;
        break;
      }
    }
  }
  std::fprintf(stderr,
               "record: the recording does not end as %s pins it:%s\n  it ends:%s\n"
               "  after an intended change of the level's content or rules, re-record the script and "
               "re-pin its end line with these values\n",
               scriptPath.c_str(), pins.c_str(), found.empty() ? " (no END line)" : found.c_str());
  return false;
}

// The content, the levels and the script that every run needs; false with the reason on stderr.
bool InputsUsable(const cCheckOptions& o) {
  std::error_code e;
  const fs::path content = o.content;
  const char* problem = nullptr;
  // The chain reports only the first problem, from the outer folder inwards. A dataTest folder in
  // the content wins over --levels, which counts only where that folder is missing.
  if (!fs::is_directory(content, e)) problem = "does not exist";
  else if (!fs::is_regular_file(content / "game.ini", e)) problem = "has no game.ini";
  else if (!fs::is_directory(content / "data", e)) problem = "has no data/ folder";
  else if (!fs::is_directory(content / "dataTest", e) && o.levels.empty())
    problem = "has no dataTest/ folder: name one with --levels";
  if (problem != nullptr) {
    std::fprintf(stderr, "the content folder %s (--content) %s\n", o.content.c_str(), problem);
    return false;
  }
  if (!fs::is_directory(content / "dataTest", e) && !fs::is_directory(o.levels, e)) {
    std::fprintf(stderr, "the levels folder %s (--levels) does not exist\n", o.levels.c_str());
    return false;
  }
  // Parsed here only to refuse a bad script before any run folder is made; the result is dropped.
  cLevelScript script;
  std::string error;
  if (!LoadLevelScript(o.script, script, error)) {
    std::fprintf(stderr, "%s: %s\n", o.script.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Runs args[0] in folder and waits for it. Returns its exit status, 128 plus the number of the
// signal that ended it (139 for signal 11), 126 or 127 if the child cannot enter the folder or
// start the program, and -1 if fork or the wait fails. Both paths should be absolute, because the
// child looks up its home and the program after it has changed folder.
int RunProgramInFolder(const std::vector<std::string>& args, const std::string& folder, long* peakKib) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // _exit leaves the output buffers copied from the parent alone; a normal exit could print
    // their text a second time.
    if (chdir(folder.c_str()) != 0) _exit(126);
    const std::string home = (fs::path(folder) / "home").string();
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HV_HEADLESS", "1", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 also gives the resource use of just this child; ru_maxrss is in KiB on Linux.
  if (wait4(child, &status, 0, &usage) != child) return -1;
  if (peakKib != nullptr) *peakKib = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Deletes folder and builds it anew: a real data folder filled with links to the content's files,
// an empty home, the levels as dataTest and a game.ini of its own. Callers must add their own
// files afterwards, or they are lost.
bool MakeRunFolder(const cCheckOptions& o, const std::string& folder, const std::string& name) {
  std::error_code e;
  fs::remove_all(folder, e);
  fs::create_directories(fs::path(folder) / "data", e);
  fs::create_directories(fs::path(folder) / "home", e);
  if (e) return false;
  // Links need absolute targets, as a relative one would be looked up from the link's own folder.
  const fs::path content = fs::absolute(o.content);
  for (const fs::directory_entry& entry : fs::directory_iterator(content / "data", e)) {
    const std::string file = entry.path().filename().string();
    // CheckLevel copies in save.bin and CheckWalk test.ini. If they were links, a write to them
    // would go through to the content.
    if (file == "test.ini" || file == "save.bin") continue;
    fs::create_symlink(entry.path(), fs::path(folder) / "data" / file, e);
    if (e) return false;
  }
  fs::path levels = content / "dataTest";
  // With neither a dataTest folder in the content nor --levels, no levels are linked, and that
  // alone is not an error.
  if (!fs::exists(levels)) levels = o.levels.empty() ? fs::path() : fs::absolute(o.levels);
  if (!levels.empty() && fs::exists(levels)) fs::create_directory_symlink(levels, fs::path(folder) / "dataTest", e);
  return !e && WriteText(fs::path(folder) / "game.ini", GameIni(content.string(), name));
}

int CheckLevel(const cCheckOptions& o) {
  if (!InputsUsable(o)) return 2;
  // The paths are made absolute because the child works in its run folder, where relative ones
  // would point elsewhere.
  const fs::path work = fs::absolute(o.work);
  const std::string script = fs::absolute(o.script).string();
  // Relies on the recording being the first plan, as the replays need its save, trace and log.
  const fs::path record = work / kRuns[0].name;
  bool same = true;
  for (const cRunPlan& run : kRuns) {
    const fs::path folder = work / run.name;
    const std::string name = std::string("levelrun-") + std::to_string(getpid()) + "-" + run.name;
    if (!MakeRunFolder(o, folder.string(), name)) {
      std::fprintf(stderr, "%s: the run folder %s cannot be made\n", run.name, folder.c_str());
      return 2;
    }
    if (run.mode != RunMode::Record) {
      std::error_code e;
      fs::copy_file(record / "data" / "save.bin", folder / "data" / "save.bin", e);
      if (e) {
        std::fprintf(stderr, "%s: the recording has no data/save.bin\n", run.name);
        return 2;
      }
    }
    const int status = RunProgramInFolder({o.program, "run", "--script", script, "--mode", RunModeName(run.mode), "--draws",
                              std::to_string(run.draws), "--seed", std::to_string(run.seed), "--trace",
                              (folder / "trace.txt").string()},
                             folder.string());
    // A failed run ends the check at once, while a difference is only noted in same and the next
    // replay still runs.
    if (status != 0) {
      std::fprintf(stderr, "%s: the run failed with status %d (see %s)\n", run.name, status, folder.c_str());
      return 1;
    }
    if (run.mode == RunMode::Record) {
      // The game log is opened by the program's start with Game_Log_On_Playback.
      if (ReadText(record / "log.txt").find("[Event]") == std::string::npos) {
        // Without events in the recording, comparing the logs would say little about the replays.
        std::fprintf(stderr, "record: log.txt holds no events\n");
        return 1;
      }
      // Equal replays show only that the run repeats itself; the pins show that it ends as
      // intended.
      if (!EndsAsPinned(script, record / "trace.txt")) return 1;
      continue;
    }
    // SameText stands to the left of && so that it is called and reports even when same is already
    // false.
    same = SameText(ReadText(record / "trace.txt"), ReadText(folder / "trace.txt"), "trace", run.name) && same;
    same = SameText(WithoutTipEvents(ReadText(record / "log.txt")), WithoutTipEvents(ReadText(folder / "log.txt")),
                    "log.txt", run.name) &&
           same;
  }
  if (same) std::printf("%s: %zu replays equal the recording\n", o.script.c_str(), std::size(kRuns) - 1);
  return same ? 0 : 1;
}

int CheckWalk(const cCheckOptions& o) {
  std::vector<cWalkStep> steps;
  std::string error;
  if (!LoadWalkScript(o.script, steps, error)) {
    std::fprintf(stderr, "%s: %s\n", o.script.c_str(), error.c_str());
    return 2;
  }
  // Decided before any folder is made, and returned as a status of its own, so that a walk still
  // waiting for a level script is not taken for a failed one.
  const std::vector<std::string> missing = MissingLevelScripts(o.script, steps);
  if (!missing.empty()) {
    for (const std::string& script : missing) std::printf("%s: skipped, no level script %s yet\n", o.script.c_str(), script.c_str());
    return kWalkSkipped;
  }
  const fs::path folder = fs::absolute(o.work) / "run";
  if (!MakeRunFolder(o, folder.string(), "levelrun-walk-" + std::to_string(getpid()))) {
    std::fprintf(stderr, "the run folder %s cannot be made\n", folder.c_str());
    return 2;
  }
  std::error_code e;
  // MakeRunFolder leaves test.ini out, so the walk gets a copy, and changes to it stay in the run
  // folder.
  fs::copy_file(fs::absolute(o.content) / "data" / "test.ini", folder / "data" / "test.ini", e);
  if (e) {
    std::fprintf(stderr, "%s/data/test.ini cannot be copied\n", o.content.c_str());
    return 2;
  }
  const int status = RunProgramInFolder({o.program, "walk", "--script", fs::absolute(o.script).string()}, folder.string());
  if (status != 0) {
    std::fprintf(stderr, "the walk failed with status %d (see %s)\n", status, folder.c_str());
    return 1;
  }
  std::printf("%s: walked to the end\n", o.script.c_str());
  return 0;
}

}  // namespace levelrun
