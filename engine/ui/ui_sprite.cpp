// UIWndSprite: press and release by Enter or the left button, the aligned state sprite.
#include "engine/ui/ui_sprite.h"

#include "engine/gr/blit.h"
#include "engine/gr/gr_sprite.h"
#include "engine/sys/ini.h"

void UIWndSprite::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  xsSpr = static_cast<i16>(iniGetInt(file, section, "xsSpr", 0));
  ysSpr = static_cast<i16>(iniGetInt(file, section, "ysSpr", 0));
  xalignSpr = static_cast<i8>(iniGetInt(file, section, "xalignSpr", -1));
  yalignSpr = static_cast<i8>(iniGetInt(file, section, "yalignSpr", -1));
}

// Enter counts wherever the pointer is; the left button counts only inside the window. As releases
// are tested too, letting go outside gives no command.
bool UIWndSprite::IsPressKey(u32 key, u32 data) {
  return key == kUIKeyEnter || (key == kUIKeyLeftButton && HitTestPoint(data));
}

int UIWndSprite::OnKeyDown(u32 key, u32 data) {
  if (editFlag || state == kUIIgnore) return 0;
  // The base class goes first; a key it takes does not press this window.
  if (UIWnd::OnKeyDown(key, data)) return 1;
  if (state == kUIActive && IsPressKey(key, data)) {
    state = kUIPress;
    PlayStateSound(kUIActive, kUIPress);
    return 1;
  }
  return 0;
}

int UIWndSprite::OnKeyUp(u32 key, u32 data) {
  if (editFlag) {
    if (UIWnd::OnKeyUp(key, data)) return 1;
    return EditModeKey(key, data);
  }
  if (state == kUIIgnore) return 0;
  if (UIWnd::OnKeyUp(key, data)) return 1;
  if (state == kUIPress && IsPressKey(key, data)) {
    // The state is reset before the command, so a state set by the command handler is not
    // overwritten.
    state = kUIActive;
    return OnCommand(this);
  }
  return 0;
}

void UIWndSprite::DrawAlignedSprite() {
  CSprite* s = StateSprite(state);
  if (!s) return;
  // Each axis falls back by itself: xsSpr 64 and ysSpr 0 with a 32 by 32 frame draw 64 by 32.
  int w = xsSpr ? xsSpr : s->width, h = ysSpr ? ysSpr : s->frameHeight;
  // A flip is passed on as a negative size, so uiPlace also gets the signed value.
  if (FlipX(state)) w = -w;
  if (FlipY(state)) h = -h;
  grDrawSpriteScaledEx(DrawMode(), uiPlace(x, xs, w, xalignSpr), uiPlace(y, ys, h, yalignSpr), w, h, s, 0, 0,
                       s->width, s->frameHeight, color, 0);
}

void UIWndSprite::DrawChildrenInOrder() {
  for (int i = 0; i < ChildCount(); ++i) children[i]->Draw();
}

// Children are drawn last and so lie on top; hiding the window skips them as well.
int UIWndSprite::Draw() {
  if (IsHidden()) return 0;
  DrawAlignedSprite();
  DrawText();
  DrawBounds();
  DrawChildrenInOrder();
  return 0;
}
