// The in-level interface from the sample content on the software device, one Update (25) and
// one Draw per iteration: the playing interface with six resource values, five tasks (one done,
// one hidden) and the score counting; the build menu open over the dimmed level; and the object
// hint filled and drawn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/gr_scene.h"
#include "bench_paths.h"
#include "engine/gr/gr.h"
#include "engine/gr/sprite_list.h"
#include "engine/sys/ini.h"
#include "game/core/economy/building_option.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/level/game_model.h"
#include "game/core/tasks/build_building.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/tasks/repair_object.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/task_interface.h"
#include "game/map/icons/hint_info.h"

namespace bench {
namespace {

// The run folder's content as the current folder, the program's tables, a stock, a model, a
// task list and the interface root, for the session's lifetime.
class InterfaceScene {
public:
  InterfaceScene() {
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || chdir(HV_RUN_FOLDER) != 0) std::abort();
    home_ = here;
    grLoadSpriteList("data/fonts/fonts.ini");
    CreateResourceNameTable();
    cResourceBuildingTable::Fill();
    gResourceStore = &store_;
    for (i32 r = 0; r < kResourceCount; ++r) store_.Add(r, 10 + r, false, {});
    Game::gGameModel = &model_;
    model_.clock.value = 5 * 60 * 1000;
    AddTasks();
    Task::gLevelTaskList = &tasks_;
    CreateGameInterface();
    root_ = Interface::GetInterface();
    if (root_ == nullptr) std::abort();
    Send(EventLevelBegun, 12);
    Send(EventBonusResourcePicked, ResourceHoney);
    Send(EventBonusResourcePicked, ResourceFur);
    Send(EventLevelStarted, 12);
    root_->TaskList()->BuildTaskList();
  }
  ~InterfaceScene() {
    root_->TaskList()->Clear();
    DestroyGameInterface();
    Task::gLevelTaskList = nullptr;
    Game::gGameModel = nullptr;
    gResourceStore = nullptr;
    cResourceBuildingTable::Destroy();
    DestroyResourceNameTable();
    grReleaseSpriteList("data/fonts/fonts.ini");
    iniFreeAll();
    if (chdir(home_.c_str()) != 0) std::abort();
  }
  InterfaceScene(const InterfaceScene&) = delete;
  InterfaceScene& operator=(const InterfaceScene&) = delete;

  // One step and one drawing of the interface, the score's total moving on every call. The
  // frame around it (begun once, presented once) belongs to the frame loop, not to the interface.
  void Frame() {
    model_.levelScore.score = (model_.levelScore.score + 37) % 100000;
    model_.clock.value -= 25;
    root_->Update(25);
    root_->Draw();
  }

  void OpenBuildMenu() {
    cBuildingOptionList offers;
    for (const char* kind : {"sawMill", "waterTower", "quarry", "beeGarden", "weavery"}) {
      cBuildingOption o;
      o.id.Append(kind);
      o.params.costs.At(OperationBuild, ResourceWood) = 4;
      o.params.costs.At(OperationBuild, ResourceStone) = 2;
      offers.Add(o);
    }
    root_->BuildMenu()->SetOffers(offers, 1);
    root_->ShowBuildMenu(true);
    if (UIWnd* row = FindRow("sawMill")) root_->OnMouseMove(0, uiPoint(row->x + 380, row->y + 115));
    for (int i = 0; i < 20; ++i) root_->Update(25);
  }

private:
  void AddTasks() {
    auto* build = Add<Task::cBuildBuilding>("build", "Build");
    build->building.Append("sawMill");
    build->objectsMax = 2;
    build->parts = 2;
    auto* wood = Add<Task::cCollectResource>("collectResource", "Wood");
    wood->resource = ResourceWood;
    wood->amount = 60;
    auto* repair = Add<Task::cRepairObject>("repair", "Repair");
    repair->objectsMax = 3;
    repair->objectsName.Append("#TASK_BUILDINGS");
    Add<Task::cRepairObject>("repair", "Done")->done = true;
    Add<Task::cRepairObject>("repair", "Hidden")->isHidden = true;
  }
  template <class T>
  T* Add(const char* type, const char* name) {
    auto* task = new T;
    task->type.Append(type);
    task->name.Append(name);
    task->idKey = u32(tasks_.Count() + 1);
    task->objectsMax = 1;
    tasks_.tasks.Append(task);
    return task;
  }
  void Send(i32 id, i32 resource) {
    cGameEvent e;
    InitGameEvent(e, id);
    e.resource = resource;
    root_->OnEvent(e);
  }
  UIWnd* FindRow(const char* kind) {
    UIWnd* menu = root_->BuildMenu();
    for (int i = 0; menu != nullptr && i < menu->ChildCount(); ++i) {
      if (std::string(menu->Child(i)->GetSectionName()) == kind) return menu->Child(i);
    }
    return nullptr;
  }

  std::string home_;
  cResourceStore store_;
  Game::cGameModel model_;
  Task::cLevelTaskList tasks_;
  Interface::UIInterface* root_ = nullptr;
};

void setFrameTime(benchmark::State& state) {
  state.counters["ms/frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void interface_frame(benchmark::State& state) {
  GraphicsSession session;
  InterfaceScene scene;
  grBeginFrame();
  for (auto _ : state) scene.Frame();
  grFlip();
  setFrameTime(state);
}
BENCHMARK(interface_frame)->Unit(benchmark::kMillisecond);

void interface_build_menu(benchmark::State& state) {
  GraphicsSession session;
  InterfaceScene scene;
  scene.OpenBuildMenu();
  grBeginFrame();
  for (auto _ : state) scene.Frame();
  grFlip();
  setFrameTime(state);
}
BENCHMARK(interface_build_menu)->Unit(benchmark::kMillisecond);

// The object hint of the sample content filled in full (name, state line, a spend row of two
// icons and a gain row of one) and drawn, once per iteration.
void hint_window_frame(benchmark::State& state) {
  GraphicsSession session;
  InterfaceScene scene;
  Icon::cHintInfo window;
  window.LoadFromIni(Icon::cHintInfo::kFile, Icon::cHintInfo::kSection);
  cResourceVector spend;
  spend.At(ResourceWood) = 4;
  spend.At(ResourceStone) = 2;
  cResourceVector gain;
  gain.At(ResourceWater) = 3;
  Icon::cHintContent content;
  content.name = u"Water tower";
  content.stateKey = "#OBJECT_HINT_BROKEN";
  content.spend = &spend;
  content.gain = &gain;
  grBeginFrame();
  for (auto _ : state) {
    window.Fill({512, 400}, {130, 50}, 255, content);
    window.Draw();
  }
  grFlip();
  setFrameTime(state);
}
BENCHMARK(hint_window_frame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
