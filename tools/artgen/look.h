#pragma once
// The shared look of the widgets: a rounded, outlined body with a vertical gradient, a soft
// drop shadow and a highlight, varied by widget state.
#include "tools/artgen/canvas.h"
#include "tools/artgen/content.h"

struct Look {
  Colour top, bottom, outline;
  bool glow = false;  // a golden rim around the body (pointer over it)
  float drop = 0;     // pixels the body sinks when pressed
};

// Wooden buttons.
Look woodLook(WidgetState state);
// Parchment fields (edit field, check box).
Look parchmentLook(WidgetState state);

// The body inside (x0, y0) - (x1, y1) with rounded corners of the given radius.
void drawBody(Canvas& canvas, float x0, float y0, float x1, float y1, float radius, const Look& look);
// The files of one widget part in state `state`: "interface/<part>_<state><extension>".
std::string stateFile(const char* part, int state, const char* extension);
