/*
 * Runs a book whose pages are turned by two arrows, with the whole turn timed by turn.clock.
 * StartTurn changes the page number at once and rewinds the clock; Update then derives the
 * effect's place and the fade from the clock's progress, and EndTurn enables the arrows once the
 * clock has finished. The arrows are held outside the child list, so keys, updates, fading and
 * drawing are passed to them by hand. Medals are reached through a callback table whose entries
 * are checked before each call.
 */
#include "game/ui/menu/book.h"

#include <new>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/app_text.h"
#include "game/core/util/random_lcg.h"
#include "game/core/util/screen_calls.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/ui/menu/book_medals.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

constexpr i32 kPadColumns = 2;
constexpr i32 kPadRows = 3;
constexpr i32 kDarkAlpha = 10;  // below it the arrows a turn reached the end with go
constexpr const char* kPathSections[UIBook::kPathPoints] = {"p0", "p1", "p2"};

// Puts alpha in the top byte over white: 128 gives 0x80FFFFFF. The value must lie within 0 to 255,
// as PageAlpha's does.
u32 White(i32 alpha) { return (u32(alpha) << 24) | 0x00FFFFFFu; }

bool Hits(UIWnd& w, Point at) { return w.HitTest(at.x, at.y); }

// An enabled arrow shows whether the pointer is over it.
void Highlight(UIWnd* arrow, Point at) {
  // An arrow in any other state, such as the one disabled for a turn, is left alone; otherwise
  // moving the pointer would enable it again.
  if (arrow == nullptr || (arrow->state != kUINormal && arrow->state != kUIActive)) return;
  const i32 wanted = Hits(*arrow, at) ? kUIActive : kUINormal;
  if (arrow->state != wanted) arrow->SetState(wanted);
}

// Quadratic curve from a to b, drawn towards c without generally touching it: at t = 0.5 the
// weights are 0.25 for a, 0.5 for c and 0.25 for b.
FloatPoint Bezier(const FloatPoint& a, const FloatPoint& c, const FloatPoint& b, f32 t) {
  const f32 u = 1.0f - t;
  return {u * u * a.x + 2.0f * t * u * c.x + t * t * b.x, u * u * a.y + 2.0f * t * u * c.y + t * t * b.y};
}

}  // namespace

UIBook::UIBook() = default;

UIBook::~UIBook() = default;

void UIBook::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  AddPads(file, section);
  leftArrow.reset(CreateLayoutWidget(file, "Left"));
  rightArrow.reset(CreateLayoutWidget(file, "Right"));
  CreateLayoutChild(this, file, "BookClose", true);
  back = CreateLayoutChild(this, file, "Back", true);
  SetSectionName("Book");
  LoadTurn(file);
  page = 0;
  turning = 0;
  // Page 0 has nothing before it. The first turn on shows this arrow again through StartTurn.
  if (leftArrow) leftArrow->SetHidden(true);
  for (i32 i = 0; i < kPathPoints; ++i) {
    path[i] = {iniGetFloat(file, kPathSections[i], "x", 0.0f), iniGetFloat(file, kPathSections[i], "y", 0.0f)};
  }
  if (const FxManager::cMultiEffect* prototype = FxManager::BookEffect()) {
    // The book moves and starts its own copy, not the shared prototype. Without a prototype or
    // memory the pointer stays null and turns run without the effect.
    effect.reset(new (std::nothrow) FxManager::cMultiEffect(*prototype));
    if (effect) effect->SetRandom(&PresentationRandom());
  }
  direction = 0;
}

void UIBook::AddPads(const char* file, const char* section) {
  const i32 deltaY = iniGetInt(file, section, "deltaY", 0);
  const i32 deltaX = iniGetInt(file, section, "deltaX", 0);
  const i32 padY = iniGetInt(file, section, "PadY", 0);
  const i32 padX = iniGetInt(file, section, "PadX", 0);
  for (i32 c = 0; c < kPadColumns; ++c) {
    for (i32 r = 0; r < kPadRows; ++r) {
      for (const char* kind : {"Pad", "Pattern"}) {
        // Offsets count from the first pad: column 1, row 2 is moved by padX + deltaX and padY + 2
        // * deltaY. A pad and its pattern get the same offset.
        if (UIWnd* w = CreateLayoutChild(this, file, kind, true)) w->Move(padX + c * deltaX, padY + r * deltaY);
      }
    }
  }
}

// Without the animation the book's own clock stands in; it runs once per turn (a looping one
// would never end a turn, and the arrows would stay disabled).
void UIBook::LoadTurn(const char* file) {
  if (const cAnimation* prototype = Core::AnimationManager().Get(kBookPageAnimation)) {
    turn.Assign(*prototype);
    // A finished clock means the book is at rest; a running one would make it open in the middle
    // of a turn.
    turn.clock.Set(kTimerFinished, true);
  } else {
    turn.SetFlag(kAnimLoop, false);
    logPrintf("%s: no animation \"%s\": the pages turn in %d ms without it\n", file, kBookPageAnimation,
              turn.clock.period);
  }
  turnAt = {iniGetInt(file, "page", "x", 0), iniGetInt(file, "page", "y", 0)};
}

f32 UIBook::TurnProgress() const { return turn.clock.GetProgress(); }

i32 UIBook::PageAlpha() const {
  const f32 d = TurnProgress() - 0.5f;
  // A parabola with its zero at half the turn; 1020 is 4 * 255, so both ends reach 255. At
  // progress 0.25, d is -0.25 and the result is 63; at 0.5 it is 0.
  const i32 alpha = i32(1020.0f * d * d);
  return alpha < 255 ? alpha : 255;
}

// Disables the opposite arrow for the length of the turn and keeps page within 0 to kLastPage. The
// medals' callbacks receive the new page from here on, not from the middle of the turn.
void UIBook::StartTurn(UIWnd& other, i32 step) {
  turning = kTurning;
  other.SetState(kUIIgnore);
  turn.SetFlag(kAnimFlipX, step < 0);
  turn.clock.Rewind();
  page += step;
  if (page < 0) page = 0;
  if (page > kLastPage) page = kLastPage;
  other.SetHidden(false);
  // Must be the same end that FlyEffect starts from for the direction set below.
  const FloatPoint& from = step < 0 ? path[0] : path[kPathPoints - 1];
  if (effect) {
    // Placed before it starts, since FlyEffect moves it only from the next Update.
    effect->MoveTo(from.x, from.y);
    effect->Stop(true);
    effect->Start(0.0f, -1000.0f);
  }
  direction = step < 0 ? 1 : -1;
}

int UIBook::OnKeyDown(u32 key, u32 data) {
  // Both arrows are required, because a turn started by one changes the state of the other.
  if (leftArrow && rightArrow && leftArrow->OnKeyDown(key, data)) StartTurn(*rightArrow, -1);
  if (leftArrow && rightArrow && rightArrow->OnKeyDown(key, data)) StartTurn(*leftArrow, 1);
  return UIWnd::OnKeyDown(key, data);
}

int UIBook::OnMouseMove(u32 buttons, u32 position) {
  // Kept so that EndTurn can highlight an arrow under a pointer that has not moved since.
  pointer = {uiPointX(position), uiPointY(position)};
  Core::FocusUnderPointer(*this, buttons, position);
  Highlight(leftArrow.get(), pointer);
  Highlight(rightArrow.get(), pointer);
  if (GetBookMedals().setPointer) GetBookMedals().setPointer(pointer);
  return 0;
}

int UIBook::OnCommand(UIWnd* sender) {
  if (mode != kHosted && IsWindowNamed(sender, "BookClose")) {
    if (GetScreenCalls().onBookClosed) GetScreenCalls().onBookClosed(mode);
    return 1;
  }
  return UIWnd::OnCommand(sender);
}

void UIBook::EndTurn() {
  turning = 0;
  // An arrow is enabled only if there is a page on its side: on page 3 only the left one, on page
  // 0 only the right one.
  if (rightArrow && page < kLastPage) rightArrow->SetState(kUINormal);
  if (leftArrow && page > 0) leftArrow->SetState(kUINormal);
  // Has to follow the state changes above, since Highlight skips disabled arrows.
  Highlight(leftArrow.get(), pointer);
  Highlight(rightArrow.get(), pointer);
}

// From the first path point to the last after a turn back, the other way after a turn on.
void UIBook::FlyEffect() {
  const f32 t = TurnProgress();
  const FloatPoint& a = direction == 1 ? path[0] : path[kPathPoints - 1];
  const FloatPoint& b = direction == 1 ? path[kPathPoints - 1] : path[0];
  const FloatPoint at = Bezier(a, path[1], b, t);
  effect->MoveTo(at.x, at.y);
}

void UIBook::FadePages() {
  const i32 alpha = PageAlpha();
  for (i32 i = 0; i < ChildCount(); ++i) {
    if (Child(i) != back) Child(i)->SetColor(White(alpha));
  }
  // An arrow with no page left on its side goes while it is almost invisible, which is roughly
  // from 40 % to 60 % of the turn.
  if (alpha < kDarkAlpha) {
    if (leftArrow && page <= 0) leftArrow->SetHidden(true);
    if (rightArrow && page >= kLastPage) rightArrow->SetHidden(true);
  }
  if (leftArrow) leftArrow->SetColor(White(alpha));
  if (rightArrow) rightArrow->SetColor(White(alpha));
  if (GetBookMedals().setFade) GetBookMedals().setFade(f32(alpha) / 255.0f);
}

int UIBook::Update(int dt) {
  if (TurnClockRuns() && effect) FlyEffect();
  if (effect) effect->Update(f32(dt) / 1000.0f);
  // The clock advances further down, so a turn ends on the Update after the one in which the clock
  // ran out. Clearing turning makes EndTurn run once per turn.
  if (turning != 0 && !TurnClockRuns()) EndTurn();
  if (leftArrow) leftArrow->Update(dt);
  if (rightArrow) rightArrow->Update(dt);
  if (turn.clock.Update(dt) && turn.Has(kAnimLoop)) turn.clock.Rewind();
  FadePages();
  if (GetBookMedals().update) GetBookMedals().update(page, dt);
  return UIWnd::Update(dt);
}

// The order sets the layers: children, arrows, medals, then the turning page over them and the
// effect on top.
int UIBook::Draw() {
  const int result = UIWnd::Draw();
  if (leftArrow) leftArrow->Draw();
  if (rightArrow) rightArrow->Draw();
  if (GetBookMedals().draw) GetBookMedals().draw(page);
  if (TurnClockRuns()) turn.Draw(turnAt);
  if (effect) effect->Draw();
  return result;
}

UIBook* CreateBook(const i32* counters, i32 mode) {
  auto* book = new (std::nothrow) UIBook;
  if (book == nullptr) return nullptr;
  book->LoadFromIni(kBookFile, "Main");
  // Null counters skip the layout call; the book itself still opens.
  if (GetBookMedals().layout && counters != nullptr) GetBookMedals().layout(counters);
  book->mode = mode;
  return book;
}

}  // namespace Menu
