// The hint window's layout pass: each line below the one before, the frames around them, then
// the children and the progress bar.
#include <cmath>

#include "engine/gr/blit.h"
#include "game/map/icons/hint_info.h"

namespace Icon {

namespace {

bool Visible(const UIWnd* window) { return window != nullptr && !window->IsHidden(); }

// Move takes an offset, so the target is turned into one: a window at x 40 sent to x 100 moves by
// 60. A null window is skipped, which lets callers pass what Part gives without a test.
void PlaceAt(UIWnd* window, i32 px, i32 py) {
  if (window != nullptr) window->Move(px - window->x, py - window->y);
}

// Moves a box and arranges its windows.
void PlaceBox(UIWnd* box, i32 px, i32 py) {
  PlaceAt(box, px, py);
  if (box != nullptr) box->Reset();
}

}  // namespace

// Returns the y at which the next line starts. With curY 100, a name 20 high, a status 16 high and
// distances 4 and 6, the status lands at 124 and the result is 146; with the status hidden it is
// 126. Only a shown status clears headerOnly.
i32 cHintInfo::PlaceHeader(i32 curY, bool& headerOnly) {
  UIWnd* name = Part("Name");
  UIWnd* status = Part("Status");
  if (name == nullptr || status == nullptr) return curY;
  const i32 middle = x + xs / 2;
  PlaceAt(name, middle - name->xs / 2, curY);
  if (!status->IsHidden()) {
    PlaceAt(status, middle - status->xs / 2, curY + distanceNameToStatus + name->ys);
    headerOnly = false;
    return status->y + distanceStatusToRest + status->ys;
  }
  return curY + distanceStatusToRest + name->ys;
}

bool cHintInfo::PlaceOperationLine(i32& curY, Point& barAt) {
  UIWnd* line = Part("OperationStatus");
  if (!Visible(line)) return false;
  const i32 middle = x + xs / 2;
  PlaceAt(line, middle - line->xs / 2, progressShown ? curY - 5 : curY);
  curY += line->ys + i32(std::lround(1.5 * distanceToName));
  if (UIWnd* separator = Part("Line")) separator->SetHidden(true);
  if (progressShown) {
    barAt = {middle, curY - 10};
    curY += 10;
  }
  return true;
}

// The row takes a fixed 30 of height whatever the box measures, since the box is centred about
// curY rather than hung below it.
bool cHintInfo::PlaceExchange(i32& curY) {
  UIWnd* box = Part("ExchangeBox");
  if (!Visible(box)) return false;
  PlaceBox(box, x + xs / 2 + boxX, curY - box->ys / 2 + 2);
  if (UIWnd* arrow = Part("Arrow")) arrow->Move(-5, 10);
  if (UIWnd* separator = Part("Line")) separator->SetHidden(true);
  curY += 30;
  return true;
}

void cHintInfo::PlaceRows(i32& curY, bool& headerOnly, Point& barAt) {
  const i32 middle = x + xs / 2;
  UIWnd* box = Part("ResourcesBox");
  UIWnd* spend = Part("Spend");
  UIWnd* spendSign = Part("SpendSign");
  UIWnd* shortFall = Part("ShortFall");
  // The progress bar takes the place of the spend row; the gain row below can still follow it.
  if (progressShown) {
    barAt = {middle, curY + 5};
    curY += 15;
  } else if (box != nullptr && spend != nullptr && spendSign != nullptr && shortFall != nullptr) {
    PlaceBox(box, middle + boxX, curY - box->ys / 2 + 2);
    PlaceAt(spend, middle + spendX, curY);
    PlaceAt(shortFall, middle + shortFallX, curY);
    PlaceAt(spendSign, middle + spendSignX, spend->y + spend->ys / 2 - spendSign->ys / 2);
    // A hidden spend row takes no height, so the gain row moves up into its place. A visible
    // shortfall label alone is enough to keep the space.
    if (!spend->IsHidden() || !shortFall->IsHidden()) {
      curY += spend->ys;
      headerOnly = false;
    }
  }

  UIWnd* box2 = Part("ResourcesBox2");
  UIWnd* get = Part("Get");
  UIWnd* getSign = Part("GetSign");
  if (box2 != nullptr && get != nullptr && getSign != nullptr && !get->IsHidden()) {
    PlaceBox(box2, middle + boxX, curY + 2 - box2->ys / 2 + (Visible(spend) ? 3 : 0));
    headerOnly = false;
    PlaceAt(get, middle + getX, curY);
    PlaceAt(getSign, middle + getSignX, get->y + get->ys / 2 - getSign->ys / 2);
    curY += get->ys;
  }

  UIWnd* separator = Part("Line");
  if (separator != nullptr && get != nullptr && spend != nullptr && box != nullptr && box2 != nullptr) {
    PlaceAt(separator, x + 15, spend->y + spend->ys - 2);
    separator->xs = i16(xs - 30);
    separator->SetValue(f32(xs - 30));
    // Set on each pass that gets here, because the work line and the exchange hide the separator;
    // it returns only between two visible rows.
    separator->SetHidden(!(Visible(get) && Visible(spend)));
  }
  curY += distanceToName;
  // With the name alone the window would be cramped, so it gains 10 of height and the name drops
  // by 5 to stay centred.
  if (headerOnly) {
    curY += 10;
    if (UIWnd* name = Part("Name")) name->Move(0, 5);
  }
}

// Must run after the body is placed, as both frames take their height from the final curY. The
// dots hang below that edge, at curY + 20 and curY + 50.
void cHintInfo::PlaceFrames(i32 curY) {
  if (UIWnd* frame = Part("Frame")) {
    PlaceAt(frame, x, y);
    frame->xs = xs;
    frame->ys = i16(curY - y);
  }
  UIWnd* frame2 = Part("Frame2");
  if (frame2 == nullptr) return;
  if (!frame2->IsHidden()) {
    UIWnd* box = Part("ResourcesBox");
    UIWnd* spend = Part("Spend");
    UIWnd* shortFall = Part("ShortFall");
    UIWnd* spendSign = Part("SpendSign");
    if (box != nullptr && spend != nullptr && shortFall != nullptr && spendSign != nullptr) {
      box->Move(0, 5);
      // The box is arranged again after its move so that its icons follow; curY stays as it was,
      // so the frame height does not change.
      box->Reset();
      spend->Move(0, 5);
      shortFall->Move(0, 5);
      spendSign->Move(0, 5);
    }
  }
  PlaceAt(frame2, x + frame2Offset, y);
  frame2->xs = xs;
  frame2->ys = i16(curY - y);
  const i32 column = frame2->x + xs / 2;
  if (UIWnd* dot1 = Part("Dot1")) PlaceAt(dot1, column - dot1->xs / 2, curY + 50);
  if (UIWnd* dot2 = Part("Dot2")) PlaceAt(dot2, column - dot2->xs / 2, curY + 20);
}

int cHintInfo::Draw() {
  const i16 keptX = x;
  const i16 keptXS = xs;
  // The shortfall label needs room on both sides: x 100 and width 200 with an increase of 10
  // become 90 and 220, leaving the middle at 200. Both values are put back after drawing, or the
  // window would grow with each draw.
  if (Visible(Part("ShortFall"))) {
    x = i16(x - sizeIncrease);
    xs = i16(xs + 2 * sizeIncrease);
  }
  bool headerOnly = true;
  Point barAt{0, 0};
  i32 curY = PlaceHeader(y + distanceToName, headerOnly);
  if (!PlaceOperationLine(curY, barAt) && !PlaceExchange(curY)) PlaceRows(curY, headerOnly, barAt);
  curY = i16(curY);
  PlaceFrames(curY);
  UIWnd::Draw();
  if (progressShown) DrawProgressBar(barAt, alpha);
  x = keptX;
  xs = keptXS;
  // The height is kept, unlike x and xs: cObjectInfo::DrawWindow reads it to place the next draw.
  ys = i16(curY - y);
  return 0;
}

// The fill is cropped, not stretched. For a sprite 200 wide and progress 0.25, the normal bar
// shows its left 50 pixels, while the variant shows the right 150 and so empties from the left.
// The widths fit the sprite for progress from 0 to 1.
void cHintInfo::DrawProgressBar(Point at, i32 barAlpha) const {
  bar[kBarBack].DrawScaledAlpha(at, barAlpha, 1.0f);
  const cAnimation& fill = progressVariant ? bar[kBarFull] : bar[kBarGreen];
  CSprite* sprite = fill.sprite;
  if (sprite == nullptr) return;
  const i32 w = sprite->width;
  const i32 h = sprite->frameHeight;
  // Held to 0..255 so that the shift below fills just the top byte of the colour.
  const i32 a = barAlpha < 255 ? (barAlpha < 0 ? 0 : barAlpha) : 255;
  const u32 colour = (u32(a) << 24) | 0x00FFFFFFu;
  const i32 done = i32(std::lround(progress * f32(w)));
  const i32 left = at.x - w / 2;
  const i32 top = at.y - h / 2;
  if (progressVariant) {
    const i32 rest = i32(std::lround((1.0f - progress) * f32(w)));
    grDrawSpriteScaledEx(kBarMode, left + done, top, rest, h, sprite, done, 0, rest, h, colour, fill.GetTime());
  } else {
    grDrawSpriteScaledEx(kBarMode, left, top, done, h, sprite, 0, 0, done, h, colour, fill.GetTime());
  }
}

}  // namespace Icon
