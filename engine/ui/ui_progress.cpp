// UIProgress: value from the pointer and the arrow keys, auto-repeat, the three-part drawing.
#include "engine/ui/ui_progress.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"

namespace {

constexpr int kRepeatMs = 200;
constexpr float kStep = 0.1f;

}  // namespace

void UIProgress::LoadFromIni(const char* file, const char* section) {
  UISwitch::LoadFromIni(file, section);
  vertical = iniGetInt(file, section, "vertical", 0);
}

const UIWnd* UIProgress::TrackPart() const {
  if (Child(1)) return Child(1);
  if (Child(0)) return Child(0);
  return this;
}

// The thumb's centre travels from half a thumb inside the left end to half a thumb inside the
// right. A track at x 100, 220 wide, with a thumb of 20 gives left 110 and width 200.
int UIProgress::TrackLeft() const {
  const UIWnd* thumb = Child(2);
  return TrackPart()->x + (thumb ? thumb->xs / 2 : 0);
}

int UIProgress::TrackWidth() const {
  const UIWnd* thumb = Child(2);
  return TrackPart()->xs - (thumb ? thumb->xs : 0);
}

void UIProgress::SetValue(float v) { value = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// A vertical bar counts from the bottom: with y 50 and ys 200, a pointer at 100 gives 0.75. The
// result may lie outside 0 to 1, so callers pass it through SetValue. A bar without extent returns
// the current value, which avoids dividing by zero.
float UIProgress::ValueAt(u32 position) const {
  if (vertical) return ys ? 1.0f - static_cast<float>(uiPointY(position) - y) / static_cast<float>(ys) : value;
  const int w = TrackWidth();
  return w ? static_cast<float>(uiPointX(position) - TrackLeft()) / static_cast<float>(w) : value;
}

int UIProgress::OnKeyDown(u32 key, u32 data) {
  if (state != kUIActive) return 0;
  if (key == kUIKeyLeftButton) {
    // A click outside is taken but changes nothing.
    if (!HitTestPoint(data)) return 1;
    SetValue(ValueAt(data));
  } else if (key == kUIKeyLeft) {
    SetValue(value - kStep);
    // repeat holds the time of the last step, its sign the direction; 0 means no repeat is
    // running.
    repeat = -time;
  } else if (key == kUIKeyRight) {
    SetValue(value + kStep);
    repeat = time;
  } else {
    return 0;
  }
  if (parent) parent->OnCommand(this);
  state = kUIPress;
  PlayStateSound(kUIActive, kUIPress);
  return 1;
}

int UIProgress::OnMouseMove(u32 buttons, u32 position) {
  if (buttons != 1) return 0;
  if (state == kUIIgnore) return 0;
  // The value follows the pointer only after a press; otherwise the parent is still told.
  if (state == kUIPress) SetValue(ValueAt(position));
  if (parent) parent->OnCommand(this);
  return 1;
}

int UIProgress::Update(int dt) {
  if (repeat != 0) {
    const int held = repeat < 0 ? -repeat : repeat;
    // With repeat -1000 and time 1450, n is 2: the value falls by 0.2 and repeat becomes -1450.
    // The spare 50 ms are dropped, as counting restarts from now.
    const int n = (time - held) / kRepeatMs;
    if (n != 0) {
      const int sign = repeat < 0 ? -1 : 1;
      SetValue(value + static_cast<float>(n * sign) * kStep);
      repeat = sign * time;
      OnCommand(this);
    }
  }
  return UISwitch::Update(dt);
}

int UIProgress::OnKeyUp(u32 key, u32 data) {
  if (editFlag) return EditModeKey(key, data);
  // Releasing either arrow ends the repeat, whichever one started it.
  if (key == kUIKeyLeft || key == kUIKeyRight) repeat = 0;
  return UISwitch::OnKeyUp(key, data);
}

CSprite* UIProgress::PartSprite(const UIWnd* part) const { return part ? part->StateSprite(state) : nullptr; }

void UIProgress::DrawPart(CSprite* s, int px, int py, int w, int h, int srcX, int srcY, int srcW, int srcH) {
  // At value 0 or 1 one of the two track parts has no extent.
  if (w == 0 || h == 0) return;
  grDrawSpriteScaledEx(grModeTinted, px, py, w, h, s, srcX, srcY, srcW, srcH, color, 0);
}

// Splits the track at p: from start 110, width 200 and value 0.25, p is 160. The fill squeezes its
// whole sprite into the 50 pixels before p, while the empty track takes its source from 50 on, so
// its picture stays still as p moves.
void UIProgress::DrawHorizontal() {
  const int start = TrackLeft(), width = TrackWidth();
  const int p = static_cast<int>(std::lround(static_cast<float>(start) + static_cast<float>(width) * value));
  auto centred = [this](const UIWnd* c) { return c->y - c->ys / 2 + ys / 2; };
  UIWnd* track = Child(0);
  UIWnd* fill = Child(1);
  UIWnd* thumb = Child(2);
  if (CSprite* s = PartSprite(fill))
    DrawPart(s, start, centred(fill), p - start, s->frameHeight, 0, 0, s->width, s->frameHeight);
  if (CSprite* s = PartSprite(track))
    DrawPart(s, p, centred(track), start + width - p, s->frameHeight, p - start, 0, start + width - p,
             s->frameHeight);
  if (CSprite* s = PartSprite(thumb))
    DrawPart(s, p + thumb->x - thumb->xs / 2 - start, centred(thumb), s->width, s->frameHeight, 0, 0, s->width,
             s->frameHeight);
}

// Fills from the bottom: at ys 200 and value 0.25 the track covers the upper 150 pixels and the
// fill the lower 50. Source heights are shares of the sprite's own height, since that may differ
// from ys. The thumb is not drawn.
void UIProgress::DrawVertical() {
  const int r = static_cast<int>(std::lround(static_cast<float>(ys) * value));
  UIWnd* track = Child(0);
  UIWnd* fill = Child(1);
  if (CSprite* s = PartSprite(track)) {
    int srcH = s->frameHeight - static_cast<int>(std::lround(static_cast<float>(s->frameHeight) * value));
    DrawPart(s, track->x, track->y, s->width, ys - r, 0, 0, s->width, srcH);
  }
  if (CSprite* s = PartSprite(fill)) {
    int srcH = static_cast<int>(std::lround(static_cast<float>(s->frameHeight) * value));
    DrawPart(s, fill->x, fill->y + ys - r, s->width, r, 0, s->frameHeight - srcH, s->width, srcH);
  }
}

int UIProgress::Draw() {
  if (IsHidden()) return 0;
  DrawStateSprite();
  if (vertical) DrawVertical();
  else DrawHorizontal();
  // The children's own Draw is not called: their sprites were drawn above in the bar's state, and
  // only their bounds are left.
  for (int i = 0; i < ChildCount(); ++i) children[i]->DrawBounds();
  return 0;
}
