#pragma once
// The achievements book: the player's medals on four double pages that two arrows turn. A turn
// plays the page animation, fades the pages out and in again and flies the book's sparkles
// along a curve across it. Mode 0 is hosted by the main menu (which deletes it on "BookClose"),
// mode 1 follows the final scores and mode 2 the global map; their close goes to the flow. The
// medals themselves are drawn by their owner (cBookMedals), given the page, pointer and fade.
#include <memory>

#include "engine/ui/ui_wnd.h"
#include "game/core/anim/animation.h"
#include "game/core/util/geometry.h"

namespace FxManager {
class cMultiEffect;
}

namespace Menu {

constexpr const char* kBookFile = "data/menu/book.ini";
constexpr const char* kBookPageAnimation = "Book_page_next";

class UIBook : public UIWnd {
public:
  enum Mode { kHosted = 0, kAfterScores = 1, kFromMap = 2 };
  static constexpr i32 kLastPage = 3;
  static constexpr i32 kTurning = 2;
  static constexpr i32 kPathPoints = 3;

  UIBook();
  ~UIBook() override;

  void LoadFromIni(const char* file, const char* section) override;
  // The arrows first (a pressed one starts a turn), then the children.
  int OnKeyDown(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  // "BookClose" in modes 1 and 2 goes to the flow; everything else to the parent.
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;

  // Where the turn stands, 0 to 1 (0 at rest).
  f32 TurnProgress() const;
  // 255 at rest and at both ends of a turn, 0 in its middle.
  i32 PageAlpha() const;
  bool TurnClockRuns() const { return !turn.clock.Has(kTimerFinished); }

  i32 mode = kHosted;
  i32 turning = 0;
  i32 page = 0;
  UIWnd* back = nullptr;  // the child "Back", not faded
  std::unique_ptr<UIWnd> leftArrow;
  std::unique_ptr<UIWnd> rightArrow;
  Point pointer{0, 0};
  cAnimation turn;  // "Book_page_next"; its clock measures the turn
  Point turnAt{0, 0};
  std::unique_ptr<FxManager::cMultiEffect> effect;
  FloatPoint path[kPathPoints];
  i32 direction = 0;  // 1 after a turn back, -1 after a turn on, 0 before any

private:
  void AddPads(const char* file, const char* section);
  void LoadTurn(const char* file);
  // A pressed arrow turns the page by step; the other arrow is disabled and shown.
  void StartTurn(UIWnd& other, i32 step);
  void EndTurn();
  void FlyEffect();
  void FadePages();
};

// The book loaded from "Main" of the book file, its medals laid out for the counters (23), in
// the mode. Null when memory cannot be had.
UIBook* CreateBook(const i32* counters, i32 mode);

}  // namespace Menu
