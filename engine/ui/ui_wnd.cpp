// UIWnd: the child list, the focus chain and the passing of input, commands and updates.
#include "engine/ui/ui_wnd.h"

#include <cstdarg>
#include <cstdio>

#include "engine/gr/font.h"
#include "engine/gr/sprite_load.h"
#include "engine/snd/snd.h"
#include "engine/sys/str.h"

// Keeps a tree of windows in which each parent owns its listed children and marks one of them by
// index as focused. Keys, characters and mouse moves go down through the focused child, while
// commands climb the parent links to the root. Outside edit mode a key reaches one child; in edit
// mode it is offered across the whole list. The list functions keep the array, its closing null
// and the count in step, and the removal paths then repair the focus. MoveFocus and SetState tie
// the focus to the children's states and sounds.
i32 UIWnd::boundsFlag = 0;
i32 UIWnd::editFlag = 0;

// The order must match UIState, since the state number indexes these words when the ini keys are
// built.
const char* const kUIStateWords[4] = {"ignore", "normal", "active", "press"};

UIWnd::UIWnd() = default;

// Deleting the first child pulls the rest down by one slot, so the loop ends when the closing null
// reaches slot 0.
UIWnd::~UIWnd() {
  for (CSprite*& s : sprites) {
    grReleaseSprite(s);
    s = nullptr;
  }
  while (children[0]) UIWnd::RemoveChild(children[0]);
  grReleaseFont(font);
  font = nullptr;
}

int UIWnd::IndexOf(const UIWnd* child) const {
  if (!child) return -1;
  for (int i = 0; i < childCount; ++i)
    if (children[i] == child) return i;
  return -1;
}

int UIWnd::OnKeyDown(u32 key, u32 data) {
  if (editFlag) {
    for (int i = 0; i < ChildCount(); ++i) children[i]->OnKeyDown(key, data);
    return 0;
  }
  UIWnd* f = Focused();
  return f ? f->OnKeyDown(key, data) : 0;
}

int UIWnd::OnKeyUp(u32 key, u32 data) {
  if (editFlag) {
    // The list is walked from the end and each child is read through Child, so a handler that
    // removes children cannot make the loop read a stale slot. The first child to take the key
    // ends the walk.
    for (int i = ChildCount() - 1; i >= 0; --i)
      if (Child(i) && Child(i)->OnKeyUp(key, data)) return 1;
    return 0;
  }
  UIWnd* f = Focused();
  return f ? f->OnKeyUp(key, data) : 0;
}

int UIWnd::OnChar(u32 character, u32 data) {
  UIWnd* f = Focused();
  return f ? f->OnChar(character, data) : 0;
}

// Children hold absolute coordinates, so they must be moved along with the parent.
int UIWnd::Move(int dx, int dy) {
  for (int i = 0; i < ChildCount(); ++i) children[i]->Move(dx, dy);
  x = static_cast<i16>(x + dx);
  y = static_cast<i16>(y + dy);
  return 0;
}

int UIWnd::OnMouseMove(u32 buttons, u32 position) {
  if (UIWnd* f = Focused()) f->OnMouseMove(buttons, position);
  return 0;
}

int UIWnd::Activate(int a, int b, int c) {
  UIWnd* f = Focused();
  return f ? f->Activate(a, b, c) : 0;
}

int UIWnd::OnCommand(UIWnd* sender) { return parent ? parent->OnCommand(sender) : 0; }

void UIWnd::OnFocusChanged() {
  for (int i = 0; i < ChildCount(); ++i) children[i]->OnFocusChanged();
}

// Children from the last to the first; the list is read again after each call, since a
// child's update may change it.
int UIWnd::Update(int dt) {
  time += dt;
  for (int i = ChildCount() - 1; i >= 0; --i) {
    UIWnd* c = Child(i);
    if (c && c->Update(dt)) return 1;
  }
  return 0;
}

// The first child is drawn last and so lies on top; a child returning nonzero ends the pass.
int UIWnd::Draw() {
  DrawBounds();
  for (int i = ChildCount() - 1; i >= 0; --i)
    if (children[i]->Draw()) return 1;
  return 0;
}

// Null means the child was not taken and still belongs to the caller. The limit of 127 leaves the
// last of the 128 slots for the closing null. The new child gets the focus without any
// OnFocusChanged call, and this window's font replaces its own.
UIWnd* UIWnd::AddChild(UIWnd* child) {
  if (!child) return nullptr;
  int n = ChildCount();
  if (n >= kUIMaxChildren) return nullptr;
  children[n] = child;
  children[n + 1] = nullptr;
  childCount = n + 1;
  focus = static_cast<i8>(n);
  child->parent = this;
  child->TakeFont(font);
  return child;
}

// The index must be valid; the callers get it from IndexOf. The shift copies the closing null too:
// removing slot 0 of three leaves the old 1, the old 2 and null.
UIWnd* UIWnd::TakeOut(int index) {
  UIWnd* child = children[index];
  for (int i = index; i < childCount; ++i) children[i] = children[i + 1];
  --childCount;
  child->parent = nullptr;
  return child;
}

// The argument is only compared, since RemoveChild has already deleted the child it may point to.
// The focus is an index: with the last of three focused, removing the first lowers it from 2 to 1,
// the same child, and nobody is told. An emptied list gives -1.
void UIWnd::AfterRemoval(UIWnd* focusedBefore) {
  int last = ChildCount() - 1;
  if (focus > last) focus = static_cast<i8>(last);
  if (Focused() != focusedBefore) OnFocusChanged();
}

void UIWnd::RemoveChild(UIWnd* child) {
  int i = IndexOf(child);
  if (i < 0) return;
  UIWnd* before = Focused();
  delete TakeOut(i);
  AfterRemoval(before);
}

bool UIWnd::DetachChild(UIWnd* child) {
  int i = IndexOf(child);
  if (i < 0) return false;
  UIWnd* before = Focused();
  TakeOut(i);
  AfterRemoval(before);
  return true;
}

bool UIWnd::UnlistChild(UIWnd* child) {
  if (IndexOf(child) < 0) return false;
  int kept = 0;
  for (int i = 0; i < childCount; ++i)
    if (children[i] != child) children[kept++] = children[i];
  // The freed slots are cleared so that the list still ends in null.
  for (int i = kept; i < childCount; ++i) children[i] = nullptr;
  childCount = kept;
  child->parent = nullptr;
  return true;
}

void UIWnd::ForgetChildren() {
  for (int i = 0; i < childCount; ++i) children[i] = nullptr;
  childCount = 0;
  focus = -1;
}

void UIWnd::Reset() {
  if (UIWnd* f = Focused()) f->Reset();
}

bool UIWnd::HitTest(int px, int py) {
  if (IsHidden()) return false;
  // A negative size marks a mirrored window, so its absolute value is used. The far edges are
  // outside: x 10 with xs -20 covers 10 to 29.
  int w = xs < 0 ? -xs : xs, h = ys < 0 ? -ys : ys;
  return px >= x && px < x + w && py >= y && py < y + h;
}

void UIWnd::SetValue(float) {}

float UIWnd::GetValue() { return 0.0f; }

void UIWnd::SetState(int newState) {
  // An ignored window cannot stay focused, so the parent is left with no focus.
  if (newState == kUIIgnore && parent && parent->Focused() == this) parent->focus = -1;
  PlayStateSound(state, newState);
  state = static_cast<i8>(newState);
}

void UIWnd::Reserved(int) {}

void UIWnd::SetColor(u32 argb) {
  color = argb;
  for (int i = 0; i < ChildCount(); ++i) children[i]->SetColor(argb);
}

void UIWnd::SetTextW(const wchar16* value) {
  text[0] = 0;
  if (!value) return;
  int i = 0;
  for (; i < kUITextSize - 1 && value[i]; ++i) text[i] = value[i];
  text[i] = 0;
}

void UIWnd::SetTextA(const char* value) {
  text[0] = 0;
  if (!value) return;
  int i = 0;
  // Going through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (; i < kUITextSize - 1 && value[i]; ++i) text[i] = static_cast<unsigned char>(value[i]);
  text[i] = 0;
}

void UIWnd::SetTextF(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  SetTextA(buffer);
}

void UIWnd::SetSectionName(const char* name) {
  if (!name || !*name) return;
  sectionName = name;
}

void UIWnd::PlayStateSound(int from, int to) {
  if (from == kUINormal && to == kUIActive) sndPlay(soundNormalActive.c_str(), 0);
  else if (from == kUIActive && to == kUIPress) sndPlay(soundActivePress.c_str(), 0);
}

// Looks for a child in the normal state from index onward, in the direction of step, and makes it
// active. A step of 0 takes its direction from where index lies relative to the focus. Ignored
// children are passed over, and if a full round finds none, the focus becomes -1.
void UIWnd::MoveFocus(int index, int step) {
  int n = ChildCount();
  if (n == 0) {
    focus = -1;
    return;
  }
  if (UIWnd* f = Focused()) {
    if (index == focus) {
      if (f->state == kUINormal) f->SetState(kUIActive);
      return;
    }
    // The old child goes back to normal first, so the search may choose it again when no other
    // qualifies.
    if (f->state == kUIActive || f->state == kUIPress) f->SetState(kUINormal);
  }
  if (step == 0) step = index > focus ? 1 : index < focus ? -1 : 0;
  for (int tries = 0; tries < n; ++tries) {
    // This wraps negative indices as well: with four children, -1 becomes 3.
    index = ((index % n) + n) % n;
    if (children[index]->state == kUINormal) {
      focus = static_cast<i8>(index);
      children[index]->SetState(kUIActive);
      OnFocusChanged();
      return;
    }
    index += step;
  }
  focus = -1;
}

void UIWnd::FocusAt(u32, u32 position) {
  int px = uiPointX(position), py = uiPointY(position);
  for (int i = 0; i < ChildCount(); ++i) {
    UIWnd* c = children[i];
    if (c->state != kUIIgnore && c->HitTest(px, py)) {
      MoveFocus(i, 1);
      break;
    }
  }
  UIWnd* f = Focused();
  // Dragging off a pressed child cancels the press, so widgets that act on release only from the
  // press state do nothing.
  if (f && !f->HitTest(px, py) && f->state == kUIPress) f->state = kUIActive;
}

void UIWnd::SetHidden(bool hidden) {
  flags = static_cast<u8>(hidden ? flags | kUIHidden : flags & ~kUIHidden);
}

void UIWnd::TakeFont(CGraphFont* other) {
  // The new reference is taken before the old one is dropped; when both are the same font, the
  // reverse order could free it in between.
  grAddRefFont(other);
  grReleaseFont(font);
  font = other;
}

namespace {
bool gShiftHeld = false;
}  // namespace

void uiSetShiftHeld(bool held) { gShiftHeld = held; }
bool uiIsShiftHeld() { return gShiftHeld; }
