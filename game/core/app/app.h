#pragma once
// The game's frame loop and the hand-over of input: fixed 25 ms update steps, one drawn frame
// per idle pass, the full-screen switch and the frame counter.
#include "engine/sys/types.h"

class CGraphFont;

constexpr float kAppStepMs = 25.0f;
constexpr float kAppMaxFrameMs = 300.0f;

struct cAppFrameState {
  float accumulator = 0.0f;  // ms owed to the update loop; may be negative
  bool fullscreenRequest = false;
  i32 frameCounter = 0;
  i32 lastComputation = 0;  // ms
  i32 framesPerSecond = 0;
  CGraphFont* profilerFont = nullptr;
};

// The loop's state (process-wide).
cAppFrameState& AppFrameState();

void RenderFrame();
void DrawFps();
void ToggleFullscreen();
// Asks the next frame to switch between windowed and full-screen mode.
void RequestFullscreenSwitch();
void ForwardWindowMessage(u32 code, uintptr_t p1, intptr_t p2);
