// The A* search over the grid cells.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "game/map/paths/path_finder.h"

namespace {

struct NeighbourStep {
  i32 dx;
  i32 dy;
  i32 cost;
};

// The order decides which of equal ways is taken.
constexpr NeighbourStep kNeighbours[8] = {
    {0, -1, 10}, {0, 1, 10}, {-1, 0, 10}, {1, 0, 10}, {-1, -1, 14}, {-1, 1, 14}, {1, -1, 14}, {1, 1, 14},
};

constexpr i32 kMaxChain = 100000;

i32 Distance(i64 dx, i64 dy) { return i32(std::sqrt(f64(dx * dx + dy * dy))); }

// The table of distances for a grid size, made once for the finders of the size met last.
std::shared_ptr<const i32[]> DistanceTable(i32 cols, i32 rows) {
  static std::shared_ptr<const i32[]> table;
  static i32 tableCols = -1;
  static i32 tableRows = -1;
  if (table == nullptr || cols != tableCols || rows != tableRows) {
    std::shared_ptr<i32[]> made(new i32[size_t(cols) * size_t(rows)]);
    for (i32 y = 0; y < rows; ++y) {
      for (i32 x = 0; x < cols; ++x) made[size_t(y) * size_t(cols) + size_t(x)] = Distance(x, y);
    }
    table = std::move(made);
    tableCols = cols;
    tableRows = rows;
  }
  return table;
}

}  // namespace

void cPathFinder::InitSearchTables() {
  distances_ = DistanceTable(cols_, rows_);
}

void cPathFinder::BeginSearch() {
  open_.Clear();
  stamp_ += 1;
  if (stamp_ != 0) return;
  const i32 n = cols_ * rows_;
  for (i32 i = 0; i < n; ++i) stamps_[i] = 0;
  stamp_ = 1;
}

bool cPathFinder::Search(Point startCell, Point goalCell, u8 mask, BlockerList* blockers,
                         cGrowArray<Point>& cells) {
  cells.Clear();
  if (startCell == goalCell) {
    cells.Append(startCell);
    cells.Append(goalCell);
    return true;
  }
  // Outside the grid no neighbour lies inside the ring: the search could only fail.
  if (!InGrid(startCell.x, startCell.y)) return false;
  // A goal no step may end on is never reached; only the blockers met on the way are wanted.
  if (!IsCellEnterable(goalCell, mask) && blockers == nullptr) return false;
  goalX_ = goalCell.x;
  goalY_ = goalCell.y;
  const i32 goal = InGrid(goalCell.x, goalCell.y) ? Index(goalCell.x, goalCell.y) : -1;
  if (blockers == nullptr && OutOfReach(startCell, mask, goal)) return false;
  const i32 start = Index(startCell.x, startCell.y);
  BeginSearch();
  stamps_[start] = stamp_;
  cells_[start] = {0, cPathCell::kClosed};
  parents_[start] = -1;
  open_.Push(0, start, cells_.get());
  if (blockers != nullptr) return Run<true>(goal, mask, blockers) && Rebuild(start, goal, cells);
  if (Run<false>(goal, mask, nullptr)) return Rebuild(start, goal, cells);
  KeepReach(startCell, mask);
  return false;
}

// Expands the open list's best cell until the goal is taken from it (true) or the list is empty.
// The start, the first cell taken, is the only one that can lie in the ring: it alone has its
// neighbours checked against the grid. The loop keeps the tables and the stamp in locals, as the
// cells' stores could otherwise alias the members.
template <bool kCollect>
bool cPathFinder::Run(i32 goal, u8 mask, BlockerList* blockers) {
  cPathCell* const cells = cells_.get();
  u32* const stamps = stamps_.get();
  i32* const parents = parents_.get();
  const u16* const bits = bits_.get();
  const CellXY* const xy = xy_.get();
  const i32* const distances = distances_.get();
  const u32 stamp = stamp_;
  const u16 refused = u16(kRingBit | mask);
  const i32 cols = cols_;
  const i32 rows = rows_;
  const i32 goalX = goalX_;
  const i32 goalY = goalY_;
  const auto visit = [&](i32 from, i32 fromG, i32 n, i32 cost) {
    if ((bits[n] & refused) != 0) {
      if constexpr (kCollect) CollectBlocker(n, *blockers);
      return;
    }
    cPathCell& c = cells[n];
    const i32 g = fromG + cost;
    if (stamps[n] != stamp) {
      const CellXY at = xy[n];
      const i32 dx = std::abs(at.x - goalX);
      const i32 dy = std::abs(at.y - goalY);
      const i32 h = dx < cols && dy < rows ? distances[dy * cols + dx] : Distance(i64(at.x) - goalX, i64(at.y) - goalY);
      stamps[n] = stamp;
      c = {g, cPathCell::kClosed};
      parents[n] = from;
      open_.Push(g + h, n, cells);
      return;
    }
    if (c.openIndex == cPathCell::kClosed || g >= c.g) return;
    // The entry's f is the old g plus h.
    const i32 f = open_.At(c.openIndex).f - (c.g - g);
    c.g = g;
    parents[n] = from;
    open_.Decrease(c.openIndex, f, cells);
  };
  const i32 start = open_.Pop(cells).cell;
  if (start == goal) return true;
  {
    const CellXY at = xy[start];
    for (const NeighbourStep& s : kNeighbours) {
      if (InGrid(at.x + s.dx, at.y + s.dy)) visit(start, 0, start + s.dy * cols + s.dx, s.cost);
    }
  }
  const i32 up = -cols;
  const i32 down = cols;
  while (!open_.Empty()) {
    const i32 current = open_.Pop(cells).cell;
    if (current == goal) return true;
    cells[current].openIndex = cPathCell::kClosed;
    const i32 g = cells[current].g;  // the steps of kNeighbours, in its order
    visit(current, g, current + up, 10);
    visit(current, g, current + down, 10);
    visit(current, g, current - 1, 10);
    visit(current, g, current + 1, 10);
    visit(current, g, current + up - 1, 14);
    visit(current, g, current + down - 1, 14);
    visit(current, g, current + up + 1, 14);
    visit(current, g, current + down + 1, 14);
  }
  return false;
}

// A goal that a failed search from the same start under the same mask did not touch.
bool cPathFinder::OutOfReach(Point startCell, u8 mask, i32 goal) const {
  if (!reach_.valid || reach_.start != startCell || reach_.mask != mask) return false;
  return goal < 0 || reached_[goal] == 0;
}

void cPathFinder::KeepReach(Point startCell, u8 mask) {
  const i32 n = cols_ * rows_;
  for (i32 i = 0; i < n; ++i) reached_[i] = stamps_[i] == stamp_ ? 1 : 0;
  reach_ = {true, startCell, mask};
}

// A cell refused for its flags alone that carries an object's obstacle names a blocker.
void cPathFinder::CollectBlocker(i32 n, BlockerList& blockers) const {
  const u16 bits = bits_[n];
  if ((bits & kRingBit) != 0 || (bits & CellFlagObstacle) == 0) return;
  if (stamps_[n] == stamp_ && cells_[n].openIndex == cPathCell::kClosed) return;
  const i32 id = blockingIds_[n];
  if (id != -1 && blockers.IndexOf(id) < 0) blockers.Append(id);
}

bool cPathFinder::Rebuild(i32 start, i32 goal, cGrowArray<Point>& cells) const {
  cells.Clear();
  cells.Append({xy_[goal].x, xy_[goal].y});
  i32 links = 0;
  for (i32 i = parents_[goal]; i != start; i = parents_[i]) {
    if (i < 0 || ++links > kMaxChain) {
      cells.Clear();
      return false;
    }
    cells.Append({xy_[i].x, xy_[i].y});
  }
  cells.Append({xy_[start].x, xy_[start].y});
  for (i32 a = 0, b = cells.Count() - 1; a < b; ++a, --b) {
    const Point held = cells[a];
    cells[a] = cells[b];
    cells[b] = held;
  }
  return true;
}
