// The level's task list: the fuzzer's bytes hold task.ini and up to nine files it may include,
// cut at the line "#####" ("f0.ini" is task.ini, "f1.ini" to "f9.ini" the others). With a level
// dispatcher, a stock and a small map, the list is loaded and subscribed, the events the tasks
// count are sent with words taken from the input, the list is stepped after each, every task is
// saved, and the list is freed. Event 5 comes at most once.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "fuzz_support.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"

namespace {

constexpr i32 kEvents[] = {EventResourcesChanged, EventTaskCompleted, EventObjectRepaired, EventBuildingBuilt,
                           EventPlantStageDone,   EventFireLit,       EventBaloonLeft,     EventSledgeLeft,
                           EventShipLeft,         EventWorkerWarmed,  EventBonusResourcePicked,
                           EventObstacleRemoved,  EventBonusPicked};

// The input's bytes read again and again as words.
class cWords {
public:
  cWords(const u8* data, size_t size) : data_(data), size_(size) {}
  u32 Next() {
    u32 word = 0;
    for (int i = 0; i < 4 && size_ > 0; ++i) word = (word << 8) | data_[at_++ % size_];
    return word;
  }
  // A key that often is one a task waits for: one of its own keys, a type word, or any word.
  u32 Key(const Task::cLevelTaskList& list) {
    const u32 word = Next();
    const Task::cLevelTask* task = list.At(i32((word >> 3) % u32(list.Count() + 1)));
    switch (word & 7) {
      case 0: return task != nullptr ? task->objectTagKey : 0;
      case 1: return task != nullptr ? task->objectTypeKey : 0;
      case 2: return task != nullptr ? task->appearTagKey : 0;
      case 3: return task != nullptr ? HashString(task->appearTask.Text()) : 0;
      case 4: return HashString("building");
      case 5: return HashString("sawMill");
      default: return word;
    }
  }

private:
  const u8* data_;
  size_t size_;
  size_t at_ = 0;
};

class cCountFive : public Game::cObserver {
public:
  void OnEvent(const cGameEvent&) override { ++count; }
  int count = 0;
};

Map::cObject* PlainObject(const char* type, const char* subType, const char* name, i32 id) {
  auto* object = new Map::cObject();
  object->type.Append(type);
  object->subType.Append(subType);
  object->typeKey = HashString(type);
  object->subTypeKey = HashString(subType);
  object->SetName(name);
  object->id = id;
  return object;
}

void SendOne(i32 id, cWords& words, const Task::cLevelTaskList& list, cResourceStore& store) {
  if (id == EventResourcesChanged) {
    const u32 word = words.Next();
    const i32 resource = i32(word % 13);
    const i32 amount = i32((word >> 8) % 100);
    if ((word >> 31) != 0) {
      store.Spend(resource, amount);
    } else {
      store.Add(resource, amount, true, {});
    }
    return;
  }
  cGameEvent e;
  InitGameEvent(e, id);
  e.objectId = i32(words.Next() % 4) - 1;
  e.tag = words.Key(list);
  e.type = words.Key(list);
  e.subType = words.Key(list);
  e.x = i32(words.Next() % 1024);
  e.y = i32(words.Next() % 768);
  e.value = i32(words.Key(list));
  e.extra[0] = i32(words.Key(list));
  e.extra[1] = i32(words.Next());
  SendGameEvent(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static const bool once = [] {
    CreateResourceNameTable();
    Task::CreateLevelTaskFactory();
    return true;
  }();
  (void)once;
  auto parts = fuzzsupport::split(data, size, "\n#####\n", 10);
  for (size_t i = 0; i < 10; ++i) {
    std::string name = "f" + std::to_string(i) + ".ini";
    std::string_view part = i < parts.size() ? parts[i] : std::string_view();
    fuzzsupport::writeFile(name.c_str(), part.data(), part.size());
  }
  iniFreeAll();
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    std::remove("saved.ini");
    auto dispatcher = std::make_unique<cEventDispatcher>();
    gEventDispatcher = dispatcher.get();
    cCountFive five;
    dispatcher->Subscribe(EventAllTasksCompleted, &five);
    cResourceStore store;
    gResourceStore = &store;
    auto map = std::make_unique<cMap>();
    map->AddObject(PlainObject("building", "barn", "Barn", 1));
    map->AddObject(PlainObject("building", "sawMill", "SawMill", 2));
    gLevelMap = map.get();

    Task::ReloadLevelTasks("f0.ini");
    Task::cLevelTaskList& list = *Task::gLevelTaskList;
    Task::SubscribeLevelTasks(&list);
    cWords words(data, size);
    for (int round = 0; round < 3; ++round) {
      for (i32 id : kEvents) {
        SendOne(id, words, list, store);
        Task::CheckAllTasksCompleted(&list, 25);
        fuzzsupport::check(five.count <= 1, "event 5 at most once");
      }
    }
    fuzzsupport::check(five.count == (list.allDone ? 1 : 0), "event 5 exactly when the list is done");
    for (i32 i = 0; i < list.Count(); ++i) {
      list.At(i)->Validate();
      list.At(i)->Save("saved.ini");
    }
    Task::FreeLevelTasks(Task::gLevelTaskList);
    for (i32 id = 0; id < kGameEventCount; ++id) {
      for (Game::cObserver* o : dispatcher->GetList(id))
        fuzzsupport::check(o == &five, "no freed task left subscribed");
    }
    gLevelMap = nullptr;
    map.reset();
    gResourceStore = nullptr;
    gEventDispatcher = nullptr;
  });
  iniFreeAll();
  return 0;
}
