/*
 * Moves the process into a temporary folder before each level test, points the game's globals at
 * the fixture's own objects, and undoes both afterwards. SetUp empties the hook table and the
 * journal, so a test calls InstallJournalHooks after it and before the level starts. The hooks
 * capture nothing: they reach the fake parts through one static holder, where a filled pointer
 * means that the part exists. What the parts are told to do, and the events they receive, end as
 * text lines in one shared journal, so a test can compare their order.
 */
#include "tests/game/core/level/level_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/sys/ini.h"
#include "game/core/util/app_loading.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/resource_names.h"
#include "game/core/events/observer.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/players/player_list.h"
#include "game/core/util/random_lcg.h"

namespace leveltest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Note(const std::string& line) { Journal().push_back(line); }

void LevelTest::SetUp() {
  run_ = std::make_unique<testsupport::TempDir>();
  savedFolder_ = std::filesystem::current_path().string();
  // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still runs.
  ASSERT_EQ(chdir(run_->path().c_str()), 0);
  iniFreeAll();
  gDebugSwitches = {};
  Game::LevelHooks() = Game::cLevelHooks{};
  Journal().clear();
  // These globals are plain pointers to members of the fixture, which lives for one test, so
  // TearDown has to null them.
  gLevelBalance = &balance_;
  gScoreValues = &scores_;
  gScoreBonusSpawner = &spawner_;
  gPlayerList.Profile() = cPlayerProfile{};
  gPlayerList.Profile().tipsOn = 0;
  // A fixed seed starts each test from the same random sequence, whichever tests ran before it.
  RandomLcgSeed(1);
  CreateResourceNameTable();
}

void LevelTest::TearDown() {
  // The level is left first, while the hooks, the balance and the score objects it may use are
  // still in place.
  LeaveLevel();
  LoadingThreadSync().abort = false;
  Game::LevelHooks() = Game::cLevelHooks{};
  gLevelBalance = nullptr;
  gScoreValues = nullptr;
  gScoreBonusSpawner = nullptr;
  gPlayerList.Profile() = cPlayerProfile{};
  gDebugSwitches = {};
  DestroyResourceNameTable();
  iniFreeAll();
  // The process steps back out of the run folder before the object that holds the folder goes.
  ASSERT_EQ(chdir(savedFolder_.c_str()), 0);
  run_.reset();
}

void LevelTest::writeFile(const std::string& relative, const std::string& text) const {
  run_->write(relative, text);
  // The ini data is freed after each write, so a file rewritten in mid-test is not answered from
  // what was loaded before.
  iniFreeAll();
}

void LevelTest::writeBalance(i32 level, const std::string& main, const std::string& extra) const {
  // Levels from 100 up live under dataTest: 101 goes to dataTest/maps/101/balance.ini, 7 to
  // data/maps/7/balance.ini. The extra text starts on a new line, so it can open sections of its
  // own.
  const std::string root = level >= 100 ? "dataTest" : "data";
  writeFile(root + "/maps/" + std::to_string(level) + "/balance.ini", "[Main]\n" + main + "\n" + extra);
}

namespace {

class JournalObserver : public Game::cObserver {
public:
  explicit JournalObserver(std::string name) : name_(std::move(name)) {}
  void OnEvent(const cGameEvent& e) override { Note(name_ + " event " + std::to_string(e.id)); }

private:
  std::string name_;
};

// One observer per part, alive while its part is.
struct Parts {
  std::unique_ptr<JournalObserver> view, ui, workers, queue, thunder, allTasks, sounds, dark;
};

Parts& TheParts() {
  static Parts parts;
  return parts;
}

// Null while the part does not exist; the holder keeps the ownership.
Game::cObserver* Get(std::unique_ptr<JournalObserver>& part) { return part.get(); }

}  // namespace

void InstallJournalHooks() {
  Game::cLevelHooks& h = Game::LevelHooks();
  Parts& p = TheParts();
  // The interface and the dark have no create hook here, so their observers are made at once. A
  // second install replaces them, and pointers handed out earlier are then no longer valid.
  p.ui = std::make_unique<JournalObserver>("ui");
  p.dark = std::make_unique<JournalObserver>("dark");
  h.view.create = [](Game::cGameModel*, Game::cLevelPlayback*) {
    Note("view create");
    TheParts().view = std::make_unique<JournalObserver>("view");
  };
  h.view.destroy = [] {
    // A destroy call without a live part writes nothing, so the journal gets one destroy line for
    // each part that was really there.
    if (!TheParts().view) return;
    Note("view destroy");
    TheParts().view.reset();
  };
  h.view.observer = [] { return Get(TheParts().view); };
  h.view.showTips = [](i32 level) { Note("tips " + std::to_string(level)); };
  h.ui.observer = [] { return Get(TheParts().ui); };
  h.ui.clearKeyQuestFlags = [] { Note("key quests cleared"); };
  h.ui.buildTaskPanels = [] { Note("task panels"); };
  h.ui.clearTaskPanels = [] { Note("task panels cleared"); };
  h.workers.create = [](const char* skin) {
    Note(std::string("workers create ") + skin);
    TheParts().workers = std::make_unique<JournalObserver>("workers");
  };
  h.workers.destroy = [] {
    if (!TheParts().workers) return;
    Note("workers destroy");
    TheParts().workers.reset();
  };
  h.workers.observer = [] { return Get(TheParts().workers); };
  h.workers.update = [](i32) { Note("workers update"); };
  h.workers.startLevel = [](i32 level, i32 n) { Note("workers start " + std::to_string(level) + " " + std::to_string(n)); };
  h.queue.create = [] {
    Note("queue create");
    TheParts().queue = std::make_unique<JournalObserver>("queue");
  };
  h.queue.destroy = [] {
    if (!TheParts().queue) return;
    Note("queue destroy");
    TheParts().queue.reset();
  };
  h.queue.observer = [] { return Get(TheParts().queue); };
  h.queue.update = [](i32) { Note("queue update"); };
  h.queue.add = [](i32 id) { Note("queue add " + std::to_string(id)); };
  h.queue.remove = [](i32 id) { Note("queue remove " + std::to_string(id)); };
  // Of the five values the first and the last are noted: {1, 2, 3, 4, 5} gives "thunder create 1
  // 5".
  h.thunder.create = [](const i32 (&c)[5]) {
    Note("thunder create " + std::to_string(c[0]) + " " + std::to_string(c[4]));
    TheParts().thunder = std::make_unique<JournalObserver>("thunder");
  };
  h.thunder.destroy = [] {
    if (!TheParts().thunder) return;
    Note("thunder destroy");
    TheParts().thunder.reset();
  };
  h.thunder.observer = [] { return Get(TheParts().thunder); };
  h.thunder.update = [](i32) { Note("thunder update"); };
  h.allTasks.create = [] {
    Note("all-tasks create");
    TheParts().allTasks = std::make_unique<JournalObserver>("allTasks");
  };
  h.allTasks.destroy = [] {
    if (!TheParts().allTasks) return;
    Note("all-tasks destroy");
    TheParts().allTasks.reset();
  };
  h.allTasks.observer = [] { return Get(TheParts().allTasks); };
  h.allTasks.update = [](i32) { Note("all-tasks update"); };
  // Answers yes without a note, so the all-tasks part does not hold back the end of a level.
  h.allTasks.canFinish = [] { return true; };
  h.sounds.create = [](const char* file) {
    Note(std::string("sounds create ") + file);
    TheParts().sounds = std::make_unique<JournalObserver>("sounds");
  };
  h.sounds.destroy = [] {
    if (!TheParts().sounds) return;
    Note("sounds destroy");
    TheParts().sounds.reset();
  };
  h.sounds.observer = [] { return Get(TheParts().sounds); };
  h.sounds.update = [](i32) { Note("sounds update"); };
  h.sounds.setEnabled = [](bool on) { Note(on ? "sounds on" : "sounds off"); };
  h.tasks.reload = [](const char* file) { Note(std::string("tasks reload ") + file); };
  h.tasks.subscribe = [] { Note("tasks subscribe"); };
  h.tasks.free = [] { Note("tasks free"); };
  h.tasks.exists = [] { return true; };
  h.tasks.check = [](i32) { Note("tasks check"); };
  h.dark.observer = [] { return Get(TheParts().dark); };
  h.dark.startNightfall = [](i32 ms) { Note("nightfall " + std::to_string(ms)); };
  h.effects.update = [](f32) { Note("effects update"); };
  h.setObjectSounds = [](bool on) { Note(on ? "object sounds on" : "object sounds off"); };
}

}  // namespace leveltest
