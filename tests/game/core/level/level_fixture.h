#pragma once
// The level tests' world: a fresh run folder as the current folder, the start-up objects a level
// reads (balance, score values, spawner, the player's profile), no level hooks, and a journal
// that fake level parts write into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/economy/level_balance.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/score_values.h"
#include "support/temp_dir.h"

namespace leveltest {

// What the fakes saw, in order.
std::vector<std::string>& Journal();
void Note(const std::string& line);

class LevelTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file below the run folder.
  void writeFile(const std::string& relative, const std::string& text) const;
  // A level folder's balance.ini (section Main and the given extra text).
  void writeBalance(i32 level, const std::string& main, const std::string& extra = "") const;

  std::unique_ptr<testsupport::TempDir> run_;
  std::string savedFolder_;
  cLevelBalance balance_;
  cScoreValues scores_;
  cScoreBonusSpawner spawner_;
};

// Level hooks whose parts only write the journal: every controller, the view, the interface.
void InstallJournalHooks();

}  // namespace leveltest
