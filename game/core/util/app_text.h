#pragma once
// Small text and number helpers used throughout the game.
#include "engine/sys/types.h"

class UIWnd;

f32 SqrtF(f32 x);
// Copies a UTF-16 string with its terminator; nothing when either pointer is null.
void WideCopy(wchar16* dst, const wchar16* src);
i32 WideLength(const wchar16* s);
// Each byte becomes one UTF-16 unit, with the terminator.
void NarrowToWideCopy(const char* src, wchar16* dst);
// -1, 0 or 1, bytes compared with only a-z folded to A-Z; 1 when either pointer is null.
i32 CompareNoCase(const char* a, const char* b);
// The first direct child whose section name equals name under CompareNoCase.
UIWnd* FindChildByName(UIWnd* window, const char* name);
// True when the window's section name equals name, ignoring letter case; false for null.
bool IsWindowNamed(const UIWnd* window, const char* name);
