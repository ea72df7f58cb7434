// The dynamic ring buffers through which every primitive and sprite is drawn.
#include "engine/gr/gr.h"
#include "engine/gr/gr_internal.h"
#include "engine/gr/gr_sprite.h"

using namespace plat::gr;

namespace {

// Positions the ring for a batch of n and locks it: discarding at the start, else appending.
void* lockRing(grVertexStream& s, int n) {
  if (n <= 0 || n > s.capacity) return nullptr;
  // A batch must be contiguous, so one that would cross the end starts over: capacity 1000, next
  // 990 and n 20 give next 0.
  if (s.next + n > s.capacity) s.next = 0;
  if (!s.locked) {
    // Appending promises the driver that vertices already drawn stay untouched, so it need not
    // wait; at the start a discard asks for fresh memory instead.
    u32 flags = s.next > 0 ? kLockNoOverwrite : kLockDiscard;
    u32 offset = static_cast<u32>(s.next) * s.stride, size = static_cast<u32>(n) * s.stride;
    void* p = nullptr;
    // With no buffer this value stands, and the lock counts as failed.
    HResult r = kErrInvalidCall;
    if (s.vertices) r = s.vertices->lock(offset, size, &p, flags);
    else if (s.indices) r = s.indices->lock(offset, size, &p, flags);
    if (r != kOk) return nullptr;
    s.locked = p;
  }
  // Remembered for the draw call, which uses it to advance next.
  s.batch = n;
  return s.locked;
}

void unlock(grVertexStream& s) {
  if (!s.locked) return;
  if (s.vertices) s.vertices->unlock();
  else if (s.indices) s.indices->unlock();
  s.locked = nullptr;
}

Texture* deviceTexture(const CTextureBase* t) { return t ? t->texture : nullptr; }

}  // namespace

void* grLockVertices(grVertexStream* stream, int n, const CTextureBase* texture0, const CTextureBase* texture1) {
  if (!stream) return nullptr;
  void* p = lockRing(*stream, n);
  if (!p) return nullptr;
  // Bound only after a successful lock; a null record unbinds its stage.
  grSetStageTexture(0, deviceTexture(texture0));
  grSetStageTexture(1, deviceTexture(texture1));
  return p;
}

u16* grLockIndices(int n) { return static_cast<u16*>(lockRing(grIndexStream, n)); }

void grDrawVertices(grVertexStream* stream, int primitiveCount, PrimitiveType type) {
  if (!stream || stream->batch == 0 || !grSceneOpen()) return;
  unlock(*stream);
  grDevice()->drawPrimitive(type, static_cast<u32>(stream->next), static_cast<u32>(primitiveCount));
  // Advances only after the draw, which needs next as its first vertex.
  stream->next += stream->batch;
  grStats.drawPrimitive += 1;
  grStats.numberVertex += static_cast<u32>(stream->batch);
  // Counted from vertices, not primitives: a four-vertex quad adds 2.
  grStats.numberPolygon += static_cast<u32>(stream->batch / 2);
  stream->batch = 0;
}

void grDrawIndexed(PrimitiveType type) {
  if (!grSceneOpen()) return;
  grVertexStream& v = grSpriteStream;
  grVertexStream& i = grIndexStream;
  unlock(v);
  unlock(i);
  if (v.batch > 0 && i.batch > 0) {
    Device* dev = grDevice();
    // The base vertex makes index 0 mean the first vertex of this batch, wherever it lies in the
    // ring.
    dev->setIndices(i.indices.get(), static_cast<u32>(v.next));
    // The index cursor counts triangles, so next 10 starts at index 30.
    dev->drawIndexedPrimitive(type, 0, static_cast<u32>(v.batch), static_cast<u32>(i.next) * 3,
                              static_cast<u32>(i.batch));
  }
  v.next += v.batch;
  i.next += i.batch;
  grStats.drawPrimitive += 1;
  grStats.numberPolygon += static_cast<u32>(i.batch);
  grStats.numberVertex += static_cast<u32>(v.batch);
  v.batch = i.batch = 0;
}
