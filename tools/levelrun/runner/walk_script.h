#pragma once
// A walk: the program from its logo through the menus, one step a line:
//   wait <ini file> [<updates>]   until the top window (the screen, or the dialog it or its game
//                                 menu hosts) is the one loaded from that file; "logo" waits for
//                                 the logo
//   shown <child> [<updates>]     until a window of that name is shown in the top window
//   click <child>                 the pointer onto the named window of the top window, a click
//   key <code>                    a key pressed and released
//   text <characters>             the characters typed
//   level <level script>          the lesson's commands at their model times until it ends
//   steps <updates>               that many updates, each drawn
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
  i32 line = 0;
};

// False with the reason (and its line) in error.
bool ParseWalkScript(const std::string& text, std::vector<cWalkStep>& steps, std::string& error);
bool LoadWalkScript(const std::string& path, std::vector<cWalkStep>& steps, std::string& error);

}  // namespace levelrun
