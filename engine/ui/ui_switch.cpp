// UISwitch and UISwitchSelect.
#include "engine/ui/ui_switch.h"

#include <initializer_list>

#include "engine/sys/ini.h"
#include "engine/sys/str.h"

// Runs a widget that shows one of several positions at a time and steps through them, wrapping at
// both ends. Loading makes a sprite child for each section that PositionSections finds, and the
// focused child is the current position, the one that is drawn. A key down takes the switch from
// active to press; the key up then picks the next or previous position, and Select reports the
// choice through OnCommand. The select form adds two arrow sprites and fits the positions between
// them.
std::vector<std::string> UISwitch::PositionSections(const char* file, const char* section) {
  std::vector<std::string> names;
  for (int n = 0; n < 10; ++n) {
    const char key[2] = {static_cast<char>('0' + n), 0};
    std::string name = iniGetString(file, section, key, "");
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

void UISwitch::LoadFromIni(const char* file, const char* section) {
  UIWndButtonPrompt::LoadFromIni(file, section);
  for (const std::string& name : PositionSections(file, section)) {
    auto* position = new UIWndSprite;
    if (!AddChild(position)) {
      delete position;
      break;
    }
    position->LoadFromIni(file, name.c_str());
    // Sizes flow both ways: a switch without a size takes the position's, then a position without
    // one takes the switch's. With a switch xs of 0 and positions of 80 and 0, all end at 80.
    if (xs == 0) xs = position->xs;
    if (ys == 0) ys = position->ys;
    if (position->xs == 0) position->xs = xs;
    if (position->ys == 0) position->ys = ys;
    position->x = static_cast<i16>(position->x + x);
    position->y = static_cast<i16>(position->y + y);
    if (!position->font) position->TakeFont(font);
    position->state = kUINormal;
  }
}

int UISwitch::Update(int dt) {
  if (IsHidden()) return 0;
  time += dt;
  UIWnd* current = Focused();
  return current ? current->Update(dt) : 0;
}

// Only an active switch can be pressed, so a key down repeated while the key is held returns 0 and
// plays no second sound.
int UISwitch::OnKeyDown(u32 key, u32 data) {
  if (IsHidden() || state != kUIActive) return 0;
  if (!IsPressKey(key, data) && key != kUIKeyLeft && key != kUIKeyRight) return 0;
  state = kUIPress;
  PlayStateSound(kUIActive, kUIPress);
  if (UIWnd* current = Focused()) current->state = state;
  return 1;
}

int UISwitch::OnKeyUp(u32 key, u32 data) {
  if (editFlag) return EditModeKey(key, data);
  if (IsHidden() || state != kUIPress) return 0;
  if (IsPressKey(key, data) || key == kUIKeyRight) {
    SelectNext();
    return 1;
  }
  if (key == kUIKeyLeft) {
    SelectPrev();
    return 1;
  }
  // The release of any other key drops the press without choosing a position.
  state = kUIActive;
  if (UIWnd* current = Focused()) current->state = state;
  return 0;
}

// The state is set directly, so no state sound plays here. The position left behind keeps its old
// state, which does not show because only the focused one is drawn.
void UISwitch::Select(int index) {
  focus = static_cast<i8>(index);
  state = kUIActive;
  if (UIWnd* current = Focused()) current->state = state;
  OnCommand(this);
}

void UISwitch::SelectNext() {
  const int n = ChildCount();
  if (n == 0) return;
  // The last position and an unset focus of -1 both lead to 0: with three positions, 2 wraps to 0.
  Select(focus + 1 >= n || focus < 0 ? 0 : focus + 1);
}

void UISwitch::SelectPrev() {
  const int n = ChildCount();
  if (n == 0) return;
  Select(focus <= 0 ? n - 1 : focus - 1);
}

int UISwitch::Draw() {
  if (IsHidden()) return 0;
  if (UIWnd* current = Focused()) current->Draw();
  return 0;
}

// The arrows are members, not listed children, so ChildCount covers the positions alone and loops
// over the children miss the arrows.
UISwitchSelect::UISwitchSelect() {
  left.parent = this;
  right.parent = this;
}

void UISwitchSelect::LoadFromIni(const char* file, const char* section) {
  UIWndButtonIE::LoadFromIni(file, section);
  left.LoadFromIni(file, "left");
  right.LoadFromIni(file, "right");
  left.x = static_cast<i16>(left.x + x);
  left.y = static_cast<i16>(left.y + y);
  // The right arrow is placed from the far edge: with x 100, xs 200, an arrow 20 wide and 0 in its
  // section, it lands at 280.
  right.x = static_cast<i16>(right.x + x + xs - right.xs);
  right.y = static_cast<i16>(right.y + y);
  for (UIWndSprite* arrow : {&left, &right}) {
    if (!arrow->font) arrow->TakeFont(font);
    arrow->state = kUINormal;
    arrow->parent = this;
  }
  for (const std::string& name : PositionSections(file, section)) {
    auto* position = new UIWndSprite;
    // Loading must come before AddChild here, because AddChild shifts the loaded x and y and
    // replaces the size and font. It also needs the arrow widths, so the arrows are loaded first.
    position->LoadFromIni(file, name.c_str());
    if (!AddChild(position)) {
      delete position;
      break;
    }
  }
}

UIWnd* UISwitchSelect::AddChild(UIWnd* child) {
  if (!UIWnd::AddChild(child)) return nullptr;
  // A switch 200 wide with arrows of 20 leaves 160 for the position, starting 20 in from the left.
  child->xs = static_cast<i16>(xs - right.xs - left.xs);
  child->ys = ys;
  child->x = static_cast<i16>(child->x + x + left.xs);
  child->y = static_cast<i16>(child->y + y);
  child->TakeFont(font);
  child->state = kUINormal;
  return child;
}

void UISwitchSelect::SetState(int newState) {
  UIWnd::SetState(newState);
  if (UIWnd* current = Focused()) current->state = state;
  left.state = state;
  right.state = state;
}

int UISwitchSelect::Move(int dx, int dy) {
  left.Move(dx, dy);
  right.Move(dx, dy);
  for (int i = 0; i < ChildCount(); ++i) children[i]->Move(dx, dy);
  return 0;
}

int UISwitchSelect::OnKeyDown(u32 key, u32 data) {
  if (state != kUIActive) return 0;
  const bool click = key == kUIKeyLeftButton;
  if (key == kUIKeyRight || (click && right.HitTest(uiPointX(data), uiPointY(data))))
    right.OnKeyDown(kUIKeyEnter, 0);
  else if (key == kUIKeyLeft || (click && left.HitTest(uiPointX(data), uiPointY(data))))
    left.OnKeyDown(kUIKeyEnter, 0);
  return UISwitch::OnKeyDown(key, data);
}

int UISwitchSelect::OnKeyUp(u32 key, u32 data) {
  if (editFlag) return EditModeKey(key, data);
  if (state != kUIPress) return 0;
  const bool click = key == kUIKeyLeftButton;
  // The arrows are tested before the base method, which takes any press key as a step forward and
  // so could not tell a click on the left arrow.
  if (key == kUIKeyRight || (click && right.HitTest(uiPointX(data), uiPointY(data)))) {
    right.OnKeyUp(kUIKeyEnter, 0);
    SelectNext();
    return 1;
  }
  if (key == kUIKeyLeft || (click && left.HitTest(uiPointX(data), uiPointY(data)))) {
    left.OnKeyUp(kUIKeyEnter, 0);
    SelectPrev();
    return 1;
  }
  return UISwitch::OnKeyUp(key, data);
}

int UISwitchSelect::Draw() {
  if (IsHidden()) return 0;
  // SetColor reaches only listed children, so the arrows get the colour on each draw.
  left.color = color;
  right.color = color;
  UIWndButtonIE::Draw();
  left.Draw();
  right.Draw();
  DrawBounds();
  if (prompt) prompt->Draw();
  if (UIWnd* current = Focused()) current->Draw();
  return 0;
}
