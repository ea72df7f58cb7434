#pragma once
// The screen-flow tests' world: the level tests' run folder with a user folder of its own, a
// screen root, the flow hooks of the program, and screen creators that note each screen they
// make (as "comics 3", "loading 7", "scores Ann 120 1") in the level journal.
#include <string>

#include "tests/game/core/level/level_fixture.h"

namespace flowtest {

class FlowTest : public leveltest::LevelTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The screens made so far, in order, and forgets them.
  std::vector<std::string> takeScreens();
  // A player list file (profgame.ini) in the user folder.
  void writePlayers(const std::string& text) const;
  std::string userFile(const char* name) const;
};

// Every creator of the table noting its screen.
void InstallRecordingScreens();

}  // namespace flowtest
