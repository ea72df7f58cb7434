// What a building draws in each state, as the blits reach the recording device: the site
// turning into the building and a new look growing over the old one, the frozen overlays, the
// animation sets around the map animation, the shake after a strike; and the draws of the
// building place, the sign, the menu-map building and a fire source.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gr/gr.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/buildings/building.h"
#include "game/map/buildings/building_fire.h"
#include "game/map/buildings/building_place.h"
#include "game/map/buildings/building_table.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/buildings/plant.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using plat::gr::SpriteVertex;
using namespace Map;

// One blit as drawn: its screen rectangle and the rows of its frame that it shows.
struct Quad {
  // The edges are screen pixels with right and bottom one past the last, so a 40 px wide sprite at
  // left 82 has right 122.
  int left, top, right, bottom;
  // The rows are texture rows, the end again one past the last: rows 15..30 are the lower half of
  // a 30 row sprite.
  int rowFirst, rowEnd;
  bool operator==(const Quad&) const = default;
};

// gtest finds this operator by the type's namespace and uses it to print a mismatched blit in
// readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Quad& q) {
  return out << "(" << q.left << "," << q.top << " " << q.right << "," << q.bottom << " rows " << q.rowFirst << ".."
             << q.rowEnd << ")";
}

// Holds one building with known sprites, offsets and position. The helpers read back the vertices
// a draw appended to the shared sprite stream, so a test can compare what was drawn, where and in
// which order without looking at pixels.
class BuildingDraw : public animtest::AnimDrawTest {
protected:
  // Sprite widths tell the blits apart.
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({
        R"(<Animation id="Normal" path="@normal.tga"/>)", R"(<Animation id="Site" path="@site.tga"/>)",
        R"(<Animation id="Next" path="@next.tga"/>)", R"(<Animation id="BuildDust" path="@dust.tga"/>)",
        R"(<Animation id="Building_Frozen1" path="@ice1.tga"/>)",
        R"(<Animation id="Building_Frozen2" path="@ice2.tga"/>)",
        R"(<Animation id="Building_Meteor" path="@meteor.tga" frames="2" period="200" isLoop="0"/>)",
        R"(<Animation id="JoyBack" path="@jb.tga"/>)", R"(<Animation id="JoyFront" path="@jf.tga"/>)",
        R"(<Animation id="IdleBack" path="@ib.tga"/>)", R"(<Animation id="IdleFront" path="@if.tga"/>)",
        R"(<Animation id="WorkBack" path="@wb.tga"/>)", R"(<Animation id="WorkFront" path="@wf.tga"/>)",
        R"(<Animation id="FireBack" path="@fb.tga"/>)", R"(<Animation id="FireFront" path="@ff.tga"/>)",
    }));
    // The fifteen widths are all different, and the tests that compare widths alone rely on that.
    // A new strip needs a width of its own.
    const struct {
      const char* name;
      int w, h;
    } strips[] = {{"normal.tga", 40, 30}, {"site.tga", 42, 20}, {"next.tga", 44, 40}, {"dust.tga", 8, 8},
                  {"ice1.tga", 10, 10},   {"ice2.tga", 12, 10}, {"meteor.tga", 14, 14}, {"jb.tga", 2, 2},
                  {"jf.tga", 4, 2},       {"ib.tga", 6, 2},     {"if.tga", 16, 2},    {"wb.tga", 18, 2},
                  {"wf.tga", 20, 2},      {"fb.tga", 22, 2},    {"ff.tga", 24, 2}};
    for (const auto& s : strips) Strip(s.name, s.w, s.h, 1);
    b->position = {100.0f, 100.0f};
    b->anims[0].Assign(*registry.Get("Normal"));
    b->anims[7].Assign(*registry.Get("Site"));
    b->anims[9].Assign(*registry.Get("Next"));
    // The offsets move a sprite from the centred place. The 40x30 building at (100, 100) starts at
    // 100 - 20 + 2 = 82 and 100 - 15 - 4 = 81; the 44x40 look in slot 9 starts at 100 - 22 - 3 =
    // 75 and 100 - 20 + 5 = 85.
    b->animDeltas[7] = {2, -4};
    b->animDeltas[0] = {2, -4};
    b->animDeltas[9] = {-3, 5};
    b->PostLoadInit();
    // The fixture itself is the draw target. A context that has none makes the building draw
    // nothing, which a later test checks.
    context.target = this;
  }
  void TearDown() override {
    b.reset();  // before the registry lets its sprites go
    AnimDrawTest::TearDown();
  }

  // The blits the draw makes, in order.
  std::vector<Quad> Drawn(const std::function<void()>& draw) {
    // Notes the stream position, runs the draw and decodes the vertices added since, four to a
    // blit. This holds as long as the draw does not wind the position back; the loop would then
    // miss blits.
    grVertexStream& s = grSpriteStream;
    const i32 before = i32(s.next);
    draw();
    std::vector<Quad> quads;
    for (i32 q = before; q + 4 <= i32(s.next); q += 4) {
      void* p = nullptr;
      s.vertices->lock(u32(q) * s.stride, 4 * s.stride, &p, 0);
      const SpriteVertex* v = static_cast<const SpriteVertex*>(p);
      // Corners 0 and 3 lie opposite each other. The smaller v is taken as the top whichever way
      // the pair runs, and the factor 256 turns v into rows of a 256 row texture page.
      const float vTop = std::fmin(v[0].v, v[3].v) * 256.0f, vBottom = std::fmax(v[0].v, v[3].v) * 256.0f;
      // Adding 0.5 undoes the half pixel by which the vertices are shifted: an x of 80.5 reads as
      // pixel 81. Rounding then absorbs float error.
      quads.push_back({int(std::lround(v[0].x + 0.5f)), int(std::lround(v[0].y + 0.5f)), int(std::lround(v[3].x + 0.5f)),
                       int(std::lround(v[3].y + 0.5f)), int(std::lround(vTop)), int(std::lround(vBottom))});
      s.vertices->unlock();
    }
    return quads;
  }
  std::vector<Quad> DrawBuilding() {
    return Drawn([this] { b->Draw(&context); });
  }
  // Rows relative to the sprite's own top row on its page.
  static std::vector<Quad> Relative(std::vector<Quad> quads, const std::vector<int>& pageTops) {
    // Stops at the shorter of the two lists. A blit too many keeps its page rows and a missing one
    // stays missing, so the comparison with the expected list still fails on a wrong count.
    for (size_t i = 0; i < quads.size() && i < pageTops.size(); ++i) {
      quads[i].rowFirst -= pageTops[i];
      quads[i].rowEnd -= pageTops[i];
    }
    return quads;
  }
  // Sprites can lie anywhere on a texture page, so the rows read from the vertices include this
  // offset. Taking it off makes the expected rows independent of the packing.
  int PageTop(const char* name) { return ext(registry.Get(name)->sprite)->tiles[0].pageY; }
  // Sets the operation's timer to a fraction of a 1000 period: 0.5 gives 500 of 1000.
  void SetProgress(f32 f) { b->record.timer = {i32(std::lround(f * 1000)), 1000, 0}; }

  // Held by pointer so that the factory test can put a cPlant in its place and still use the same
  // draw helpers.
  std::unique_ptr<cBuilding> b = std::make_unique<cBuilding>();
  cMapDrawContext context;
};

// At progress 0.5 the 20 row site shows its upper 10 rows, y 86 to 96, and the 30 row building its
// lower 15, y 96 to 111. At either end the part with no rows left is not drawn at all, so the
// number of blits changes from three to two. The dust is centred 20 px above the position, at
// (100, 80), without the slot's offset.
TEST_F(BuildingDraw, BeingBuiltTheSiteGivesWayToTheBuildingFromTheGroundUp) {
  // Top-left of a full draw at (100, 100) with the offset (2, -4): site (81, 86), building (82, 81).
  struct Case {
    f32 f;
    std::vector<Quad> quads;  // site part, building part, dust
  } cases[] = {
      {0.0f, {{81, 86, 123, 106, 0, 20}, {96, 76, 104, 84, 0, 8}}},
      {0.5f, {{81, 86, 123, 96, 0, 10}, {82, 96, 122, 111, 15, 30}, {96, 76, 104, 84, 0, 8}}},
      {1.0f, {{82, 81, 122, 111, 0, 30}, {96, 76, 104, 84, 0, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    b->state = BuildingBeingBuilt;
    // The site in slot 7 is the current animation while building, and slot 0 supplies the part
    // that rises.
    b->SetCurrentAnimation(7);
    SetProgress(c.f);
    const std::vector<Quad> drawn = DrawBuilding();
    std::vector<int> tops;
    // The list of page tops has to match the blits one for one: no site at 1.0 and no building at
    // 0.0. Otherwise a row offset would be taken from the wrong sprite.
    if (c.f < 1.0f) tops.push_back(PageTop("Site"));
    if (c.f > 0.0f) tops.push_back(PageTop("Normal"));
    tops.push_back(PageTop("BuildDust"));
    EXPECT_EQ(Relative(drawn, tops), c.quads);
  }
}

// Slot 9 is drawn whole at every progress, and the current slot 0 covers it from the bottom up:
// rows 15..30 at 0.5, which is y 96 to 111. The dust follows the offset of slot 9 here, centred at
// (97, 85), 20 px above (97, 105).
TEST_F(BuildingDraw, BeingUpgradedTheNewLookGrowsOverTheOldOne) {
  // Slot 9 at (97, 105); the current look's full draw would start at (82, 81).
  struct Case {
    f32 f;
    std::vector<Quad> quads;  // next look, part of the current look, dust
  } cases[] = {
      {0.0f, {{75, 85, 119, 125, 0, 40}, {93, 81, 101, 89, 0, 8}}},
      {0.5f, {{75, 85, 119, 125, 0, 40}, {82, 96, 122, 111, 15, 30}, {93, 81, 101, 89, 0, 8}}},
      {1.0f, {{75, 85, 119, 125, 0, 40}, {82, 81, 122, 111, 0, 30}, {93, 81, 101, 89, 0, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    b->state = BuildingBeingUpgraded;
    b->SetCurrentAnimation(0);
    SetProgress(c.f);
    // Slot 9 comes first at every progress, so its page top needs no condition, unlike the site's
    // in the test above.
    std::vector<int> tops{PageTop("Next")};
    if (c.f > 0.0f) tops.push_back(PageTop("Normal"));
    tops.push_back(PageTop("BuildDust"));
    EXPECT_EQ(Relative(DrawBuilding(), tops), c.quads);
  }
}

TEST_F(BuildingDraw, ASlotWithoutASpriteIsSkippedInThePartialDraws) {
  // An empty animation has no sprite. The draw has to pass over it and still make the other blits.
  b->anims[7] = cAnimation();
  b->state = BuildingBeingBuilt;
  SetProgress(0.5f);
  EXPECT_EQ(DrawBuilding().size(), 2u);  // half the building and the dust
}

TEST_F(BuildingDraw, AFrozenBuildingIsDrawnBetweenItsTwoIceOverlays) {
  // Both states must give the same picture, so a building being warmed keeps its ice until the
  // state changes.
  for (i32 state : {BuildingFrozen, BuildingBeingWarmed}) {
    b->state = state;
    b->SetCurrentAnimation(0);
    const std::vector<Quad> drawn = DrawBuilding();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].right - drawn[0].left, 10);
    // The first overlay is 10 px square, so adding 5 gives its centre. It sits on the position
    // itself, without the (2, -4) offset that moves the building.
    EXPECT_EQ((Point{drawn[0].left + 5, drawn[0].top + 5}), (Point{100, 100}));
    // The rows are copied from the blit under test, so this compares the screen rectangle alone.
    EXPECT_EQ(drawn[1], (Quad{82, 81, 122, 111, drawn[1].rowFirst, drawn[1].rowEnd}));
    EXPECT_EQ(drawn[2].right - drawn[2].left, 12);
  }
}

// A script with a back and a front layer for each set's state.
std::string SetsScript() {
  // Each state gets two layers, named after the animations loaded in SetUp: WorkerJoy becomes JoyB
  // and JoyF, showing JoyBack and JoyFront. Layer -3 puts one behind the map animation and 3 puts
  // the other in front.
  std::string text;
  for (const char* state : {"WorkerJoy", "Idle", "WorkerOperation", "Fire"}) {
    // Comparing through std::string compares the text; two plain char pointers would be compared
    // by address.
    const std::string name = state == std::string("WorkerJoy") ? "Joy"
                             : state == std::string("Idle")    ? "Idle"
                             : state == std::string("Fire")    ? "Fire"
                                                               : "Work";
    text += std::string("[") + state + "]\nperiod=1000\n1=" + name + "B\n2=" + name + "F\n";
    text += "[" + name + "B]\nanim=" + name + "Back\nlayer=-3\ntimeMin=0\ntimeMax=1\n";
    text += "[" + name + "F]\nanim=" + name + "Front\nlayer=3\ntimeMin=0\ntimeMax=1\n";
  }
  return text;
}

TEST_F(BuildingDraw, TheSetsLieAroundTheMapAnimationInTheirOrder) {
  const std::string script = dir.write("sets.ini", SetsScript());
  // The four sets read the same script, but each loads a state of its own, so the width of a blit
  // tells which set drew it.
  b->joySet.Load(script.c_str(), "WorkerJoy");
  b->idleSet.Load(script.c_str(), "Idle");
  b->workSet.Load(script.c_str(), "WorkerOperation");
  b->fireSet.Load(script.c_str(), "Fire");
  b->joySet.Play("WorkerJoy", 1000);
  b->idleSet.Play("Idle", 0);
  b->fireSet.Play("Fire", 0);
  b->state = BuildingOnFire;
  b->SetCurrentAnimation(0);
  // Reduces a draw to its widths in drawing order, which is enough here because no two sprites
  // share a width.
  auto widths = [this] {
    std::vector<int> w;
    for (const Quad& q : DrawBuilding()) w.push_back(q.right - q.left);
    return w;
  };
  // joy back, running back, fire back, the map animation, running front, fire front, joy front
  EXPECT_EQ(widths(), (std::vector<int>{2, 6, 22, 40, 16, 24, 4}));
  // A running work play takes the two places of the idle play, 6 to 18 and 16 to 20. The joy, fire
  // and map blits keep their places.
  b->workSet.Play("WorkerOperation", 0);
  EXPECT_EQ(widths(), (std::vector<int>{2, 18, 22, 40, 20, 24, 4}));
  b->workSet.clock.Set(kTimerPaused, true);  // a paused work play gives way to the idle play
  EXPECT_EQ(widths(), (std::vector<int>{2, 6, 22, 40, 16, 24, 4}));
  // The state adds one blit to the seven, the dust at index 7, after the joy front. The finished
  // work play leaves the running places to idle again.
  b->state = BuildingBeingRepaired;  // with the dust above
  b->workSet.clock.Set(kTimerFinished, true);
  const std::vector<Quad> repaired = DrawBuilding();
  ASSERT_EQ(repaired.size(), 8u);
  EXPECT_EQ((Point{repaired[7].left + 4, repaired[7].top + 4}), (Point{100, 80}));
  b->meteorAnim.SetTime(0);  // the meteor's impact while it runs
  // The impact comes last, over the dust. Its animation does not loop, so it has an end after
  // which it can stop being drawn.
  EXPECT_EQ(widths().back(), 14);
}

TEST_F(BuildingDraw, AfterAStrikeOnlyTheMapAnimationShakesByTheShownGenerator) {
  const std::string script = dir.write("sets.ini", SetsScript());
  b->idleSet.Load(script.c_str(), "Idle");
  b->idleSet.Play("Idle", 0);
  b->state = BuildingNormal;
  // The strike sets off the shake, which lasts until strikeFlash is finished below. Slot 0 is
  // selected afterwards so that the known 40x30 sprite is the one measured.
  b->OnLightningHit(false);
  b->SetCurrentAnimation(0);
  // The game's generator is seeded once and compared after all the draws. A draw that took a value
  // from it would make the game's course depend on the frame rate.
  RandomLcgSeed(77);
  for (u32 seed : {1u, 2u, 3u, 4u}) {
    PresentationRandom().Seed(seed);
    cRandomLcg expected(seed);
    // A twin generator predicts the shake. The vertical value is drawn before the horizontal one,
    // and swapping the two lines would give a different expected offset.
    const i32 dy = expected.RandInt(3) - 1;
    const i32 dx = expected.RandInt(3) - 1;
    const std::vector<Quad> drawn = DrawBuilding();
    ASSERT_EQ(drawn.size(), 3u);
    // 80 and 85 are the centred corner of the 40x30 sprite, 100 - 20 and 100 - 15; then come the
    // slot's offset and the shake.
    EXPECT_EQ((Point{drawn[1].left, drawn[1].top}), (Point{80 + 2 + dx, 85 - 4 + dy})) << seed;
    EXPECT_EQ((Point{drawn[0].left, drawn[0].top}), (Point{97, 99}));  // the set stays still
    // Equal states show that a draw takes exactly the two values predicted, with no extra draw
    // hidden elsewhere.
    EXPECT_EQ(PresentationRandom().State(), expected.State());
  }
  EXPECT_EQ(RandomLcgState(), 77u);
  // With the flash over, the building is back at its resting corner (82, 81) and the presentation
  // generator stays at its seed, so nothing is drawn from it while the building is still.
  b->strikeFlash.Set(kTimerFinished, true);
  PresentationRandom().Seed(9);
  EXPECT_EQ(DrawBuilding()[1], (Quad{82, 81, 122, 111, DrawBuilding()[1].rowFirst, DrawBuilding()[1].rowEnd}));
  EXPECT_EQ(PresentationRandom().State(), 9u);
}

TEST_F(BuildingDraw, AStagedFactoryDrawsTheStagePictureOverItselfUntilAllHaveBoarded) {
  auto* plant = new cPlant();
  // The fixture's pointer takes ownership, and the raw pointer merely reaches the factory's own
  // fields. The building set up before is gone with its slots, so position and animations are
  // assigned anew.
  b.reset(plant);
  plant->position = {100.0f, 100.0f};
  plant->anims[0].Assign(*registry.Get("Normal"));  // 40 px
  plant->anims[1].Assign(*registry.Get("Site"));    // 42 px: no stage done
  plant->anims[2].Assign(*registry.Get("Next"));    // 44 px: one stage done
  plant->state = BuildingNormal;
  plant->SetCurrentAnimation(0);
  auto widths = [this] {
    std::vector<int> w;
    for (const Quad& q : DrawBuilding()) w.push_back(q.right - q.left);
    return w;
  };
  struct Case {
    const char* what;
    u8 built, boarded;
    // The picture for a stage is in slot stage + 1: stage 1 shows slot 2, 44 px wide. Stage 11
    // would need slot 12, one past the last, and stage -2 slot -1; both must be refused before the
    // array is indexed.
    i32 stage;
    std::vector<int> widths;
  } cases[] = {
      {"not built yet", 0, 0, 0, {40}},
      {"built, no stage done", 1, 0, 0, {40, 42}},
      {"one stage done", 1, 0, 1, {40, 44}},
      {"all boarded", 1, 1, 1, {40}},
      {"a stage past the twelve slots draws nothing", 1, 0, 11, {40}},
      {"a negative stage draws nothing", 1, 0, -2, {40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant->built = c.built;
    plant->allBoarded = c.boarded;
    plant->stage = c.stage;
    // A value that is not zero makes a reset or an advance of the clock during the draw show up
    // below.
    const i32 clock = plant->anims[0].clock.value = 123;
    EXPECT_EQ(widths(), c.widths);
    // Drawing changes nothing: the current slot and its clock stay.
    EXPECT_EQ(plant->currentAnimation, 0u);
    EXPECT_EQ(plant->anims[0].clock.value, clock);
  }
}

TEST_F(BuildingDraw, NothingIsDrawnWithoutAContextOrATarget) {
  b->state = BuildingNormal;
  // A context as constructed has no target. It is a separate object because the fixture's own
  // already has one.
  cMapDrawContext noTarget;
  EXPECT_TRUE(Drawn([&] { b->Draw(nullptr); }).empty());
  EXPECT_TRUE(Drawn([&] { b->Draw(&noTarget); }).empty());
}

TEST_F(BuildingDraw, PlotSignMenuPictureAndFireDrawTheirSlotsInTheirOrder) {
  cBuildingPlace place;
  const char* looks[] = {"Normal", "Site", "Next", "BuildDust"};
  for (int i = 0; i < 4; ++i) place.anims[i].Assign(*registry.Get(looks[i]));
  // Works for any map object: it is placed at (100, 100), drawn, and its blits reduced to widths
  // in order.
  auto widths = [&](cObject& o) {
    o.SetPosition({100, 100});
    std::vector<int> w;
    for (const Quad& q : Drawn([&] { o.Draw(&context); })) w.push_back(q.right - q.left);
    return w;
  };
  EXPECT_EQ(widths(place), (std::vector<int>{8, 44, 40, 42}));  // slots 3, 2, 0, 1
  // The draw goes through the slots by selecting them, so the last one drawn, slot 1, stays
  // current. The factory above differs in that it leaves its current slot alone.
  EXPECT_EQ(place.currentAnimation, 1u);

  cBuildingTable sign;
  sign.anims[0].Assign(*registry.Get("Normal"));
  sign.anims[1].Assign(*registry.Get("Site"));
  // The sign draws slot 0 and then slot 1 over it, and also ends with slot 1 current.
  EXPECT_EQ(widths(sign), (std::vector<int>{40, 42}));
  EXPECT_EQ(sign.currentAnimation, 1u);

  cBuildingForMenuMap picture;
  picture.anims[0].Assign(*registry.Get("Normal"));
  const std::string script = dir.write("sets.ini", SetsScript());
  picture.idleSet.Load(script.c_str(), "Idle");
  picture.workSet.Load(script.c_str(), "WorkerOperation");
  picture.idleSet.Play("Idle", 0);
  // The picture of the menu map has the same layering as a building: the back of the running set,
  // slot 0, then the front.
  EXPECT_EQ(widths(picture), (std::vector<int>{6, 40, 16}));
  // Starting the work play replaces the idle layers although the idle play was not stopped.
  picture.workSet.Play("WorkerOperation", 1000);
  EXPECT_EQ(widths(picture), (std::vector<int>{18, 40, 20}));

  cBuildingFire fire;
  fire.anims[0].Assign(*registry.Get("Normal"));
  // The unequal factors tell the axes apart: 40 * 1.5 = 60 wide and 30 * 0.5 = 15 high.
  fire.scaleX = 1.5f;
  fire.scaleY = 0.5f;
  fire.SetPosition({100, 100});
  const std::vector<Quad> scaled = Drawn([&] { fire.Draw(&context); });
  ASSERT_EQ(scaled.size(), 1u);
  EXPECT_EQ((std::vector<int>{scaled[0].right - scaled[0].left, scaled[0].bottom - scaled[0].top}),
            (std::vector<int>{60, 15}));
  EXPECT_EQ(context.scaleX, 1.0f);  // the context's scale is left as it was
}

}  // namespace
