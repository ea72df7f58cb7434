#pragma once
// A walk: the program from its logo through the menus, one step a line:
//   wait <ini file> [<updates>]   until the top window (the screen, the dialog it hosts, the
//                                 game menu once slid in over a level, its dialog) is the one
//                                 loaded from that file; "logo" waits for the logo, "level"
//                                 for a level without the game menu
//   shown <child> [<updates>]     until a window of that name is shown in the top window
//   click <child>                 the pointer onto the named window of the top window, a click
//   key <code>                    a key pressed and released
//   text <characters>             the characters typed
//   level <level script> [<ms>]   the lesson's commands at their model times until it ends, or
//                                 until that model time; the same script again goes on from there
//   run <updates>                 that many frames of the loop (a screen fading in)
//   switch <name> <value>         the debug switch set from here on (e.g. before the first player)
//   totem <level>                 the world map's totem of that level clicked
//   playing <level> [<updates>]   until the level view plays that level
//   skin <n>                      the level's workers wear skin n (0 or 1), checked at once
//   scored <level>                the final score table on top was entered with the player's
//                                 score after that level (its row, or below the last row)
//   exit [<updates>]              until the program has no screen left
// Waits are bounded (2,000 updates unless given); "#" starts a comment.
#include <string>
#include <vector>

#include "engine/sys/types.h"

namespace levelrun {

struct cWalkStep {
  std::string command;
  std::string argument;
  i32 limit = 2000;
  i32 value = 0;  // the switch's value
  i32 until = -1;  // level: the model time to stop at, -1 for the level's end
  i32 line = 0;
};

// False with the reason (and its line) in error.
bool ParseWalkScript(const std::string& text, std::vector<cWalkStep>& steps, std::string& error);
bool LoadWalkScript(const std::string& path, std::vector<cWalkStep>& steps, std::string& error);
// The level scripts the walk names that do not exist (named from the walk's folder).
std::vector<std::string> MissingLevelScripts(const std::string& walk, const std::vector<cWalkStep>& steps);

}  // namespace levelrun
