// The tips box: the tips each level's events open, what closes them, the tick box that switches
// them off, where the arrow stands, and a chain that a closing opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/economy/resource_store.h"
#include "game/core/level/tips.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/name_hash.h"
#include "support/temp_dir.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using Game::cTips;

constexpr const char* kTipsIni =
    "[Main]\n[Tips]\ntype=switch\nstage=1\nx=10\ny=60\n0=Off\n1=On\n[Off]\n[On]\n"
    "[TipsBox]\ntype=text\n[TipsStr]\ntype=text\n[OK]\ntype=sprite\nstage=1\nx=200\ny=60\nxs=40\nys=20\n"
    "[Text1]\ntype=text\nxs=10\n[Text2]\ntype=text\nxs=20\n"
    "[Back]\ntype=sprite\nstage=0\nx=0\ny=0\nxs=300\nys=100\n"
    "[Tip2]\nx=500\ny=400\n[Tip3]\nisArrow=1\narrowX=33\narrowY=44\nangle=90\n";

// What the game view does with the box: every event first to it.
class ViewRelay : public Game::cObserver {
public:
  explicit ViewRelay(cTips& tips) : tips_(tips) {}
  void OnEvent(const cGameEvent& event) override { tips_.OnEvent(event); }

private:
  cTips& tips_;
};

Map::cObject* Tagged(const char* name, Point at, i32 halfWidth) {
  static i32 nextId = 1;
  auto* object = new Map::cObject();
  object->id = nextId++;
  object->SetName(name);
  object->position = {f32(at.x), f32(at.y)};
  object->boundXS = halfWidth;
  return object;
}

struct TipsWorld {
  explicit TipsWorld(i32 level) : folder(dir.path()), relay(tips) {
    dir.write("data/tips/tips.ini", kTipsIni);
    iniForget(cTips::kFile);
    events.dispatcher.Subscribe(EventTipClosed, &relay);
    gLevelMap = &map;
    gResourceStore = &store;
    map.AddObject(Tagged("Barn", {180, 460}, 40));
    map.AddObject(Tagged("Wood", {600, 400}, 10));
    map.AddObject(Tagged("SawMill", {480, 340}, 30));
    tips.level = level;
  }
  ~TipsWorld() {
    DeleteRetiredWindows();
    gLevelMap = nullptr;
    gResourceStore = nullptr;
  }
  void Send(i32 id, u32 tag = 0, i32 value = 0) {
    cGameEvent event;
    InitGameEvent(event, id);
    event.tag = tag;
    event.value = value;
    events.dispatcher.Send(event);
    tips.OnEvent(event);
  }
  // The EventTipClosed words: the closed tip (w12) and the switch-off flag (w13).
  std::vector<std::pair<i32, i32>> Closed() const {
    std::vector<std::pair<i32, i32>> out;
    for (const cGameEvent& e : events.events) {
      if (e.id == EventTipClosed) out.push_back({e.value, e.extra[0]});
    }
    return out;
  }
  // A press at the point, as the view hands it over; true when the box took it.
  bool Press(Point at) { return tips.OnKeyDown(1, uiPoint(at.x, at.y)) != 0; }
  void PressOk() { tips.OnCommand(FindChildByName(&tips, "OK")); }

  testsupport::TempDir dir;
  maptest::ScopedFolder folder;
  maptest::Animations animations;
  maptest::LevelEvents events{{EventTipClosed}};
  cMap map;
  cResourceStore store;
  cTips tips;
  ViewRelay relay;
};

TEST(Tips, LessonOneOpensTheBarnTipAndOkOpensTheWoodTipBesideIt) {
  TipsWorld w(1);
  w.Send(EventLevelBegun);
  EXPECT_EQ(w.tips.current, 0);
  EXPECT_TRUE(w.tips.arrowOn);
  EXPECT_EQ(w.tips.arrowX, 180 + 40 + 50);
  EXPECT_EQ(w.tips.arrowY, 460);
  EXPECT_FLOAT_EQ(w.tips.arrowAngle, 0.0f);
  w.PressOk();
  EXPECT_EQ(w.tips.current, 1);
  EXPECT_TRUE(w.tips.shown[1]);
  // The wood stands right of the middle: the arrow on its left, turned round.
  EXPECT_EQ(w.tips.arrowX, 600 - 50 - 10);
  EXPECT_FLOAT_EQ(w.tips.arrowAngle, cTips::kHalfTurn);
  EXPECT_EQ(w.Closed(), (std::vector<std::pair<i32, i32>>{{0, 0}}));
}

TEST(Tips, PointingAtOkAndClickingItClosesTheTipAsThePlayerDoes) {
  TipsWorld w(1);
  w.Send(EventLevelBegun);
  const u32 onOk = uiPoint(210, 70);
  w.tips.FocusAt(0, onOk);
  EXPECT_TRUE(w.Press({210, 70}));
  EXPECT_EQ(w.tips.current, 0);
  w.tips.UIWnd::OnKeyUp(1, onOk);
  EXPECT_EQ(w.Closed(), (std::vector<std::pair<i32, i32>>{{0, 0}}));
  EXPECT_EQ(w.tips.current, 1);
  DeleteRetiredWindows();
  EXPECT_EQ(w.tips.UIWnd::ChildCount(), 6);
}

TEST(Tips, AClickBesideTheBoxClosesOnlyATipWithoutACloseTag) {
  TipsWorld w(1);
  w.Send(EventLevelBegun);
  EXPECT_TRUE(w.Press({150, 50})) << "a press on the box is the box's";
  EXPECT_EQ(w.tips.current, 0);
  EXPECT_FALSE(w.Press({700, 700}));
  EXPECT_EQ(w.tips.current, 1) << "tip 0 closed, and its closing opened tip 1";
  EXPECT_FALSE(w.Press({700, 700}));
  EXPECT_EQ(w.tips.current, 1) << "tip 1 waits for the wood to be ordered";
  w.Send(EventObjectOrdered, HashString("SawMill"));
  EXPECT_EQ(w.tips.current, 1);
  w.Send(EventObjectOrdered, HashString("Wood"));
  EXPECT_EQ(w.tips.current, cTips::kNone);
}

TEST(Tips, TheFirstRepairOpensTipFourTheSecondTipFiveThenNothing) {
  TipsWorld w(1);
  const i32 expected[] = {4, 5, cTips::kNone};
  for (i32 want : expected) {
    SCOPED_TRACE(want);
    w.tips.Close(false);
    w.Send(EventObjectRepaired);
    EXPECT_EQ(w.tips.current, want);
  }
}

TEST(Tips, TipTenWaitsForFiveWoodAndTheUpgradeIconClosesIt) {
  TipsWorld w(3);
  w.store.Add(ResourceWood, 4, false, Point{});
  w.Send(EventResourceAdded);
  EXPECT_EQ(w.tips.current, cTips::kNone);
  w.store.Add(ResourceWood, 1, false, Point{});
  w.Send(EventResourceAdded);
  EXPECT_EQ(w.tips.current, 10);
  cGameEvent click;
  InitGameEvent(click, EventIconClicked);
  click.type = HashString("barnWorkers");
  w.tips.OnEvent(click);
  EXPECT_EQ(w.tips.current, 10);
  click.type = HashString("upgradeLevel");
  w.tips.OnEvent(click);
  EXPECT_EQ(w.tips.current, cTips::kNone);
}

TEST(Tips, OkWithTheTickBoxTickedSwitchesTheTipsOffForTheLevel) {
  TipsWorld w(1);
  w.Send(EventLevelBegun);
  FindChildByName(&w.tips, "Tips")->focus = 1;
  w.PressOk();
  EXPECT_FALSE(w.tips.enabled);
  EXPECT_EQ(w.Closed(), (std::vector<std::pair<i32, i32>>{{0, 1}}));
  EXPECT_EQ(w.tips.current, cTips::kNone) << "the closing opens no tip";
  w.Send(EventBonusResourcePicked);
  EXPECT_EQ(w.tips.current, cTips::kNone);
}

TEST(Tips, ATipsPlacementMovesTheBoxAndSetsTheArrow) {
  TipsWorld w(1);
  w.tips.ShowTip(1, nullptr, -1);
  EXPECT_EQ(FindChildByName(&w.tips, "Back")->x, 500);
  EXPECT_EQ(FindChildByName(&w.tips, "OK")->x, 700);
  EXPECT_FALSE(w.tips.arrowOn);
  w.tips.ShowTip(2, nullptr, -1);
  EXPECT_TRUE(w.tips.arrowOn);
  EXPECT_EQ(w.tips.arrowX, 33);
  EXPECT_NEAR(w.tips.arrowAngle, 1.5707964f, 1e-5f);
}

TEST(Tips, LessonTwoAndFourOpenTheirTipsOnTheirEvents) {
  struct Case {
    i32 level;
    i32 id;
    const char* tag;
    i32 tip;
  } cases[] = {
      {2, EventBonusResourcePicked, "Wood", cTips::kNone},
      {2, EventBonusResourcePicked, "Wood3", 7},
      {2, EventBonusPlaceEmptied, nullptr, 8},
      {2, EventProductionReady, nullptr, 9},
      {2, EventLightningHit, nullptr, cTips::kNone},
      {4, EventLightningHit, nullptr, 11},
      {4, EventProductionReady, nullptr, cTips::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " event " << c.id);
    TipsWorld w(c.level);
    w.map.AddObject(Tagged("BuildingPlace1", {300, 200}, 45));
    cGameEvent event;
    InitGameEvent(event, c.id);
    event.tag = c.tag != nullptr ? HashString(c.tag) : 0;
    event.objectId = w.map.FindObjectByTag(HashString("Barn"))->id;  // struck by lightning
    w.tips.OnEvent(event);
    EXPECT_EQ(w.tips.current, c.tip);
    if (c.tip == 7) {
      EXPECT_EQ(w.tips.arrowX, 300 + 45 + 50);
    }
    if (c.tip == 11) {
      EXPECT_EQ(w.tips.arrowY, 460);
    }
  }
}

TEST(Tips, WithoutALevelNoEventOpensATip) {
  TipsWorld w(0);
  for (i32 id : {EventLevelBegun, EventBonusResourcePicked, EventObjectRepaired, EventProductionReady}) {
    w.Send(id);
    EXPECT_EQ(w.tips.current, cTips::kNone) << id;
  }
}

TEST(Tips, AClosingThatOpensTheNextTipKeepsItAndTheTipAskedForWaits) {
  TipsWorld w(1);
  w.Send(EventLevelBegun);
  w.Send(EventBonusResourcePicked);
  // Closing tip 0 opened tip 1 (its chain); tip 2 was not opened over it.
  EXPECT_EQ(w.tips.current, 1);
  EXPECT_FALSE(w.tips.shown[2]);
  EXPECT_EQ(w.tips.UIWnd::ChildCount(), 6) << "the children of one tip only";
  EXPECT_EQ(w.tips.arrowX, 600 - 50 - 10) << "the arrow of tip 1";
  w.Send(EventObjectOrdered, HashString("Wood"));
  w.Send(EventBonusResourcePicked);
  EXPECT_EQ(w.tips.current, 2);
}

}  // namespace
