/*
 * Provides string copies and lengths that accept null, and a case-blind comparison on which the
 * window lookups by section name are built.
 */
#include "game/core/util/app_text.h"

#include <cmath>

#include "engine/ui/ui_wnd.h"

f32 SqrtF(f32 x) { return std::sqrt(x); }

// The caller must provide room for the whole source and its terminator, as no size is checked.
void WideCopy(wchar16* dst, const wchar16* src) {
  if (!dst || !src) return;
  while ((*dst++ = *src++) != 0) {
  }
}

i32 WideLength(const wchar16* s) {
  i32 n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

void NarrowToWideCopy(const char* src, wchar16* dst) {
  if (!src || !dst) return;
  // Going through unsigned char keeps bytes from 0x80 up at 128 to 255, where a signed char would
  // be sign-extended to 0xFF80 and above.
  while ((*dst++ = static_cast<unsigned char>(*src++)) != 0) {
  }
}

namespace {
unsigned char fold(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}
}  // namespace

i32 CompareNoCase(const char* a, const char* b) {
  // Two nulls also count as different, so a null name finds no window.
  if (!a || !b) return 1;
  for (;; ++a, ++b) {
    unsigned char ca = fold(*a), cb = fold(*b);
    // For "abc" and "ABD" the third pair is C and D, which gives -1. A string that ends first
    // sorts first, its terminator being 0.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

UIWnd* FindChildByName(UIWnd* window, const char* name) {
  if (!window) return nullptr;
  for (int i = 0; i < window->ChildCount(); ++i)
    if (CompareNoCase(window->Child(i)->GetSectionName(), name) == 0) return window->Child(i);
  return nullptr;
}

bool IsWindowNamed(const UIWnd* window, const char* name) {
  return window != nullptr && CompareNoCase(window->GetSectionName(), name) == 0;
}
