// The gate, the rock bridge and the rock totem: their counts of lit fires and filled wells, the
// pictures and fades on the way, the opening that frees their cells and clears their fog area,
// the gate's fires burning out, what they ignore once opening, and their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/fire/fire.h"
#include "game/map/totems/gate.h"
#include "game/map/totems/rock_bridge.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/fire/fire_world.h"

namespace {

using firetest::Camp;
using namespace Map;

// Slots 0-6 from the camp's fire pictures: slot 1 (400 ms), 3 (400 ms) and 5 (500 ms, once).
const char* const kSlots =
    "anim0=FireCold\nanim1=FireSmall\nanim2=FireMid\nanim3=FireLarge\nanim4=FireCold\nanim5=FireDying\n"
    "anim6=FireCold\n";

// The extra keys go last and need their own line end, as a test may append another section
// straight after. The type doubles as the subType, and the obstacle is as large as the bounds.
std::string Blocker(const std::string& name, const std::string& type, const std::string& extraKeys) {
  return "[" + name + "]\ntype=" + type + "\nsubType=" + type +
         "\nx=100\ny=100\nboundXS=20\nboundYS=20\nisObstacle=1\nobstacleXS=20\nobstacleYS=20\n" + kSlots +
         "isFogArea=1\nfogAreaRadius=50\nfogAreaRadius2=50\n" + extraKeys;
}

// Looks through the first 30 by 30 cells only, so a blocker beyond them would count as free. The
// tests therefore check that the cells are blocked before they check that they are freed.
bool BlocksCells(const Camp& camp, i32 id) {
  for (i32 y = 0; y < 30; ++y) {
    for (i32 x = 0; x < 30; ++x) {
      if (camp.finder->CellBlockingId(x, y) == id) return true;
    }
  }
  return false;
}

// A new event is set up for each sending. The tests read the new state right after this call with
// no step between, so the objects must react within Send.
void Send(Camp& camp, i32 eventId, int times = 1) {
  for (int i = 0; i < times; ++i) {
    cGameEvent event;
    InitGameEvent(event, eventId);
    camp.events.dispatcher.Send(event);
  }
}

TEST(Gate, CountsLitFiresWithACrossFadeThenOpensFreesItsCellsAndBurnsTheFiresOut) {
  Camp camp;
  // The fire's period of 10000 is far longer than the time stepped here, so the change found in
  // the fire at the end comes from the gate.
  camp.WriteMap(Blocker("Gate", "gate", "fires=2\n") + firetest::FireSection("Fire", "period=10000\n"));
  auto* gate = camp.LoadAs<cGate>("Gate");
  auto* fire = camp.LoadAs<cFire>("Fire");
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(fire, nullptr);
  // Puts the obstacles into the path finder's cells; without it there would be nothing for the
  // opening to free.
  camp.map->BlockAllObstacles();
  ASSERT_TRUE(BlocksCells(camp, gate->id));
  // One of two fires: the gate goes on counting, shows slot 1 and starts the fade at 255.
  Send(camp, EventFireLit);
  EXPECT_EQ((std::vector<i32>{gate->gateState, i32(gate->currentAnimation), i32(gate->fade.current)}),
            (std::vector<i32>{GateCounting, 1, 255}));
  camp.Step(20);
  // The second fire reaches the gate's number, so the state changes at once, although the fade has
  // yet to run.
  Send(camp, EventFireLit);
  EXPECT_EQ((std::vector<i32>{gate->gateState, i32(gate->currentAnimation), i32(gate->fade.current)}),
            (std::vector<i32>{GateOpening, 2, 255}));
  camp.Step(20);
  Send(camp, EventFireLit);  // a third fire restarts the fade and still shows slot 2
  EXPECT_EQ(gate->currentAnimation, 2u);
  // Forgets earlier events, so the reveal looked for below comes from the opening.
  camp.ClearEvents();
  // The fade takes 1000 ms from the third fire, which restarted it: 39 steps of 25 ms make 975 ms
  // and the gate still waits, and the 40th step starts the opening picture.
  camp.Step(1000 / 25 - 1);
  EXPECT_EQ(gate->gateState, GateOpening);
  camp.Step(1);
  EXPECT_EQ((std::vector<i32>{gate->gateState, i32(gate->currentAnimation)}),
            (std::vector<i32>{GateOpenAnimation, cGate::kSlotOpening}));
  Send(camp, EventFireLit);  // ignored while opening
  EXPECT_EQ(gate->currentAnimation, u32(cGate::kSlotOpening));
  // The opening picture plays once, and the gate is open when its period is over.
  camp.Step(firetest::kDyingPeriod / 25);
  EXPECT_EQ((std::vector<i32>{gate->gateState, i32(gate->currentAnimation)}),
            (std::vector<i32>{GateOpen, cGate::kSlotOpen}));
  // Both have to go: the flag, so the cells are not blocked anew later, and the cells blocked
  // already.
  EXPECT_FALSE(gate->Has(ObjectFlags::Obstacle));
  EXPECT_FALSE(BlocksCells(camp, gate->id));
  const std::vector<cGameEvent> reveals = camp.EventsOf(EventFogReveal);
  ASSERT_FALSE(reveals.empty());
  EXPECT_EQ(reveals[0].objectId, gate->id);
  // The fire is still a warming fire by its flag, but it is inactive and at stage 3.
  EXPECT_EQ((std::vector<i32>{fire->isWarmingFire, fire->inactive, fire->stage}), (std::vector<i32>{1, 1, 3}));
  Send(camp, EventFireLit, 3);
  EXPECT_EQ(gate->gateState, GateOpen);
}

TEST(Gate, NoFiresOpensOnTheFirstAndFiresAreHeldToFour) {
  // The count is held to 0 to 4, so 9 becomes 4 and -1 becomes 0.
  struct Case {
    const char* fires;
    i32 kept;
  } cases[] = {{"0", 0}, {"9", 4}, {"-1", 0}, {"3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fires);
    Camp camp;
    camp.WriteMap(Blocker("Gate", "gate", std::string("fires=") + c.fires + "\n"));
    auto* gate = camp.LoadAs<cGate>("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->fires, c.kept);
    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { gate->SaveBinary(s); });
    // Each word takes its letters and two bytes more, so the two fill 12 bytes. They are skipped
    // because LoadBinary starts after them.
    const size_t words = 2 * (1 + 4 + 1);  // "gate", "gate"
    cBinaryStream in;
    in.SetData(bytes.data() + words, u32(bytes.size() - words));
    cGate copy;
    ASSERT_TRUE(copy.LoadBinary(in));
    EXPECT_EQ(copy.fires, c.kept);
    // Giving the stream its data again restarts the reading, this time without the last byte.
    in.SetData(bytes.data() + words, u32(bytes.size() - words - 1));
    EXPECT_FALSE(cGate().LoadBinary(in));
    Send(camp, EventFireLit);
    // A single fire is enough for a gate that needs 0 or 1; those that need 3 or 4 keep counting.
    EXPECT_EQ(gate->gateState == GateOpening, c.kept <= 1);
  }
}

TEST(RockBridge, TwoLitFiresPlayBothTransitionsThenItIsPassableAndCountsNoMore) {
  Camp camp;
  camp.WriteMap(Blocker("Bridge", "rockBridge", "firesMax=2\n"));
  auto* bridge = camp.LoadAs<cRockBridge>("Bridge");
  ASSERT_NE(bridge, nullptr);
  EXPECT_FALSE(bridge->Has(ObjectFlags::Operable));
  camp.map->BlockAllObstacles();
  Send(camp, EventFireLit);
  EXPECT_EQ(bridge->bridgeState, BridgeWaiting);
  Send(camp, EventFireLit);
  EXPECT_EQ((std::vector<i32>{bridge->bridgeState, i32(bridge->currentAnimation)}),
            (std::vector<i32>{BridgeFirstStep, cRockBridge::kSlotFirst}));
  EXPECT_FLOAT_EQ(bridge->overlayScale.current, 0.8f);
  // Each transition lasts as long as its 400 ms picture, which is 16 steps.
  camp.Step(400 / 25);
  EXPECT_EQ((std::vector<i32>{bridge->bridgeState, i32(bridge->currentAnimation)}),
            (std::vector<i32>{BridgeSecondStep, cRockBridge::kSlotSecond}));
  EXPECT_GT(bridge->overlayAlpha.current, 0.0f);
  Send(camp, EventFireLit);  // ignored
  EXPECT_EQ(bridge->bridgeState, BridgeSecondStep);
  // The bridge blocks its cells until the second transition is over, not just the first.
  EXPECT_TRUE(BlocksCells(camp, bridge->id));
  camp.ClearEvents();
  camp.Step(400 / 25);
  // The count is still 2, so the fire sent during the second transition was not added.
  EXPECT_EQ((std::vector<i32>{bridge->bridgeState, i32(bridge->currentAnimation), bridge->firesLit}),
            (std::vector<i32>{BridgePassable, cRockBridge::kSlotPassable, 2}));
  EXPECT_FALSE(BlocksCells(camp, bridge->id));
  EXPECT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { bridge->SaveBinary(s); });
  // Ten letters and two bytes more for each word, 24 bytes in all.
  const size_t words = 2 * (1 + 10 + 1);  // "rockBridge", "rockBridge"
  cBinaryStream in;
  in.SetData(bytes.data() + words, u32(bytes.size() - words));
  cRockBridge copy;
  ASSERT_TRUE(copy.LoadBinary(in));
  EXPECT_EQ(copy.firesMax, 2);
}

TEST(RockTotem, FourFilledWellsLetWorkersPassAndAFifthOnlyShowsItsPicture) {
  Camp camp;
  camp.WriteMap(Blocker("Rock", "rockTotem", ""));
  auto* rock = camp.LoadAs<cRockTotem>("Rock");
  ASSERT_NE(rock, nullptr);
  camp.map->BlockAllObstacles();
  // The picture follows the number of filled wells, so three wells show slot 3 while the rock
  // still blocks.
  Send(camp, EventAltarWellFilled, 3);
  EXPECT_EQ(rock->currentAnimation, 3u);
  EXPECT_TRUE(BlocksCells(camp, rock->id));
  camp.ClearEvents();
  Send(camp, EventAltarWellFilled);
  EXPECT_FALSE(BlocksCells(camp, rock->id));
  EXPECT_FALSE(rock->Has(ObjectFlags::Obstacle));
  EXPECT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);
  // Blocks all obstacles once more, to show that the rock without its flag is passed over.
  camp.map->BlockAllObstacles();
  Send(camp, EventAltarWellFilled);
  EXPECT_EQ(rock->currentAnimation, 5u);
  EXPECT_FALSE(BlocksCells(camp, rock->id));
  // The events were not cleared after the fourth well, so a count of 1 means that the fifth sent
  // no second reveal.
  EXPECT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);
}

}  // namespace
