// The level totem: lit by a worker or by its altar wells, the fade with its light, reveal and
// first fire stage once on the way, the announcement and the walking fire's registration once,
// its fire beside it, its order and refusals, and its records in both forms; the world-map
// totem's lit states and hover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/fx/effects/totem_walking_fire.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/core/map_globals.h"
#include "game/map/totems/totem.h"
#include "game/map/totems/totem_hooks.h"
#include "game/map/totems/world_totem.h"
#include "support/temp_dir.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/fire/fire_world.h"

namespace {

using namespace Map;

// The position 200, 150 and the repair cost of one wood come back as expected numbers in the tests
// below. The extra keys go last, so they join this section.
std::string TotemSection(const std::string& name, const std::string& extraKeys = "") {
  return "[" + name +
         "]\ntype=totem\nsubType=totem\nx=200\ny=150\nboundXS=20\nboundYS=20\nsupportY=15\n"
         "anim0=FireCold\nanim1=FireLarge\nanim2=FireSmall\n"
         "isFogArea=1\nfogAreaRadius=60\nfogAreaRadius2=40\n"
         "Person_Repair_Time=1000\nPerson_Repair_Time_Wood=1\nchildScript=data/obstacles/icons.ini\n" +
         extraKeys;
}

// The camp with a six-stage totem fire in the effect registry and the totems' hooks.
class Totems : public firetest::Camp {
public:
  // The camp is built first, so its folder is ready for the effects file. The six stage sections
  // are numbered 0 to 5 to agree with fxCount, and have no delay.
  Totems() {
    std::string fx = "[totemFire]\nfxCount=6\n";
    for (int i = 0; i < 6; ++i) fx += "[totemFireFx" + std::to_string(i) + "]\ndelay=0\n";
    fx += "[totemWalkingFire]\ny=-1000\n";
    InstallTotemHooks();
    FxManager::LoadEffects(dir.write("fx.ini", fx).c_str());
  }
  // Runs before the camp itself is destroyed. The effects and hooks belong to the whole process,
  // so the next test would inherit them if they were left in place.
  ~Totems() {
    FxManager::FreeEffects();
    FxManager::SetWalkingFireHooks({});
    FxManager::SetTotemFireStageLookup(nullptr);
    FxManager::SetTotemFireStageSetter(nullptr);
  }
  // Null when there is no walking fire in the registry or it is of another type.
  FxManager::cTotemWalkingFire* Walking() const {
    return dynamic_cast<FxManager::cTotemWalkingFire*>(FxManager::TotemWalkingFire());
  }
  // The well carries the totem's tag, by which a totem tells its own wells from those of others.
  void FillWell(const cTotem& totem) {
    cGameEvent well;
    InitGameEvent(well, EventAltarWellFilled);
    well.tag = totem.tag;
    events.dispatcher.Send(well);
  }
};

TEST(Totem, LightingRevealsLightsAndStartsTheFireOnceAtTheFadesHundredThenAnnouncesAt1500) {
  Totems camp;
  camp.WriteMap(TotemSection("Totem"));
  auto* totem = camp.LoadAs<cTotem>("Totem");
  ASSERT_NE(totem, nullptr);
  EXPECT_EQ(totem->GetFireStage(), 0);
  // Loading may have sent events of its own; from here on the counts belong to the lighting.
  camp.ClearEvents();
  totem->StartLighting();
  // The state, picture and inactive flag change at once, before any time has passed.
  EXPECT_EQ((std::vector<i32>{totem->totemState, i32(totem->currentAnimation), totem->inactive}),
            (std::vector<i32>{TotemLighting, 1, 1}));
  const std::vector<cGameEvent> repaired = camp.EventsOf(EventObjectRepaired);
  ASSERT_EQ(repaired.size(), 1u);
  EXPECT_EQ((std::vector<u32>{repaired[0].tag, repaired[0].type, u32(repaired[0].x), u32(repaired[0].y)}),
            (std::vector<u32>{totem->tag, totem->typeKey, 200, 150}));
  // 100 / (255 / 1500) = 588 ms: the step after it.
  int lightStep = -1;
  // Takes 50 steps, 1250 ms, and notes the first one after which the light event is there. At 25
  // ms a step, 588 ms falls within the 24th.
  for (int step = 1; step <= 50; ++step) {
    camp.Step();
    if (lightStep < 0 && !camp.EventsOf(EventDarknessLight).empty()) lightStep = step;
  }
  EXPECT_EQ(lightStep, 24);  // 600 ms
  const std::vector<cGameEvent> lights = camp.EventsOf(EventDarknessLight);
  // One event after all 50 steps shows that the light is not sent again while the fade goes on
  // past 100.
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_EQ((std::vector<i32>{lights[0].x, lights[0].y, lights[0].value, lights[0].extra[0], lights[0].extra[1]}),
            (std::vector<i32>{200, 150, 100, 850, 50}));
  EXPECT_EQ(camp.EventsOf(EventFogReveal).size(), 1u);
  EXPECT_EQ(totem->GetFireStage(), 1);
  EXPECT_TRUE(camp.EventsOf(EventTotemLit).empty()) << "1250 ms";
  // 60 - 50 - 1 gives 9 more steps, 59 in all, which is one short of the fade's 1500 ms.
  camp.Step(1500 / 25 - 50 - 1);
  EXPECT_TRUE(camp.EventsOf(EventTotemLit).empty()) << "1475 ms";
  camp.Step(1);
  EXPECT_EQ(camp.EventsOf(EventTotemLit).size(), 1u);
  EXPECT_EQ(totem->totemState, TotemLit);
  ASSERT_NE(camp.Walking(), nullptr);
  EXPECT_EQ(camp.Walking()->TotemCount(), 1);
  EXPECT_EQ(camp.Walking()->TotemId(0), totem->id);
  // The walking fire's point is the place of the totem's fire, 11 to the right of its x: 200 + 11
  // = 211.
  EXPECT_EQ((std::vector<f32>{camp.Walking()->Points().At(0).x, camp.Walking()->Points().At(0).y}),
            (std::vector<f32>{211, 150}));
}

TEST(Totem, WellsRefuseTheOrderUntilFilledThenLightItAndARelightingAnnouncesNothingMore) {
  Totems camp;
  // The barn and the wood meet the other conditions of the order, so a refusal can come only from
  // the wells.
  camp.AddRealBarn(1);
  camp.store.Add(ResourceWood, 3, false, {});
  camp.WriteMap(TotemSection("Totem", "wells=2\n"));
  auto* totem = camp.LoadAs<cTotem>("Totem");
  ASSERT_NE(totem, nullptr);
  EXPECT_FALSE(totem->CanOperate());
  EXPECT_EQ(totem->GetOperationStatus(), StatusRefused) << "reachable and paid for, but not its wells";
  camp.ClearEvents();
  // The refusal is also announced, with an event that names the missing wells.
  totem->OnCannotOperate();
  EXPECT_EQ(camp.EventsOf(EventTotemNeedsWells).size(), 1u);
  camp.FillWell(*totem);
  EXPECT_EQ(totem->totemState, TotemUnlit);
  camp.FillWell(*totem);
  EXPECT_EQ(totem->totemState, TotemLighting);
  // One step more than the 60 that the fade needs.
  camp.Step(1500 / 25 + 1);
  EXPECT_EQ(totem->totemState, TotemLit);
  // A further well starts the lighting again even though the totem is already lit.
  camp.FillWell(*totem);  // lit again: the fade replays
  EXPECT_EQ(totem->totemState, TotemLighting);
  camp.Step(1500 / 25 + 1);
  EXPECT_EQ(totem->totemState, TotemLit);
  // The events were last cleared before the first well, so these counts cover both lightings and
  // show that the second added none.
  EXPECT_EQ((std::vector<size_t>{camp.EventsOf(EventObjectRepaired).size(), camp.EventsOf(EventTotemLit).size(),
                                 camp.EventsOf(EventDarknessLight).size()}),
            (std::vector<size_t>{1, 1, 1}));
  EXPECT_EQ(camp.Walking()->TotemCount(), 1);
  camp.FillWell(*totem);
  cGameEvent other;
  InitGameEvent(other, EventAltarWellFilled);
  // Any other tag will do; the count read just before must stay the same.
  other.tag = totem->tag + 1;
  const i32 filled = totem->wellsFilled;
  camp.events.dispatcher.Send(other);
  EXPECT_EQ(totem->wellsFilled, filled) << "another totem's well";
}

TEST(Totem, AWorkerLightsItForItsRepairCostAndALitTotemIsNotOrderedAgain) {
  Totems camp;
  camp.AddRealBarn(1);
  camp.WriteMap(TotemSection("Totem"));
  auto* totem = camp.LoadAs<cTotem>("Totem");
  ASSERT_NE(totem, nullptr);
  // Without the order flag there is nothing to do, whatever the store holds; with it the cost is
  // checked, and the empty store makes it a refusal.
  EXPECT_EQ(totem->RequestOperation(false), RequestNothingToDo);
  EXPECT_EQ(totem->RequestOperation(true), RequestRefused) << "no wood";
  camp.store.Add(ResourceWood, 3, false, {});
  ASSERT_TRUE(totem->OnClick(true));
  // One of the three wood is taken at the click, before a worker has done anything.
  EXPECT_EQ(camp.store.Amount(ResourceWood), 2);
  EXPECT_EQ((std::vector<i32>{totem->record.walkAction, totem->record.workAction}),
            (std::vector<i32>{ActionMove, ActionBuild}));
  // The test puts the totem into the queue itself, so that a worker takes the order.
  Game::gOperationsQueue->Enqueue(totem->id);
  // A negative result means that the state was not reached within the steps allowed.
  ASSERT_GE(camp.StepUntil([&] { return totem->totemState == TotemLighting; }), 0);
  // Lets the first order finish, so the answer below is not about one still running.
  camp.StepUntil([&] { return totem->record.state == OperationIdle; });
  EXPECT_EQ(totem->RequestOperation(true), RequestNothingToDo);
}

TEST(Totem, TheFireStandsElevenPixelsAsideAndIsStageFiveBeforeSetUp) {
  struct Case {
    const char* keys;
    f32 offset;
  } cases[] = {{"", 11.0f}, {"flipX=1\n", -11.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Totems camp;
    // Built without loading, so it has no fire to ask about and gives the value that stands for
    // none.
    cTotem bare;
    EXPECT_EQ(bare.GetFireStage(), cTotem::kNoFireStage);
    camp.WriteMap(TotemSection("Totem", c.keys));
    auto* totem = camp.LoadAs<cTotem>("Totem");
    ASSERT_NE(totem, nullptr);
    // The flip mirrors the fire to the other side, so its x is 211 as drawn and 189 when flipped.
    EXPECT_EQ(totem->effectOffsetX, c.offset);
    EXPECT_EQ(totem->FirePoint().x, 200.0f + c.offset);
    totem->SetFireStage(4);
    EXPECT_EQ(totem->GetFireStage(), 4);
  }
}

TEST(Totem, RecordsRoundTripAndWellsAreHeldToOneByte) {
  // The count is held to 0 to 127, the part of a signed byte that is not negative: -1 becomes 0
  // and 200 becomes 127.
  struct Case {
    const char* wells;
    i32 kept;
  } cases[] = {{"2", 2}, {"-1", 0}, {"200", 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wells);
    Totems camp;
    camp.WriteMap(TotemSection("Totem", std::string("flipX=1\nwells=") + c.wells + "\n"));
    auto* totem = camp.LoadAs<cTotem>("Totem");
    ASSERT_NE(totem, nullptr);
    EXPECT_EQ((std::vector<i32>{totem->flipX, totem->wells}), (std::vector<i32>{1, c.kept}));
    const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { totem->SaveBinary(s); });
    // Five letters and two bytes more for each word, 14 bytes to skip.
    const size_t words = 2 * (1 + 5 + 1);  // "totem", "totem"
    cBinaryStream in;
    in.SetData(bytes.data() + words, u32(bytes.size() - words));
    cTotem copy;
    ASSERT_TRUE(copy.LoadBinary(in));
    EXPECT_EQ((std::vector<i32>{copy.flipX, copy.wells}), (std::vector<i32>{1, c.kept}));
    cTotem cut;
    in.SetData(bytes.data() + words, u32(bytes.size() - words - 1));
    EXPECT_FALSE(cut.LoadBinary(in));
    const std::string ini = camp.dir.file("out.ini");
    totem->SaveIni(ini.c_str());
    // Lets go of the ini data held in memory, so the reads below come from the file just written.
    iniFreeAll();
    // The default of -9 is none of the kept values, so a key that was not written fails the check.
    EXPECT_EQ(iniGetInt(ini.c_str(), "Totem", "wells", -9), c.kept);
    EXPECT_EQ(iniGetString(ini.c_str(), "Totem", "childScript", ""), std::string(cTotem::kChildScript));
  }
}

TEST(WalkingFireLevel, ANewLevelMapForgetsTheLoadedPointsAndTheLastLevelsTotems) {
  testsupport::TempDir dir;
  InstallTotemHooks();
  // The file gives the fire two points of its own, so there is something for the new level to
  // forget.
  FxManager::LoadEffects(
      dir.write("fx.ini", "[totemWalkingFire]\ny=-1000\npointsCount=2\nx0=10\ny0=10\nx1=90\ny1=10\n").c_str());
  auto* fire = dynamic_cast<FxManager::cTotemWalkingFire*>(FxManager::TotemWalkingFire());
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->Points().Count(), 2);
  StartLevelMap();
  EXPECT_EQ((std::vector<i32>{fire->Points().Count(), fire->TotemCount(), fire->GetState()}),
            (std::vector<i32>{0, 0, FxManager::cTotemWalkingFire::Idle}));
  // Leaves a totem and a started fire behind, so the second level begins with leftovers of the
  // first and not with an empty fire.
  fire->AddTotem(3, {50, 50});
  fire->Start(0, -1000);
  EndLevelMap();
  StartLevelMap();
  EXPECT_EQ((std::vector<i32>{fire->Points().Count(), fire->TotemCount(), fire->GetState()}),
            (std::vector<i32>{0, 0, FxManager::cTotemWalkingFire::Idle}));
  EndLevelMap();
  // The same clearing as in the destructor of Totems, done by hand because this test does not use
  // that class.
  FxManager::FreeEffects();
  FxManager::SetWalkingFireHooks({});
  FxManager::SetTotemFireStageLookup(nullptr);
  FxManager::SetTotemFireStageSetter(nullptr);
}

TEST(WorldTotem, LitStatesShowOrHideAndTheHoverGrowsItByAFifth) {
  firetest::Camp camp;
  cTotemForWorldMap totem;
  // 400 ms over 4 frames makes 100 ms a frame. The remainder of 0 checked below means that the
  // clock stands at the start of a frame, whichever frame that is.
  totem.GetAnimation(2).SetPeriod(400);
  totem.GetAnimation(2).SetFrameCount(4);
  totem.SetLitState(2);
  EXPECT_FALSE(totem.Has(ObjectFlags::Hidden));
  EXPECT_EQ(totem.currentAnimation, 2u);
  EXPECT_EQ(totem.GetAnimation(2).clock.value % 100, 0);
  totem.SetLitState(0);
  EXPECT_TRUE(totem.Has(ObjectFlags::Hidden));
  // Follows the hidden state on purpose: a lit state has to clear the flag again, not just leave
  // it unset.
  totem.SetLitState(3);
  EXPECT_FALSE(totem.Has(ObjectFlags::Hidden));
  EXPECT_TRUE(totem.OnFocus({0, 0}));
  // 20 steps of 25 ms give the hover 500 ms, enough to reach its full size of 1.2; the same time
  // brings it back to 1.
  for (int i = 0; i < 20; ++i) totem.UpdateAnimation(25);
  EXPECT_NEAR(totem.hoverScale.current, 1.2f, 1e-4);
  totem.OnUnfocus({0, 0});
  for (int i = 0; i < 20; ++i) totem.UpdateAnimation(25);
  EXPECT_NEAR(totem.hoverScale.current, 1.0f, 1e-4);
  EXPECT_FALSE(totem.Update(25));
}

}  // namespace
