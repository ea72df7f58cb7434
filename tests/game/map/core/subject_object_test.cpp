// Subject objects on a small level: the click protocol, refusals and their sound, the paid
// request, signs, arrival and loss, focus, status, both file forms, and the undone order.
#include <gtest/gtest.h>

#include "engine/sys/ini.h"
#include "game/core/controllers/operations_queue.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Game::gOperationsQueue;
using Game::gWorkersController;
using Map::SignShown;
using workertest::TestSite;
using workertest::World;

// Walls around cells 20..24 x 12..16.
std::vector<std::string> GridWithPocket() { return workertest::GridWithPocket(20, 12); }
// Lies inside the walls, which makes a site placed here unreachable from the barn.
constexpr Point kInPocket{220, 140};

// Counts over the whole recorded history, so expected values are running totals unless a test
// clears the list.
int RefusalPlays(const World& world, const std::string& name) {
  int n = 0;
  for (const auto& play : world.sounds.autoPlays) n += play.name == name ? 1 : 0;
  return n;
}

// Each refusing row breaks one condition and leaves the rest good, so the result shows which check
// answered. A waiting or inactive object ignores the click without event or sign. Otherwise the
// ordered event goes out first, even when the click is then refused, and the more specific event
// follows it.
TEST(SubjectObject, ClickProtocolDecisionTable) {
  struct Case {
    const char* what;
    OperationState state;
    bool inactive, reachable, canOperate, affordable, controller;
    bool result;
    std::vector<i32> events;
    SignShown sign;
  };
  const std::vector<i32> ordered{EventObjectOrdered};
  const Case cases[] = {
      {"waiting in the queue", OperationRequested, false, true, true, true, true, false, {}, SignShown::None},
      {"inactive", OperationIdle, true, true, true, true, true, false, {}, SignShown::None},
      {"unreachable", OperationIdle, false, false, true, true, true, false,
       {EventObjectOrdered, EventObjectUnreachable}, SignShown::No},
      {"cannot operate", OperationIdle, false, true, false, true, true, false, ordered, SignShown::No},
      {"unaffordable", OperationIdle, false, true, true, false, true, false,
       {EventObjectOrdered, EventOrderUnaffordable}, SignShown::No},
      {"accepted", OperationIdle, false, true, true, true, true, true, ordered, SignShown::Yes},
      {"under way: refused by the object", OperationWalking, false, true, true, true, true, false, ordered,
       SignShown::No},
      {"no controller: no checks", OperationIdle, false, false, true, true, false, true, {}, SignShown::Yes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each row keeps stock, events and signs from leaking into the next.
    World world(GridWithPocket());
    world.AddBarn({50, 20});
    TestSite* site = world.AddSite(c.reachable ? Point{150, 100} : kInPocket, 4);
    // The site costs 4 wood, so the rows sit on the boundary: 4 is just enough and 3 is one short.
    world.store.Add(ResourceWood, c.affordable ? 4 : 3, false, {});
    // Written straight into the record, since reaching some of these states by clicks would need a
    // worker and time.
    site->record.state = c.state;
    site->inactive = c.inactive;
    site->canOperate = c.canOperate;
    // Without the controller neither reach nor events come into play, so the click on the
    // walled-in site is accepted, yet still paid for.
    if (!c.controller) Game::DeleteWorkersController();
    // Drops events from the setup, so that the list below holds just those of the click.
    world.ClearEvents();

    EXPECT_EQ(site->OnClick(true), c.result);
    EXPECT_EQ(world.EventIds({EventObjectOrdered, EventObjectUnreachable, EventOrderUnaffordable}), c.events);
    EXPECT_EQ(site->CurrentSign(), c.sign);
    // The count goes up with the No sign alone; a click that is ignored silently leaves it at 0.
    EXPECT_EQ(site->refusalCount, c.sign == SignShown::No ? 1 : 0);
    if (c.result) {
      EXPECT_EQ(site->record.state, OperationRequested);
      EXPECT_EQ(world.store.Amount(ResourceWood), 0) << "paid at once";
    }
  }
}

// One site is clicked twice, first walled in and then moved out with a cost it can't pay, to
// collect each kind of event with its fields.
TEST(SubjectObject, ClickEventsCarryTheObject) {
  World world(GridWithPocket());
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite(kInPocket);
  // The name matters because the event's tag is expected to be its hash.
  site->SetName("Well1");
  world.ClearEvents();
  site->OnClick(true);
  const cGameEvent ordered = world.EventsOf(EventObjectOrdered).at(0);
  EXPECT_EQ((std::vector<i32>{ordered.objectId, ordered.x, ordered.y}), (std::vector<i32>{site->id, 220, 140}));
  EXPECT_EQ(ordered.tag, HashString("Well1"));
  const cGameEvent unreachable = world.EventsOf(EventObjectUnreachable).at(0);
  EXPECT_EQ((std::vector<i32>{unreachable.objectId, unreachable.x, unreachable.y}),
            (std::vector<i32>{site->id, 220, 140}));

  // Outside the walls the reach check passes, so the click gets as far as the cost: one stone
  // against an empty store.
  site->SetPosition({150, 100});
  site->params.costs.At(OperationRepair, ResourceStone) = 1;
  world.ClearEvents();
  site->OnClick(true);
  // This event names the object but has no second one, hence the -1.
  const cGameEvent unaffordable = world.EventsOf(EventOrderUnaffordable).at(0);
  EXPECT_EQ((std::vector<i32>{unaffordable.objectId, unaffordable.secondId, unaffordable.resource}),
            (std::vector<i32>{site->id, -1, 12}));
}

TEST(SubjectObject, AtMostTwoRefusalSoundsInAWindow) {
  World world;
  TestSite* site = world.AddSite({150, 100});
  site->refusalSound.Load("data/obstacles/sounds.ini", "CantDoOperation");
  struct Step {
    int stepsBefore;
    int refusals;
    int playsAfter;
  };
  // Three refusals in the window play twice; once it has ended a refusal plays again.
  const Step steps[] = {{0, 1, 1}, {4, 1, 2}, {4, 1, 2}, {52, 1, 3}, {1, 2, 4}};
  for (const Step& s : steps) {
    world.Step(s.stepsBefore);
    for (int i = 0; i < s.refusals; ++i) site->ShowRefusal();
    world.Step();
    EXPECT_EQ(RefusalPlays(world, "RefuseText"), s.playsAfter);
  }
  // Silent refusals are counted too: 1 + 1 + 1 + 1 + 2 = 6.
  EXPECT_EQ(site->refusalCount, 6);
}

// Follows one site's stock through StartOperation and CancelOperation: 5 wood, 3 after paying 2,
// and 5 again once cancelled. The return value tells whether the record took the operation, while
// the Yes sign tells that the cost could be met, so the two can differ.
TEST(SubjectObject, PaidRequestShowsYesEvenWhenTheRecordRefuses) {
  World world;
  world.store.Add(ResourceWood, 5, false, {});
  TestSite* site = world.AddSite({150, 100}, 2);
  // A pending mark, which an accepted start clears and a refused one leaves alone.
  site->requested = 1;
  EXPECT_TRUE(site->StartOperation(OperationRepair));
  EXPECT_EQ(site->requested, 0);
  EXPECT_EQ(world.store.Amount(ResourceWood), 3);
  EXPECT_EQ(site->record.duration, 1000);

  // Clears the sign of the first start, so a Yes seen below can come only from the refused one.
  site->StopSigns();
  site->requested = 1;
  EXPECT_FALSE(site->StartOperation(OperationRepair)) << "the record is not idle";
  EXPECT_EQ(site->CurrentSign(), SignShown::Yes);
  EXPECT_EQ(site->requested, 1);
  // The refused start takes no second payment; 3 is what the first one left.
  EXPECT_EQ(world.store.Amount(ResourceWood), 3);

  site->StopSigns();
  EXPECT_FALSE(site->StartOperation(OperationBuild + 5)) << "a bad type costs nothing but is no operation";
  // Cancelling gives back the 2 wood of the operation the record holds, untouched by the two
  // refused starts in between, and removes the sign.
  site->CancelOperation();
  EXPECT_EQ(world.store.Amount(ResourceWood), 5) << "cancelled: the cost comes back";
  EXPECT_EQ(site->record.state, OperationIdle);
  EXPECT_EQ(site->CurrentSign(), SignShown::None);
  // One more than the 5 in stock.
  site->params.costs.At(OperationRepair, ResourceWood) = 6;
  EXPECT_FALSE(site->StartOperation(OperationRepair));
  EXPECT_EQ(site->CurrentSign(), SignShown::None) << "unaffordable: nothing shown";
  // The store is reached through a global, so clearing it stands for a level without one. The cost
  // is set to 0 to show that even a free operation is then refused.
  gResourceStore = nullptr;
  site->params.costs.At(OperationRepair, ResourceWood) = 0;
  EXPECT_FALSE(site->StartOperation(OperationRepair)) << "without a store nothing is affordable";
  // Put back before the world that set it up is torn down.
  gResourceStore = &world.store;
}

TEST(SubjectObject, SignTimeline) {
  World world;
  TestSite* site = world.AddSite({150, 100});
  // Steps count from the previous mark, so the marks fall at steps 0, 15, 16, 30 and 31. At 25 ms
  // a step the sign ends at step 16, 400 ms. The hold counts that step as its first, so its
  // sixteen steps run from 16 to 31.
  struct Mark {
    int steps;
    SignShown shown;
  };
  site->ShowSign(false);
  // The No sign runs 400 ms, holds its last frame 400 ms more, then nothing.
  // The hold timer starts in the step that ends the sign and advances in it.
  for (const Mark& m : {Mark{0, SignShown::No}, Mark{15, SignShown::No}, Mark{1, SignShown::NoHeld},
                        Mark{14, SignShown::NoHeld}, Mark{1, SignShown::None}}) {
    world.Step(m.steps);
    EXPECT_EQ(site->CurrentSign(), m.shown) << m.steps;
  }
  site->ShowSign(true);
  // The same sixteen steps end the Yes sign, but its last frame has no hold timer to remove it.
  world.Step(16);
  EXPECT_EQ(site->CurrentSign(), SignShown::YesHeld) << "the Yes sign stays until the worker comes";
  // No worker was spawned and 77 is a made-up id: called directly, the handler clears the sign
  // without asking who came.
  site->OnWorkerArrived(77);
  EXPECT_EQ(site->CurrentSign(), SignShown::None);
  // The end of a level, won or lost, must leave no sign standing. Each round shows a new one
  // first, and it has to be gone without a step in between.
  for (i32 id : {EventAllTasksCompleted, EventGameOver}) {
    site->ShowSign(true);
    cGameEvent end;
    InitGameEvent(end, id);
    SendGameEvent(end);
    EXPECT_EQ(site->CurrentSign(), SignShown::None) << id;
  }
}

// Runs an operation from click to done. Arrival events are sent to all objects, so the site must
// match both the target and the worker before it starts work.
TEST(SubjectObject, ArrivalStartsTheWorkOnlyForTheOperationsWorker) {
  World world;
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite({150, 100});
  TestSite* other = world.AddSite({200, 100});
  Map::cPerson* worker = world.SpawnWorker();
  // The click only requests the operation; DispatchWorker then assigns the idle worker and moves
  // the record on to walking.
  ASSERT_TRUE(site->OnClick(true));
  site->DispatchWorker();
  ASSERT_EQ(site->record.state, OperationWalking);
  auto arrive = [&](i32 workerId, i32 target) {
    cGameEvent e;
    InitGameEvent(e, EventWorkerArrived);
    e.objectId = workerId;
    e.secondId = target;
    SendGameEvent(e);
  };
  // Three near misses: the right worker at another site, no worker at this site, and an unknown
  // worker at this site. None may start the work.
  arrive(worker->id, other->id);
  arrive(-1, site->id);
  arrive(worker->id + 100, site->id);
  EXPECT_EQ(site->record.state, OperationWalking);
  ASSERT_GE(world.StepUntil([&] { return site->record.state != OperationWalking; }), 0);
  // The state is looked at between steps, so the short starting phase may or may not have passed
  // already.
  EXPECT_TRUE(site->record.state == OperationWorkStarting || site->record.state == OperationWorking);
  EXPECT_EQ(worker->state, Map::WorkerWorking);
  EXPECT_EQ(worker->action, Map::ActionRepair);
  ASSERT_GE(world.StepUntil([&] { return site->done > 0; }), 0);
  EXPECT_EQ(site->record.state, OperationDone);
  // Done lasts until the next step, which gives other code one step to see it before the record is
  // idle again.
  world.Step();
  EXPECT_EQ(site->record.state, OperationIdle);
  EXPECT_EQ(worker->state, Map::WorkerWalkingHome) << "the record sends it home";
}

// Two sites are under way and a third is idle. Losing a worker cancels just the operation that has
// it as first worker and returns that cost, while a recall also turns all three sites inactive.
TEST(SubjectObject, OnlyTheFirstWorkersLossCancelsAndARecallMakesEveryObjectInactive) {
  World world;
  world.AddBarn({50, 20});
  world.store.Add(ResourceWood, 10, false, {});
  TestSite* a = world.AddSite({150, 100}, 2);
  TestSite* b = world.AddSite({200, 100}, 3);
  TestSite* idle = world.AddSite({250, 100});
  Map::cPerson* wa = world.SpawnWorker();
  Map::cPerson* wb = world.SpawnWorker();
  // Each site is dispatched before the next is clicked, which ties wa to a and wb to b; the cases
  // below depend on that pairing.
  for (TestSite* s : {a, b}) {
    ASSERT_TRUE(s->OnClick(true));
    s->DispatchWorker();
  }
  ASSERT_EQ(a->record.FirstWorker(), wa->id);
  ASSERT_EQ(b->record.FirstWorker(), wb->id);
  // 10 less the costs 2 and 3.
  EXPECT_EQ(world.store.Amount(ResourceWood), 5);

  auto lose = [](i32 id, i32 worker) {
    cGameEvent e;
    InitGameEvent(e, id);
    e.objectId = worker;
    SendGameEvent(e);
  };
  lose(EventWorkerRecalled, wa->id);
  EXPECT_EQ(a->record.state, OperationIdle);
  EXPECT_EQ(b->record.state, OperationWalking) << "another worker's recall does not cancel";
  // Only the 2 of site a came back.
  EXPECT_EQ(world.store.Amount(ResourceWood), 7);
  for (TestSite* s : {a, b, idle}) {
    EXPECT_EQ(s->inactive, 1);
    EXPECT_EQ(s->GetCursor(), 0);
    EXPECT_FALSE(s->OnClick(true));
  }
  // wa no longer belongs to an operation, so losing it again changes nothing and refunds nothing.
  lose(EventWorkerBitten, wa->id);
  EXPECT_EQ(b->record.state, OperationWalking);
  lose(EventWorkerBitten, wb->id);
  EXPECT_EQ(b->record.state, OperationIdle);
  // The 3 of site b came back as well, which restores the full stock.
  EXPECT_EQ(world.store.Amount(ResourceWood), 10);
}

// The rows show which condition wins. A busy record comes first, and without a controller the
// answer is free even when reach, cost and worker are all bad. Reach and cost refuse, while a
// missing idle worker only makes the order wait.
TEST(SubjectObject, StatusTable) {
  struct Case {
    const char* what;
    OperationState state;
    bool controller, reachable, affordable, freeWorker, checkReach;
    i32 status;
  };
  const Case cases[] = {
      {"busy", OperationWorking, true, true, true, true, true, Map::StatusBusy},
      {"no controller", OperationIdle, false, false, false, false, true, Map::StatusFree},
      {"unreachable", OperationIdle, true, false, true, true, true, Map::StatusRefused},
      {"unaffordable", OperationIdle, true, true, false, true, true, Map::StatusRefused},
      {"no idle worker", OperationIdle, true, true, true, false, true, Map::StatusWaiting},
      {"waiting in the queue", OperationRequested, true, true, true, true, true, Map::StatusWaiting},
      {"free", OperationIdle, true, true, true, true, true, Map::StatusFree},
      {"reach not checked", OperationIdle, true, false, true, false, false, Map::StatusFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(GridWithPocket());
    world.AddBarn({50, 20});
    // The store is empty, so a cost of 1 is already too much and 0 can be paid.
    TestSite* site = world.AddSite(c.reachable ? Point{150, 100} : kInPocket, c.affordable ? 0 : 1);
    site->record.state = c.state;
    // Switching this off skips more than the reach check: the last row has no idle worker either
    // and is still free.
    site->checkReachability = c.checkReach;
    if (c.freeWorker) world.SpawnWorker();
    if (!c.controller) Game::DeleteWorkersController();
    EXPECT_EQ(site->GetOperationStatus(), c.status);
  }
}

TEST(SubjectObject, FocusShowsAndHidesTheHintAndTheMarker) {
  World world;
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite({150, 100});
  // Children are found by their parent's id and subtype key, so both are filled in by hand. They
  // start hidden, which makes a later visible state the work of the focus code.
  auto child = [&](const char* subType) {
    auto made = std::make_unique<Map::cObject>();
    made->subType.Append(subType);
    made->subTypeKey = HashString(subType);
    made->parentId = site->id;
    made->SetHidden(true);
    return world.Add(std::move(made), {150, 60});
  };
  Map::cObject* hint = child("hint");
  Map::cObject* marker = child("focusMarker");
  auto hidden = [&] { return std::pair{hint->Has(Map::ObjectFlags::Hidden), marker->Has(Map::ObjectFlags::Hidden)}; };

  // A leftover request mark, which gaining focus has to clear.
  site->requested = 1;
  site->UpdateFocus({150, 100});
  EXPECT_TRUE(site->Has(Map::ObjectFlags::Focused));
  EXPECT_EQ(hidden(), std::pair(false, false));
  EXPECT_EQ(site->requested, 0);

  // Raises the count to 1, so the 0 below proves that losing focus resets it.
  site->ShowRefusal();
  site->OnUnfocus({0, 0});
  EXPECT_EQ(hidden(), std::pair(true, true)) << "a plain hint child is hidden even after a refusal";
  EXPECT_EQ(site->refusalCount, 0);

  // The flag and the hint are set by hand to get a focused site without going through OnFocus
  // again.
  site->SetFlag(Map::ObjectFlags::Focused, true);
  hint->SetHidden(false);
  world.SpawnWorker();
  ASSERT_TRUE(site->OnClick(true));
  site->DispatchWorker();
  ASSERT_GE(world.StepUntil([&] { return site->record.state != OperationWalking; }), 0);
  EXPECT_TRUE(hint->Has(Map::ObjectFlags::Hidden)) << "hidden while the worker works";
  ASSERT_GE(world.StepUntil([&] { return site->done > 0; }), 0);
  EXPECT_FALSE(hint->Has(Map::ObjectFlags::Hidden)) << "back when the work is done";

  // An inactive site and one with an operation under way both decline focus, each tried with the
  // other condition good.
  for (auto [inactive, state] : {std::pair{1, OperationIdle}, std::pair{0, OperationWalking}}) {
    site->SetFlag(Map::ObjectFlags::Focused, false);
    site->inactive = u8(inactive);
    site->record.state = state;
    EXPECT_FALSE(site->OnFocus({0, 0}));
  }
  site->inactive = 0;
  site->record.state = OperationIdle;
  site->SetFlag(Map::ObjectFlags::Focused, true);
  hint->SetHidden(false);
  // No worker is named in this recall: hiding the hint does not depend on whose recall it is.
  cGameEvent recall;
  InitGameEvent(recall, EventWorkerRecalled);
  SendGameEvent(recall);
  EXPECT_TRUE(hint->Has(Map::ObjectFlags::Hidden)) << "a recall hides a focused object's hint";
}

// A subject object whose block the test fills field by field.
std::string SubjectBlock(i32 visible, const std::string& name, f32 ox, f32 oy, u8 cursor) {
  // The order is the file's order: the plain object's block, 7 times, 66 costs, then the site's
  // own fields, with the cursor as a single last byte.
  maptest::Bytes b;
  b.PlainBlock("Well1", 120, 80);
  for (int t = 0; t < 7; ++t) b.I32(1000 * (t + 1));
  // Each cost equals its own index, so a value read into the wrong place shows up.
  for (int i = 0; i < 66; ++i) b.I32(i);
  b.I32(visible).Str(name).F32(ox).F32(oy).U8(cursor);
  return b.str();
}

TEST(SubjectObject, MapBinBlock) {
  World world;
  // The stored state is one higher than the one in memory: 1 loads as 0 and 7 as 6, while anything
  // below 1 gives the default 8. The cursor byte is signed, so 0xFE loads as -2 and 0x80 as -128.
  struct Case {
    i32 storedVisible;
    i32 visible;
    u8 cursorByte;
    i32 cursor;
  };
  for (const Case& c : {Case{0, 8, 0, 0}, Case{-3, 8, 5, 5}, Case{1, 0, 0xFE, -2}, Case{7, 6, 0x80, -128}}) {
    const std::string bytes = SubjectBlock(c.storedVisible, "#SITE_WELL", 1.5f, -2.25f, c.cursorByte);
    cBinaryStream stream;
    stream.SetData(bytes.data(), u32(bytes.size()));
    TestSite site;
    ASSERT_TRUE(site.LoadBinary(stream));
    // The loader must take exactly the block; a byte too few would shift the object after it.
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(site.personVisibleState, c.visible);
    EXPECT_EQ(site.cursor, c.cursor);
    EXPECT_EQ(site.params.times[6], 7000);
    // The costs form six blocks of eleven: the first takes 0 to 10, so Repair's starts at 11 and
    // Warm's ends at 65. ResourceWorker has no stored value and stays 0.
    EXPECT_EQ(site.params.costs.At(OperationRepair, ResourceWater), 11) << "type by type, resource 1 first";
    EXPECT_EQ(site.params.costs.At(OperationWarm, ResourceFur), 65);
    EXPECT_EQ(site.params.costs.At(OperationRepair, ResourceWorker), 0);
    EXPECT_STREQ(site.GetName(), "#SITE_WELL");
    EXPECT_EQ(std::u16string(site.GetDisplayName()), u"Old well");
    EXPECT_EQ(site.effectOffsetX, 1.5f);
    EXPECT_EQ(site.effectOffsetY, -2.25f);
    // The binary form picks this section, whereas the text form picks CantDoOperation.
    EXPECT_EQ(site.refusalSound.section, "canDoOperation");

    const std::string written = maptest::WrittenBy([&](cBinaryStream& s) { site.SaveBinary(s); });
    cBinaryStream back;
    back.SetData(written.data(), u32(written.size()));
    // SaveBinary writes two strings in front of the block that LoadBinary does not read itself, so
    // they are skipped here.
    back.ReadString();
    back.ReadString();
    TestSite again;
    ASSERT_TRUE(again.LoadBinary(back));
    EXPECT_EQ(again.personVisibleState, site.personVisibleState);
    EXPECT_EQ(again.cursor, site.cursor);
    EXPECT_STREQ(again.GetName(), "#SITE_WELL");
    // The cursor has to return to the single byte it came from, as the last of the record.
    EXPECT_EQ(written.substr(written.size() - 1), std::string(1, char(u8(site.cursor))));
  }
}

// Cuts the block at four places. The 7 times and 66 costs take 73 * 4 = 292 bytes, so the cuts
// fall inside the third time, before the visible state, before the name, and before the cursor
// byte.
TEST(SubjectObject, ShortRecordFailsItsObject) {
  World world;
  const std::string bytes = SubjectBlock(3, "#SITE_WELL", 0, 0, 0);
  const size_t base = maptest::Bytes().PlainBlock("Well1", 120, 80).size();
  for (size_t cut : {base + 10, base + 292, base + 296, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    cBinaryStream stream;
    stream.SetData(bytes.data(), u32(cut));
    TestSite site;
    EXPECT_FALSE(site.LoadBinary(stream));
    EXPECT_TRUE(stream.ReadFailed());
  }
}

TEST(SubjectObject, MapIniKeysRoundTrip) {
  World world;
  // Needed before loading, because cost keys such as Person_Repair_Time_Wood end in a resource
  // name.
  CreateResourceNameTable();
  const std::string file = world.dir.write("map.ini",
                                           "[Well1]\ntype=building\nsubType=well\nx=120\ny=80\n"
                                           "Person_Repair_Time=1500\nPerson_Repair_Time_Wood=3\nnone=7\n"
                                           "personVisibleState=6\nname=#SITE_WELL\neffectOffsetX=2.5\n"
                                           "effectOffsetY=-1\ncursor=-3\n");
  TestSite site;
  ASSERT_TRUE(site.LoadIni(file.c_str(), "Well1"));
  EXPECT_EQ(site.params.times[OperationRepair], 1500);
  EXPECT_EQ(site.params.times[OperationNone], 7);
  EXPECT_EQ(site.params.costs.At(OperationRepair, ResourceWood), 3);
  // The text form is one higher as well: 6 in the file is 5 in memory.
  EXPECT_EQ(site.personVisibleState, 5);
  EXPECT_EQ(std::u16string(site.GetDisplayName()), u"Old well");
  EXPECT_EQ(site.effectOffsetX, 2.5f);
  EXPECT_EQ(site.cursor, -3);
  EXPECT_EQ(site.refusalSound.section, "CantDoOperation");

  site.type.Append("building");
  site.subType.Append("well");
  const std::string out = world.dir.file("out.ini");
  site.SaveIni(out.c_str());
  TestSite again;
  ASSERT_TRUE(again.LoadIni(out.c_str(), "Well1"));
  // Still 5 after the round trip, so saving has to add back the one that loading takes off.
  EXPECT_EQ(again.personVisibleState, 5);
  EXPECT_EQ(again.params.costs.At(OperationRepair, ResourceWood), 3);
  EXPECT_EQ(again.params.times[OperationRepair], 1500);
  EXPECT_EQ(again.cursor, -3);
  EXPECT_EQ(again.effectOffsetY, -1.0f);
  EXPECT_STREQ(again.GetName(), "#SITE_WELL");

  // A section that isn't there is no error: the load succeeds and leaves the defaults.
  TestSite unset;
  ASSERT_TRUE(unset.LoadIni(file.c_str(), "Missing"));
  EXPECT_EQ(unset.personVisibleState, 8) << "no key keeps the default";
  EXPECT_EQ(unset.params.times[OperationRepair], 0);
  EXPECT_FALSE(unset.LoadIni(file.c_str(), ""));
  DestroyResourceNameTable();
}

// Reach is judged for the site when it is clicked, but for the worker only when the queue hands
// out the order. An order can therefore be accepted and paid, then turn out to have nobody to do
// it.
TEST(SubjectObject, AnOrderNoWorkerCanTakeIsUndoneAndCanBeMadeAgain) {
  World world(GridWithPocket());
  world.AddBarn({50, 20});
  world.store.Add(ResourceWood, 10, false, {});
  TestSite* site = world.AddSite({150, 100}, 4);
  // The only worker is taken out of the barn and shut in the pocket, with a stay long enough not
  // to end during the test.
  Map::cPerson* walledIn = world.SpawnWorker();
  walledIn->atBarn = 0;
  walledIn->SetPosition(kInPocket);
  walledIn->StayFor(100000);
  ASSERT_TRUE(site->OnClick(true));
  // The test queues the order itself; the click has already requested and paid for it, 10 - 4 = 6.
  gOperationsQueue->Enqueue(site->id);
  EXPECT_EQ(world.store.Amount(ResourceWood), 6);
  // Forgets earlier sounds, so the empty list below speaks for the undoing alone.
  world.sounds.autoPlays.clear();

  // One step is enough for the queue to drop the order and for the site to refund it and swap the
  // Yes sign for No.
  world.Step();
  EXPECT_EQ(gOperationsQueue->Count(), 0);
  EXPECT_EQ(site->record.state, OperationIdle);
  EXPECT_EQ(world.store.Amount(ResourceWood), 10) << "the cost comes back";
  EXPECT_EQ(site->requested, 0);
  EXPECT_EQ(site->CurrentSign(), SignShown::No);
  EXPECT_TRUE(world.sounds.autoPlays.empty()) << "without a sound";
  EXPECT_EQ(walledIn->state, Map::WorkerStaying);

  // Out of the pocket the worker can be taken although its stay has not run out.
  walledIn->SetPosition({100, 100});
  ASSERT_TRUE(site->OnClick(true));
  gOperationsQueue->Enqueue(site->id);
  world.Step();
  EXPECT_EQ(site->record.state, OperationWalking);
  EXPECT_EQ(world.store.Amount(ResourceWood), 6);
}

// A refused start leaves the record idle, and DispatchWorker must then do nothing: the idle worker
// stays in the barn and the 1 wood, short of the cost of 4, stays in the store.
TEST(SubjectObject, OnlyAWaitingRequestTakesAWorker) {
  World world;
  world.AddBarn({50, 20});
  world.store.Add(ResourceWood, 1, false, {});
  TestSite* site = world.AddSite({150, 100}, 4);
  Map::cPerson* worker = world.SpawnWorker();
  EXPECT_FALSE(site->StartOperation(OperationRepair)) << "the stock cannot pay";
  site->DispatchWorker();
  EXPECT_EQ(site->record.state, OperationIdle);
  EXPECT_EQ(worker->state, Map::WorkerIdle);
  EXPECT_EQ(worker->atBarn, 1);
  EXPECT_EQ(world.store.Amount(ResourceWood), 1);
}

}  // namespace
