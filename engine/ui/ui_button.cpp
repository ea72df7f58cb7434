// UIWndButtonPrompt and UIWndButtonIE.
#include "engine/ui/ui_button.h"

#include <cstdio>
#include <string>

#include "engine/gr/blit.h"
#include "engine/gr/gr_sprite.h"
#include "engine/sys/ini.h"
#include "engine/sys/str.h"

// The button owns its prompt, which is freed here and at each reload.
UIWndButtonPrompt::~UIWndButtonPrompt() {
  delete prompt;
  prompt = nullptr;
}

void UIWndButtonPrompt::LoadFromIni(const char* file, const char* section) {
  UIWndSprite::LoadFromIni(file, section);
  const std::string promptSection = iniGetString(file, section, "prompt", "");
  // The old prompt goes before the tests below, so reloading from a section without one leaves
  // none behind.
  delete prompt;
  prompt = nullptr;
  if (promptSection.empty() || isPrompt) return;
  prompt = new UIWndButtonIE;
  // Must be set before the load, which runs this same function for the prompt.
  prompt->isPrompt = true;
  prompt->LoadFromIni(file, promptSection.c_str());
  // In this state the inherited key handlers return early, so the prompt is not pressed. It is set
  // after the load so that loading cannot replace it.
  prompt->state = kUIIgnore;
  prompt->TakeFont(font);
  OnFocusChanged();
}

void UIWndButtonPrompt::OnFocusChanged() {
  if (prompt) prompt->SetHidden(state != kUIActive && state != kUIPress);
}

int UIWndButtonPrompt::Draw() {
  if (prompt) prompt->Draw();
  return UIWndSprite::Draw();
}

// Slots 0 to 3 hold the middles, 4 to 7 the left caps and 8 to 11 the right caps; state 2 uses 2,
// 6 and 10.
void UIWndButtonIE::LoadCaps(const char* file, const char* section) {
  for (int s = 0; s < 4; ++s) {
    char key[32];
    std::snprintf(key, sizeof key, "left%s", kUIStateWords[s]);
    LoadSprite(LeftCap(s), file, section, key);
    std::snprintf(key, sizeof key, "right%s", kUIStateWords[s]);
    LoadSprite(RightCap(s), file, section, key);
  }
}

void UIWndButtonIE::LoadFromIni(const char* file, const char* section) {
  UIWndButtonPrompt::LoadFromIni(file, section);
  LoadCaps(file, section);
}

// The middle fills what the caps leave, and a missing cap counts as width 0. At width 200 with
// caps of 16 and 24, the middle is 160 wide from x + 16 and the right cap starts at x + 176.
void UIWndButtonIE::DrawParts() {
  if (state < 0 || state > 3) return;
  CSprite* left = sprites[LeftCap(state)];
  CSprite* middle = sprites[state];
  CSprite* right = sprites[RightCap(state)];
  const int lw = left ? left->width : 0, rw = right ? right->width : 0;
  const int width = (xs < 0 ? -xs : xs);
  const u32 mode = DrawMode();
  if (left) grDrawSpriteEx(mode, x, y, left, color, 0);
  if (middle) {
    int w = width - lw - rw, h = middle->frameHeight;
    if (FlipX(state)) w = -w;
    if (FlipY(state)) h = -h;
    grDrawSpriteScaledEx(mode, x + lw, y, w, h, middle, 0, 0, middle->width, middle->frameHeight, color, 0);
  }
  if (right) grDrawSpriteEx(mode, x + width - rw, y, right, color, 0);
}

int UIWndButtonIE::Draw() {
  if (IsHidden()) return 0;
  DrawParts();
  DrawText();
  DrawBounds();
  // Drawn last, so the prompt lies over the button.
  if (prompt) prompt->Draw();
  return 0;
}
