#pragma once
// A fast program's choices as the vector kernels take them (see kernels.h). Only the common
// programs get code of their own, their choices fixed in the type; every other program runs one
// shared body that reads its choices at run time, outside the pixel arithmetic (once per block).
#include "platform/gr/kernels.h"

namespace plat::gr {

// The whole pipeline (no fast program): combiner stages, specular, test and blend per pixel.
struct FullPipeline {
  static constexpr bool kFull = true, kFixed = true, kDiffuse = false;
  int number = -1;
};

// A specialised program. `number` is the program itself: its modulation bits choose the flat
// colour (fastMod), so tinted and faded share one body.
template <int P>
struct FixedProgram {
  static constexpr bool kFull = false, kFixed = true, kDiffuse = (P & kFastDiffuse) != 0;
  static constexpr bool mod() { return !kDiffuse && (P & 3) != 0; }
  static constexpr int blend() { return (P >> 2) & 3; }
  static constexpr bool test() { return ((P >> 4) & 1) != 0; }
  int number;
};

// Any other program, textured or diffuse-only.
template <bool Diffuse>
struct AnyProgram {
  static constexpr bool kFull = false, kFixed = false, kDiffuse = Diffuse;
  explicit AnyProgram(int p, bool withTest = true) : number(p), tested(withTest && ((p >> 4) & 1) != 0) {}
  bool mod() const { return !Diffuse && (number & 3) != 0; }
  int blend() const { return (number >> 2) & 3; }
  bool test() const { return tested; }
  int number;
  bool tested;
};

// The program as its body sees it: textured ones differ only in whether they modulate at all.
constexpr int programBody(int p) { return (p & kFastDiffuse) ? (p & ~3) : (p & 3) ? (p | 3) : p; }

// The specialised programs: those the engine's render modes give (every blend it sets comes with
// the GREATER test). Textured: sprite (texture alone), tinted or faded, additive tinted; diffuse:
// a blended and an opaque fill.
constexpr int kSprite = 1 << 2 | 1 << 4, kTinted = 3 | kSprite, kAdditive = 3 | 2 << 2 | 1 << 4,
              kFill = kFastDiffuse | kSprite, kOpaqueFill = kFastDiffuse;

// Calls run(program) for the diffuse-only program p: the fills specialised, the others shared.
template <class Run>
[[gnu::always_inline]] inline void withDiffuseProgram(int p, Run&& run) {
  switch (programBody(p)) {
    case kFill: return run(FixedProgram<kFill>{p});
    case kOpaqueFill: return run(FixedProgram<kOpaqueFill>{p});
    default: return run(AnyProgram<true>(p));
  }
}

// Calls run(program) with the type that draws fast program p (-1: the whole pipeline). Fills:
// the fills are specialised too (the entries that draw them: rectangles and single spans).
template <bool Fills = true, class Run>
[[gnu::always_inline]] inline void withProgram(int p, Run&& run) {
  if (p < 0) return run(FullPipeline{});
  switch (programBody(p)) {
    case kSprite: return run(FixedProgram<kSprite>{p});
    case kTinted: return run(FixedProgram<kTinted>{p});
    case kAdditive: return run(FixedProgram<kAdditive>{p});
    default: break;
  }
  if (p & kFastDiffuse) {
    if constexpr (Fills) return withDiffuseProgram(p, run);
    else return run(AnyProgram<true>(p));
  }
  run(AnyProgram<false>(p));
}

}  // namespace plat::gr
