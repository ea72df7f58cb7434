// The icon markers: the clickable icon, the bars, the upgrade button and the barn's heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/icons/bar.h"
#include "game/map/icons/barn_workers.h"
#include "game/map/icons/icon.h"
#include "game/map/icons/upgrade_level.h"
#include "game/map/buildings/building.h"
#include "game/map/paths/path_finder.h"
#include "tests/game/map/icons/marker_quads.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

namespace Flag = Map::ObjectFlags;

// InitGameEvent fills the event first and the fields are set after it; the other way round it
// could overwrite them.
cGameEvent Event(i32 id, i32 objectId, i32 secondId, i32 value = 0) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.objectId = objectId;
  e.secondId = secondId;
  e.value = value;
  return e;
}

// The icons that can be clicked start hidden and operable, the ones that merely display something
// start visible and inert. None of them is pickable.
TEST(Icon, ConstructedFlagsOfEachMarker) {
  struct Case {
    const char* what;
    std::unique_ptr<Map::cObject> marker;
    bool hidden, operable;
  };
  Case cases[] = {
      {"icon", std::make_unique<Map::cIcon>(), true, true},
      {"upgrade button", std::make_unique<Icon::cUpgradeLevel>(), true, true},
      {"bar", std::make_unique<Icon::cBar>(), false, false},
      {"operation bar", std::make_unique<Icon::cOperationBar>(), false, false},
      {"barn heads", std::make_unique<Icon::cBarnWorkers>(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.marker->Has(Flag::Hidden), c.hidden);
    EXPECT_EQ(c.marker->Has(Flag::Operable), c.operable);
    EXPECT_FALSE(c.marker->Has(Flag::Pickable));
  }
}

// Both a press and a release (add true and false) are reported, and the event carries which it
// was. A hidden icon or a missing dispatcher sends nothing, and OnClick answers false in every
// case, so its result does not tell whether an event went out.
TEST(Icon, AClickIsReportedForTheParentOnlyWhileShown) {
  struct Case {
    bool hidden, dispatcher, add;
    bool sent;
  };
  const Case cases[] = {
      {false, true, true, true}, {false, true, false, true}, {true, true, true, false}, {false, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hidden " << c.hidden << " dispatcher " << c.dispatcher << " add " << c.add);
    maptest::LevelEvents level({EventIconClicked});
    Map::cIcon icon;
    icon.id = 7;
    icon.parentId = 3;
    icon.subType.Append("repair");
    // Deliberately a number unrelated to the name "repair", so the check of the event's type shows
    // that the stored key is sent.
    icon.subTypeKey = 0xBEEF;
    icon.SetHidden(c.hidden);
    // The dispatcher is taken away just for the click and is back before the recorder of this row
    // is destroyed.
    cEventDispatcher* saved = gEventDispatcher;
    if (!c.dispatcher) gEventDispatcher = nullptr;
    EXPECT_FALSE(icon.OnClick(c.add));
    gEventDispatcher = saved;
    ASSERT_EQ(level.events.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    const cGameEvent& e = level.events[0];
    EXPECT_EQ(e.objectId, 7);
    EXPECT_EQ(e.secondId, 3);
    EXPECT_EQ(e.type, 0xBEEFu);
    EXPECT_EQ(e.resource, 12);
    EXPECT_EQ(e.extra[0], c.add ? 1 : 0);
    EXPECT_EQ(e.tag, 0u);
    EXPECT_EQ(e.value, 0);
  }
}

// The icon and the plain bar clone as plain objects; the others clone their own class.
TEST(Icon, WhichMarkersCloneTheirOwnClass) {
  Map::cIcon icon;
  Icon::cBar bar;
  Icon::cOperationBar operation;
  Icon::cBarnWorkers heads;
  Icon::cUpgradeLevel button;
  std::unique_ptr<Map::cObject> copies[] = {std::unique_ptr<Map::cObject>(icon.Clone()),
                                            std::unique_ptr<Map::cObject>(bar.Clone()),
                                            std::unique_ptr<Map::cObject>(operation.Clone()),
                                            std::unique_ptr<Map::cObject>(heads.Clone()),
                                            std::unique_ptr<Map::cObject>(button.Clone())};
  // The cast fails because the copy is a plain cObject: it has the icon's data as a map object but
  // none of its behaviour.
  EXPECT_EQ(dynamic_cast<Map::cIcon*>(copies[0].get()), nullptr);
  EXPECT_EQ(dynamic_cast<Icon::cBar*>(copies[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<Icon::cOperationBar*>(copies[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<Icon::cBarnWorkers*>(copies[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<Icon::cUpgradeLevel*>(copies[4].get()), nullptr);
  // The plain copy keeps the template's look and flags.
  EXPECT_TRUE(copies[0]->Has(Flag::Hidden));
  EXPECT_TRUE(copies[0]->Has(Flag::Operable));
}

// What describes the template passes to the copy, and what was running in it does not: timers come
// out finished and counters at 0, so a copy never starts in the middle of an animation or a press.
TEST(Icon, ClonesResetWhatTheirTemplateRan) {
  Icon::cOperationBar bar;
  bar.Start(500);
  std::unique_ptr<Icon::cOperationBar> barCopy(static_cast<Icon::cOperationBar*>(bar.Clone()));
  EXPECT_TRUE(barCopy->timer.Has(kTimerFinished));

  Icon::cBarnWorkers heads;
  heads.count = 3;
  heads.bob.Set(2000, 0.0f, 6.28f);
  heads.bob.Restart();
  std::unique_ptr<Icon::cBarnWorkers> headsCopy(static_cast<Icon::cBarnWorkers*>(heads.Clone()));
  EXPECT_EQ(headsCopy->count, 0);
  EXPECT_TRUE(headsCopy->bob.timer.Has(kTimerFinished));

  Icon::cUpgradeLevel button;
  button.parentLevel = 2;
  button.isForBarn = 1;
  button.pressTimer.period = 300;
  button.pressed = 1;
  button.attentionTimer.Rewind();
  button.burstCount = 2;
  std::unique_ptr<Icon::cUpgradeLevel> copy(static_cast<Icon::cUpgradeLevel*>(button.Clone()));
  EXPECT_EQ(copy->parentLevel, 2);
  EXPECT_EQ(copy->isForBarn, 1);
  // The length of a press is part of the template and is kept; the press itself is cleared on the
  // line below.
  EXPECT_EQ(copy->pressTimer.period, 300);
  EXPECT_EQ(copy->pressed, 0);
  EXPECT_EQ(copy->burstCount, 0);
  EXPECT_TRUE(copy->attentionTimer.Has(kTimerFinished));
}

TEST(OperationBar, StartsOnlyForWorkAtItsParentAndRestartsWithTheNewDuration) {
  Icon::cOperationBar bar;
  bar.parentId = 5;
  // The first event is of the right kind but for parent 6, the second is for parent 5 but of
  // another kind. Neither may start the bar, so both conditions are needed.
  bar.OnEvent(Event(EventWorkStarted, 1, 6, 1000));
  bar.OnEvent(Event(EventWorkerArrived, 1, 5, 1000));
  EXPECT_TRUE(bar.timer.Has(kTimerFinished));
  // The event's value is the duration in milliseconds, and its second id names the object where
  // the work is done.
  bar.OnEvent(Event(EventWorkStarted, 1, 5, 1000));
  EXPECT_FALSE(bar.Has(Flag::Hidden));
  EXPECT_EQ(bar.timer.period, 1000);
  for (int i = 0; i < 20; ++i) bar.Update(25);
  EXPECT_EQ(bar.timer.value, 500);
  // Comes in the middle of the first run: the new duration replaces the old one and the elapsed
  // time goes back to 0, so nothing of the 500 ms is carried over.
  bar.OnEvent(Event(EventWorkStarted, 2, 5, 400));
  EXPECT_EQ(bar.timer.period, 400);
  EXPECT_EQ(bar.timer.value, 0);
  // 15 steps make 375 of the 400 ms, so the bar is still visible; the sixteenth completes the
  // period and hides it.
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(bar.Update(25));
  EXPECT_FALSE(bar.Has(Flag::Hidden));
  bar.Update(25);
  EXPECT_TRUE(bar.Has(Flag::Hidden));
  EXPECT_TRUE(bar.timer.Has(kTimerFinished));
}

// Halves show the rounding rule: 0.5 of 61 is 30.5 and gives 30, while 0.51 of 50 is 25.5 and
// gives 26. Ordinary rounding up would turn the first into 31.
TEST(OperationBar, TheFillIsTheRoundedShareOfTheFrame) {
  struct Case {
    i32 elapsed, width, fill;
  };
  // Progress over a period of 1000 ms; halves round to even.
  const Case cases[] = {{0, 60, 0}, {250, 60, 15}, {500, 61, 30}, {510, 50, 26}, {990, 60, 59}, {125, 4, 0}, {375, 4, 2}};
  for (const Case& c : cases) {
    Icon::cBar bar;
    bar.Start(1000);
    // The elapsed time is written straight into the timer, since 510 and 990 could not be reached
    // in steps of 25 ms.
    bar.timer.value = c.elapsed;
    EXPECT_EQ(bar.FillWidth(c.width), c.fill) << c.elapsed << " ms of " << c.width << " px";
  }
}

class MarkerDraw : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({R"(<Animation id="frame" path="@frame.tga"/>)", R"(<Animation id="fill" path="@fill.tga"/>)",
                         R"(<Animation id="head" path="@head.tga"/>)"}));
    Strip("frame.tga", 64, 12, 1);
    Strip("fill.tga", 60, 8, 1);
    Strip("head.tga", 16, 16, 1);
    context.target = this;
  }
  cMapDrawContext context;
};

// A bar draws when it is both visible and running. Being visible is not enough, as the second
// check shows before Start is called.
TEST_F(MarkerDraw, ABarDrawsItsFrameAndTheLeftPartOfItsFillWhileRunning) {
  Icon::cBar bar;
  bar.anims[0].Assign(*registry.Get("frame"));
  bar.anims[1].Assign(*registry.Get("fill"));
  bar.SetPosition({100, 50});
  context.offsetX = 3;
  EXPECT_TRUE(markertest::QuadsOf([&] { bar.Draw(&context); }).empty());
  bar.SetHidden(false);
  EXPECT_TRUE(markertest::QuadsOf([&] { bar.Draw(&context); }).empty()) << "a finished bar draws nothing";
  bar.Start(1000);
  bar.timer.value = 250;
  const auto quads = markertest::QuadsOf([&] { bar.Draw(&context); });
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].centreX(), 103.0f);
  EXPECT_FLOAT_EQ(quads[0].width(), 64.0f);
  // The left edge is the middle less half of the whole 60 px fill, not half of the 15 px drawn, so
  // the fill grows to the right from a fixed edge.
  EXPECT_FLOAT_EQ(quads[1].left, 103.0f - 30.0f);
  EXPECT_FLOAT_EQ(quads[1].top, 50.0f - 4.0f);
  EXPECT_FLOAT_EQ(quads[1].width(), 15.0f);
  EXPECT_TRUE(markertest::QuadsOf([&] { bar.Draw(nullptr); }).empty());
}

TEST_F(MarkerDraw, BarnHeadsEndAtThePositionAndBob) {
  Icon::cBarnWorkers heads;
  heads.anims[0].Assign(*registry.Get("head"));
  heads.SetPosition({200, 100});
  heads.PostLoadInit();
  EXPECT_EQ(heads.count, 0) << "no workers controller";
  EXPECT_TRUE(markertest::QuadsOf([&] { heads.Draw(&context); }).empty());
  // Set by hand because there is no workers controller here to count from; the heads are then
  // placed from this number alone.
  heads.count = 3;
  auto quads = markertest::QuadsOf([&] { heads.Draw(&context); });
  ASSERT_EQ(quads.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The row is right-aligned: three heads of 16 px start at 200 - 48 = 152 and end exactly at
    // 200, so more workers extend it to the left.
    EXPECT_FLOAT_EQ(quads[i].left, 200.0f - 48.0f + 16.0f * f32(i));
    EXPECT_FLOAT_EQ(quads[i].top, 100.0f);
  }
  for (int i = 0; i < 20; ++i) heads.UpdateAnimation(25);  // a quarter of the bob: 2 px down
  quads = markertest::QuadsOf([&] { heads.Draw(&context); });
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NEAR(quads[0].top, 102.0f, 0.01f);
}

// The upgrade button over buildings of a small level with a barn; an upgrade costs 10 wood.
class UpgradeButton : public testing::Test {
protected:
  // Starts with everything an upgrade needs: a barn to walk from, a building at level 1 of 3, and
  // wood for the price. A test takes away one condition at a time.
  void SetUp() override {
    world.AddBarn({50, 50});
    site = AddBuilding(world, {200, 100}, 1);
    SetAffordable(true);
    star.width = 20;
    button.width = 30;
  }
  // Takes the world as an argument so that a test can also build in a world of its own. The names
  // and their hashed keys are both filled in by hand, as no loader runs here to derive one from
  // the other.
  static Map::cBuilding* AddBuilding(workertest::World& in, Point at, i32 level) {
    auto made = std::make_unique<Map::cBuilding>();
    made->type.Append("building");
    made->subType.Append("sawMill");
    made->typeKey = HashString("building");
    made->subTypeKey = HashString("sawMill");
    made->state = Map::BuildingNormal;
    made->upgradeLevel = level;
    made->upgradeLevelMax = 3;
    made->params.costs.At(OperationUpgrade, ResourceWood) = 10;
    return in.Add(std::move(made), at);
  }
  // Empties the stock first, so the result is 10 wood, just the price of one upgrade, or none,
  // whatever the calls before it left.
  void SetAffordable(bool on) {
    world.store.Spend(ResourceWood, world.store.Amount(ResourceWood));
    if (on) world.store.Add(ResourceWood, 10, false, {});
  }
  // Whether the building may be upgraded at all (an unbroken building below its maximum).
  void SetUpgradable(Map::cBuilding* b, bool on) { b->state = on ? Map::BuildingNormal : Map::BuildingBroken; }
  // The button enters the map before PostLoadInit, because there it looks up its parent by id. Its
  // sprites point at the fixture's own star and button, so a test can change their widths after
  // the button is made.
  Icon::cUpgradeLevel* AddButton(Map::cObject* parent) {
    auto made = std::make_unique<Icon::cUpgradeLevel>();
    made->parentId = parent->id;
    made->anims[0].sprite = &star;
    made->anims[1].sprite = &button;
    made->subType.Append("upgradeLevel");
    made->subTypeKey = HashString("upgradeLevel");
    Icon::cUpgradeLevel* icon = world.Add(std::move(made), parent->RoundedPosition());
    icon->PostLoadInit();
    return icon;
  }
  workertest::World world;
  Map::cBuilding* site = nullptr;
  CSpriteExt star, button;
};

// A new button is hidden, so being visible here is the work of PostLoadInit, which found the
// parent, took over its level and started the bob.
TEST_F(UpgradeButton, ItIsShownWithTheParentsLevelAfterLoading) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  EXPECT_FALSE(icon->Has(Flag::Hidden));
  EXPECT_EQ(icon->parentLevel, 1);
  EXPECT_FALSE(icon->bob.timer.Has(kTimerFinished));
}

// The argument says whether the price counts: with an empty stock the answer stays true for false
// and turns false for true. The other refusals hold whatever the stock is, which is why they are
// asked with false.
TEST_F(UpgradeButton, CanUpgradeParentAsksTheBuildingAndTheWayFromTheBarn) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  EXPECT_TRUE(icon->CanUpgradeParent(false));
  EXPECT_TRUE(icon->CanUpgradeParent(true));
  SetAffordable(false);
  EXPECT_TRUE(icon->CanUpgradeParent(false));
  EXPECT_FALSE(icon->CanUpgradeParent(true));
  site->upgradeLevelMax = 1;
  EXPECT_FALSE(icon->CanUpgradeParent(false)) << "at its maximum";
  site->upgradeLevelMax = 3;
  SetUpgradable(site, false);
  EXPECT_FALSE(icon->CanUpgradeParent(false)) << "broken";
  SetUpgradable(site, true);
  Map::cObject* stone = world.AddSite({250, 150});  // not a building
  icon->parentId = stone->id;
  EXPECT_FALSE(icon->CanUpgradeParent(false));
  icon->parentId = site->id;
  // Without a level map the parent cannot be looked up, and the answer has to be false rather than
  // a crash.
  cMap* map = gLevelMap;
  gLevelMap = nullptr;
  EXPECT_FALSE(icon->CanUpgradeParent(false));
  gLevelMap = map;
}

TEST_F(UpgradeButton, AWalledOffBuildingShowsNoButton) {
  workertest::World walled({"..........", "..........", "######....", "..........", ".........."});
  walled.AddBarn({15, 5});
  // Level 2 lies below the maximum of 3 and the building is unbroken, so its state gives no reason
  // to refuse; the question is asked without the price, which leaves the way from the barn.
  Map::cObject* far = AddBuilding(walled, {15, 40}, 2);
  auto made = std::make_unique<Icon::cUpgradeLevel>();
  made->parentId = far->id;
  Icon::cUpgradeLevel* icon = walled.Add(std::move(made), far->RoundedPosition());
  icon->PostLoadInit();
  EXPECT_FALSE(icon->CanUpgradeParent(false));
  EXPECT_FALSE(icon->OnClick(true));
  EXPECT_EQ(icon->pressed, 0);
}

TEST_F(UpgradeButton, ADrawStoresNoPathInTheCache) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  for (cAnimation& anim : icon->anims) anim.sprite = nullptr;  // nothing to show: only the queries
  const cPathCacheStats before = world.finder->Cache().GetStats();
  cMapDrawContext context;
  context.target = this;
  icon->Draw(&context);
  // Drawing asks for the way as well, but with storing switched off for that time; afterwards it
  // must be on again. The direct question below does use up entries, which proves that the way was
  // not in the cache before and that a store during the draw would have been seen.
  EXPECT_EQ(world.finder->Cache().GetStats().freeEntries, before.freeEntries);
  EXPECT_TRUE(world.finder->CacheStoring());
  EXPECT_TRUE(icon->CanUpgradeParent(false));
  EXPECT_LT(world.finder->Cache().GetStats().freeEntries, before.freeEntries) << "a step's query stores its way";
}

// An unfocused button ignores the stock and uses slot 1. A focused one uses 3 when the upgrade can
// be paid and 5 when it cannot. A press adds 1 in all three cases.
TEST_F(UpgradeButton, TheButtonSlotByFocusAffordabilityAndPress) {
  struct Case {
    bool focused, affordable, pressed;
    i32 slot;
  };
  const Case cases[] = {{false, true, false, 1},  {false, true, true, 2},  {false, false, false, 1},
                        {false, false, true, 2},  {true, true, false, 3},  {true, true, true, 4},
                        {true, false, false, 5},  {true, false, true, 6}};
  Icon::cUpgradeLevel* icon = AddButton(site);
  for (const Case& c : cases) {
    SetAffordable(c.affordable);
    icon->SetFlag(Flag::Focused, c.focused);
    icon->pressed = c.pressed ? 1 : 0;
    EXPECT_EQ(icon->ButtonSlot(), c.slot) << "focused " << c.focused << " affordable " << c.affordable
                                          << " pressed " << c.pressed;
  }
}

// For level 2 the row starts at -17; the next item is one star width on, at 3, and the one after
// it a star width and 5 px more, at 28. If the building cannot be upgraded, the row moves right by
// half the button: with 30 px, -30 becomes -15.
TEST_F(UpgradeButton, RowOffsetsOfStarsAndButton) {
  struct Case {
    i32 level, starWidth, buttonWidth;
    bool upgradable;
    std::vector<i32> x;  // offsets of i = 0 .. level
  };
  const Case cases[] = {
      {0, 20, 30, true, {15}},
      {1, 20, 30, true, {-5, 15}},
      {2, 20, 30, true, {-17, 3, 28}},
      {3, 20, 30, true, {-30, -10, 15, 40}},
      {3, 20, 30, false, {-15, 5, 30, 55}},
      {0, 20, 30, false, {30}},
      {2, 0, 30, true, {-17, -17, -12}},
      {2, 20, 0, true, {-2, 18, 43}},
      {0, 20, 0, true, {0}},
  };
  Icon::cUpgradeLevel* icon = AddButton(site);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " star " << c.starWidth << " button " << c.buttonWidth
                                    << " upgradable " << c.upgradable);
    star.width = i16(c.starWidth);
    button.width = i16(c.buttonWidth);
    // A width of 0 stands for a slot without a sprite. The row's start in the level 2 cases is -17
    // with or without a star, so the star's width affects the steps and not the start.
    icon->anims[0].sprite = c.starWidth > 0 ? &star : nullptr;
    icon->anims[1].sprite = c.buttonWidth > 0 ? &button : nullptr;
    // The level is set on the button alone. The building stays at level 1, so whether it can be
    // upgraded depends here on its state and not on the row's level.
    icon->parentLevel = c.level;
    SetUpgradable(site, c.upgradable);
    for (i32 i = 0; i <= c.level; ++i) {
      EXPECT_EQ(icon->GetRowOffset(i), (Point{c.x[size_t(i)], 0})) << "i " << i;
    }
  }
}

TEST_F(UpgradeButton, ThePickBoxFollowsTheButtonWhileItIsShown) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  icon->Update(25);
  // The same 15 as the button's offset in a row with one star: clicks must land where the button
  // is drawn.
  EXPECT_EQ(icon->boundX, 15);
  SetUpgradable(site, false);
  // With three stars and no upgrade the button's offset would be 55, so a box that still followed
  // it would leave 15.
  icon->parentLevel = 3;
  icon->Update(25);
  EXPECT_EQ(icon->boundX, 15) << "kept while the building cannot be upgraded";
  Map::cBuilding* barn = AddBuilding(world, {60, 60}, 0);
  Icon::cUpgradeLevel* barnIcon = AddButton(barn);
  barnIcon->isForBarn = 1;
  // A value that is neither 0 nor the usual offset of 15, so the 0 below must have been written by
  // Update: the barn's button is picked at its middle.
  barnIcon->boundX = 9;
  barnIcon->Update(25);
  EXPECT_EQ(barnIcon->boundX, 0);
}

TEST_F(UpgradeButton, ThreePulsesOfThreeHundredMillisecondsThenAPause) {
  // Draws the next random number to know it, then sets the same seed again so that the button gets
  // that very number when it chooses its waiting time.
  RandomLcgSeed(77);
  const i32 r = RandomLcgNext();
  RandomLcgSeed(77);
  Icon::cUpgradeLevel* icon = AddButton(site);
  // The waiting time is 10000 ms plus up to 20000 by chance, so it lies between 10 and 30 seconds.
  EXPECT_EQ(icon->attentionTimer.period, i32(std::nearbyint(f32(r) / 32767.0f * 20000.0f)) + 10000);
  // One step short of the end, so a single animation step starts the pulses without running
  // through the long wait.
  icon->attentionTimer.value = icon->attentionTimer.period - 25;
  icon->UpdateAnimation(25);
  ASSERT_TRUE(icon->WobbleRunning());
  int steps = 0;
  f32 widest = 0.0f;
  // The cap of 100 steps ends the loop if the pulses never stop; the check of the count then fails
  // instead of the test hanging.
  while (icon->WobbleRunning() && steps < 100) {
    icon->UpdateAnimation(25);
    widest = std::max(widest, icon->ButtonScale());
    ++steps;
  }
  // 36 steps of 25 ms are 900 ms, three pulses of 300.
  EXPECT_EQ(steps, 36);
  EXPECT_EQ(icon->burstCount, 3);
  EXPECT_NEAR(widest, 1.3f, 0.01f);
  EXPECT_GE(icon->attentionTimer.period, 10000);
  EXPECT_LE(icon->attentionTimer.period, 30000);
  EXPECT_FALSE(icon->attentionTimer.Has(kTimerFinished));
  EXPECT_FLOAT_EQ(icon->ButtonScale(), 1.0f);
}

TEST_F(UpgradeButton, AnUnaffordableUpgradeDoesNotPulse) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  SetAffordable(false);
  icon->attentionTimer.value = icon->attentionTimer.period - 25;
  icon->UpdateAnimation(25);
  // 150 ms is the middle of a 300 ms pulse, where the scale would be at its peak of 1.3.
  for (int i = 0; i < 6; ++i) icon->UpdateAnimation(25);
  // The pulse itself runs on while the stock is short, and only the scale hides it. That is why
  // the button stands at 1.3 at once when the wood arrives, in the middle of the same pulse.
  EXPECT_TRUE(icon->WobbleRunning());
  EXPECT_FLOAT_EQ(icon->ButtonScale(), 1.0f);
  SetAffordable(true);
  EXPECT_NEAR(icon->ButtonScale(), 1.3f, 0.01f);
}

TEST_F(UpgradeButton, APressSendsTheClickOnlyWhenTheBuildingCanBeUpgraded) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  world.ClearEvents();
  // The release of the mouse neither presses the button nor sends a click; one click sent in total
  // is checked below.
  EXPECT_FALSE(icon->OnClick(false));
  EXPECT_EQ(icon->pressed, 0);
  SetAffordable(false);
  EXPECT_FALSE(icon->OnClick(true));
  EXPECT_EQ(icon->pressed, 1) << "an unaffordable upgrade is pressed too; the building refuses it";
  const auto clicks = world.EventsOf(EventIconClicked);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].objectId, icon->id);
  EXPECT_EQ(clicks[0].secondId, site->id);
  EXPECT_EQ(clicks[0].type, HashString("upgradeLevel"));
  EXPECT_EQ(clicks[0].extra[0], 1);
  // 7 steps are 175 ms, so the button is still down; the eighth completes the 200 ms.
  for (int i = 0; i < 7; ++i) icon->Update(25);
  EXPECT_EQ(icon->pressed, 1);
  icon->Update(25);
  EXPECT_EQ(icon->pressed, 0) << "released after 200 ms";
  SetUpgradable(site, false);
  // The click sent earlier in the test is cleared, so an empty list really speaks for the last
  // press.
  world.ClearEvents();
  EXPECT_FALSE(icon->OnClick(true));
  EXPECT_EQ(icon->pressed, 0);
  EXPECT_TRUE(world.EventsOf(EventIconClicked).empty());
}

TEST_F(UpgradeButton, StarsFollowTheParentsUpgrades) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  site->upgradeLevel = 2;
  // The building's level is already 2 here, but the event names the barn, so the button keeps 1.
  // It reads the level again just when the event names its own parent.
  icon->OnEvent(Event(EventBuildingUpgraded, world.barn->id, -1));
  EXPECT_EQ(icon->parentLevel, 1);
  icon->OnEvent(Event(EventBuildingUpgraded, site->id, -1));
  EXPECT_EQ(icon->parentLevel, 2);
}

TEST_F(UpgradeButton, FocusShowsTheParentsUpgradeHint) {
  Icon::cUpgradeLevel* icon = AddButton(site);
  auto hint = std::make_unique<Map::cObject>();
  // The hint is an object of its own, tied to the button by nothing more than the common parent
  // and its subtype.
  hint->parentId = site->id;
  hint->subType.Append("upgradeHint");
  hint->subTypeKey = HashString("upgradeHint");
  hint->SetHidden(true);
  Map::cObject* shown = world.Add(std::move(hint), {0, 0});
  EXPECT_TRUE(icon->OnFocus({0, 0}));
  EXPECT_FALSE(shown->Has(Flag::Hidden));
  icon->OnUnfocus({0, 0});
  EXPECT_TRUE(shown->Has(Flag::Hidden));
  SetUpgradable(site, false);
  // Focus is accepted even when no upgrade is possible, so the result cannot be used to tell
  // whether the hint was shown.
  EXPECT_TRUE(icon->OnFocus({0, 0}));
  EXPECT_TRUE(shown->Has(Flag::Hidden));
}

TEST_F(UpgradeButton, BarnHeadsCountTheIdleWorkersInTheBarn) {
  auto made = std::make_unique<Icon::cBarnWorkers>();
  made->parentId = world.barn->id;
  Icon::cBarnWorkers* heads = world.Add(std::move(made), {50, 30});
  heads->PostLoadInit();
  EXPECT_EQ(heads->count, 0);
  for (int i = 0; i < 3; ++i) ASSERT_NE(world.SpawnWorker(), nullptr);
  // The workers arrive after PostLoadInit, so the count of 3 shows that Update counts again and
  // does not keep the number found at loading.
  heads->Update(25);
  EXPECT_EQ(heads->count, 3);
}

}  // namespace
