// UIWnd's shared drawing steps: the state sprite, the text lines and the bounds outline.
#include <cstdlib>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/grprim.h"
#include "engine/ui/ui_wnd.h"

// Draws what windows have in common straight from their absolute rectangle, state and colour. The
// alignment helpers turn a span into an anchor point or a starting place, DrawStateSprite picks
// the picture by state and ends with the debug outline, and DrawText draws the lines separated by
// "<>".
int uiAnchor(int start, int size, int align) {
  if (align > 0) return start + std::abs(size);
  if (align == 0) return start + std::abs(size) / 2;
  return start;
}

// With start 10, size 100 and 40 drawn, the results for -1, 0 and 1 are 10, 40 and 70.
int uiPlace(int start, int size, int drawn, int align) {
  if (align > 0) return start + size - std::abs(drawn);
  if (align == 0) return start + (size - std::abs(drawn)) / 2;
  return start;
}

u32 UIWnd::DrawMode() const { return color == 0xFFFFFFFF ? grModeSprite : grModeTinted; }

void UIWnd::DrawBounds() {
  if (!boundsFlag) return;
  grDrawRect(x, y, x + xs, y + ys, (flags & kUIEditSelected) ? 0xFFFFFFFF : 0xFFFF00FF);
}

void UIWnd::DrawStateSprite() {
  if (CSprite* s = StateSprite(state)) {
    int w = xs < 0 ? xs : s->width, h = ys < 0 ? ys : s->frameHeight;
    // A flip reverses the sign, so it cancels the mirroring of a negative xs: -50 becomes 50.
    if (FlipX(state)) w = -w;
    if (FlipY(state)) h = -h;
    grDrawSpriteScaledEx(DrawMode(), x, y, w, h, s, 0, 0, s->width, s->frameHeight, color, 0);
  }
  DrawBounds();
}

void UIWnd::DrawText() {
  if (!text[0] || !font) return;
  const int style = (SelectOffset() + state) % 4;
  const int lineStep = 2 * grGetFontHeight(font);
  const int ax = uiAnchor(x, xs, xalign);
  int ay = uiAnchor(y, ys, yalign);
  wchar16 line[kUITextSize];
  int n = 0;
  for (int i = 0;; ++i) {
    bool split = text[i] == '<' && text[i + 1] == '>';
    if (text[i] && !split) {
      line[n++] = text[i];
      continue;
    }
    // The end of the text and a "<>" share this step, so the last line is drawn before the loop
    // ends.
    line[n] = 0;
    grDrawTextW(DrawMode(), font, ax, ay, line, color, style, xalign, yalign);
    if (!text[i]) break;
    ++i;
    n = 0;
    ay += lineStep;
  }
}
