#pragma once
// Runs one level headless in this process through the program itself, from its start (the
// direct start into the script's level) to its shutdown: records a script's commands, sent as
// the player's key and mouse messages at their model times, into data/save.bin, or plays the
// recording back (fast, visibly with a number of draws per step, or fast to 60 s and then
// visibly), and writes a trace of every event sent (model time, the 16 words, the generator
// state after the seed point) and an end line once the level screen has the level's end. The
// current folder is the run folder: game.ini, data/, dataTest/ and a fresh user folder.
#include <string>

#include "engine/sys/types.h"

namespace levelrun {

enum class RunMode { Record, Fast, Visible, FastThenVisible };

struct cRunOptions {
  std::string script;
  RunMode mode = RunMode::Record;
  i32 drawsPerStep = 0;
  u32 clockSeed = 1;  // the clock's time when the program starts, and so the first seed
  std::string trace;
};

// The mode's name on the command line ("record", "fast", "visible", "fast-then-visible").
const char* RunModeName(RunMode mode);
bool ParseRunMode(const std::string& name, RunMode& mode);

// 0 when the level ran to its end; otherwise the reason went to stderr. The three steps it takes:
int RunLevel(const cRunOptions& options);
// The program's start with the level loaded; false (reason on stderr) when it did not load.
bool StartLevelRun(const cRunOptions& options);
// Steps the screens (sending the script's commands) until the level ends; false past its whole
// clock and 60 s more, for a level left before its end, or for a script naming a missing object.
bool PlayLevelRun(const cRunOptions& options);
// The end line when the level ended, then the program's shutdown.
void EndLevelRun(bool ended);

// A walk through the menus from the program's start (the run folder's own switches): each step
// of the walk script in order, posted as window messages on the injected clock; afterWait,
// when not empty, runs through the shell after each wait is met, with the wait's number (from 1)
// in HV_WALK_WAIT. 0 when
// every step was met and the program ended by itself; otherwise the reason went to stderr.
int RunWalk(const std::string& script, const std::string& afterWait);

}  // namespace levelrun
