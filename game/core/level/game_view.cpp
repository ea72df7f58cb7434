// The level screen's input: keys and mouse buttons into player commands, the pointer over the
// map, and the commands its interface reports.
#include "game/core/level/game_view.h"

#include "engine/sys/keywords.h"
#include "game/core/util/app_text.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"
#include "game/core/level/level_playback.h"
#include "game/core/level/player_command.h"
#include "game/core/players/player_list.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/cursor/mouse_cursor.h"

namespace Game {

namespace {

constexpr u32 kKeyEscape = 27;
constexpr u32 kKeyLeftButton = 1;
constexpr u32 kKeyRightButton = 2;
constexpr const char* kCompleteLevelWord = "quobin";

const cLevelHooks::Tips& Tips() { return LevelHooks().tips; }

// The topmost visible operable object at the point, none under the fog.
Map::cObject* OperableObjectAt(Point at) {
  if (gLevelMap == nullptr || IsUnderFog(at)) return nullptr;
  Map::cObject* object = gLevelMap->Pick(at, PickFilter::SkipHidden | PickFilter::Operable);
  // The flag is tested again on the picked object, so one that lacks it counts as empty ground.
  return object != nullptr && object->Has(Map::ObjectFlags::Operable) ? object : nullptr;
}

void SetCursorShape(i32 shape) {
  if (cMouseCursor* cursor = GetMouseCursor()) cursor->SetState(shape);
}

}  // namespace

cGameView::cGameView(cGameModel* levelModel, cLevelPlayback* levelPlayback, UIWnd* root)
    : model(levelModel), interfaceRoot(root), playback(levelPlayback) {
  xs = 1024;
  ys = 768;
  if (interfaceRoot != nullptr) {
    // The interface root is taken from its former parent first, so it never hangs under two
    // windows.
    if (interfaceRoot->parent != nullptr) interfaceRoot->parent->DetachChild(interfaceRoot);
    UIWnd::AddChild(interfaceRoot);
  }
}

cGameView::~cGameView() { Detach(); }

// Releases the interface root only if it is still this view's child, then clears the pointers. The
// input handlers test these for null, so late input does no harm, and a second call, such as the
// destructor's, finds nothing to do.
void cGameView::Detach() {
  if (interfaceRoot != nullptr && interfaceRoot->parent == this) UIWnd::DetachChild(interfaceRoot);
  interfaceRoot = nullptr;
  model = nullptr;
  playback = nullptr;
}

bool cGameView::InPlayback() const { return playback != nullptr && playback->IsPlayback(); }

bool cGameView::InterfaceModal() const {
  bool (*modal)() = LevelHooks().ui.isModal;
  return interfaceRoot != nullptr && modal != nullptr && modal();
}

bool cGameView::TipsShowing() const { return Tips().showing != nullptr && Tips().showing(); }

bool cGameView::StatisticsShown() const {
  bool (*shown)() = LevelHooks().ui.statisticsShown;
  return shown != nullptr && shown();
}

// Once the tasks are done the state is no longer kModelPlaying, so map clicks and hovers stop
// while windows still get their input.
bool cGameView::AcceptsMapInput() const {
  return model != nullptr && model->state == kModelPlaying && model->inputEnabled != 0 && gLevelMap != nullptr;
}

// Clicks, hovers and the start go to the playback object instead of changing the model here;
// without one they are dropped.
void cGameView::IssueCommand(cPlayerCommand& command) {
  if (playback != nullptr) playback->IssueCommand(command);
}

void cGameView::IssueBuildCommand(i32 placeId, const char* kind) {
  if (playback != nullptr) playback->IssueBuildCommand(placeId, kind);
}

// The order of the tests decides who gets the key: playback swallows everything, then come the
// statistics, the tips, the menu and at last the map. Mouse buttons arrive here too, as keys 1 and
// 2.
int cGameView::OnKeyDown(u32 key, u32 data) {
  if (InPlayback()) return 0;
  // Any key skips the statistics' count, and closes them once done.
  if (StatisticsShown()) return UIWnd::OnKeyDown(key, data);
  // The first key or click starts the clock, once per view. Handling then goes on, so a first
  // click on an object both starts the level and operates the object.
  if (model != nullptr && model->state == kModelPlaying && !started) {
    cPlayerCommand start;
    start.Init(kCommandStart);
    IssueCommand(start);
    started = 1;
  }
  // Read from the profile at each key, so a changed setting holds from the next key on.
  if (Tips().setEnabled != nullptr) Tips().setEnabled(gPlayerList.Profile().tipsOn != 0);
  // While the interface is modal its windows get the key, and the tips are passed over.
  if (TipsShowing() && InterfaceModal()) return UIWnd::OnKeyDown(key, data);
  if (Tips().keyDown != nullptr && Tips().keyDown(key, data)) return 0;
  if (key == kKeyEscape) {
    void (*openMenu)() = LevelHooks().ui.openGameMenu;
    if (interfaceRoot != nullptr && openMenu != nullptr) openMenu();
    // Escape still reaches the windows after the menu hook has been called.
    return UIWnd::OnKeyDown(key, data);
  }
  if (key == kKeyLeftButton || key == kKeyRightButton) return OnButtonDown(key, data);
  if (DebugSwitchOn(DebugSwitch::Game_Chit) && sysIsTyped(kCompleteLevelWord)) {
    cPlayerCommand complete;
    complete.Init(kCommandCompleteLevel);
    IssueCommand(complete);
  }
  return 1;
}

// A click meant for the map (not over the interface's windows) becomes a command.
int cGameView::OnButtonDown(u32 key, u32 data) {
  const Point at = MessagePoint(data);
  const bool overInterface = interfaceRoot != nullptr && interfaceRoot->HitTest(at.x, at.y);
  if (overInterface || !AcceptsMapInput()) return UIWnd::OnKeyDown(key, data);
  // A click on fogged ground is swallowed: not even an empty click is issued, and the windows do
  // not see it.
  if (IsUnderFog(at)) return 0;
  Map::cObject* object = OperableObjectAt(at);
  cPlayerCommand click;
  // A left click on the object with id 7 gives kCommandOperateObject with objectId 7 and flag 1; a
  // right click on bare ground gives kCommandClickEmpty with flag 0.
  click.Init(object != nullptr ? kCommandOperateObject : kCommandClickEmpty);
  if (object != nullptr) click.objectId = object->id;
  click.flag = key == kKeyLeftButton ? 1 : 0;
  click.x = at.x;
  click.y = at.y;
  IssueCommand(click);
  return 0;
}

int cGameView::OnKeyUp(u32 key, u32 data) {
  if (InPlayback()) return 0;
  // Unlike a key press, a release goes on to the windows whatever the tips do with it.
  if (TipsShowing() && !InterfaceModal() && Tips().keyUp != nullptr) Tips().keyUp(key, data);
  return UIWnd::OnKeyUp(key, data);
}

int cGameView::OnMouseMove(u32 buttons, u32 position) {
  if (InPlayback()) return 0;
  if (TipsShowing() && !InterfaceModal() && Tips().mouseMove != nullptr) Tips().mouseMove(buttons, position);
  // The windows come first. When one takes the move, hoveredId is left as it was, so coming back
  // to the same object issues no second hover command.
  const bool taken = UIWnd::OnMouseMove(buttons, position) != 0;
  if (taken || !AcceptsMapInput()) return 0;
  const Point at = MessagePoint(position);
  if (Map::cObject* object = OperableObjectAt(at)) {
    // Compared by id so that moving about within one object issues a single command rather than
    // one per mouse message.
    if (object->id != hoveredId) {
      cPlayerCommand hover;
      hover.Init(kCommandHoverObject);
      hover.objectId = object->id;
      hover.x = at.x;
      hover.y = at.y;
      IssueCommand(hover);
      hoveredId = object->id;
      SetCursorShape(object->GetCursor());
    }
  } else {
    // Leaving an object is reported once; -1 means nothing is hovered, and further moves over
    // empty ground issue no command.
    if (hoveredId != -1) {
      cPlayerCommand leave;
      leave.Init(kCommandMoveMouse);
      leave.x = at.x;
      leave.y = at.y;
      IssueCommand(leave);
    }
    hoveredId = -1;
    SetCursorShape(0);
  }
  void (*light)(Point) = LevelHooks().dark.setCursorLight;
  const cMouseCursor* cursor = GetMouseCursor();
  // Only overtime needs the light. It follows the cursor's own position, not the point from the
  // mouse message.
  if (model != nullptr && model->phase == kPhaseOvertime && light != nullptr && cursor != nullptr)
    light(Point{cursor->x, cursor->y});
  return 0;
}

int cGameView::OnCommand(UIWnd* sender) {
  if (interfaceRoot != nullptr) {
    if (IsWindowNamed(sender, "BuyButton")) {
      bool (*choice)(i32&, const char*&) = LevelHooks().ui.buildChoice;
      i32 placeId = -1;
      const char* kind = nullptr;
      // The choice is read and issued before the window is closed. If there is none, the window
      // closes without a command.
      if (choice != nullptr && choice(placeId, kind)) IssueBuildCommand(placeId, kind);
      CloseBuildWindow();
    } else if (IsWindowNamed(sender, "Close")) {
      CloseBuildWindow();
    }
  }
  // Passed on in every case, including for the two buttons handled above.
  return UIWnd::OnCommand(sender);
}

// Each step stands alone: the cursor's state is restored and the map made active even when no
// close hook is set.
void cGameView::CloseBuildWindow() {
  if (void (*close)() = LevelHooks().ui.closeModal) close();
  if (cMouseCursor* cursor = GetMouseCursor()) cursor->RestoreState();
  if (gLevelMap != nullptr) gLevelMap->SetActive(true);
}

void cGameView::ShowTips(i32 level) {
  if (Tips().show != nullptr) Tips().show(level);
}

}  // namespace Game
