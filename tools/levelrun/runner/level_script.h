#pragma once
// A level script: the level to play, whether in expert mode, and the player's commands at their
// model times. One line each:
//   level <n>                      the level (required)
//   expert                         played time-limited
//   <ms> Start                     a key pressed (the level's first press starts its clock)
//   <ms> Operate <tag> <flag>      a click on the object named <tag> (flag 1 left, 0 right);
//                                  "<tag>/<subType>" names one of that object's child icons
//   <ms> Click <x> <y> <flag>      a click at the point
//   <ms> Build <tag> <word>        the building place <tag> clicked and the kind <word> bought
//                                  in its build menu
//   <ms> Hover <tag>               the pointer moved onto the object
//   <ms> Leave <x> <y>             the pointer moved to the point
//   <ms> Complete                  the level-completing word typed
//   end <key>=<value> ...          the expected result: fields of the recording's END line
//                                  (won, time, score, stock and the others it holds)
// Times are multiples of 25 and never go back; "#" starts a comment.
#include <string>
#include <vector>

#include "engine/sys/types.h"

namespace levelrun {

struct cScriptCommand {
  i32 time = 0;
  i32 type = 0;  // PlayerCommandType
  std::string tag;
  i32 x = 0;
  i32 y = 0;
  i32 flag = 0;
  std::string building;
  i32 line = 0;
};

// One field of the END line that the script pins.
struct cPinnedField {
  std::string key;
  std::string value;
};

struct cLevelScript {
  i32 level = 0;
  bool expert = false;
  std::vector<cScriptCommand> commands;
  std::vector<cPinnedField> pinned;
};

// The fields of an END line of a trace ("END time=... stock=... rng=...").
std::vector<cPinnedField> EndLineFields(const std::string& line);
// The pinned fields whose values differ from the END line's (a missing field differs); empty
// when the recording ends as the script pins it.
std::vector<cPinnedField> UnmetPins(const cLevelScript& script, const std::string& endLine);

// False with the reason (and its line) in error.
bool ParseLevelScript(const std::string& text, cLevelScript& script, std::string& error);
// The script of a file; false with the reason in error, which says when the file cannot be read.
bool LoadLevelScript(const std::string& path, cLevelScript& script, std::string& error);

}  // namespace levelrun
