/*
 * Builds a small running level for worker tests and takes it down again. The constructor writes
 * content files to a temporary folder, points the game's globals at its own map, path finder and
 * stock, then creates the workers controller and the operations queue. Tests put barns, sites and
 * workers into it and advance them with Step, while the dispatcher records events for later
 * queries. Since the globals are shared by the whole process, only one World can be in use at a
 * time, and the destructor undoes the setup in an order that respects who uses what.
 */
#include "tests/game/map/workers/worker_world.h"

#include <numeric>

#include "game/core/anim/object_sound_set.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map_globals.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace workertest {

namespace {

// Gives the ids from 0 to kGameEventCount - 1, so the level's recorder is set up for the whole
// range.
std::vector<i32> AllEventIds() {
  std::vector<i32> ids(kGameEventCount);
  std::iota(ids.begin(), ids.end(), 0);
  return ids;
}

// Gives all eight directions the same animation: Rows("stay", "WStay") yields stay_anim0=WStay to
// stay_anim7=WStay.
std::string Rows(const char* prefix, const char* animation) {
  std::string keys;
  for (int d = 0; d < 8; ++d) keys += std::string(prefix) + "_anim" + std::to_string(d) + "=" + animation + "\n";
  return keys;
}

// Only the stay row differs between skins, so that row tells which skin a worker got. Gather, dig
// and build share WWork, and move and moveWithBag share WMove, so the animation alone cannot tell
// those rows apart.
std::string Skin(const char* section, const char* stay) {
  return std::string("[") + section +
         "]\ntype=person\nsubType=worker\nboundXS=8\nboundYS=20\nchildScript=data/person/icons.ini\n" +
         Rows("stay", stay) + Rows("move", "WMove") + Rows("moveWithWater", "WMoveWater") +
         Rows("moveWithBag", "WMove") + Rows("repair", "WRepair") + Rows("gather", "WWork") +
         Rows("dig", "WWork") + Rows("build", "WWork") + Rows("happy", "WHappy") + Rows("happy2", "WHappy2") +
         Rows("ill", "WIll") + Rows("putOutFire", "WFire") + Rows("pour", "WPour") + Rows("boat", "WBoat") +
         "dustDelta4x=3\ndustDelta4y=-2\n";
}

// Sets the words and their hashes from the same text, so a check by word and a check by key agree.
void SetWords(Map::cObject& object, const char* type, const char* subType) {
  object.type.Append(type);
  object.subType.Append(subType);
  object.typeKey = HashString(type);
  object.subTypeKey = HashString(subType);
}

}  // namespace

// The pictures named here are not written to the folder; the fake sprite layer stands in for them.
// Periods and frame counts of the walk, the repair and the signs must match the constants in the
// header: the walk shows a frame for 700 / 4 = 175 ms, the repair for 1000 / 10 = 100 ms.
std::vector<std::string> WorldAnimations() {
  return {
      R"(<Animation id="Object_Sign_Yes" path="yes.tga" frames="4" period="400" isLoop="0"/>)",
      R"(<Animation id="Object_Sign_No" path="no.tga" frames="4" period="400" isLoop="0"/>)",
      R"(<Animation id="Dust" path="dust.tga" frames="3" period="600" isLoop="0"/>)",
      R"(<Animation id="WStay" path="stay.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WStay2" path="stay2.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WMove" path="move.tga" frames="4" period="700" isLoop="1"/>)",
      R"(<Animation id="WMoveWater" path="water.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WRepair" path="repair.tga" frames="10" period="1000" isLoop="1"/>)",
      R"(<Animation id="WWork" path="work.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WHappy" path="happy.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WHappy2" path="happy2.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WIll" path="ill.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WFire" path="fire.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WPour" path="pour.tga" frames="4" period="800" isLoop="1"/>)",
      R"(<Animation id="WBoat" path="boat.tga" frames="2" period="600" isLoop="1"/>)",
  };
}

std::vector<std::string> OpenGrid() { return std::vector<std::string>(20, std::string(30, '.')); }

// Draws a ring of walls one cell outside the pocket. For (10, 5) the walls lie at x 9 and 15 and y
// 4 and 10, leaving x 10 to 14 and y 5 to 9 free. The ring must fit the 30 x 20 grid, as the
// indices are not checked: left from 1 to 24, top from 1 to 14.
std::vector<std::string> GridWithPocket(i32 left, i32 top) {
  std::vector<std::string> rows = OpenGrid();
  for (i32 y = top - 1; y <= top + 5; ++y) {
    for (i32 x = left - 1; x <= left + 5; ++x) {
      if (y == top - 1 || y == top + 5 || x == left - 1 || x == left + 5) rows[size_t(y)][size_t(x)] = '#';
    }
  }
  return rows;
}

void TestBarn::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // The event's secondId is the barn reached and its objectId the worker, so arrivals elsewhere
  // are ignored.
  if (event.id != EventWorkerArrived || event.secondId != id) return;
  if (Map::cPerson* worker = Game::cWorkersController::FindPerson(event.objectId)) {
    worker->atBarn = 1;
    worker->StartStayTimer();
  }
}

// A site that is not idle refuses both adding and removing, because the state is tested first. The
// record's actions are filled in before StartOperation, whose failure is reported as a refusal.
i32 TestSite::RequestOperation(bool add) {
  if (record.state != OperationIdle) return Map::RequestRefused;
  if (!add) return Map::RequestNothingToDo;
  record.walkAction = Map::ActionMove;
  record.workAction = personVisibleState;
  record.returnAction = Map::ActionMove;
  record.returnHome = 1;
  return StartOperation(operation) ? Map::RequestAccepted : Map::RequestRefused;
}

// Fills in only the cost; the gain stays as the caller passed it.
bool TestSite::CanPayOperation(cResourceVector&, cResourceVector& cost) {
  return Map::GetOperationCost(*this, operation, cost, true);
}

bool TestSite::OnOperationDone() {
  // Counted before the base class runs, so the count rises whatever the base returns.
  done += 1;
  return cSubjectObject::OnOperationDone();
}

World::World(std::vector<std::string> grid) : events(AllEventIds()) {
  // The fake layer and sound port must be in place before the animations are loaded.
  Core::SetAnimationSpriteLayer(&sprites);
  Core::SetAnimationSoundPort(&sounds);
  SetObjectSoundsOn(true);
  const std::string xml = animtest::AnimationsXml(WorldAnimations());
  EXPECT_TRUE(Core::AnimationManager().Load(dir.write("animations.xml", xml).c_str()));
  // Besides the two skins there is a section without keys and one of another type, for trying
  // sections that describe no worker.
  dir.write("data/person/persons.ini", Skin("Worker1", "WStay") + Skin("Worker2", "WStay2") +
                                           "[Empty]\n[NotAWorker]\ntype=simple\nsubType=stone\n");
  dir.write("data/person/sounds.ini", "[Collect]\nsound0=Gather\nsound1=Dig\n");
  dir.write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=RefuseText\n[canDoOperation]\nsound0=RefuseBinary\n");
  dir.write("data/translation.ini", "#SITE_WELL=Old well\n");
  // From here on relative paths such as data/person/icons.ini resolve inside the temporary folder,
  // so this precedes the creation of the controllers.
  folder_ = std::make_unique<maptest::ScopedFolder>(dir.path());

  // The previous stock is kept so that the destructor can put it back; the global must not go on
  // pointing at a member of this object.
  savedStore_ = gResourceStore;
  gResourceStore = &store;
  map = new cMap();
  // The finder is built on the map and then handed back to it, so the map has to come first.
  finder = new cPathFinder(map);
  map->SetPathFinder(finder);
  gLevelMap = map;
  gLevelPathFinder = finder;
  testsupport::LoadAsciiGrid(*finder, testsupport::AsciiGrid{grid});
  // This total is global and would otherwise carry over from an earlier World.
  Map::gWalkingTotal = 0.0f;

  Game::CreateWorkersController("Worker1");
  Game::CreateOperationsQueue();
  // Subscribing needs the global pointers that the two calls above have just set.
  events.dispatcher.Subscribe(EventWorkerArrived, Game::gWorkersController);
  events.dispatcher.Subscribe(EventObjectRemoved, Game::gOperationsQueue);
}

// The queue and the controller go first, while the map and its objects still exist. The globals
// are cleared before the map and finder are deleted, and the animations and fakes go last, after
// their users.
World::~World() {
  Game::DeleteOperationsQueue();
  Game::DeleteWorkersController();
  gLevelMap = nullptr;
  gLevelPathFinder = nullptr;
  delete map;
  delete finder;
  gResourceStore = savedStore_;
  folder_.reset();
  Core::AnimationManager().Clear();
  Core::SetAnimationSoundPort(nullptr);
  Core::SetAnimationSpriteLayer(nullptr);
}

void World::Place(Map::cObject* object, Point at) {
  // The object takes the factory's next id and the counter moves past it: if the next id is 7, the
  // object gets 7 and the following one 8.
  object->id = factory->NextId();
  factory->SetNextId(object->id + 1);
  object->SetPosition(at);
  for (i32 id : {EventAllTasksCompleted, EventGameOver, EventWorkerArrived, EventWorkerRecalled, EventWorkerBitten}) {
    events.dispatcher.Subscribe(id, object);
  }
  map->AddObject(object);
}

TestBarn* World::AddBarn(Point at) {
  auto made = std::make_unique<TestBarn>();
  SetWords(*made, "building", "barn");
  made->supports[0] = {0, 20};
  barn = Add(std::move(made), at);
  // Remembers only the latest barn; an earlier one stays on the map.
  return barn;
}

TestSite* World::AddSite(Point at, i32 woodCost) {
  auto made = std::make_unique<TestSite>();
  SetWords(*made, "building", "sawMill");
  // Cost and time are set for OperationRepair alone, the default operation of TestSite. A test
  // that selects another operation must fill in its values too.
  made->params.costs.At(OperationRepair, ResourceWood) = woodCost;
  made->params.times[OperationRepair] = 1000;
  made->personVisibleState = Map::ActionRepair;
  return Add(std::move(made), at);
}

Map::cPerson* World::SpawnWorker() {
  const i32 before = Game::gWorkersController->GetWorkerCount();
  Game::gWorkersController->SpawnWorkerAtBarn();
  // A new worker joins at the end, so the old count is its index: with two workers before, it is
  // number 2. An unchanged count means none was made, and the result is null.
  return Game::gWorkersController->GetWorkerCount() > before ? Game::gWorkersController->GetWorker(before) : nullptr;
}

Map::cPerson* World::LooseWorker(Point at) {
  Map::cPerson* worker = Game::gWorkersController->CreateWorker(at, false);
  // A null result is passed on to the caller, who must check it.
  if (worker != nullptr) worker->SetHidden(false);
  return worker;
}

// Each step moves animations first, then the map, the controller and the queue, by 25 ms each;
// Step(4) covers 100 ms. The null checks let a test delete the controller or the queue and keep
// stepping.
void World::Step(int n) {
  for (int i = 0; i < n; ++i) {
    map->UpdateAnimations(25);
    map->Update(25);
    if (Game::gWorkersController != nullptr) Game::gWorkersController->Update(25);
    if (Game::gOperationsQueue != nullptr) Game::gOperationsQueue->Update(25);
  }
}

// Keeps the recorded order and repeats, so a test can compare whole sequences.
std::vector<i32> World::EventIds(std::vector<i32> only) const {
  std::vector<i32> ids;
  for (const cGameEvent& e : events.events) {
    if (only.empty() || std::find(only.begin(), only.end(), e.id) != only.end()) ids.push_back(e.id);
  }
  return ids;
}

// Returns copies, which stay valid after ClearEvents.
std::vector<cGameEvent> World::EventsOf(i32 id) const {
  std::vector<cGameEvent> found;
  for (const cGameEvent& e : events.events) {
    if (e.id == id) found.push_back(e);
  }
  return found;
}

}  // namespace workertest
