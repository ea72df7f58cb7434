// One drawn frame: the screen, the frame counter, the profiler table and the cursor.
#include <cstdio>

#include "engine/gr/font.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"
#include "engine/sys/sys.h"
#include "engine/sys/timer.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/app.h"
#include "game/core/util/app_cursor.h"
#include "game/core/util/app_screen.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/frame_profiler.h"

cAppCursor* gAppCursor = nullptr;

namespace {

constexpr const char* kProfilerFont = "data/fonts/shop_Font.tga";

// The profiler table drawn with the graphics layer and the profiler font.
class cGrProfileCanvas final : public cProfileCanvas {
public:
  explicit cGrProfileCanvas(CGraphFont* font) : font_(font) {}
  void FillRect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) override { grFillRect(x0, y0, x1, y1, colour); }
  void DrawText(i32 x, i32 y, const char* text) override { grDrawText(font_, x, y, text, -1, 0, 0); }

private:
  CGraphFont* font_;
};

void drawProfiler() {
  cAppFrameState& s = AppFrameState();
  if (!s.profilerFont) s.profilerFont = grLoadFont(kProfilerFont, nullptr);
  cProfileBlock* root = cFrameProfiler::Instance().Root();
  if (!root) return;
  cGrProfileCanvas canvas(s.profilerFont);
  Point pen{100, 100};
  root->Draw(pen, canvas);
}

}  // namespace

cAppFrameState& AppFrameState() {
  static cAppFrameState state;
  return state;
}

void RequestFullscreenSwitch() { AppFrameState().fullscreenRequest = true; }

void RenderFrame() {
  cAppFrameState& s = AppFrameState();
  if (s.fullscreenRequest) {
    grInit(1024, 768, 32, sysIsFullScreen() ^ 1, nullptr);
    s.fullscreenRequest = false;
  }
  grBeginFrame();
  if (UIWnd* root = GetScreenRoot()) root->Draw();
  DrawFps();
  if (DebugSwitchOn(DebugSwitch::Game_Profile)) drawProfiler();
  if (gAppCursor && !gAppCursor->hidden) gAppCursor->DrawShape(gAppCursor->x - 7, gAppCursor->y);
  grFlip();
}

// The rate is computed every 102nd frame from the 101 frames counted; a computation that finds
// no time passed keeps counting instead of dividing by zero.
void DrawFps() {
  if (!DebugSwitchOn(DebugSwitch::Game_Show_Fps)) return;
  cAppFrameState& s = AppFrameState();
  bool counted = false;
  if (s.frameCounter > 100) {
    const i32 now = static_cast<i32>(timerGetTime());
    const i32 elapsed = now - s.lastComputation;
    if (elapsed != 0) {
      s.framesPerSecond = s.frameCounter * 1000 / elapsed;
      s.lastComputation = now;
      s.frameCounter = 0;
      counted = true;
    }
  }
  if (!counted) s.frameCounter += 1;
  char text[256];
  std::snprintf(text, sizeof text, "fps=%d", s.framesPerSecond);
  grFillRect(40, 0, 110, 40, 0xFFFFFFFF);
  grDrawDebugText(45, 10, text, 0xFF000000);
}
