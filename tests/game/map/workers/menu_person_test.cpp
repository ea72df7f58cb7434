// The worker of a menu map: its skin by episode, what it does when its idle time ends for each
// draw and target (stand, walk, hide inside, make the building work), the act at its stop, the
// idle period, a disabled worker, an unreachable building, both file forms; and every draw is the
// presentation generator's, the game's is never touched.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/util/random_lcg.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"
#include "game/map/paths/path_finder.h"
#include "game/map/workers/menu_person.h"
#include "support/temp_dir.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/map/core/map_fixture.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace {

using namespace Map;

// Gives eight lines, one for each direction, such as stay_anim0=W1Stay up to stay_anim7=W1Stay.
std::string Rows(const char* prefix, const char* animation) {
  std::string keys;
  for (int d = 0; d < 8; ++d) keys += std::string(prefix) + "_anim" + std::to_string(d) + "=" + animation + "\n";
  return keys;
}

// A seed of the presentation generator whose first draw gives r of 0..2.
u32 SeedDrawing(i32 r) {
  // The draw is scaled as draw * 3 / 32768 in whole numbers: 10922 gives 0, 10923 gives 1 and
  // 21846 gives 2. The search has no upper bound, so r must be one of 0, 1 and 2.
  for (u32 seed = 1;; ++seed) {
    cRandomLcg probe(seed);
    if (probe.Next() * 3 / 32768 == r) return seed;
  }
}

// Holds one menu worker on an open grid, with its own animation, skin and building files in a
// temporary folder. Table tests call TearDown and SetUp again for each case, so the two must be
// repeatable as a pair, and after a test's last SetUp the framework's own TearDown still follows.
class MenuPerson : public ::testing::Test {
protected:
  void SetUp() override {
    Core::SetAnimationSpriteLayer(&sprites);
    const std::string xml = dir.write("animations.xml", animtest::AnimationsXml({
        R"(<Animation id="W1Stay" path="s1.tga" frames="2" period="800" isLoop="1"/>)",
        R"(<Animation id="W1Move" path="m1.tga" frames="4" period="700" isLoop="1"/>)",
        R"(<Animation id="W1Bag" path="b1.tga" frames="4" period="700" isLoop="1"/>)",
        R"(<Animation id="W1Water" path="w1.tga" frames="4" period="700" isLoop="1"/>)",
        R"(<Animation id="W1Dig" path="d1.tga" frames="4" period="700" isLoop="1"/>)",
        R"(<Animation id="W2Stay" path="s2.tga" frames="2" period="800" isLoop="1"/>)",
        R"(<Animation id="W2Move" path="m2.tga" frames="4" period="700" isLoop="1"/>)",
        R"(<Animation id="Work" path="work.tga" frames="2" period="500" isLoop="1"/>)",
    }));
    ASSERT_TRUE(Core::AnimationManager().Load(xml.c_str()));
    // Worker2 has only stay and move rows, so an episode that uses it shows what happens to rows
    // its skin lacks. Worker1 also has dig rows, which a menu worker must not take.
    dir.write("data/person/persons.ini", "[Worker1]\n" + Rows("stay", "W1Stay") + Rows("move", "W1Move") +
                                             Rows("moveWithBag", "W1Bag") + Rows("moveWithWater", "W1Water") +
                                             Rows("dig", "W1Dig") + "[Worker2]\n" + Rows("stay", "W2Stay") +
                                             Rows("move", "W2Move"));
    // The work set has a layer that plays Work, while the idle set has a period and no layers.
    sets = dir.write("work.ini", "[WorkerOperation]\nperiod=1000\n1=Layer\n[Layer]\nanim=Work\nlayer=1\ntimeMin=0\ntimeMax=1\n"
                                 "[Idle]\nperiod=1000\n");
    // The skin file is found by its relative path under this folder, so the folder has to be
    // entered before the worker loads its skin below.
    folder = std::make_unique<maptest::ScopedFolder>(dir.path());
    map.SetPathFinder(&finder);
    // The grid is 30 cells wide and 20 high with nothing in the way. A cell is 10 px, so it covers
    // 300 by 200 px, and the worker at (40, 40) and the buildings lie inside it.
    UseGrid(std::vector<std::string>(20, std::string(30, '.')));
    worker = new cPersonForMenuMap();
    Words(*worker, "menuPerson");
    worker->position = {40.0f, 40.0f};
    // The section holds only the episode; the rows come from the skin section which that episode
    // selects.
    worker->LoadAnimsIni(dir.write("w.ini", "[W]\nepisode=0\n").c_str(), "W");
    Add(worker);
    // Until this call the worker has no map or finder to choose a target with.
    worker->SetMenuMap(&map, &finder);
  }
  void TearDown() override {
    map.Clear();
    folder.reset();
    // Ini files are kept in memory once read, so they are dropped here, before the next SetUp
    // writes the same paths again.
    iniFreeAll();
  }
  void UseGrid(const std::vector<std::string>& rows) { testsupport::LoadAsciiGrid(finder, testsupport::AsciiGrid{rows}); }
  // On the map with the next id.
  void Add(cObject* o) {
    // The counter is not reset by SetUp, so ids go on rising over the cases of one test. Tests
    // therefore use the id of the object and never a fixed number.
    o->id = nextId++;
    map.AddObject(o);
  }
  // The type's text and its hash key are set together, as the map's objects are told apart by
  // them. The text is appended, so this may be called only once for an object.
  static void Words(cObject& o, const char* type) {
    o.type.Append(type);
    o.typeKey = HashString(type);
  }
  cBuildingForMenuMap* AddBuilding(Point at) {
    auto* b = new cBuildingForMenuMap();
    Words(*b, "menuBuilding");
    b->position = {f32(at.x), f32(at.y)};
    b->workSet.Load(sets.c_str(), "WorkerOperation");
    b->idleSet.Load(sets.c_str(), "Idle");
    Add(b);
    return b;
  }
  // The idle time ends on the next update, drawn from the seed.
  void EndIdleWith(i32 r) {
    // The seed must be set right before the update, with no draw in between, because only the
    // first draw after it is known to give r.
    PresentationRandom().Seed(SeedDrawing(r));
    // The counter stands at 0 with a period of 25 ms and no finished flag, so the single update
    // below is exactly the one that ends it.
    worker->idleTimer = cTimerCounter{0, 25, 0};
    worker->Update(25);
  }
  // Steps of 25 ms until the walk is over (at most 20 s).
  void WalkToTheEnd() {
    // The walk may also run out of steps here; callers check walkPending afterwards to notice it.
    for (int i = 0; i < 800 && worker->walkPending; ++i) worker->Update(25);
  }

  testsupport::TempDir dir;
  animtest::FakeSpriteLayer sprites;
  std::string sets;
  std::unique_ptr<maptest::ScopedFolder> folder;
  cMap map;
  // The finder takes the map's address, so the map is declared before it and is destroyed after
  // it.
  cPathFinder finder{&map};
  cPersonForMenuMap* worker = nullptr;
  i32 nextId = 1;
};

TEST_F(MenuPerson, ItIsShownAndPickableAndWearsTheSkinOfItsEpisode) {
  cPersonForMenuMap fresh;
  EXPECT_FALSE(fresh.Has(ObjectFlags::Hidden));
  EXPECT_TRUE(fresh.Has(ObjectFlags::Pickable));
  // A new worker's idle time is already over, and a finished timer triggers no choice. It needs
  // StartIdle before it begins to act.
  EXPECT_TRUE(fresh.idleTimer.Has(kTimerFinished));
  struct Case {
    i32 episode;
    const char* move;
    const char* stay;
    const char* bag;
  } cases[] = {{0, "W1Move", "W1Stay", "W1Bag"}, {1, "W2Move", "W2Stay", nullptr}, {7, nullptr, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.episode);
    cPersonForMenuMap w;
    // The anim0 key is a decoy: it names a real animation, and the last check of the round shows
    // that it is ignored.
    const std::string file = dir.write("e.ini", "[W]\nepisode=" + std::to_string(c.episode) + "\nanim0=W1Dig\n");
    // Each round writes the same file name with another episode. Without forgetting the file, the
    // text kept from the round before would be read.
    iniForget(file.c_str());
    // The load succeeds even for episode 7, which has no skin here; the rows then simply stay
    // empty.
    ASSERT_TRUE(w.LoadAnimsIni(file.c_str(), "W"));
    EXPECT_EQ(w.episode, c.episode);
    // An empty slot has the key 0, so a missing name in the table is compared with 0.
    const auto key = [](const char* name) { return name != nullptr ? HashString(name) : 0u; };
    for (i32 d = 0; d < kWorkerDirections; ++d) {
      EXPECT_EQ(w.Anim(ActionMove, d).idKey, key(c.move));
      EXPECT_EQ(w.Anim(ActionStay, d).idKey, key(c.stay));
      EXPECT_EQ(w.Anim(ActionMoveWithBag, d).idKey, key(c.bag));
      EXPECT_EQ(w.Anim(ActionDig, d).idKey, 0u) << "only the four walking and standing rows";
    }
    EXPECT_EQ(w.anims[0].idKey, 0u) << "the object's animation keys are not read";
  }
}

TEST_F(MenuPerson, WhenItsIdleTimeEndsTheDrawAndTheTargetChooseWhatItDoes) {
  // None means there is no building at all, Other that there is one which is not yet the worker's
  // target, and Current that the worker already has it as its target.
  enum Target { None, Other, Current };
  enum Outcome { Stands, Walks, Hides, MakesItWork };
  struct Case {
    i32 r;
    Target target;
    Outcome outcome;
  } cases[] = {
      {0, None, Stands},  {0, Current, Stands},   {0, Other, Walks}, {1, None, Stands},   {1, Other, Walks},
      {1, Current, Hides}, {2, None, Stands},     {2, Other, Walks}, {2, Current, MakesItWork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("r " + std::to_string(c.r) + " target " + std::to_string(c.target));
    // Each case needs a worker and a map without leftovers from the case before, so the fixture is
    // rebuilt by hand.
    TearDown();
    SetUp();
    cBuildingForMenuMap* building = c.target != None ? AddBuilding({200, 120}) : nullptr;
    // With -1 the building counts as somewhere else and is walked to. With its own id the worker
    // is taken to be there already and acts at once.
    worker->targetId = c.target == Current ? building->id : -1;
    // The state is taken after the set-up and just before the choice, so a single draw from the
    // game's generator would show.
    const u32 gameState = RandomLcgState();
    EndIdleWith(c.r);
    EXPECT_EQ(worker->mode, c.r);
    EXPECT_EQ(RandomLcgState(), gameState) << "the game's generator is not drawn";
    EXPECT_EQ(worker->walkPending, c.outcome == Walks);
    EXPECT_EQ(worker->IsWalking(), c.outcome == Walks);
    // The draw 2 hides the worker as well, since it works inside the building; only the building's
    // set tells it apart from the draw 1.
    EXPECT_EQ(worker->Has(ObjectFlags::Hidden), c.outcome == Hides || c.outcome == MakesItWork);
    if (c.outcome == Stands) {
      EXPECT_EQ(worker->state, WorkerStaying);
    }
    if (c.outcome != Walks) {
      EXPECT_FALSE(worker->idleTimer.Has(kTimerFinished)) << "a new idle time runs";
    }
    if (building != nullptr) {
      // A set is at work while its clock is not finished.
      EXPECT_EQ(!building->workSet.clock.Has(kTimerFinished), c.outcome == MakesItWork);
    }
    if (c.outcome == MakesItWork) {
      // The length of the work is drawn too, so only its limits can be checked.
      EXPECT_GE(building->workSet.clock.period, cPersonForMenuMap::kWorkMinMs);
      EXPECT_LE(building->workSet.clock.period, cPersonForMenuMap::kWorkMaxMs);
    }
  }
}

TEST_F(MenuPerson, ItStrollsSlowlyAndActsOnItsDrawAtTheStop) {
  // The same three draws as above, but the building is away from the worker: the act has to wait
  // until the walk ends, and the draw must be remembered until then.
  struct Case {
    i32 r;
    bool hidden, works;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    TearDown();
    SetUp();
    cBuildingForMenuMap* building = AddBuilding({200, 120});
    EndIdleWith(c.r);
    ASSERT_TRUE(worker->IsWalking());
    EXPECT_EQ(worker->walkingSpeed, cPerson::kStrollSpeed);
    // The stroll uses the homeward state, which is the one that takes the slower speed.
    EXPECT_EQ(worker->state, WorkerWalkingHome);
    EXPECT_EQ(worker->targetId, building->id);
    // The seed was searched for its first draw only, so nothing is known here about the walking
    // row and each of the three is accepted.
    EXPECT_TRUE(worker->action == ActionMove || worker->action == ActionMoveWithBag ||
                worker->action == ActionMoveWithWater);
    WalkToTheEnd();
    EXPECT_FALSE(worker->walkPending);
    // On arrival 0 leaves the worker standing in sight, 1 hides it, and 2 hides it and starts the
    // building's work set.
    EXPECT_EQ(worker->Has(ObjectFlags::Hidden), c.hidden);
    EXPECT_EQ(!building->workSet.clock.Has(kTimerFinished), c.works);
    // A new idle time starts after each of the three acts, also while hidden, so the worker gets
    // to choose again.
    EXPECT_FALSE(worker->idleTimer.Has(kTimerFinished));
    if (!c.hidden) {
      EXPECT_EQ(worker->state, WorkerStaying);
    }
  }
}

TEST_F(MenuPerson, OnlyVisibleBuildingsThatAreNotWorkingAreChosen) {
  cBuildingForMenuMap* hidden = AddBuilding({200, 120});
  hidden->SetHidden(true);
  cBuildingForMenuMap* working = AddBuilding({100, 150});
  // With 5000 ms to run and no updates in this test, the set stays at work during all the calls
  // below.
  working->workSet.Play("WorkerOperation", 5000);
  // A plain object with the type words of a menu building must be passed over too, so the words
  // alone do not make a target.
  auto* plain = new cObject();
  Words(*plain, "menuBuilding");
  Add(plain);
  // The choice is repeated because it may depend on a draw; a single call could miss a wrong
  // candidate.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(worker->PickTarget(), -1);
  cBuildingForMenuMap* free = AddBuilding({250, 60});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(worker->PickTarget(), free->id);
  // The free building is still there, so the -1 that follows is due to the missing finder alone.
  worker->SetMenuMap(&map, nullptr);
  EXPECT_EQ(worker->PickTarget(), -1) << "no finder";
}

TEST_F(MenuPerson, TheIdlePeriodRunsFrom2To15Seconds) {
  for (u32 seed : {1u, 2u, 77u, 4096u, 123456u}) {
    SCOPED_TRACE(seed);
    PresentationRandom().Seed(seed);
    cRandomLcg probe(seed);
    // The first draw after the seed is spread over 13000 ms and rounded: 0 gives 2000, 16384 gives
    // 8500 and 32767 gives 15000.
    const i32 expected = 2000 + i32(std::lround(f64(probe.Next()) / 32767.0 * 13000.0));
    worker->StartIdle();
    EXPECT_EQ(worker->idleTimer.period, expected);
    // The idle timer and the stay timer get the same period, so the standing lasts as long as the
    // idle time.
    EXPECT_EQ(worker->stayTimer.period, expected);
    EXPECT_EQ(worker->state, WorkerStaying);
    EXPECT_EQ(worker->direction, kDirectionDown);
    EXPECT_GE(expected, 2000);
    EXPECT_LE(expected, 15000);
  }
  const u32 gameState = RandomLcgState();
  // Loading a map also starts an idle time; it must not disturb the game's sequence of random
  // numbers.
  worker->PostLoadInit();
  EXPECT_EQ(RandomLcgState(), gameState) << "the load draws from the presentation generator too";
  EXPECT_EQ(worker->state, WorkerStaying);
}

TEST_F(MenuPerson, ADisabledWorkerIsHiddenAndStandsStill) {
  AddBuilding({200, 120});
  worker->SetDisabled(true);
  EXPECT_TRUE(worker->Has(ObjectFlags::Hidden));
  // The timer would end on the very next update, so one that still counted while disabled would be
  // caught at once.
  worker->idleTimer = cTimerCounter{0, 25, 0};
  for (int i = 0; i < 40; ++i) worker->Update(25);
  EXPECT_FALSE(worker->IsWalking());
  EXPECT_FALSE(worker->idleTimer.Has(kTimerFinished)) << "its time does not run";
  EXPECT_EQ(worker->idleTimer.value, 0);
  worker->SetDisabled(false);
  EXPECT_FALSE(worker->Has(ObjectFlags::Hidden));
  // Once enabled again the worker behaves as usual: the draw 0 with a building that is not its
  // target makes it walk.
  EndIdleWith(0);
  EXPECT_TRUE(worker->IsWalking());
}

TEST_F(MenuPerson, AWorkerWhoseBuildingCannotBeReachedStandsForGood) {
  // Closed cells form a square ring from column 19 to 25 and row 9 to 15. The building at (225,
  // 125) stands in cell (22, 12), the middle of it, and the worker is outside.
  std::vector<std::string> rows(20, std::string(30, '.'));
  for (i32 y = 9; y <= 15; ++y)
    for (i32 x = 19; x <= 25; ++x)
      if (y == 9 || y == 15 || x == 19 || x == 25) rows[size_t(y)][size_t(x)] = '#';
  UseGrid(rows);
  cBuildingForMenuMap* walled = AddBuilding({225, 125});
  walled->supports[0] = {0, 0};
  const FloatPoint at = worker->position;
  EndIdleWith(1);
  EXPECT_FALSE(worker->IsWalking());
  EXPECT_FALSE(worker->walkPending);
  // A failed search starts no new idle time, unlike a plain stand, and a finished timer is not
  // acted on again.
  EXPECT_TRUE(worker->idleTimer.Has(kTimerFinished));
  // 1000 steps are 25 s, more than the longest idle time of 15 s, so a hidden restart of the timer
  // would have led to another choice.
  for (int i = 0; i < 1000; ++i) worker->Update(25);
  EXPECT_TRUE(worker->idleTimer.Has(kTimerFinished)) << "it chooses nothing more";
  EXPECT_EQ(worker->position.x, at.x);
  EXPECT_EQ(worker->position.y, at.y);
}

TEST_F(MenuPerson, TheMapSetterReachesEveryMenuWorkerOfTheMap) {
  auto* second = new cPersonForMenuMap();
  Words(*second, "menuPerson");
  Add(second);
  // It has the right class but the type words of an ordinary worker, and the setter must leave it
  // alone: the words decide here.
  auto* imposter = new cPersonForMenuMap();
  Words(*imposter, "person");
  Add(imposter);
  cMap other;
  cPathFinder otherFinder(&other);
  SetMenuMapForWorkers(map, &otherFinder);
  // The finder passed in belongs to another map, which shows that map and finder are both taken
  // from the arguments.
  EXPECT_EQ(worker->menuMap, &map);
  EXPECT_EQ(worker->finder, &otherFinder);
  EXPECT_EQ(second->finder, &otherFinder);
  EXPECT_EQ(imposter->finder, nullptr);
}

TEST_F(MenuPerson, BothFormsKeepTheLevelAndTheEpisodeInTheirPlaces) {
  const std::string file = dir.write("m.ini", "[Walker]\ntype=menuPerson\nx=50\ny=60\nlevel=5\nepisode=1\n");
  cPersonForMenuMap read;
  ASSERT_TRUE(read.LoadIni(file.c_str(), "Walker"));
  EXPECT_EQ(read.level, 5);
  EXPECT_EQ(read.episode, 1);
  // Loading the section leaves the type text empty, so it is added by hand; SaveBinary writes it
  // as the first string.
  read.type.Append("menuPerson");
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { read.SaveBinary(s); });
  cBinaryStream s;
  s.SetData(bytes.data(), u32(bytes.size()));
  // Two strings stand in front of the part that LoadBinary reads, the type being the first. The
  // caller has to take both before handing over the stream.
  EXPECT_STREQ(s.ReadString(), "menuPerson");
  s.ReadString();
  cPersonForMenuMap again;
  ASSERT_TRUE(again.LoadBinary(s));
  // Nothing may be left over, or whatever is read next from a map file would start at the wrong
  // place.
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ(again.level, 5);
  EXPECT_EQ(again.episode, 1);
  // The rows themselves come back through the episode: episode 1 leads to the Worker2 skin again.
  EXPECT_EQ(again.Anim(ActionMove, 0).idKey, HashString("W2Move"));
  // The episode stands right before the animation block, the level last.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), maptest::Bytes().I32(5).str());
  const std::string saved = dir.file("saved.ini");
  read.SaveIni(saved.c_str());
  cPersonForMenuMap text;
  // The object writes its section under the name it was loaded with, so the same name finds it
  // again.
  ASSERT_TRUE(text.LoadIni(saved.c_str(), "Walker"));
  EXPECT_EQ(text.level, 5);
  EXPECT_EQ(text.episode, 1);
  // The level is the last four bytes. Without two of them the read has to report failure and not
  // accept a partial number.
  std::string cut = bytes.substr(0, bytes.size() - 2);
  cBinaryStream shortStream;
  shortStream.SetData(cut.data(), u32(cut.size()));
  shortStream.ReadString();
  shortStream.ReadString();
  cPersonForMenuMap fails;
  EXPECT_FALSE(fails.LoadBinary(shortStream));
}

}  // namespace
