#pragma once
// The debug text's own bitmap font: 5 x 7 glyphs in 6 x 8 cells, ASCII 32 to 126.
#include "engine/sys/types.h"

extern const u8 grDebugFontRows[95][7];
constexpr int grDebugFontCellW = 6;
constexpr int grDebugFontCellH = 8;
