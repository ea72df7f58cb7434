// Each player command type against a level map of recording objects and a fake operations queue.
// A build on a real building place: tests/game/map/buildings/building_level_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/player_command.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/fog/fog.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {
namespace {

using Map::ObjectFlags::Focused;

// An object that notes what the model asks of it.
class Probe : public Map::cObject {
public:
  Probe(std::string name, bool accepts) : name_(std::move(name)), accepts_(accepts) {
    flags |= Map::ObjectFlags::Operable;
  }
  bool OnClick(bool add) override {
    Note(name_ + " click " + std::to_string(add));
    return accepts_;
  }
  bool HandleCommand(u32 key, i32 icon, i32 commit) override {
    Note(name_ + " command " + (key == HashString("upgradeLevel") ? "upgradeLevel" : "?") + " icon " +
         std::to_string(icon) + " commit " + std::to_string(commit));
    return accepts_;
  }
  bool OnFocus(Point at) override {
    Note(name_ + " focus " + std::to_string(at.x));
    return true;
  }
  void OnUnfocus(Point at) override { Note(name_ + " unfocus " + std::to_string(at.x)); }
  void OnHover(Point at) override { Note(name_ + " hover " + std::to_string(at.x)); }

private:
  std::string name_;
  bool accepts_;
};

class Commands : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    InstallJournalHooks();
    Game::LevelHooks().queue.create();
    gEventDispatcher = &dispatcher_;
    gLevelMap = &map_;
    add(new Probe("a", true));        // 1
    add(new Probe("b", false));       // 2
    add(new Probe("place", false));   // 3
    Map::cObject* icon = add(new Probe("icon", false));  // 4
    icon->subTypeKey = HashString("upgradeLevel");
    model_ = std::make_unique<Game::cGameModel>();
    dispatcher_.Subscribe(EventAllTasksCompleted, model_.get());
    dispatcher_.Subscribe(EventIconClicked, model_.get());
    model_->BeginLevel(101, false);
    Journal().clear();
  }
  void TearDown() override {
    map_.Clear();
    gLevelMap = nullptr;
    gEventDispatcher = nullptr;
    Game::LevelHooks().queue.destroy();
    LevelTest::TearDown();
  }
  Map::cObject* add(Probe* probe) {
    probe->id = map_.Count() + 1;
    map_.AddObject(probe);
    return probe;
  }
  void run(i32 type, i32 objectId, i32 flag = 1, i32 x = 0, u32 key = 0) {
    cPlayerCommand c;
    c.Init(type);
    c.objectId = objectId;
    c.flag = flag;
    c.x = x;
    c.nameKey = key;
    Game::ExecutePlayerCommand(c, model_.get());
  }
  cEventDispatcher dispatcher_;
  cMap map_;
  std::unique_ptr<Game::cGameModel> model_;
};

TEST_F(Commands, OneTablePerType) {
  struct Case {
    const char* name;
    i32 type, objectId, flag;
    u32 key;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"left click queues an accepting object", kCommandOperateObject, 1, 1, 0, {"a click 1", "queue add 1"}},
      {"a refusing object is not queued", kCommandOperateObject, 2, 1, 0, {"b click 1"}},
      {"right click unqueues without a click", kCommandOperateObject, 1, 0, 0, {"queue remove 1"}},
      {"a missing object", kCommandOperateObject, 77, 1, 0, {}},
      {"visible-only click", kCommandOperateVisibleObject, 1, 1, 0, {"a click 1", "queue add 1"}},
      {"click on empty ground", kCommandClickEmpty, -1, 1, 0, {}},
      {"a build on an object that is no building place is not queued", kCommandBuild, 3, 0, HashString("sawMill"), {}},
      {"build on a missing place", kCommandBuild, 99, 0, HashString("sawMill"), {}},
      {"unknown type", 42, 1, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    run(c.type, c.objectId, c.flag, 0, c.key);
    EXPECT_EQ(Journal(), c.journal);
  }
}

TEST_F(Commands, AnObjectFlaggedAsRemovedGetsNoVisibleClick) {
  map_.FindObject(1)->SetFlag(Map::ObjectFlags::RemoveMe, true);
  run(kCommandOperateVisibleObject, 1);
  EXPECT_TRUE(Journal().empty());
  run(kCommandOperateObject, 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a click 1", "queue add 1"}));
}

TEST_F(Commands, NothingIsOperatedWithoutAQueue) {
  Game::LevelHooks().queue.destroy();
  Journal().clear();
  run(kCommandOperateObject, 1);
  EXPECT_TRUE(Journal().empty());
  Game::LevelHooks().queue.create();
}

TEST_F(Commands, CompleteLevelSendsAllTasksDone) {
  run(kCommandCompleteLevel, -1);
  EXPECT_EQ(model_->state, Game::kModelLevelDone);
}

TEST_F(Commands, IconClickGoesToItsParent) {
  cGameEvent click;
  InitGameEvent(click, EventIconClicked);
  click.objectId = 4;
  click.secondId = 1;
  click.extra[0] = 1;
  dispatcher_.Send(click);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a command upgradeLevel icon 4 commit 1", "queue add 1"}));
  Journal().clear();
  click.secondId = 2;
  click.extra[0] = 0;
  dispatcher_.Send(click);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b command upgradeLevel icon 4 commit 0"}));
}

TEST_F(Commands, HoverMovesTheFocusAndMoveMouseDropsIt) {
  run(kCommandHoverObject, 1, 0, 10);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a focus 10", "a hover 10"}));
  Journal().clear();
  run(kCommandHoverObject, 2, 0, 20);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b focus 20", "b hover 20", "a unfocus 20"}));
  EXPECT_FALSE(map_.FindObject(1)->Has(Focused));
  EXPECT_TRUE(map_.FindObject(2)->Has(Focused));
  Journal().clear();
  run(kCommandHoverObject, 2, 0, 25);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b hover 25", "b hover 25"})) << "a focused object is hovered";
  Journal().clear();
  run(kCommandMoveMouse, -1, 0, 30);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b unfocus 30"}));
  EXPECT_FALSE(map_.FindObject(2)->Has(Focused));
}

TEST_F(Commands, HoverUnderTheFogFocusesNothing) {
  balance_.fog = 1;
  Game::LevelHooks().fogCovers = [](Point at) { return at.x >= 100; };
  auto fog = std::make_unique<Map::cFog>();
  Map::gFog = fog.get();
  run(kCommandHoverObject, 1, 0, 10);
  Journal().clear();
  run(kCommandHoverObject, 2, 0, 150);
  Map::gFog = nullptr;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a unfocus 150"}));
}

}  // namespace
}  // namespace leveltest
