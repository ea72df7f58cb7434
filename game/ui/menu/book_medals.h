#pragma once
// What the achievements book asks of the medals' owner above it: lay the medals out for the
// player's counters, a page's hover and drawing, the page's fade and the pointer. The program's
// wiring fills the table once; an unset call does nothing.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Menu {

struct cBookMedals {
  void (*layout)(const i32* counters) = nullptr;
  void (*update)(i32 page, i32 dt) = nullptr;
  void (*draw)(i32 page) = nullptr;
  void (*setFade)(f32 alpha) = nullptr;  // 0 to 1
  void (*setPointer)(Point at) = nullptr;
};

void SetBookMedals(const cBookMedals& medals);
const cBookMedals& GetBookMedals();

}  // namespace Menu
