#pragma once
// Marker drawing on the engine's sprites over the recording device: the rectangles of the quads
// a draw writes to the sprite stream, in pixels.
#include <vector>

#include "engine/gr/gr.h"
#include "platform/gr/gr_types.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace markertest {

struct Quad {
  float left, top, right, bottom;
  float width() const { return right - left; }
  float centreX() const { return (left + right) / 2; }
  float centreY() const { return (top + bottom) / 2; }
  bool mirrored = false;  // the texture runs from right to left
};

// The quads written by draw().
template <class F>
std::vector<Quad> QuadsOf(F draw) {
  grVertexStream& s = grSpriteStream;
  const i32 before = s.next;
  draw();
  std::vector<Quad> quads;
  for (i32 q = before; q + 4 <= s.next; q += 4) {
    void* p = nullptr;
    s.vertices->lock(static_cast<u32>(q) * s.stride, 4 * s.stride, &p, 0);
    const auto* v = static_cast<const plat::gr::SpriteVertex*>(p);
    Quad quad{v[0].x + 0.5f, v[0].y + 0.5f, v[3].x + 0.5f, v[3].y + 0.5f};
    quad.mirrored = v[0].u > v[3].u;
    quads.push_back(quad);
    s.vertices->unlock();
  }
  return quads;
}

}  // namespace markertest
