#pragma once
// The level regression check: a script is recorded in one process, then its recording is played
// back in fresh processes (fast; visibly with 0, 1 and 3 draws per step; fast to 60 s and then
// visibly), each from another clock seed, and every trace and log.txt must equal the
// recording's byte for byte. Each run gets a fresh run folder (the content linked in, its own
// game.ini, data/test.ini and user folder) below the work folder.
#include <string>
#include <vector>

namespace levelrun {

struct cCheckOptions {
  std::string program;  // the levelrun program, started once per run
  std::string content;  // a run folder with game.ini and data/ (and dataTest/)
  std::string levels;   // dataTest/ to use when the content has none
  std::string script;
  std::string work;
};

// 0 when every replay equals the recording; otherwise what differs went to stderr.
int CheckLevel(const cCheckOptions& options);

// The walk (options.script) in a fresh run folder below the work folder, with the content's
// shipped switches and a user folder of its own: 0 when it was walked to the program's end,
// kWalkSkipped (named on stdout) when a level script it plays does not exist yet, else 1 or 2.
constexpr int kWalkSkipped = 77;
int CheckWalk(const cCheckOptions& options);

// Runs the program (args[0]) in folder with the folder's own user folder, headless; its exit
// status, and its peak resident memory in KiB when asked.
int RunProgramInFolder(const std::vector<std::string>& args, const std::string& folder, long* peakKib = nullptr);

// Fills folder (emptied first) as a fresh run folder over the content.
bool MakeRunFolder(const cCheckOptions& options, const std::string& folder, const std::string& name);

}  // namespace levelrun
