#pragma once
// The level screen: the window the screen root shows while a level is played. It carries the
// in-level interface as its child, turns mouse and keyboard input into player commands, runs
// the model step (or the playback) every update, draws the level, reacts to a few game events,
// fills the build window of a building place and hands the ended level over to the flow.
#include "engine/ui/ui_wnd.h"
#include "game/core/events/observer.h"
#include "game/core/util/geometry.h"

struct cPlayerCommand;

namespace Game {

class cGameModel;
class cLevelPlayback;

class cGameView : public UIWnd, public cObserver {
public:
  // 1024 x 768, the interface root (when there is one) as its child.
  cGameView(cGameModel* model, cLevelPlayback* playback, UIWnd* interfaceRoot);
  // Takes the interface root out of the children without deleting it.
  ~cGameView() override;

  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  // A child reports: "BuyButton" orders the chosen building, "Close" closes the build window.
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;
  void OnEvent(const cGameEvent& event) override;

  // Through the playback: stamped with the model time, executed, recorded; ignored in playback.
  void IssueCommand(cPlayerCommand& command);
  void IssueBuildCommand(i32 placeId, const char* kind);
  // The model step reported the end: the player's totals stored for a won level, the statistics
  // shown, the hand-over armed for the next update.
  void EndLevel();
  // EventBuildChoiceOpened: the place's offers sorted into the build window, which opens (not in playback).
  void OnBuildPlaceEvent(i32 placeId);
  void ShowTips(i32 level);
  // Before the level is unloaded: the interface root leaves the children; model and playback
  // are forgotten.
  void Detach();

  bool InPlayback() const;
  bool InterfaceModal() const;

  cGameModel* model = nullptr;
  UIWnd* interfaceRoot = nullptr;  // not owned
  cLevelPlayback* playback = nullptr;
  u8 levelEndPending = 0;
  i32 hoveredId = -1;
  u8 started = 0;

private:
  bool AcceptsMapInput() const;
  bool TipsShowing() const;
  // The level's statistics are on the screen (the level has ended and waits for them).
  bool StatisticsShown() const;
  int OnButtonDown(u32 key, u32 data);
  void HandOver();
  void StartFlyer(const cGameEvent& event);
  void CloseBuildWindow();
};

// The level's screen; null while no level is loaded.
extern cGameView* gGameView;

// The level hooks of the view: made in load stage 1, shown by the lifecycle, deleted at unload.
void InstallGameViewHooks();

// The pointer of a mouse message.
inline Point MessagePoint(u32 position) { return {uiPointX(position), uiPointY(position)}; }

}  // namespace Game
