// The broken path patch: the walking arc, the repair fade (255 down by 36 a seventh of the repair
// time, never out of 0..255), the repair with and without its event, the focus, and the
// shaman's bridge mended and shown without the event.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/controllers/operations_queue.h"
#include "game/map/core/map.h"
#include "game/map/passages/broken_path_patch.h"
#include "game/map/quest/shaman.h"
#include "tests/game/map/passages/passage_world.h"

namespace {

using creaturetest::Meadow;
using creaturetest::Section;
using Map::cBrokenPathPatch;
using passagetest::Keys;
using passagetest::Patch;

// Checks a broken patch of path from its surface height to its repair, its fade and its saved
// record. The height and fade tests use bare patches and call them directly; the others load the
// patch into a meadow with a map and a path finder, some with workers and an operations queue too.
// A queued repair starts the fade when the worker arrives, and its end goes on to open the blocked
// cell, send the events and either keep the patch drawn or mark it for removal. The shaman reaches
// the same end without a repair event.
TEST(BrokenPathPatch, TheWalkingLineArcsByHeightMax) {
  struct Case {
    const char* what;
    i32 heightMax;
    u8 convex;
    f32 angle, imageAngle;
    i32 boundXS;
    Point at;
    f32 height;
  } cases[] = {
      {"convex middle", 40, 1, 0.0f, 0.0f, 20, {150, 100}, 20.0f},
      {"convex left end", 40, 1, 0.0f, 0.0f, 20, {130, 100}, 0.0f},
      {"convex right end", 40, 1, 0.0f, 0.0f, 20, {170, 100}, 0.0f},
      {"convex quarter", 40, 1, 0.0f, 0.0f, 20, {140, 100}, 15.0f},
      {"concave middle", 40, 0, 0.0f, 0.0f, 20, {150, 100}, -20.0f},
      {"flat", 0, 1, 0.0f, 0.0f, 20, {150, 100}, 0.0f},
      {"turned a quarter, the line runs up", 40, 1, 0.0f, 1.5707964f, 20, {150, 80}, 0.0f},
      {"turned by angle and imageAngle", 40, 1, 0.5f, 1.0707964f, 20, {150, 100}, 20.0f},
      {"no walking line", 40, 1, 0.0f, 0.0f, 0, {150, 100}, 0.0f},
  };
  // The line reaches boundXS to each side of the position, so here from 130 to 170, and the height
  // follows a parabola that peaks at half of heightMax. At x = 140, half way out, it is 20 * (1 -
  // 0.5 * 0.5) = 15. A concave patch gives the same height with a minus sign. The two angles are
  // added: 0.5 + 1.0707964 is the same quarter turn as 1.5707964 alone, which puts an end of the
  // line at (150, 80).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cBrokenPathPatch patch;
    patch.position = {150.0f, 100.0f};
    patch.heightMax = c.heightMax;
    patch.isConvex = c.convex;
    patch.angle = c.angle;
    patch.imageAngle = c.imageAngle;
    patch.boundXS = c.boundXS;
    const f32 h = patch.GetSurfaceHeight(c.at);
    // With boundXS 0 the line has no length to divide by, and the height must come out as 0 rather
    // than as a NaN.
    EXPECT_FALSE(std::isnan(h));
    EXPECT_NEAR(h, c.height, 1e-3);
  }
}

// The repair of 7000 ms is cut into seven fade steps of 1000 ms, each taking 36 off the alpha. The
// test follows the whole way: refused without wood, clicked, queued, worked on, and finally open.
TEST(BrokenPathPatch, TheRepairFadesBySevenStepsAndOpensTheWay) {
  Meadow meadow;
  meadow.AddRealBarn(1);
  cBrokenPathPatch* patch =
      meadow.LoadSection<cBrokenPathPatch>("Bridge", Patch({{"Person_Repair_Time", "7000"}, {"isDrawAfterRepair", "1"}}));
  ASSERT_NE(patch, nullptr);
  // The patch blocks its cells only after this call, so the check that the repair opens the way
  // needs it first.
  meadow.map->BlockAllObstacles();
  EXPECT_EQ(meadow.finder->CellBlockingId(15, 10), patch->id);
  EXPECT_EQ(patch->currentAnimation, u32(cBrokenPathPatch::kSlotBroken));
  EXPECT_STREQ(patch->GetStateHint(), cBrokenPathPatch::kStateHint);
  EXPECT_TRUE(patch->OnFocus({150, 100}));
  EXPECT_EQ(patch->RequestOperation(true), Map::RequestRefused) << "no wood";
  meadow.store.Add(ResourceWood, 1, false, {});
  ASSERT_TRUE(patch->OnClick(true));
  EXPECT_EQ((std::vector<i32>{patch->record.workAction, patch->record.walkAction}),
            (std::vector<i32>{Map::ActionRepair, Map::ActionMove}));
  Game::gOperationsQueue->Enqueue(patch->id);
  // StepUntil gives a negative number when the condition is never met, so the wait itself is
  // checked.
  ASSERT_GE(meadow.StepUntil([&] { return patch->record.state == OperationWorking; }), 0);
  EXPECT_EQ(patch->fadeTimer.period, 1000);
  EXPECT_STREQ(patch->GetOperationHint(), cBrokenPathPatch::kWorkHint);
  std::vector<i32> alphas{patch->alpha};
  meadow.StepUntil([&] {
    // Keeps changes only, since the alpha stays the same over many model steps between two fade
    // steps.
    if (patch->alpha != alphas.back()) alphas.push_back(patch->alpha);
    return patch->isBroken == 0;
  });
  // The repair's end and the seventh fade step fall on the same model step; the repair comes first.
  EXPECT_EQ(alphas, (std::vector<i32>{255, 219, 183, 147, 111, 75, 39, 255}));
  EXPECT_EQ(meadow.EventsOf(EventObjectRepaired).size(), 1u);
  EXPECT_EQ(meadow.finder->CellBlockingId(15, 10), -1) << "the way is open";
  EXPECT_FALSE(patch->Has(Map::ObjectFlags::RemoveMe)) << "kept drawn after the repair";
  EXPECT_EQ(patch->currentAnimation, u32(cBrokenPathPatch::kSlotIntact));
  EXPECT_FALSE(patch->OnFocus({150, 100})) << "only a broken patch takes the focus";
  EXPECT_EQ(patch->GetStateHint(), nullptr);
}

// Without a map nothing ends the repair, so the seventh step is seen here: 255 - 7 * 36 = 3.
TEST(BrokenPathPatch, SevenFadeStepsTakeTheAlphaTo3) {
  cBrokenPathPatch patch;
  patch.isBroken = 1;
  patch.params.times[OperationRepair] = 7000;
  patch.OnWorkerArrived(-1);
  std::vector<i32> alphas{patch.alpha};
  for (int step = 0; step < 7; ++step) {
    patch.UpdateAnimation(1000);
    alphas.push_back(patch.alpha);
  }
  EXPECT_EQ(alphas, (std::vector<i32>{255, 219, 183, 147, 111, 75, 39, 3}));
}

// Covers repair times that do not divide by seven, and those below 7 ms, where a seventh is less
// than one millisecond.
TEST(BrokenPathPatch, TheFadeStaysWithinAColourByteForEveryRepairTime) {
  for (i32 time = 1; time <= 400; ++time) {
    SCOPED_TRACE(time);
    cBrokenPathPatch patch;
    patch.isBroken = 1;
    patch.params.times[OperationRepair] = time;
    patch.OnWorkerArrived(-1);
    // 40 updates of 25 ms make 1000 ms, well past the longest repair of 400 ms. An eighth fade
    // step would give 3 - 36 = -33, so the alpha has to be held at 0.
    for (i32 step = 0; step < 40; ++step) {
      patch.UpdateAnimation(25);
      ASSERT_GE(patch.alpha, 0);
      ASSERT_LE(patch.alpha, 255);
    }
    EXPECT_EQ(patch.alpha, 0) << "the fade runs on without the repair";
  }
}

// Cancelling the work leaves the patch broken and does not stop the fade, which runs down and must
// then stay at 0.
TEST(BrokenPathPatch, ABittenRepairerCancelsTheWorkButTheFadeHoldsAtZero) {
  Meadow meadow;
  meadow.AddRealBarn(1);
  cBrokenPathPatch* patch = meadow.LoadSection<cBrokenPathPatch>("Bridge", Patch({{"Person_Repair_Time", "700"}}));
  ASSERT_NE(patch, nullptr);
  meadow.store.Add(ResourceWood, 1, false, {});
  ASSERT_TRUE(patch->OnClick(true));
  Game::gOperationsQueue->Enqueue(patch->id);
  ASSERT_GE(meadow.StepUntil([&] { return patch->record.state == OperationWorking; }), 0);
  cGameEvent bitten;
  InitGameEvent(bitten, EventWorkerBitten);
  // The event has to name a worker of this repair; the id is read before the event, while the
  // record still holds him.
  bitten.objectId = patch->record.FirstWorker();
  patch->OnEvent(bitten);
  EXPECT_EQ(patch->record.state, OperationIdle);
  for (int i = 0; i < 200; ++i) {
    meadow.Step();
    ASSERT_GE(patch->alpha, 0);
  }
  EXPECT_EQ(patch->alpha, 0);
  EXPECT_EQ(patch->isBroken, 1);
}

// The notify argument decides only about the repaired event. The fog reveal, the opened cell and
// the lost Operable flag come in all four cases, and isDrawAfterRepair alone decides whether the
// patch is marked for removal.
TEST(BrokenPathPatch, SetBrokenRepairsWithOrWithoutItsEvent) {
  struct Case {
    bool notify;
    const char* drawAfter;
    size_t repaired;
    bool removed;
  } cases[] = {{true, "0", 1, true}, {false, "0", 0, true}, {true, "1", 1, false}, {false, "1", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.notify ? "notify" : "quiet") + " drawAfter " + c.drawAfter);
    Meadow meadow;
    cBrokenPathPatch* patch = meadow.LoadSection<cBrokenPathPatch>("Bridge", Patch({{"isDrawAfterRepair", c.drawAfter}}));
    ASSERT_NE(patch, nullptr);
    meadow.map->BlockAllObstacles();
    // Drops what loading and blocking may have sent, so the counts below belong to SetBroken.
    meadow.ClearEvents();
    patch->SetBroken(false, true, c.notify);
    const std::vector<cGameEvent> events = meadow.EventsOf(EventObjectRepaired);
    // Stops the test on a wrong count, since events[0] is read next and must exist.
    ASSERT_EQ(events.size(), c.repaired);
    if (c.repaired != 0) {
      EXPECT_EQ((std::vector<i32>{events[0].objectId, events[0].x, events[0].y}),
                (std::vector<i32>{patch->id, 150, 100}));
      EXPECT_EQ(events[0].tag, patch->tag);
      EXPECT_EQ(events[0].type, patch->typeKey);
      EXPECT_EQ(events[0].subType, patch->subTypeKey);
    }
    EXPECT_EQ(meadow.EventsOf(EventFogReveal).size(), 1u);
    EXPECT_EQ(meadow.finder->CellBlockingId(15, 10), -1);
    EXPECT_EQ(patch->Has(Map::ObjectFlags::RemoveMe), c.removed);
    EXPECT_FALSE(patch->Has(Map::ObjectFlags::Operable));
    // Breaking the patch again does not give it back the Operable flag.
    patch->SetBroken(true, false, true);
    EXPECT_FALSE(patch->Has(Map::ObjectFlags::Operable)) << "never operable again";
  }
  // A patch loaded intact shows its whole image and draws nothing without isDrawAfterRepair.
  Meadow meadow;
  cBrokenPathPatch* intact = meadow.LoadSection<cBrokenPathPatch>("Bridge", Patch({{"isBroken", "0"}}));
  ASSERT_NE(intact, nullptr);
  EXPECT_EQ(intact->currentAnimation, u32(cBrokenPathPatch::kSlotIntact));
  EXPECT_TRUE(meadow.EventsOf(EventObjectRepaired).empty());
  EXPECT_FALSE(intact->OnFocus({150, 100}));
  cResourceVector gain, cost;
  // A patch that is not broken counts as payable although the stock was given nothing.
  EXPECT_TRUE(intact->CanPayOperation(gain, cost));
}

// The shaman finds the patch by its tag and mends it as part of his leaving. The patch starts
// hidden, so he has to show it as well when it stays drawn.
TEST(BrokenPathPatch, TheShamanMendsHisHiddenBridgeWithoutTheEvent) {
  for (const char* drawAfter : {"0", "1"}) {
    SCOPED_TRACE(drawAfter);
    Meadow meadow;
    meadow.AddRealBarn(1);
    const Keys shaman{{"type", "bonus"},        {"subType", "shaman"},      {"x", "250"},
                      {"y", "150"},             {"boundXS", "10"},          {"boundYS", "10"},
                      {"anim0", "CIdle"},       {"anim1", "CAct"},          {"idlePeriodMin", "400"},
                      {"idlePeriodMax", "400"}, {"quest", "3"},             {"isPayment", "2"},
                      {"bridge", passagetest::TagValue("Bridge")},          {"supportY", "25"},
                      {"childScript", "data/bonus/icons.ini"}};
    // Both sections go into one map text, as the shaman's bridge key refers to the other section.
    meadow.WriteMap(Section("Bridge", Patch({{"isHidden", "1"}, {"isDrawAfterRepair", drawAfter}})) +
                    Section("Shaman", shaman));
    auto* patch = dynamic_cast<cBrokenPathPatch*>(meadow.Load("Bridge"));
    auto* man = dynamic_cast<Map::cShaman*>(meadow.Load("Shaman"));
    ASSERT_NE(patch, nullptr);
    ASSERT_NE(man, nullptr);
    meadow.map->BlockAllObstacles();
    EXPECT_TRUE(patch->Has(Map::ObjectFlags::Hidden));
    EXPECT_EQ(patch->isHidden, 1);
    EXPECT_TRUE(man->OnClick(true));
    Game::gOperationsQueue->Enqueue(man->id);
    const i32 id = patch->id;  // a patch not drawn after its repair leaves the map with it
    ASSERT_GE(meadow.StepUntil([&] { return !meadow.EventsOf(EventShamanLeft).empty(); }, 8000), 0);
    EXPECT_TRUE(meadow.EventsOf(EventObjectRepaired).empty());
    EXPECT_FALSE(meadow.EventsOf(EventFogReveal).empty());
    EXPECT_EQ(meadow.finder->CellBlockingId(15, 10), -1);
    // Looked up by the saved id, because the patch pointer may no longer point to a living object.
    const Map::cObject* left = meadow.map->FindObject(id);
    if (drawAfter[0] == '0') {
      EXPECT_TRUE(left == nullptr || left->Has(Map::ObjectFlags::RemoveMe));
      // Leaves before the checks that read through the patch pointer; those need the object to be
      // still on the map.
      continue;
    }
    // Finding the same object under the id shows that the pointer may still be used below.
    ASSERT_EQ(left, patch);
    EXPECT_EQ(patch->isBroken, 0);
    EXPECT_EQ(patch->isHidden, 0);
    EXPECT_FALSE(patch->Has(Map::ObjectFlags::Hidden));
    EXPECT_FALSE(patch->Has(Map::ObjectFlags::RemoveMe));
  }
}

// A section value of 7 for isHidden is brought down to 1. The angles 0.5 and 0.25 are exact in
// binary, so they can be compared without a tolerance.
TEST(BrokenPathPatch, BothRecordFormsKeepItsFields) {
  Meadow meadow;
  cBrokenPathPatch* patch = meadow.LoadSection<cBrokenPathPatch>(
      "Bridge", Patch({{"isHidden", "7"}, {"isDrawAfterRepair", "1"}, {"angle", "0.5"}, {"imageAngle", "0.25"},
                       {"heightMax", "40"}, {"isConvex", "1"}}));
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->isHidden, 1);
  cBrokenPathPatch back;
  ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(*patch)));
  EXPECT_EQ((std::vector<i32>{back.isBroken, back.isHidden, back.isDrawAfterRepair, back.heightMax, back.isConvex}),
            (std::vector<i32>{1, 1, 1, 40, 1}));
  EXPECT_EQ(back.angle, 0.5f);
  EXPECT_EQ(back.imageAngle, 0.25f);
  // The flag has to come back with the field, or a loaded hidden patch would be visible.
  EXPECT_TRUE(back.Has(Map::ObjectFlags::Hidden));
  cBrokenPathPatch missing;
  EXPECT_FALSE(creaturetest::LoadBlock(missing, creaturetest::BlockOf(*patch).substr(0, 10)));
  // A missing isConvex reads 0.
  cBrokenPathPatch* sinking = meadow.LoadSection<cBrokenPathPatch>("Dip", Patch({{"heightMax", "40"}}));
  ASSERT_NE(sinking, nullptr);
  EXPECT_EQ(sinking->isConvex, 0);
}

}  // namespace
