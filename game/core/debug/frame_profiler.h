#pragma once
// The hierarchical frame profiler: named blocks (matched by name pointer) with samples, average
// and maximum milliseconds, timed by the platform's microsecond counter.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"

// Where the profiler table is drawn; the graphics side implements it with its font
// (fill: grFillRect, text: grDrawText with style -1 and alignments 0, 0).
class cProfileCanvas {
public:
  virtual ~cProfileCanvas() = default;
  virtual void FillRect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) = 0;
  virtual void DrawText(i32 x, i32 y, const char* text) = 0;
};

struct cProfileBlock {
  i32 samples = 0;
  f64 maximumMs = 0.0;
  f64 averageMs = 0.0;
  u64 start = 0;
  const char* name = nullptr;
  cProfileBlock* parent = nullptr;
  cSmallVector<cProfileBlock*, 5> children;

  // The child named by this very pointer, created when missing.
  static cProfileBlock* GetChild(cProfileBlock* parent, const char* name);
  void Stop(u64 now, f64 periodMs);
  i32 ChildCount() const { return children.Count(); }
  // Draws this block's row at pen and its children below and to the right; pen moves on.
  void Draw(Point& pen, cProfileCanvas& canvas) const;
};

class cFrameProfiler {
public:
  static cFrameProfiler& Instance();

  // Opens the child block name of the current block and makes it current.
  void BeginBlock(const char* name);
  // Stops the current block and makes its parent current; the root block is never ended.
  void EndBlock();

  cProfileBlock* Root() { return root_; }
  cProfileBlock* Current() { return current_; }
  f64 PeriodMs() const { return periodMs_; }

private:
  cFrameProfiler();

  cProfileBlock* current_;
  cProfileBlock* root_;
  f64 periodMs_;
};

// Opens a block for the lifetime of the scope.
class cProfileScope {
public:
  explicit cProfileScope(const char* name) { cFrameProfiler::Instance().BeginBlock(name); }
  ~cProfileScope() { cFrameProfiler::Instance().EndBlock(); }
  cProfileScope(const cProfileScope&) = delete;
  cProfileScope& operator=(const cProfileScope&) = delete;
};
