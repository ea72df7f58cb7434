// The fog and the walking totem fire: the last totem lit starts it, and the fog fades once every
// totem it registered burns.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "game/core/events/game_event.h"
#include "game/fx/effects/simple_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/fog/fog.h"
#include "tests/game/fx/fx_fixture.h"

namespace {

using namespace FxManager;

// Follows the totem events of a fog to the start of the walking fire and on to the fade. The fire
// hooks are plain functions, so the starts, the totem ids and their fire stages live in globals
// that SetUp resets for each test.
std::vector<FloatPoint> g_starts;
std::vector<i32> g_totems;
std::map<i32, i32> g_stages;

class RecordingFire : public cSimpleEffect {
public:
  void Start(const f32& x, const f32& y) override { g_starts.push_back({x, y}); }
};

cSimpleEffect* MakeFire() { return new RecordingFire(); }
i32 TotemCount(const cSimpleEffect&) { return i32(g_totems.size()); }
i32 TotemId(const cSimpleEffect&, i32 i) { return g_totems[size_t(i)]; }
// The count comes first because indexing the map alone would add a missing id with stage 0 instead
// of answering -1.
i32 FireStage(i32 id) { return g_stages.count(id) ? g_stages[id] : -1; }

class FogWalkingFire : public fxtest::FxTest {
protected:
  void SetUp() override {
    FxTest::SetUp();
    g_starts.clear();
    g_totems = {4, 9};
    g_stages.clear();
    SetWalkingFireHooks({MakeFire, nullptr, TotemCount, TotemId});
    SetTotemFireStageLookup(FireStage);
    // The ini describes no fire, yet TotemWalkingFire must still return one.
    LoadEffects(Ini("effects.ini", "[unrelated]\nx=1\n").c_str());
    fog->Resize(1024, 768);
    // Matches the two ids in g_totems, so the second EventTotemLit is the last one expected.
    fog->expectedTotems = 2;
  }
  void TearDown() override {
    FreeEffects();
    SetWalkingFireHooks({});
    SetTotemFireStageLookup(nullptr);
    FxTest::TearDown();
  }
  void TotemLit() {
    cGameEvent e;
    InitGameEvent(e, EventTotemLit);
    fog->OnEvent(e);
  }
  std::unique_ptr<Map::cFog> fog = std::make_unique<Map::cFog>();
};

TEST_F(FogWalkingFire, TheLastTotemStartsItAndTheFogFadesOnceItHasLitThemAll) {
  ASSERT_NE(TotemWalkingFire(), nullptr);
  TotemLit();
  EXPECT_TRUE(g_starts.empty());
  TotemLit();
  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0], (FloatPoint{0.0f, -1000.0f}));
  struct Step {
    i32 stage4, stage9;
    // Stage 5 is the one that counts: with 5 and 4 the fog still waits for totem 9, and with 5 and
    // 5 it fades.
    u8 fading;
  } steps[] = {{4, 4, 0}, {5, 4, 0}, {5, 5, 1}, {4, 4, 1}};  // once fading it stays
  // Both totems are already lit here, so the stages alone decide when the fade begins.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.stage4 << "," << s.stage9);
    g_stages[4] = s.stage4;
    g_stages[9] = s.stage9;
    fog->UpdateAnimation(25);
    EXPECT_EQ(fog->isFading, s.fading);
  }
  TotemLit();  // a third: no second start
  EXPECT_EQ(g_starts.size(), 1u);
}

}  // namespace
