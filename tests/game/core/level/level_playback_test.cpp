// Player command records, recording into data/save.bin and playing it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_playback.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "support/temp_dir.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

using Game::cLevelPlayback;

// Writes two lower-case digits for each byte, high half first, so a failed comparison shows the
// bytes in file order.
std::string Hex(const u8* bytes, u32 n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (u32 i = 0; i < n; ++i) {
    s += digits[bytes[i] >> 4];
    s += digits[bytes[i] & 15];
  }
  return s;
}

// "Playback:" lines in the error log of the current folder (each test runs in a process of its
// own, whose log opens where the test runs).
i32 PlaybackWarnings(const std::string& log) {
  // The search goes on one character after each hit, so each occurrence is counted once. The log
  // keeps growing while a test runs, so a caller compares the counts from before and after.
  const std::string text = testsupport::readFile(log);
  i32 n = 0;
  for (size_t at = text.find("Playback:"); at != std::string::npos; at = text.find("Playback:", at + 1)) ++n;
  return n;
}

// Writes the low byte first: 0x12345678 becomes 78 56 34 12. The tests use it for the seed that
// opens save.bin.
std::string Le(u32 v) {
  std::string s;
  for (i32 i = 0; i < 4; ++i) s += char(u8(v >> (8 * i)));
  return s;
}

// Builds one record as it stands in the file, with x, y and the name key left as Init sets them.
// The length is passed to the string because the bytes contain zeros.
std::string Record(i32 type, i32 tick, i32 objectId = -1, i32 flag = 0) {
  cPlayerCommand c;
  c.Init(type);
  c.tick = tick;
  c.objectId = objectId;
  c.flag = flag;
  u8 bytes[kPlayerRecordSize];
  EncodePlayerCommand(c, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), kPlayerRecordSize);
}

TEST(PlayerCommand, InitAndRecordBytes) {
  cPlayerCommand c;
  // Set before Init to show that Init clears what an earlier command left behind.
  c.x = 9;
  c.Init(kCommandBuild);
  EXPECT_EQ(c.type, kCommandBuild);
  EXPECT_EQ(c.objectId, -1);
  EXPECT_EQ(c.x, 0);
  // The values differ from each other so that swapped fields would show. A record is one type byte
  // and nine four-byte values, 37 bytes in all, low byte first: 640 is 0x280 and gives 80020000,
  // and -3 gives fdffffff.
  c.tick = 0x01020304;
  c.x = 640;
  c.y = -3;
  c.objectId = 17;
  c.flag = 1;
  c.nameKey = 0xDEADBEEF;
  u8 bytes[kPlayerRecordSize];
  EncodePlayerCommand(c, bytes);
  EXPECT_EQ(Hex(bytes, kPlayerRecordSize),
            "05"
            "04030201"
            "80020000"
            "fdffffff"
            "00000000"
            "00000000"
            "11000000"
            "01000000"
            "00000000"
            "efbeadde");
  const cPlayerCommand back = DecodePlayerCommand(bytes);
  EXPECT_EQ(back.nameKey, c.nameKey);
  EXPECT_EQ(back.y, -3);
  bytes[0] = 0xFF;
  EXPECT_EQ(DecodePlayerCommand(bytes).type, -1) << "the type byte is signed";
}

// A model with its dispatcher; every event and model step goes to the journal with the model time.
class Playback : public LevelTest {
protected:
  // Notes each event with the model time at its delivery. It asks the fixture for the time because
  // freshModel replaces the playback object while the watcher stays subscribed.
  class Watcher : public Game::cObserver {
  public:
    explicit Watcher(Playback* owner) : owner_(owner) {}
    void OnEvent(const cGameEvent& e) override { Note("event " + std::to_string(e.id) + " @" + owner_->now()); }

  private:
    Playback* owner_;
  };

  void SetUp() override {
    LevelTest::SetUp();
    writeFile("data/.keep", "");
    gEventDispatcher = &dispatcher_;
    for (i32 id : {1, 5, 61}) dispatcher_.Subscribe(id, &watcher_);
    freshModel();
    static Playback* self;
    // The hook's lambda captures nothing and reaches the fixture through this static. It is
    // assigned on its own line because a static initialiser would run only once and keep the first
    // fixture.
    self = this;
    Game::LevelHooks().effects.update = [](f32) { Note("step @" + self->now()); };
    balance_.tBonusTime = 60000;
    balance_.tLevelTime = 60000;
  }
  void TearDown() override {
    stream_.Close();
    // The global points to a member of this fixture, so it must be cleared before the fixture is
    // destroyed.
    gEventDispatcher = nullptr;
    LevelTest::TearDown();
  }
  // A new model (subscribed to 5 and 61) and playback.
  void freshModel() {
    // The assignment below destroys the old model, so it leaves the dispatcher first; otherwise
    // the lists would keep a pointer to a deleted observer. On the first call there is no model
    // yet.
    if (model_) dispatcher_.Unsubscribe(model_.get());
    model_ = std::make_unique<Game::cGameModel>();
    for (i32 id : {5, 61}) dispatcher_.Subscribe(id, model_.get());
    playback_ = std::make_unique<cLevelPlayback>(model_.get(), &stream_);
  }
  std::string now() const { return std::to_string(playback_->modelTime); }

  // Opens the playback of file bytes with the given switches, as the level load does.
  void openPlayback(const std::string& bytes, bool visible) {
    // Empty bytes write no file, which is how a test gets a missing recording.
    if (!bytes.empty()) writeFile("data/save.bin", bytes);
    SetDebugSwitch(DebugSwitch::Game_Playback, 1);
    SetDebugSwitch(DebugSwitch::Game_Visible_Playback, visible ? 1 : 0);
    // Opening, beginning the level and beginning the playback run in this order. The journal is
    // cleared last, so it holds only what the test's own steps cause.
    playback_->Open();
    model_->BeginLevel(101, false);
    playback_->BeginPlayback();
    Journal().clear();
  }

  // Members are destroyed in reverse order, so the playback goes before the model and the stream
  // it was given pointers to.
  cEventDispatcher dispatcher_;
  Watcher watcher_{this};
  cBinaryStream stream_;
  std::unique_ptr<Game::cGameModel> model_;
  std::unique_ptr<cLevelPlayback> playback_;
};

TEST_F(Playback, RecordsSeedAndCommandsAtTheirModelTime) {
  // Saving has to be on before Open, and the generator seeded, since the file begins with the
  // seed.
  SetDebugSwitch(DebugSwitch::Game_Save, 1);
  RandomLcgSeed(0x12345678);
  playback_->Open();
  model_->BeginLevel(101, false);
  playback_->BeginPlayback();
  cPlayerCommand c;
  c.Init(kCommandStart);
  playback_->IssueCommand(c);
  c.Init(kCommandClickEmpty);
  c.x = 5;
  c.y = 6;
  playback_->IssueCommand(c);
  // Three steps of 25 bring the model time to 75. The start and click commands came before them
  // and carry tick 0, the two build commands carry tick 75.
  for (i32 i = 0; i < 3; ++i) playback_->Step(25);
  playback_->IssueBuildCommand(44, "sawMill");
  playback_->IssueBuildCommand(45, "");
  // The stream is closed before the file is compared, so that nothing written is still held back.
  stream_.Close();
  cPlayerCommand click;
  click.Init(kCommandClickEmpty);
  click.x = 5;
  click.y = 6;
  u8 clickBytes[kPlayerRecordSize];
  EncodePlayerCommand(click, clickBytes);
  cPlayerCommand build;
  build.Init(kCommandBuild);
  build.tick = 75;
  build.objectId = 44;
  build.nameKey = HashString("sawMill");
  u8 buildBytes[kPlayerRecordSize];
  EncodePlayerCommand(build, buildBytes);
  build.objectId = 45;
  // An empty building name is recorded as key 0.
  build.nameKey = 0;
  u8 emptyBytes[kPlayerRecordSize];
  EncodePlayerCommand(build, emptyBytes);
  const std::string expected = Le(0x12345678) + Record(kCommandStart, 0) +
                               std::string(reinterpret_cast<char*>(clickBytes), kPlayerRecordSize) +
                               std::string(reinterpret_cast<char*>(buildBytes), kPlayerRecordSize) +
                               std::string(reinterpret_cast<char*>(emptyBytes), kPlayerRecordSize);
  EXPECT_EQ(testsupport::readFile(run_->file("data/save.bin")), expected);
}

TEST_F(Playback, NothingRecordedWithoutTheSwitchOrDuringPlayback) {
  playback_->Open();
  cPlayerCommand c;
  c.Init(kCommandStart);
  playback_->IssueCommand(c);
  EXPECT_FALSE(testsupport::fileExistsOnDisk(run_->file("data/save.bin")));
  // Saving and playback are now both on, and playback wins: the file keeps its 4 seed bytes and
  // one record. That record waits at tick 500 and no step is run, so the recording is still
  // playing when the command arrives.
  SetDebugSwitch(DebugSwitch::Game_Save, 1);
  openPlayback(Le(7) + Record(kCommandCompleteLevel, 500), false);
  model_->state = Game::kModelPlaying;
  c.Init(kCommandStart);
  playback_->IssueCommand(c);
  EXPECT_TRUE(Journal().empty()) << "input is ignored while a recording plays";
  EXPECT_EQ(testsupport::readFile(run_->file("data/save.bin")).size(), 4u + kPlayerRecordSize);
}

TEST_F(Playback, SaveFileCases) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    Game::PlayMode mode;
    u32 seed;
    std::vector<std::string> journal;  // of two steps
    bool warning;
  };
  const std::string start = Record(kCommandStart, 0);
  // Each case runs the two steps at times 0 and 25. A file of fewer than four bytes leaves the
  // generator at 99, any other sets its own seed of 5. An incomplete last record costs one warning
  // after the whole record before it has played, while records of type 99 or 0 pass without an
  // event or a warning.
  const Case cases[] = {
      {"missing", "", Game::kPlayFinished, 99, {"step @0", "step @25"}, true},
      {"shorter than the seed", "ab", Game::kPlayFinished, 99, {"step @0", "step @25"}, true},
      {"seed only", Le(5), Game::kPlayFinished, 5, {"step @0", "step @25"}, false},
      {"one record", Le(5) + start, Game::kPlayFinished, 5, {"event 61 @0", "step @0", "step @25"}, false},
      {"a short last record", Le(5) + start + start.substr(0, 10), Game::kPlayFinished, 5,
       {"event 61 @0", "step @0", "step @25"}, true},
      {"unknown type", Le(5) + Record(99, 0) + Record(0, 25), Game::kPlayFinished, 5, {"step @0", "step @25"}, false},
      {"a record waiting", Le(5) + Record(kCommandStart, 1000), Game::kPlayFast, 5, {"step @0", "step @25"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the case before, so that a case without bytes really finds none.
    std::remove(run_->file("data/save.bin").c_str());
    const i32 warnings = PlaybackWarnings(run_->file("gerr.log"));
    freshModel();
    RandomLcgSeed(99);
    openPlayback(c.bytes, false);
    EXPECT_EQ(RandomLcgState(), c.seed);
    playback_->Step(25);
    playback_->Step(25);
    EXPECT_EQ(playback_->playMode, c.mode);
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(PlaybackWarnings(run_->file("gerr.log")) - warnings, c.warning ? 1 : 0);
    if (!c.bytes.empty()) EXPECT_EQ(testsupport::readFile(run_->file("data/save.bin")), c.bytes) << "left as it was";
    else EXPECT_FALSE(testsupport::fileExistsOnDisk(run_->file("data/save.bin")));
    // The next case removes and rewrites the file and opens it again through this same stream.
    stream_.Close();
  }
}

// Records play before the model step of their time, in file order, in both modes.
TEST_F(Playback, DueRecordsPlayBeforeTheStep) {
  for (bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "visible" : "fast");
    freshModel();
    // The steps run at 0, 25, 50 and 75. Both records of tick 25 play at the second step, and the
    // click at 75 leaves no journal line but must be read for the playback to count as finished.
    openPlayback(Le(1) + Record(kCommandStart, 25) + Record(kCommandCompleteLevel, 25) + Record(kCommandClickEmpty, 75),
                 visible);
    for (i32 i = 0; i < 4; ++i) playback_->Step(25);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"step @0", "event 61 @25", "event 5 @25", "step @25", "step @50",
                                                   "step @75"}));
    EXPECT_EQ(playback_->playMode, Game::kPlayFinished);
    stream_.Close();
  }
}

TEST_F(Playback, ARecordWhoseTimeHasPassedEndsPlayback) {
  // A record plays only when its tick equals the time of a step. Tick 10 falls between the steps
  // at 0 and 25, so it is found late at 25, and the playback ends there. The good record at 50 is
  // then dropped too, hence no event 5.
  openPlayback(Le(1) + Record(kCommandStart, 10) + Record(kCommandCompleteLevel, 50), true);
  for (i32 i = 0; i < 4; ++i) playback_->Step(25);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"step @0", "step @25", "step @50", "step @75"}));
  EXPECT_EQ(playback_->playMode, Game::kPlayFinished);
  EXPECT_NE(testsupport::readFile(run_->file("gerr.log")).find("comes after"), std::string::npos);
}

TEST_F(Playback, FastPlaybackRunsToTheLevelEndWithSoundOff) {
  InstallJournalHooks();
  static Game::cGameModel* model;
  model = model_.get();
  // Replaces the fixture's hook, so a step is noted only if it ran while fastPlayback was 0.
  Game::LevelHooks().effects.update = [](f32) {
    if (model->fastPlayback == 0) Note("a step outside fast playback");
  };
  Game::LevelHooks().allTasks.observer = nullptr;
  openPlayback(Le(1) + Record(kCommandStart, 0) + Record(kCommandCompleteLevel, 2000) + Record(kCommandStart, 9000),
               false);
  // A single update runs 120 steps of 25. The level is completed at 2000 and ends 1000 later, at
  // 3000. The record at 9000 is never reached, which is why the mode is still fast, and the result
  // 1 reports the end of the level.
  EXPECT_EQ(playback_->Update(25), 1);
  EXPECT_EQ(playback_->modelTime, 2000 + 1000);
  EXPECT_EQ(playback_->playMode, Game::kPlayFast);
  EXPECT_EQ(model_->state, Game::kModelFinished);
  EXPECT_EQ(model_->fastPlayback, 0);
  std::vector<std::string> switches;
  for (const std::string& line : Journal())
    if (line.find(" on") != std::string::npos || line.find(" off") != std::string::npos) switches.push_back(line);
  EXPECT_EQ(switches, (std::vector<std::string>{"sounds off", "object sounds off", "sounds on", "object sounds on"}));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a step outside fast playback"), 0);
}

TEST_F(Playback, FastPlaybackEndsWithTheRecords) {
  openPlayback(Le(1) + Record(kCommandStart, 0) + Record(kCommandCompleteLevel, 2000), false);
  // The last record plays at 2000 and the step of that time still runs, so the update stops at
  // 2025 with the level not yet over.
  EXPECT_EQ(playback_->Update(25), 0);
  EXPECT_EQ(playback_->modelTime, 2025);
  EXPECT_EQ(playback_->playMode, Game::kPlayFinished);
  // From 2025 it takes 39 more updates to reach 3000. The limit of 10000 keeps the loop from
  // running forever if the level never ends.
  i32 result = 0;
  while (result == 0 && playback_->modelTime < 10000) result = playback_->Update(25);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(playback_->modelTime, 3000) << "one step per update once the records are played";
}

TEST_F(Playback, FastPlaybackTurnsVisibleAfterThePlaybackTime) {
  // A playback time of 2 stands for 2000 of model time. The step at 2000 still runs fast, which
  // gives 2025, and the record at 60000 stays waiting for the visible playback.
  SetDebugSwitch(DebugSwitch::Game_Playback_Time, 2);
  openPlayback(Le(1) + Record(kCommandStart, 0) + Record(kCommandCompleteLevel, 60000), false);
  EXPECT_EQ(playback_->Update(25), 0);
  EXPECT_EQ(playback_->playMode, Game::kPlayVisible);
  EXPECT_EQ(playback_->modelTime, 2025);
  playback_->Update(25);
  EXPECT_EQ(playback_->modelTime, 2050) << "then one step per update";
}

TEST_F(Playback, FastPlaybackGivesTheFrameBack) {
  static bool modal = true;
  Game::LevelHooks().ui.isModal = [] { return modal; };
  // No step is noted here, as this test runs as many steps as one update allows.
  Game::LevelHooks().effects.update = nullptr;
  // The second record lies too far ahead to be reached, so only the step limit can end the update.
  // The mode stays fast, and the next update can carry on from there.
  openPlayback(Le(1) + Record(kCommandStart, 0) + Record(kCommandCompleteLevel, 10000000), false);
  EXPECT_EQ(playback_->Update(25), 0);
  EXPECT_EQ(playback_->modelTime, 0) << "nothing runs while the interface is modal";
  EXPECT_EQ(playback_->playMode, Game::kPlayFast);
  modal = false;
  EXPECT_EQ(playback_->Update(25), 0);
  EXPECT_EQ(playback_->modelTime, Game::kFastPlaybackStepLimit * 25);
  EXPECT_EQ(playback_->playMode, Game::kPlayFast);
}

}  // namespace
}  // namespace leveltest
