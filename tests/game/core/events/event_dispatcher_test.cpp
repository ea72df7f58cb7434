/*
 * Checks whom the event dispatcher calls and in what order, also when observers subscribe,
 * unsubscribe or send during a delivery. Probes share one journal of tags, so the order of calls
 * across several observers shows as a single list. A probe's action runs inside its OnEvent, which
 * lets a test change the dispatcher in the middle of a send. Later tests compare the level's fixed
 * subscriptions id by id and check the hook that sees events before their observers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game/core/events/event_dispatcher.h"
#include "game/core/events/level_subscriptions.h"

namespace {

// Records each call as its tag into a shared journal and runs an optional action.
class Probe : public Game::cObserver {
public:
  Probe(std::vector<int>& journal, int tag) : journal_(journal), tag_(tag) {}
  void OnEvent(const cGameEvent& event) override {
    journal_.push_back(tag_);
    lastId = event.id;
    // The action runs after the tag is written but before the children get the event, so nested
    // calls appear behind their cause in the journal.
    if (action) action();
    // The base class passes the event on to the children; without this call the chain would stop
    // here.
    Game::cObserver::OnEvent(event);
  }
  std::function<void()> action;
  i32 lastId = -1;

private:
  std::vector<int>& journal_;
  int tag_;
};

cGameEvent Event(i32 id) {
  cGameEvent e;
  InitGameEvent(e, id);
  return e;
}

TEST(GameEvent, InitialWords) {
  cGameEvent e;
  // Fills the event with a pattern first, so a field that InitGameEvent leaves unset does not pass
  // as zero by luck.
  std::memset(&e, 0x5A, sizeof e);
  InitGameEvent(e, EventResourceAdded);
  EXPECT_EQ(e.id, 63);
  // Zero is a possible object id and resource index, so "none" is -1 for objects and 12 for the
  // resource.
  EXPECT_EQ(e.objectId, -1);
  EXPECT_EQ(e.secondId, -1);
  EXPECT_EQ(e.resource, 12);
  EXPECT_EQ(e.tag, 0u);
  EXPECT_EQ(e.amount, 0);
  EXPECT_EQ(e.extra[2], 0);
}

TEST(EventDispatcher, SendsInSubscriptionOrderAndTwiceForDuplicates) {
  std::vector<int> journal;
  Probe a(journal, 1), b(journal, 2);
  cEventDispatcher d;
  d.Subscribe(EventTaskCompleted, &a);
  d.Subscribe(EventTaskCompleted, &b);
  d.Subscribe(EventTaskCompleted, &a);
  d.Subscribe(EventGameOver, &b);
  d.Send(Event(EventTaskCompleted));
  EXPECT_EQ(journal, (std::vector<int>{1, 2, 1}));
  // One call removes one subscription, the earliest: 1, 2, 1 becomes 2, 1.
  d.Unsubscribe(&a);
  journal.clear();
  d.Send(Event(EventTaskCompleted));
  EXPECT_EQ(journal, (std::vector<int>{2, 1}));
  EXPECT_EQ(d.GetList(EventTaskCompleted).Capacity(), 10);
}

TEST(EventDispatcher, BadIdsAndNullObservers) {
  std::vector<int> journal;
  Probe a(journal, 1);
  cEventDispatcher d;
  // Valid ids run from 0 to 83, so 84 is the first one past the end.
  d.Subscribe(84, &a);
  d.Subscribe(-1, &a);
  d.Subscribe(1, nullptr);
  d.Unsubscribe(nullptr);
  EXPECT_EQ(d.GetList(1).Count(), 0);
  d.Send(Event(84));
  d.Send(Event(-5));
  EXPECT_TRUE(journal.empty());
  // A bad id still yields a list that can be used, but what is appended to it is gone at the next
  // request.
  d.GetList(84).Append(&a);
  EXPECT_EQ(d.GetList(84).Count(), 0);
  EXPECT_EQ(d.GetList(-1).Count(), 0);
}

TEST(EventDispatcher, UnsubscribeDuringSendSkipsNobody) {
  std::vector<int> journal;
  Probe a(journal, 1), b(journal, 2), c(journal, 3);
  cEventDispatcher d;
  for (Probe* p : {&a, &b, &c}) d.Subscribe(EventObjectRemoved, p);
  // The first observer removes itself while the list is being walked. If the others moved up at
  // once, the second would slip into the place already visited and be missed.
  a.action = [&] { d.Unsubscribe(&a); };
  d.Send(Event(EventObjectRemoved));
  EXPECT_EQ(journal, (std::vector<int>{1, 2, 3}));
  // The gap is closed once the send is over, leaving the second observer in front.
  EXPECT_EQ(d.GetList(EventObjectRemoved).Count(), 2);
  EXPECT_EQ(d.GetList(EventObjectRemoved).At(0), &b);
  // An observer removing a later one: that one is not called.
  journal.clear();
  b.action = [&] { d.Unsubscribe(&c); };
  d.Send(Event(EventObjectRemoved));
  EXPECT_EQ(journal, (std::vector<int>{2}));
  EXPECT_EQ(d.GetList(EventObjectRemoved).Count(), 1);
}

TEST(EventDispatcher, ReentrantSendsAndSubscribeDuringSend) {
  std::vector<int> journal;
  Probe a(journal, 1), b(journal, 2), late(journal, 9);
  cEventDispatcher d;
  d.Subscribe(EventResourcesChanged, &a);
  d.Subscribe(EventResourcesChanged, &b);
  d.Subscribe(EventResourceSpent, &b);
  bool once = true;
  a.action = [&] {
    if (!once) return;
    once = false;
    d.Subscribe(EventResourcesChanged, &late);
    d.Unsubscribe(&b);  // removed from both lists, compacted after the outer send
    d.Send(Event(EventResourceSpent));
  };
  d.Send(Event(EventResourcesChanged));
  // The first probe adds the late one and removes the second, so the nested send finds nobody. The
  // outer send then passes over the removed second probe and still reaches the late one, added
  // during this very send.
  EXPECT_EQ(journal, (std::vector<int>{1, 9}));
  EXPECT_EQ(d.GetList(EventResourceSpent).Count(), 0);
  EXPECT_EQ(d.GetList(EventResourcesChanged).Count(), 2);
}

TEST(EventDispatcher, ObserverBasePassesEventsToChildren) {
  std::vector<int> journal;
  Probe parent(journal, 1), child(journal, 2), grandchild(journal, 3);
  parent.AddChild(&child);
  child.AddChild(&grandchild);
  // A null child is ignored, not stored for a later call.
  parent.AddChild(nullptr);
  cEventDispatcher d;
  d.Subscribe(EventLevelBegun, &parent);
  d.Send(Event(EventLevelBegun));
  // Only the parent is subscribed; the event goes down through each probe's base class, a parent
  // before its child.
  EXPECT_EQ(journal, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(grandchild.lastId, EventLevelBegun);
}

TEST(EventDispatcher, NoDispatcherSendsNothing) {
  cEventDispatcher* saved = gEventDispatcher;
  gEventDispatcher = nullptr;
  // The result tells whether there was a dispatcher to send to.
  EXPECT_FALSE(SendGameEvent(Event(EventLevelBegun)));
  std::vector<int> journal;
  Probe a(journal, 1);
  cEventDispatcher d;
  d.Subscribe(EventLevelBegun, &a);
  gEventDispatcher = &d;
  EXPECT_TRUE(SendGameEvent(Event(EventLevelBegun)));
  EXPECT_EQ(journal.size(), 1u);
  gEventDispatcher = saved;
}

}  // namespace

namespace {

TEST(LevelSubscriptions, FixedOrderPerId) {
  std::vector<int> journal;
  Probe model(journal, 1), allTasks(journal, 2), workers(journal, 3), queue(journal, 4), fog(journal, 5),
      dark(journal, 6), sounds(journal, 7), thunder(journal, 8), view(journal, 9), ui(journal, 10);
  cLevelObservers o;
  o.model = &model;
  o.allTasks = &allTasks;
  o.workers = &workers;
  o.operationsQueue = &queue;
  o.fog = &fog;
  o.dark = &dark;
  o.sounds = &sounds;
  o.thunder = &thunder;
  o.view = &view;
  o.interfaceRoot = &ui;
  cEventDispatcher d;
  // The call order follows from the order of subscription, so a change inside this function shows
  // up in the table below.
  SubscribeLevelObservers(d, o);
  // The level-wide subscribers of every id in calling order (1 model, 2 all-tasks, 3 workers,
  // 4 operations queue, 5 fog, 6 darkness, 7 sounds, 8 thunder, 9 view, 10 interface root);
  // an id not listed has none of them.
  const std::vector<int> kOrders[kGameEventCount] = {
      {}, {8, 10, 9}, {1, 2, 7, 9}, {7, 9}, {10}, {1, 2, 7, 9}, {7}, {7}, {2, 7, 9}, {9},        // 0-9
      {9}, {}, {4}, {1, 10, 9}, {7}, {1}, {7}, {1, 7}, {1, 10}, {},                             // 10-19
      {7}, {1}, {1, 9}, {5}, {5}, {6}, {}, {}, {1, 5}, {},                                      // 20-29
      {}, {}, {9}, {}, {}, {8}, {8}, {8}, {8}, {7},                                             // 30-39
      {8, 9}, {7}, {8}, {2}, {}, {2}, {}, {2}, {}, {},                                          // 40-49
      {1, 10, 9}, {3}, {1}, {}, {}, {}, {}, {7}, {1}, {1},                                      // 50-59
      {7}, {7, 10}, {10}, {1, 10, 9}, {1}, {10}, {7, 10, 9}, {1, 7, 9}, {9}, {1, 7},            // 60-69
      {}, {1}, {1}, {9}, {1, 9}, {1, 9}, {1, 9}, {1, 9}, {1, 9}, {1},                           // 70-79
      {}, {1}, {1}, {},                                                                         // 80-83
  };
  // The order differs from id to id and does not follow the tags: id 1 calls thunder, then the
  // interface root, then the view (8, 10, 9).
  for (i32 id = 0; id < kGameEventCount; ++id) {
    journal.clear();
    d.Send(Event(id));
    EXPECT_EQ(journal, kOrders[id]) << "id " << id;
  }
  i32 total = 0;
  for (i32 id = 0; id < kGameEventCount; ++id) total += d.GetList(id).Count();
  // One number for each observer in the order of the tags: the model takes 27 ids, all-tasks 6,
  // and so on.
  EXPECT_EQ(total, 27 + 6 + 1 + 1 + 3 + 1 + 18 + 7 + 22 + 10);
}

}  // namespace

namespace {

// The hook's lambda captures nothing, so it reaches the test's journal through this pointer.
std::vector<int>* gHookJournal = nullptr;

TEST(EventDispatcher, SendHookSeesEveryEventBeforeItsObservers) {
  std::vector<int> journal;
  gHookJournal = &journal;
  cEventDispatcher d;
  Probe a(journal, 1);
  d.Subscribe(EventTaskCompleted, &a);
  // Adding 100 keeps hook entries apart from probe tags: 102 stands for the completed task, 108
  // for the game over.
  SetEventSendHook([](const cGameEvent& e) { gHookJournal->push_back(100 + e.id); });
  d.Send(Event(EventTaskCompleted));
  // Nobody is subscribed to this id, yet the hook still sees it.
  d.Send(Event(EventGameOver));
  // The hook is not tied to this dispatcher; left in place, it would write to a journal that no
  // longer exists.
  SetEventSendHook(nullptr);
  d.Send(Event(EventTaskCompleted));
  EXPECT_EQ(journal, (std::vector<int>{102, 1, 108, 1}));
  gHookJournal = nullptr;
}

}  // namespace
