// The in-level interface files: the first byte picks which of the seven files the rest becomes
// (the others are the small samples below). The interface root is made from them, a task list of
// every kind is built, the level's events arrive, the build menu opens with five offers and is
// paged, hovered and bought from, everything is updated and drawn on the recording device, and
// the list is cleared again. Every picture and font beyond the content the target holds must be
// given back afterwards.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/gr/gr.h"
#include "engine/gr/res_list.h"
#include "engine/sys/ini.h"
#include "engine/ui/ui_wnd.h"
#include "fuzz_support.h"
#include "fx_fuzz_support.h"
#include "held_pictures.h"
#include "game/core/economy/building_option.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/tasks/build_building.h"
#include "game/core/tasks/build_vehicle.h"
#include "game/core/tasks/burn_fire.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/tasks/remove_obstacle.h"
#include "game/core/tasks/repair_object.h"
#include "game/core/tasks/warm_persons.h"
#include "game/core/util/app_text.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/task_interface.h"
#include "recording_graphics.h"

namespace {

// The last scripted change comes at step 60, so the second half runs on with updates, mouse moves
// and hit tests alone.
constexpr int kSteps = 120;

// Both pointers refer to string literals, so the table needs no clean-up.
struct cSample {
  const char* file;
  const char* text;
};

// The files the first byte chooses among, with the sample each one is otherwise.
const cSample kSamples[] = {
    {"data/interface/main.ini",
     "[Interface]\nxs=1024\nys=768\nfont=data/fonts/f.tga\n[ResourceInterface]\nx=300\nxs=400\nys=40\n"
     "[TaskInterface]\nx=900\nxs=124\nys=200\n[TimeInterface]\nxs=150\nys=50\n[Fade]\ntype=fade\nxs=1024\nys=768\n"
     "fin=128\nperiod=100\n[Menu]\ntype=sprite\nstage=1\ny=730\nnormal=data/interface/p.tga\n"
     "[LeftUpEdge]\ntype=sprite\nignore=data/interface/p.tga\n"},
    {"data/interface/resource.ini",
     "[Slab]\ntype=sprite\nignore=data/interface/p.tga\n[SlabCorner]\ntype=sprite\nignore=data/interface/p.tga\n"
     "[ResourcesBox]\ntype=box\nx=512\n[Worker]\ntype=resourceValue\nxs=40\nys=30\nignore=data/interface/p.tga\n"
     "[Wood]\ntype=resourceValue\nxs=40\nys=30\nnumberX=5\nimageY=2\nignore=data/interface/p.tga\n"
     "[Honey]\ntype=resourceValue\nxs=40\nys=30\n"},
    {"data/interface/taskInterface.ini",
     "[Table]\ntype=table\nrows=2\nlayout=2\nstepX=50\nstepY=20\n[Pad]\ntype=sprite\nx=900\n"
     "ignore=data/interface/p.tga\n[PadHead]\ntype=sprite\nignore=data/interface/p.tga\n"
     "[TaskCompletedColor]\nr=40\ng=120\nb=40\na=255\n"},
    {"data/interface/task.ini",
     "[Task]\nxs=100\nys=30\n[DotRed]\ntype=sprite\nignore=data/interface/p.tga\n[DotGreen]\ntype=sprite\n"
     "ignore=data/interface/p.tga\n[Parts]\ntype=colorText\nxs=40\nys=10\n[RepairObjectNames]\ntype=colorText\n"
     "xs=60\nys=10\n[RepairObjectAmount]\ntype=colorText\n[ResourceValue]\ntype=colorText\n[Wood]\ntype=sprite\n"
     "[BuildName]\ntype=colorText\n[BurnValue]\ntype=colorText\n[WarmPersonsValue]\ntype=colorText\n"
     "[PickName]\ntype=colorText\n[BuildShip]\ntype=sprite\n"},
    {"data/interface/gameTime.ini",
     "[TimeNum]\ntype=colorText\nxs=100\nys=20\n[Scores]\ntype=colorText\n[ScoresNum]\ntype=colorText\n"
     "[BonusTimeColor]\nr=10\ng=200\nb=30\na=255\n[DarkTimeColor]\nr=300\na=-4\n"},
    {"data/interface/message.ini", "[Main]\nx=300\ny=600\nxs=400\nys=40\n[Start]\ntype=colorText\nxs=400\nys=40\n"},
    {"data/interface/buildBuilding.ini",
     "[Main]\nx=100\ny=50\nxs=500\nys=500\n[Marker]\ntype=sprite\nignore=data/interface/p.tga\n"
     "[ArrowUp]\ntype=sprite\nstage=1\n[ArrowDown]\ntype=sprite\nstage=1\nx=300\ny=500\nxs=10\nys=10\n"
     "[VerticalBox]\ntype=box\norient=1\nlayout=1\nx=110\ny=80\n[BuildingWnd]\ntype=wndMouse\nstage=1\nxs=300\nys=100\n"
     "[sawMillImg]\ntype=sprite\nnormal=data/interface/p.tga\n[quarryImg]\ntype=sprite\n[DisabledPad]\ntype=sprite\n"
     "[ResourceStr1]\ntype=colorText\n[ResourceStr2]\ntype=colorText\n[BuyButton]\ntype=sprite\nstage=1\nx=200\n"
     "y=60\nxs=40\nys=20\nadd=data/interface/p.tga\n[Price]\ntype=colorText\n[Wood]\ntype=iconWithNumber\n"
     "[Stone]\ntype=iconWithNumber\n[CostBox]\ntype=box\n[Disabled1]\ntype=colorText\n[Disabled2]\ntype=colorText\n"
     "[Close]\ntype=sprite\nstage=1\n[Frame]\ntype=frame\nxs=500\nys=500\n"},
};
// The first byte is reduced by this count, so a byte of 9 picks entry 2, taskInterface.ini. Adding
// or reordering entries changes which file a stored input stands for.
constexpr size_t kFileCount = sizeof kSamples / sizeof kSamples[0];

void write(const char* name, const std::string& text) { fuzzsupport::writeFile(name, text.data(), text.size()); }

// The content, with its picture and font loaded once and held.
fuzzsupport::cHeldPictures& startUp() {
  // The recording device has to be running before the picture and font are loaded below.
  fuzzsupport::startRecordingGraphics();
  auto* held = new fuzzsupport::cHeldPictures;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    // These folders must exist before the writes, since writeFile aborts when it cannot open a
    // file.
    for (const char* folder : {"data/interface", "data/fonts", "data/menu"}) std::filesystem::create_directories(folder);
    const std::vector<u8> picture = fxfuzz::Tga(8, 8);
    fuzzsupport::writeFile("data/interface/p.tga", picture.data(), picture.size());
    fuzzsupport::writeFile("data/fonts/f.tga", picture.data(), picture.size());
    write("data/fonts/f.fh", "0 8 1\n65 0 0 6\n");
    write("data/translation.ini", "#THINGS=Things\n#BUILDING_quarry=Quarry\n#BONUS_NAME_Wood=Wood\n");
    held->Sprite("data/interface/p.tga");
    held->Font("data/fonts/f.tga");
  });
  // Made once and kept for all inputs; the entry function neither rebuilds nor frees the name and
  // building tables.
  CreateResourceNameTable();
  cResourceBuildingTable::Fill();
  return *held;
}

// Creates a task of type T, fills the common fields and appends it to the list. The typed pointer
// is returned so that fillTasks can set fields such as resource or building, and it stays in the
// list, so the caller must not delete it.
template <class T>
T* addTask(Task::cLevelTaskList& list, const char* type, i32 max, bool hidden) {
  auto* task = new T;
  task->type.Append(type);
  task->name.Append(type);
  // Taken before the append, so keys start at 1: the first task gets 1, the ninth gets 9.
  task->idKey = u32(list.Count() + 1);
  task->objectsMax = max;
  // A task of one object has no parts done; larger ones start at 2, so the repair task stands at 2
  // of 3 and the build task at 2 of 2.
  task->parts = max > 1 ? 2 : 0;
  task->isHidden = hidden;
  task->objectsName.Append("#THINGS");
  list.tasks.Append(task);
  return task;
}

// The order matters, because play addresses tasks by index: 0 is the repair task it completes, and
// 3 and 5 are the two hidden ones it reveals.
void fillTasks(Task::cLevelTaskList& list) {
  addTask<Task::cRepairObject>(list, "repair", 3, false);
  addTask<Task::cCollectResource>(list, "collectResource", 1, false)->resource = ResourceWood;
  addTask<Task::cBuildBuilding>(list, "build", 2, false)->building.Append("quarry");
  addTask<Task::cRemoveObstacle>(list, "pick", 1, true);
  addTask<Task::cBurnFire>(list, "fire", 2, false);
  addTask<Task::cBuildBaloon>(list, "baloon", 1, true);
  addTask<Task::cBuildSledge>(list, "sledge", 1, false);
  addTask<Task::cWarmPersons>(list, "warmPersons", 4, false);
  addTask<Task::cBuildShip>(list, "ship", 1, false);
}

void send(Interface::UIInterface& root, i32 id, i32 resource) {
  cGameEvent e;
  InitGameEvent(e, id);
  // Set after InitGameEvent, so that the initialising cannot overwrite it.
  e.resource = resource;
  root.OnEvent(e);
}

// Gives each offer a different state: 0 is plain and costs nothing, 1 is preferable but not
// affordable, 2 is plain at a cost of 2, 3 is disabled and 4 has reached its limit. Offers 0 and 4
// share the id sawMill, so the menu also meets a duplicate.
cBuildingOptionList offers() {
  cBuildingOptionList list;
  const char* kinds[] = {"sawMill", "quarry", "barn", "weavery", "sawMill"};
  for (int i = 0; i < 5; ++i) {
    cBuildingOption o;
    o.id.Append(kinds[i]);
    o.enabled = i != 3;
    o.affordable = i != 1;
    o.limitReached = i == 4;
    o.isPreferable = i == 1;
    o.params.costs.At(OperationBuild, ResourceWood) = i;
    list.Add(o);
  }
  return list;
}

// Hands the window a command from its named child, without going through mouse input. A null
// window or a missing child does nothing, which matters because the input may be the very file
// that describes the menu.
void pressChild(UIWnd* window, const char* name) {
  if (UIWnd* child = window != nullptr ? FindChildByName(window, name) : nullptr) window->OnCommand(child);
}

// Plays a fixed script over the steps, so a given input meets the same events in the same order.
// Changes made at a step come before that step's mouse move, update and drawing.
void play(Interface::UIInterface& root, Task::cLevelTaskList& tasks) {
  send(root, EventLevelBegun, 12);
  if (Interface::UITaskInterface* list = root.TaskList()) list->BuildTaskList();
  // May be null, so the uses below either test it or pass it to pressChild, which accepts null.
  Interface::UIBuildBuildingWnd* menu = root.BuildMenu();
  for (int step = 0; step < kSteps; ++step) {
    if (step == 5) send(root, EventLevelStarted, 12);
    if (step == 10) send(root, EventResourceAdded, ResourceHoney);
    if (step == 12) send(root, EventResourceLacking, ResourceWood);
    // The flags are cleared before the event goes out, so a handler that reads the list finds both
    // tasks visible.
    if (step == 15) {
      tasks.At(3)->isHidden = false;
      tasks.At(5)->isHidden = false;
      send(root, EventTaskAppeared, 12);
    }
    if (step == 20 && menu != nullptr) {
      // The offers are set before the menu is shown, and steps 20 and 30 then draw it before it is
      // closed at 40.
      menu->SetOffers(offers(), 4);
      root.ShowBuildMenu(true);
    }
    if (step == 30) pressChild(menu, "ArrowDown");
    if (step == 35) pressChild(menu, "ArrowUp");
    if (step == 40 && menu != nullptr) {
      // The button is looked up inside the sawMill row, so the command goes to the row and not to
      // the menu. If the row is missing, nothing is bought, but the menu is still closed.
      if (UIWnd* row = FindChildByName(menu, "sawMill")) pressChild(row, "BuyButton");
      root.ShowBuildMenu(false);
    }
    // No event accompanies this change, so the interface can learn of it only by reading the task.
    if (step == 60) tasks.At(0)->done = true;
    // The remainders keep the points within 1024 x 768. The different factors make the mouse and
    // the hit test take separate paths; at step 114 the mouse's x wraps from 1026 to 2.
    root.OnMouseMove(0, uiPoint(step * 9 % 1024, step * 7 % 768));
    root.HitTest(step * 13 % 1024, step * 5 % 768);
    root.Update(25);
    // Every step updates, but only every tenth draws, which makes 12 frames in all.
    if (step % 10 == 0) {
      grBeginFrame();
      root.Draw();
    }
  }
  if (Interface::UITaskInterface* list = root.TaskList()) {
    Point dot, anchor, size;
    // Asked before Clear, while the list still has the tasks built at the start.
    list->GetTaskDotPoint(1, dot, anchor, size);
    list->Clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  static fuzzsupport::cHeldPictures& held = startUp();
  // An empty input chooses entry 0, so main.ini is written with no bytes.
  const size_t chosen = size > 0 ? data[0] % kFileCount : 0;
  const u8* body = size > 0 ? data + 1 : data;
  const size_t bodySize = size > 0 ? size - 1 : 0;
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    // All samples are written again first, so the file replaced by the previous input is back to
    // its sample before the chosen one is overwritten.
    for (const cSample& s : kSamples) write(s.file, s.text);
    fuzzsupport::writeFile(kSamples[chosen].file, body, bodySize);
    // Drops texts cached from the previous input, whose files had the same names.
    iniFreeAll();
    cResourceStore store;
    store.Add(ResourceWood, 3, false, {});
    // The globals point at locals of this lambda. They are set before the interface is created and
    // cleared only after it is destroyed, so it has a store and a task list for its whole life,
    // and no pointer outlives them.
    gResourceStore = &store;
    Task::cLevelTaskList tasks;
    fillTasks(tasks);
    Task::gLevelTaskList = &tasks;
    CreateGameInterface();
    if (Interface::UIInterface* root = Interface::GetInterface()) play(*root, tasks);
    // Called even when there was no root to play with.
    DestroyGameInterface();
    Task::gLevelTaskList = nullptr;
    gResourceStore = nullptr;
    iniFreeAll();
  });
  // Comes after the interface is destroyed, since a picture it still had would be counted and stop
  // the run.
  held.Restore();
  return 0;
}
