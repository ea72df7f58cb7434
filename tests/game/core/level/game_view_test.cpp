// The level screen on a loaded test level: input into recorded commands, the pause of a modal
// interface, the level end and its hand-over, the player's totals, the drawing order, its
// events and the build window's offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/user.h"
#include "engine/sys/sys.h"
#include "engine/sys/wndproc.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/app.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/level/level_paths.h"
#include "game/core/economy/building_option.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/build_offers.h"
#include "game/core/level/game_model.h"
#include "game/core/level/game_view.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/level_playback.h"
#include "game/core/level/player_command.h"
#include "game/core/players/player_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building_place.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/fog/fog.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

using Game::cGameView;
using Game::gGameView;

// A map object at a point, 20 px each way, that notes its drawing.
class MapProbe : public Map::cObject {
public:
  // The name goes into the notes, while position and bounds decide which clicks and hovers hit. A
  // click at 290,100 is 10 px from B at 300,100 and so counts as B.
  MapProbe(std::string name, Point at, bool operable) : name_(std::move(name)) {
    position = {f32(at.x), f32(at.y)};
    boundXS = 20;
    boundYS = 20;
    SetFlag(Map::ObjectFlags::Operable, operable);
  }
  void Draw(const cMapDrawContext*) override { Note("map " + name_); }
  bool OnClick(bool) override { return true; }
  // Notes the change in place of the base behaviour, so tests see the order in which the map's
  // objects are switched.
  void SetActive(bool on) override { Note(name_ + (on ? " active" : " inactive")); }

private:
  std::string name_;
};

// The interface root: a window over a rectangle that notes keys and draws.
class InterfaceProbe : public UIWnd {
public:
  // Covers just the lower right corner, so one test can click both the interface, at 950,720, and
  // the map behind it.
  bool HitTest(int px, int py) override { return px >= 900 && py >= 700; }
  int OnKeyDown(u32 key, u32) override {
    Note("interface key " + std::to_string(key));
    return 0;
  }
  int Draw() override {
    Note("interface");
    return 0;
  }
};

// What the interface hooks answer. Tests switch these to imitate an open modal window or the
// statistics without building either.
struct Flags {
  bool modal = false;
  bool statistics = false;
};
// Global because the hooks are lambdas without captures; SetUp resets it so that no test inherits
// another's answers.
Flags gFlags;

// Loads a real level screen and drives it through window messages and time steps, then reads back
// what the player did from the save file and what the game did from the journal.
class View : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    gFlags = Flags{};
    InstallJournalHooks();
    Game::InstallGameViewHooks();
    // Assigned after both installers, so these answers stand whatever the installers put there.
    Game::LevelHooks().ui.isModal = [] { return gFlags.modal; };
    Game::LevelHooks().ui.statisticsShown = [] { return gFlags.statistics; };
    // Keeps user files inside this run's own folder.
    sysUseUserFolder(run_->file("user").c_str());
    CreateScreenRoot();
    writeFile("data/maps/100/sounds.ini", "");
    // LoadLevelNow takes no number; the level comes from the profile, so this must match the
    // folder and balance written for level 100.
    gPlayerList.Profile().level = 100;
    // Turns on saving, since recorded() reads the commands back from data/save.bin.
    SetDebugSwitch(DebugSwitch::Game_Save, 1);
  }
  void TearDown() override {
    // The level goes first, then the windows it retired, then the root they lived under.
    LeaveLevel();
    DeleteRetiredWindows();
    DeleteScreenRoot();
    SetAppFlow(cAppFlow{});
    // The view holds plain pointers to this window, so it may be freed only after the level and
    // the screen root are gone.
    interface_.reset();
    LevelTest::TearDown();
  }
  // Level 100 with the balance, then two operable objects A (id 1) and B (id 2), a hidden C and
  // a scenery object D.
  void load(const std::string& balance = "tBonusTime=10000\ntLevelTime=10000\ntDarkTime=5000") {
    // Written before loading so that the level reads it. A test that needs other times passes its
    // own text, which replaces the default completely.
    writeBalance(100, balance);
    LoadLevelNow();
    ASSERT_NE(gGameView, nullptr);
    ASSERT_EQ(GetCurrentScreen(), gGameView);
    add(new MapProbe("A", {100, 100}, true));
    add(new MapProbe("B", {300, 100}, true));
    // C is operable and D below is visible, so each fails to be clickable for one reason only: C
    // because it is hidden, D because it is scenery.
    add(new MapProbe("C", {500, 100}, true))->SetHidden(true);
    add(new MapProbe("D", {700, 100}, false));
    // Drops whatever loading noted, so tests compare only their own effects.
    Journal().clear();
  }
  Map::cObject* add(Map::cObject* object) {
    // Ids follow the order of adding, and the expected commands name them, so adding another
    // object before A would shift them all.
    object->id = gLevelMap->Count() + 1;
    gLevelMap->AddObject(object);
    return object;
  }
  void attachInterface() {
    interface_ = std::make_unique<InterfaceProbe>();
    // The qualified call goes straight to UIWnd's AddChild, past any override in the view. The
    // view finds its interface through interfaceRoot, so that has to be set as well.
    gGameView->UIWnd::AddChild(interface_.get());
    gGameView->interfaceRoot = interface_.get();
  }
  // Enters through the same window message function as real input, so screen lookup and routing
  // are tested too.
  static void message(u32 code, u32 key, Point at) { OnWindowMessage(code, key, intptr_t(uiPoint(at.x, at.y))); }
  // Mouse buttons arrive as keys: 1 is the left button and 2 the right one.
  static void press(u32 key, Point at = {}) { message(kSysCodeKeyDown, key, at); }
  static void move(Point at) { message(kSysCodeMouseMove, 0, at); }
  static void steps(i32 n) {
    for (i32 i = 0; i < n; ++i) {
      // The root is fetched anew for each step, because an update can end a level and change the
      // screens.
      if (UIWnd* root = GetScreenRoot()) root->Update(25);
      // Windows retired during an update are deleted after it, when none of their own code is
      // still running.
      DeleteRetiredWindows();
    }
  }
  // The commands recorded so far.
  std::vector<cPlayerCommand> recorded() const {
    const std::string bytes = testsupport::readFile(run_->file("data/save.bin"));
    std::vector<cPlayerCommand> commands;
    // Skips the 4 bytes before the first record and then reads whole records; an incomplete one at
    // the end is ignored.
    for (size_t at = 4; at + kPlayerRecordSize <= bytes.size(); at += kPlayerRecordSize) {
      u8 record[kPlayerRecordSize];
      for (u32 i = 0; i < kPlayerRecordSize; ++i) record[i] = u8(bytes[at + i]);
      commands.push_back(DecodePlayerCommand(record));
    }
    return commands;
  }
  static std::string text(const cPlayerCommand& c) {
    // A start command at tick 100 reads "1 @100 id -1 flag 0 at 0,0", where id -1 means no object.
    return std::to_string(c.type) + " @" + std::to_string(c.tick) + " id " + std::to_string(c.objectId) + " flag " +
           std::to_string(c.flag) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
  }
  std::vector<std::string> recordedText() const {
    std::vector<std::string> lines;
    for (const cPlayerCommand& c : recorded()) lines.push_back(text(c));
    return lines;
  }

  std::unique_ptr<InterfaceProbe> interface_;
};

using Lines = std::vector<std::string>;

// The first click does two things in one tick: it starts the waiting level and then operates A.
// The start must be recorded first, or a playback would operate on a level whose clock still
// stands.
TEST_F(View, TheFirstClickStartsTheLevelAndOperatesInTheSameTick) {
  load();
  // Four steps of 25 ms bring the model to tick 100, the tick both commands carry.
  steps(4);
  EXPECT_TRUE(Game::gGameModel->clock.Has(kTimerFinished)) << "the clock waits for the player";
  Journal().clear();
  press(1, {105, 95});
  EXPECT_EQ(recordedText(), (Lines{"1 @100 id -1 flag 0 at 0,0", "2 @100 id 1 flag 1 at 105,95"}));
  EXPECT_FALSE(Game::gGameModel->clock.Has(kTimerFinished));
  // The order matters: both start events come before the object enters the queue.
  EXPECT_EQ(Journal(), (Lines{"sounds event 61", "ui event 61", "queue add 1"})) << "started, then operated";
}

TEST_F(View, ClicksBecomeOperationsOrEmptyClicks) {
  load();
  // Starts the level first, so each click below adds exactly one command and not a start command
  // as well. No step is run, hence tick 0 in all rows.
  press(' ');
  struct Case {
    const char* name;
    u32 key;
    Point at;
    const char* command;
  };
  // The flag tells the buttons apart, 1 for left and 0 for right. Hidden objects and scenery
  // behave like bare ground, giving the empty click with id -1.
  const Case cases[] = {
      {"left on A", 1, {110, 110}, "2 @0 id 1 flag 1 at 110,110"},
      {"right on B", 2, {290, 100}, "2 @0 id 2 flag 0 at 290,100"},
      {"left on the ground", 1, {40, 600}, "4 @0 id -1 flag 1 at 40,600"},
      {"right on the ground", 2, {41, 600}, "4 @0 id -1 flag 0 at 41,600"},
      {"a hidden object", 1, {500, 100}, "4 @0 id -1 flag 1 at 500,100"},
      {"scenery", 1, {700, 100}, "4 @0 id -1 flag 1 at 700,100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = recorded().size();
    press(c.key, c.at);
    const Lines lines = recordedText();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), c.command);
  }
}

TEST_F(View, ClicksUnderTheFogOrOverTheInterfaceIssueNothing) {
  load();
  attachInterface();
  press(' ');
  balance_.fog = 1;
  // Covers x from 250 on, so B at 300,100 lies under fog although it could otherwise be operated.
  Game::LevelHooks().fogCovers = [](Point at) { return at.x >= 250; };
  auto fog = std::make_unique<Map::cFog>();
  Map::gFog = fog.get();
  const size_t before = recorded().size();
  Journal().clear();
  press(1, {300, 100});
  // This point is under the fog as well, but the interface lies above the map and takes the click
  // first.
  press(1, {950, 720});
  // Reset before the local fog object is destroyed at the end of the test.
  Map::gFog = nullptr;
  EXPECT_EQ(recorded().size(), before);
  EXPECT_EQ(Journal(), Lines{"interface key 1"}) << "only the click over the interface reaches it";
}

// Commands are recorded on changes of the hovered object, not on each move, which keeps the save
// file small. Eight moves give three commands.
TEST_F(View, OneHoverPerObjectAndOneMoveMouseOnLeavingThem) {
  load();
  // Three points on A, two on B, then bare ground twice and the scenery D. Crossing from A
  // straight to B gives just B's hover; the later ground points and D add nothing, as no operable
  // object is left behind.
  for (Point at : {Point{100, 100}, Point{105, 95}, Point{90, 110}, Point{300, 100}, Point{310, 90}, Point{40, 600},
                   Point{45, 600}, Point{700, 100}})
    move(at);
  EXPECT_EQ(recordedText(), (Lines{"6 @0 id 1 flag 0 at 100,100", "6 @0 id 2 flag 0 at 300,100",
                                   "7 @0 id -1 flag 0 at 40,600"}));
}

TEST_F(View, PlaybackTakesNoInput) {
  load();
  // Static for the lambda without captures, and therefore reset by hand on the next line.
  static i32 menus;
  menus = 0;
  Game::LevelHooks().ui.openGameMenu = [] { ++menus; };
  attachInterface();
  // In both playback modes Escape, a click on A and a move to B must leave no trace: no menu, no
  // command and no start of the clock.
  for (Game::PlayMode mode : {Game::kPlayVisible, Game::kPlayFast}) {
    SCOPED_TRACE(mode);
    gGameView->playback->playMode = mode;
    press(27);
    press(1, {100, 100});
    move({300, 100});
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(Game::gGameModel->clock.Has(kTimerFinished));
  }
  // The same key in normal play opens the menu, which proves that the hook works and playback was
  // what held it back.
  gGameView->playback->playMode = Game::kPlayNormal;
  press(27);
  EXPECT_EQ(menus, 1);
}

// While a modal window is open, updates still arrive but model time stands still, so the player
// loses no time to it.
TEST_F(View, AModalInterfaceStopsModelTime) {
  load();
  attachInterface();
  press(' ');
  steps(2);
  const i32 clock = Game::gGameModel->clock.value;
  gFlags.modal = true;
  // 250 ms pass here without being counted. The step after closing goes on from 50 to 75, with no
  // catching up.
  steps(10);
  EXPECT_EQ(gGameView->playback->modelTime, 50);
  EXPECT_EQ(Game::gGameModel->clock.value, clock);
  gFlags.modal = false;
  steps(1);
  EXPECT_EQ(gGameView->playback->modelTime, 75);
  // The clock counts down, so one step lowers it by 25.
  EXPECT_EQ(Game::gGameModel->clock.value, clock - 25);
}

TEST_F(View, AWonLevelGoesOnAfterTheStatistics) {
  load();
  // The next level has a map and tasks, so that winning this one does not end the game.
  writeFile(GetLevelMapPath(101, false).Text(), "");
  writeFile(GetLevelTaskPath(101).Text(), "");
  static Lines shown;
  shown.clear();
  // Raises the flag as a real statistics window would, so the view sees it as open from now on.
  Game::LevelHooks().ui.showStatistics = [](i32 level, const wchar16*, const cLevelResult& r) {
    shown.push_back(std::to_string(level) + " won " + std::to_string(r.won));
    gFlags.statistics = true;
  };
  press(' ');
  cPlayerCommand complete;
  complete.Init(kCommandCompleteLevel);
  // Issued through the view, the same way as a player's command.
  gGameView->IssueCommand(complete);
  // Allows up to 10 s of steps but stops at the finished state, so the checks see the moment of
  // the end.
  for (i32 i = 0; i < 400 && Game::gGameModel->state != Game::kModelFinished; ++i) steps(1);
  ASSERT_EQ(Game::gGameModel->state, Game::kModelFinished);
  EXPECT_EQ(shown, Lines{"100 won 1"});
  steps(20);
  EXPECT_NE(Game::gGameModel, nullptr) << "the level waits while the statistics are shown";
  // Attached this late because only the key presses need it.
  attachInterface();
  Journal().clear();
  // Escape is included because it opens the game menu in normal play; here it must go to the
  // statistics like the others.
  for (u32 key : {32u, 13u, 65u, 27u}) press(key);  // 27: Escape
  EXPECT_EQ(Journal(), (Lines{"interface key 32", "interface key 13", "interface key 65", "interface key 27"}))
      << "every key reaches the statistics";
  // Closing the statistics releases the hand-over, and a single step is enough for it: model and
  // view are gone and the profile moves from level 100 to 101.
  gFlags.statistics = false;
  steps(1);
  EXPECT_EQ(Game::gGameModel, nullptr);
  EXPECT_EQ(gGameView, nullptr);
  EXPECT_EQ(gPlayerList.Profile().level, 101);
}

TEST_F(View, ALostLevelIsRestarted) {
  // Both switches are set before loading, so that the level starts as an expert one.
  SetDebugSwitch(DebugSwitch::Game_No_Menu, 1);
  SetDebugSwitch(DebugSwitch::Game_Expert, 1);
  // Leaves out the bonus and level times, so overtime of 100 ms is what ends the level. That is
  // four steps, and the ten allowed below are enough.
  load("tDarkTime=100");
  for (i32 i = 0; i < 10 && Game::gGameModel->state != Game::kModelGameOver; ++i) steps(1);
  ASSERT_EQ(Game::gGameModel->state, Game::kModelGameOver);
  // The restart happens in the step after the loss, not in the losing step itself.
  steps(1);
  ASSERT_NE(gGameView, nullptr);
  EXPECT_EQ(GetCurrentScreen(), gGameView);
  EXPECT_EQ(gGameView->levelEndPending, 0);
  // Time back at zero and the playing state show that the level was loaded anew; the profile stays
  // at level 100.
  EXPECT_EQ(gGameView->playback->modelTime, 0) << "a new level";
  EXPECT_EQ(Game::gGameModel->state, Game::kModelPlaying);
  EXPECT_EQ(gPlayerList.Profile().level, 100);
}

// Calls EndLevel directly on a prepared result. The parts add up to 10 + 20 + 30 + 40 + 11 = 111,
// which the statistics receive as eventScore beside the previous and the new total. Totals are
// running sums: level 5 adds its 111 to the 1000 stored for level 4.
TEST_F(View, TheLevelEndStoresTheTotalsOfAWonGameLevel) {
  load();
  static cLevelResult shown;
  Game::LevelHooks().ui.showStatistics = [](i32, const wchar16*, const cLevelResult& r) { shown = r; };
  struct Case {
    const char* name;
    i32 level;
    bool won;
    i32 scoreBefore;
    i32 previous, total, newTotal, stored, seconds, perfect;
  };
  // Only a won game level is stored; a loss shows its total but leaves the profile alone, and so
  // does test level 101. In the last row 1048500 + 111 = 1048611 is shown in full while the
  // profile keeps its limit of 1048575.
  const Case cases[] = {
      {"won", 5, true, 1000, 1000, 111, 1111, 1111, 61, 1},
      {"lost", 5, false, 1000, 1000, 111, 1111, 0, 0, 0},
      {"a test level", 101, true, 0, 0, 111, 111, 0, 0, 0},
      {"the first level", 1, true, 0, 0, 111, 111, 111, 61, 1},
      {"a total the profile cannot keep", 6, true, 1048500, 1048500, 111, 1048611, 1048575, 61, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cPlayerProfile& p = gPlayerList.Profile();
    p = cPlayerProfile{};
    // The previous total sits one slot below the level's own. Level 1 has no predecessor to set,
    // and 101 would be outside the range.
    if (c.level >= 2 && c.level <= 31) p.scores[c.level - 1] = c.scoreBefore;
    Game::cGameModel& m = *Game::gGameModel;
    m.levelNumber = c.level;
    m.result = cLevelResult{};
    m.result.won = c.won ? 1 : 0;
    m.result.tasksScore = 10;
    m.result.resourcesScore = 20;
    m.result.walkScore = 30;
    m.result.timeBonus = 40;
    m.result.eventScore = 11;
    // Stored in whole seconds, cut off and not rounded: 61999 ms becomes 61.
    m.result.timeUsed = 61999;
    m.result.inBonusTime = 1;
    gGameView->EndLevel();
    EXPECT_EQ(shown.eventScore, c.total);
    EXPECT_EQ(shown.previousTotal, c.previous);
    EXPECT_EQ(shown.newTotal, c.newTotal);
    // The view fills in the totals on a copy, so ending the level does not change what the model
    // reports.
    EXPECT_EQ(m.result.eventScore, 11) << "the model's own result stays";
    // Keeps the lookups for test level 101 inside the range, at a slot that must still be empty.
    const i32 l = c.level <= 30 ? c.level : 30;
    // Scores are indexed by level, but times and perfect by level - 1, so the two must not be
    // mixed up.
    EXPECT_EQ(p.scores[l], c.stored);
    EXPECT_EQ(p.times[l - 1], c.seconds);
    EXPECT_EQ(p.perfect[l - 1], c.perfect);
    EXPECT_EQ(gGameView->levelEndPending, 1);
    // Reset so that the next row shows its own EndLevel setting it again.
    gGameView->levelEndPending = 0;
  }
}

// The order is back to front: map, effects, tips, interface, and the task flyers last so that they
// pass over the interface. C is missing because it is hidden, whereas D is drawn although it
// cannot be operated.
TEST_F(View, DrawOrderAndTheHiddenInterface) {
  load();
  attachInterface();
  Game::cLevelHooks& h = Game::LevelHooks();
  h.effects.draw = [] { Note("effects"); };
  h.tips.draw = [] { Note("tips"); };
  h.effects.drawTaskFlyers = [] { Note("flyers"); };
  gGameView->Draw();
  EXPECT_EQ(Journal(), (Lines{"map A", "map B", "map D", "effects", "tips", "interface", "flyers"}));
  Journal().clear();
  // This switch takes away more than the interface window: effects, tips and flyers go too,
  // leaving the bare map.
  SetDebugSwitch(DebugSwitch::Game_Hide_Interface, 1);
  gGameView->Draw();
  EXPECT_EQ(Journal(), (Lines{"map A", "map B", "map D"}));
}

TEST_F(View, EventsForFlyersQuestsTipsAndFocus) {
  load();
  attachInterface();
  Game::cLevelHooks& h = Game::LevelHooks();
  // Puts the task key into the target's y, so the flyer's note proves which key was looked up. Key
  // 0 has no dot, and then no flyer may start.
  h.ui.taskDotPoint = [](u32 key, Point& dot, Point& anchor) {
    dot = {1000, i32(key)};
    anchor = {0, 0};
    return key != 0;
  };
  h.effects.startTaskFlyer = [](Point from, Point to) {
    Note("flyer " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
         std::to_string(to.y));
  };
  h.ui.showQuest = [](i32 type) { Note("quest " + std::to_string(type)); };
  auto send = [](i32 id, i32 value, i32 w13 = 0) {
    cGameEvent e;
    InitGameEvent(e, id);
    e.x = 5;
    e.y = 6;
    e.value = value;
    // For a closed tip this slot carries whether tips are to be switched off.
    e.extra[0] = w13;
    gGameView->OnEvent(e);
  };
  // Starts the level, and the next line removes the notes this leaves.
  gGameView->OnKeyDown(' ', 0);
  Journal().clear();
  send(EventTaskCompleted, 42);
  send(EventTaskProgress, 43);
  send(EventTaskProgress, 0);
  send(EventQuestRequested, 3);
  // A playback must not stop for a quest window, so quest 4 has to leave no note.
  gGameView->playback->playMode = Game::kPlayVisible;
  send(EventQuestRequested, 4);
  gGameView->playback->playMode = Game::kPlayNormal;
  EXPECT_EQ(Journal(), (Lines{"flyer 5,6 to 1000,42", "flyer 5,6 to 1000,43", "quest 3"}));
  gPlayerList.Profile().tipsOn = 1;
  // Closing a tip with 0 leaves the setting as it was; the same event with 1 below turns tips off
  // in the profile.
  send(EventTipClosed, 0, 0);
  EXPECT_EQ(gPlayerList.Profile().tipsOn, 1);
  send(EventTipClosed, 0, 1);
  EXPECT_EQ(gPlayerList.Profile().tipsOn, 0);
  // Completing all tasks must take the focus off an object that still has it.
  gLevelMap->FindObject(1)->SetFlag(Map::ObjectFlags::Focused, true);
  send(EventAllTasksCompleted, 0);
  EXPECT_FALSE(gLevelMap->FindObject(1)->Has(Map::ObjectFlags::Focused));
}

cBuildingOption Offer(const char* id, bool enabled, bool limit, bool affordable) {
  cBuildingOption o;
  o.id.Append(id);
  o.enabled = enabled ? 1 : 0;
  o.limitReached = limit ? 1 : 0;
  o.affordable = affordable ? 1 : 0;
  return o;
}

// Joins the ids with single spaces for a one-line comparison; an empty list gives an empty string.
std::string Ids(const cBuildingOptionList& list) {
  std::string ids;
  for (i32 i = 0; i < list.Count(); ++i) ids += std::string(i > 0 ? " " : "") + list.At(i).id.Text();
  return ids;
}

// Enabled offers come before disabled ones, even when the disabled one could be afforded. Among
// enabled offers the limit weighs more than the price: one within its limit but too expensive goes
// ahead of an affordable one over its limit. In the row of five, a, c and e are equal and stay in
// order, and so do the disabled b and d, although only b has reached its limit.
TEST(BuildOffers, EnabledWithinLimitAndAffordableFirstEqualOnesInPlaceOrder) {
  struct Case {
    const char* name;
    std::vector<cBuildingOption> place;
    const char* sorted;
  };
  const Case cases[] = {
      {"affordable before unaffordable", {Offer("a", 1, 0, 0), Offer("b", 1, 0, 1)}, "b a"},
      {"within the limit first", {Offer("a", 1, 1, 1), Offer("b", 1, 0, 0)}, "b a"},
      {"enabled first", {Offer("a", 0, 0, 1), Offer("b", 1, 1, 0)}, "b a"},
      {"over the limit, affordable first", {Offer("a", 1, 1, 0), Offer("b", 1, 1, 1)}, "b a"},
      {"equal ones keep their order",
       {Offer("a", 1, 0, 1), Offer("b", 0, 1, 1), Offer("c", 1, 0, 1), Offer("d", 0, 0, 0), Offer("e", 1, 0, 1)},
       "a c e b d"},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cBuildingOptionList place, sorted;
    for (const cBuildingOption& o : c.place) place.Add(o);
    SortBuildingOffers(place, sorted);
    EXPECT_EQ(Ids(sorted), c.sorted);
    for (i32 i = 0; i < sorted.Count(); ++i) {
      const std::string id = sorted.At(i).id.Text();
      // The sorted copy remembers its original position, counted from 1: in "b a" the first entry
      // has sortIndex 2. The ids are lettered in place order so that this can be computed.
      EXPECT_EQ(sorted.At(i).sortIndex, id[0] - 'a' + 1) << "its place in the place's list";
    }
  }
}

TEST_F(View, ABuildPlaceFillsTheBuildWindowAndItsChoiceIsBuilt) {
  load();
  attachInterface();
  Game::cLevelHooks& h = Game::LevelHooks();
  // The window gets the offers already sorted, so the noted ids show the order the player would
  // see.
  h.ui.fillBuildWindow = [](i32 placeId, const cBuildingOptionList& offers) {
    Note("window " + std::to_string(placeId) + ": " + Ids(offers));
    return true;
  };
  h.ui.showBuildMenu = [] { Note("menu shown"); };
  // The place's id is known only after it is added further down, so the hook reads it from here
  // when it is called.
  static i32 chosenPlace;
  h.ui.buildChoice = [](i32& placeId, const char*& kind) {
    placeId = chosenPlace;
    kind = "sawMill";
    return true;
  };
  h.ui.closeModal = [] { Note("menu closed"); };
  auto* place = new Map::cBuildingPlace;
  // The quarry comes first but cannot be afforded, so the sorted window must list the sawMill
  // ahead of it.
  place->options.Add(Offer("quarry", 1, 0, 0));
  place->options.Add(Offer("sawMill", 1, 0, 1));
  add(place);
  const i32 placeId = place->id;
  chosenPlace = placeId;
  cGameEvent opened;
  InitGameEvent(opened, EventBuildChoiceOpened);
  // Object 1 is A, an ordinary map object; the event must be ignored rather than treated as a
  // building place.
  opened.objectId = 1;
  gGameView->OnEvent(opened);
  EXPECT_EQ(Journal(), Lines{}) << "not a building place";
  opened.objectId = placeId;
  gGameView->OnEvent(opened);
  EXPECT_EQ(Journal()[0], "window " + std::to_string(placeId) + ": sawMill quarry");
  EXPECT_EQ(Journal()[1], "menu shown");
  // The map is switched off only after the menu is up, so that clicks do not pass through to the
  // objects behind it.
  EXPECT_EQ(Journal()[2], "A inactive") << "the map made inactive";
  Journal().clear();
  // OnCommand recognises the button by its section name, so a bare window with that name stands
  // for the real one.
  UIWnd buy;
  buy.SetSectionName("buybutton");
  gGameView->OnCommand(&buy);
  // The menu closes before the map wakes, and every probe is made active again, including the
  // hidden C and the scenery D.
  EXPECT_EQ(Journal(), (Lines{"menu closed", "A active", "B active", "C active", "D active"}));
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].type, kCommandBuild);
  EXPECT_EQ(recorded()[0].objectId, placeId);
  // The command stores the building as a name hash, since its fixed-size record has no room for
  // text of varying length.
  EXPECT_EQ(recorded()[0].nameKey, HashString("sawMill"));
  Journal().clear();
  gGameView->playback->playMode = Game::kPlayVisible;
  gGameView->OnEvent(opened);
  // The window is still filled, but it is not shown and no object turns inactive, so the playback
  // runs on undisturbed.
  EXPECT_EQ(Journal(), Lines{"window " + std::to_string(placeId) + ": sawMill quarry"})
      << "in playback the menu stays closed";
}

}  // namespace
}  // namespace leveltest
