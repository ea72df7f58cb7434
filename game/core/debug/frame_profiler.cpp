/*
 * Builds a tree of timed blocks and keeps running figures in each. BeginBlock descends from the
 * current block to a child and stamps its start; EndBlock measures the elapsed time and climbs
 * back to the parent. Calls must therefore nest like brackets, which cProfileScope arranges.
 */
#include "game/core/debug/frame_profiler.h"

#include <cstdio>

#include "platform/clock.h"

namespace {
// The counter ticks in microseconds.
constexpr f64 kCounterFrequency = 1000000.0;
constexpr u32 kOpaqueBlack = 0xFF000000u;
}  // namespace

cProfileBlock* cProfileBlock::GetChild(cProfileBlock* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  for (i32 i = 0; i < parent->children.Count(); ++i) {
    cProfileBlock* child = parent->children.At(i);
    // Addresses are compared, not text: equal names stored at two addresses get two blocks. The
    // pointer is kept, so the name must outlive the block.
    if (child != nullptr && child->name == name) return child;
  }
  // Blocks live as long as the process.
  cProfileBlock* child = new cProfileBlock;
  child->name = name;
  child->parent = parent;
  parent->children.Append(child);
  return child;
}

void cProfileBlock::Stop(u64 now, f64 periodMs) {
  const f64 ms = f64(now - start) * periodMs;
  // Running mean without a stored sum; BeginBlock has already counted this sample. Times of 4 and
  // 8 ms give 0 + 4/1 = 4, then 4 + 4/2 = 6.
  if (samples > 0) averageMs += (ms - averageMs) / samples;
  if (ms > maximumMs) maximumMs = ms;
}

void cProfileBlock::Draw(Point& pen, cProfileCanvas& canvas) const {
  const i32 x = pen.x;
  const i32 y = pen.y;
  canvas.FillRect(x, y, x + 300, y + 40, kOpaqueBlack);
  char text[64];
  canvas.DrawText(x + 10, y + 10, name != nullptr ? name : "");
  std::snprintf(text, sizeof text, "%.3f", averageMs);
  canvas.DrawText(x + 100, y + 10, text);
  std::snprintf(text, sizeof text, "%.3f", maximumMs);
  canvas.DrawText(x + 180, y + 10, text);
  std::snprintf(text, sizeof text, "%d", samples);
  canvas.DrawText(x + 250, y + 10, text);
  pen = {x + 40, y + 40};
  for (i32 i = 0; i < children.Count(); ++i) {
    const cProfileBlock* child = children.At(i);
    if (child == nullptr) continue;
    child->Draw(pen, canvas);
    pen.y += 40;
  }
}

cFrameProfiler& cFrameProfiler::Instance() {
  static cFrameProfiler* profiler = new cFrameProfiler;
  return *profiler;
}

// Milliseconds per tick: 1000 / 1000000 = 0.001, so 2500 ticks make 2.5 ms.
cFrameProfiler::cFrameProfiler() : periodMs_(1000.0 / kCounterFrequency) {
  root_ = new cProfileBlock;
  root_->name = "Main";
  current_ = root_;
}

void cFrameProfiler::BeginBlock(const char* name) {
  cProfileBlock* block = cProfileBlock::GetChild(current_, name);
  if (block == nullptr) return;
  current_ = block;
  // Counted at the start, so a block still open already includes its unfinished run in samples.
  block->samples += 1;
  block->start = plat::clockMicros();
}

void cFrameProfiler::EndBlock() {
  // The root stays current, so an unbalanced end cannot stop all later profiling.
  if (current_ == nullptr || current_ == root_) return;
  current_->Stop(plat::clockMicros(), periodMs_);
  current_ = current_->parent;
}
