#include "game/map/paths/path_finder.h"

#include <algorithm>
#include <cmath>

#include "game/core/debug/debug_switches.h"
#include "game/core/util/binary_stream.h"

namespace {

// Larger grids are refused (left 0 x 0): cell coordinates are 16-bit.
constexpr i64 kMaxSide = 4096;
constexpr i64 kMaxCells = i64(1) << 22;
constexpr i32 kSampleStep = 5;

// The first sample x0 + 5k not below lo.
i64 FirstSampleFrom(i64 x0, i64 lo) {
  if (x0 >= lo) return x0;
  return x0 + (lo - x0 + kSampleStep - 1) / kSampleStep * kSampleStep;
}

struct CellRange {
  i32 first, last;
};

// The cells of a grid side of count cells that the 5 px samples of [from, to) fall in. Samples
// left of -9 or beyond the side fall outside the grid (division truncates toward zero); with
// samples 5 px apart every cell from the first sample's to the last one's is met.
bool SampleCells(i64 from, i64 to, i32 count, CellRange& range) {
  if (count <= 0) return false;
  constexpr i64 kCell = cPathFinder::kCellSize;
  const i64 first = FirstSampleFrom(from, 1 - kCell);
  const i64 end = std::min<i64>(to, i64(count) * kCell);
  if (first >= end) return false;
  range.first = i32(first / kCell);
  range.last = i32((first + (end - 1 - first) / kSampleStep * kSampleStep) / kCell);
  return true;
}

}  // namespace

cPathFinder::cPathFinder(cMap* map) : map_(map) {}

cPathFinder::~cPathFinder() = default;

bool cPathFinder::ReadGrid(Point mapSize, cBinaryStream& stream) {
  cache_.Clear();
  reach_.valid = false;
  i64 cols = mapSize.x / kCellSize + 1;
  i64 rows = mapSize.y / kCellSize + 1;
  if (cols < 0 || rows < 0 || cols > kMaxSide || rows > kMaxSide || cols * rows > kMaxCells) cols = rows = 0;
  if (bits_ == nullptr || cols != cols_ || rows != rows_) Resize(i32(cols), i32(rows));
  const i32 n = cols_ * rows_;
  std::fill_n(bits_.get(), n, u16(0));
  for (i32 x = 0; x < cols_; ++x) {
    bits_[Index(x, 0)] = kRingBit;
    bits_[Index(x, rows_ - 1)] = kRingBit;
  }
  for (i32 y = 0; y < rows_; ++y) {
    bits_[Index(0, y)] = kRingBit;
    bits_[Index(cols_ - 1, y)] = kRingBit;
  }
  std::fill_n(blockingIds_.get(), n, -1);
  if (!stream.HasData()) return true;
  // One 32-bit value per cell until the data ends; a short grid ends the data as a read past
  // its end does.
  const u32 whole = std::min<u32>(u32(n), stream.Remaining() / 4);
  std::unique_ptr<u8[]> block(new u8[size_t(whole) * 4 + 1]);
  stream.ReadBytes(block.get(), whole * 4);
  for (u32 i = 0; i < whole; ++i) bits_[i] = u16(bits_[i] | block[size_t(i) * 4]);
  if (whole < u32(n)) {
    i32 rest = 0;
    stream.ReadI32(rest);
  }
  return true;
}

// New tables for a grid of another size; the search state starts afresh.
void cPathFinder::Resize(i32 cols, i32 rows) {
  cols_ = cols;
  rows_ = rows;
  const i32 n = cols_ * rows_;
  bits_.reset(new u16[size_t(n)]);
  blockingIds_.reset(new i32[size_t(n)]);
  cells_.reset(new cPathCell[size_t(n)]);
  stamps_.reset(new u32[size_t(n)]());
  parents_.reset(new i32[size_t(n)]);
  xy_.reset(new CellXY[size_t(n)]);
  reached_.reset(new u8[size_t(n)]);
  stamp_ = 0;
  InitSearchTables();
  for (i32 y = 0; y < rows_; ++y) {
    for (i32 x = 0; x < cols_; ++x) xy_[Index(x, y)] = {i16(x), i16(y)};
  }
}

u8 cPathFinder::CellFlags(i32 x, i32 y) const { return InGrid(x, y) ? u8(bits_[Index(x, y)]) : 0; }

i32 cPathFinder::CellBlockingId(i32 x, i32 y) const { return InGrid(x, y) ? blockingIds_[Index(x, y)] : -1; }

bool cPathFinder::IsCellEnterable(Point cell, u8 mask) const {
  if (!InGrid(cell.x, cell.y)) return false;
  return (bits_[Index(cell.x, cell.y)] & (kRingBit | mask)) == 0;
}

bool cPathFinder::GridCell(Point p, i32& index) const {
  const i32 x = p.x / kCellSize;
  const i32 y = p.y / kCellSize;
  if (!InGrid(x, y)) return false;
  index = Index(x, y);
  return true;
}

void cPathFinder::SetCellBlocked(Point p, i32 id, bool set) {
  i32 i = 0;
  if (!GridCell(p, i)) return;
  reach_.valid = false;
  if (set) {
    bits_[i] = u16(bits_[i] | CellFlagObstacle);
    blockingIds_[i] = id;
  } else {
    bits_[i] = u16(bits_[i] & ~u16(CellFlagObstacle));
    blockingIds_[i] = -1;
  }
}

void cPathFinder::MarkRect(Point topLeft, Point bottomRight, i32 id, bool set) {
  CellRange xs, ys;
  if (!SampleCells(topLeft.x, bottomRight.x, cols_, xs) || !SampleCells(topLeft.y, bottomRight.y, rows_, ys)) return;
  reach_.valid = false;
  for (i32 y = ys.first; y <= ys.last; ++y) {
    for (i32 x = xs.first; x <= xs.last; ++x) {
      const i32 i = Index(x, y);
      bits_[i] = set ? u16(bits_[i] | CellFlagObstacle) : u16(bits_[i] & ~u16(CellFlagObstacle));
      blockingIds_[i] = set ? id : -1;
    }
  }
}

void cPathFinder::BlockRect(Point topLeft, Point bottomRight, i32 id, bool set) {
  MarkRect(topLeft, bottomRight, id, set);
  if (!set) BlockOverlappingObstacles(topLeft, bottomRight, id);
  cache_.Clear();
  if (!set) RecheckWaiting();
}

u8 cPathFinder::EffectiveMask(u8 mask) const {
  return DebugSwitchOn(DebugSwitch::Came_Map_Ignore_Path_Obstacles) ? CellFlagTerrain : mask;
}

Path& cPathFinder::FindPath(Path& out, Point start, Point end, u8 mask, BlockerList* blockers) {
  mask = EffectiveMask(mask);
  if (DebugSwitchOn(DebugSwitch::Game_Map_Ignore_Path_Find)) {
    out.Clear();
    out.Append(start);
    out.Append(end);
    return out;
  }
  if (blockers == nullptr && cache_.Find(start, end, mask, out)) return out;
  const Point startCell{start.x / kCellSize, start.y / kCellSize};
  const Point endCell{end.x / kCellSize, end.y / kCellSize};
  // A search may start on a blocked or ring cell but never end on one: the walk back is the
  // same walk only when both ends are cells a step may end on.
  const bool reversible = IsCellEnterable(startCell, mask) && IsCellEnterable(endCell, mask);
  if (!Search(startCell, endCell, mask, blockers, scratch_) || scratch_.Count() == 0) {
    out.Clear();
    if (blockers == nullptr && storeInCache_) cache_.Store(start, end, out, mask, reversible);
    return out;
  }
  for (Point& p : scratch_) p = {p.x * kCellSize + kCellSize / 2, p.y * kCellSize + kCellSize / 2};
  SmoothPath(scratch_.Data(), scratch_.Count(), mask, out);
  if (storeInCache_) cache_.Store(start, end, out, mask, reversible);
  return out;
}

i32 cPathFinder::PathLength(Point a, Point b, u8 mask) {
  if (a == b) return 0;
  Path path;
  FindPath(path, a, b, mask, nullptr);
  if (path.Count() == 0) return -1;
  i32 length = 0;
  for (i32 i = 1; i < path.Count(); ++i) {
    const i64 dx = i64(path.At(i).x) - path.At(i - 1).x;
    const i64 dy = i64(path.At(i).y) - path.At(i - 1).y;
    length += i32(std::sqrt(f64(dx * dx + dy * dy)));
  }
  return length;
}
