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
  for (i32 k = 0; k < 8; ++k) steps_[k] = kNeighbours[k].dy * cols_ + kNeighbours[k].dx;
}

inline i32 cPathFinder::Heuristic(i32 x, i32 y) const {
  const i32 dx = std::abs(x - goalX_);
  const i32 dy = std::abs(y - goalY_);
  if (dx < cols_ && dy < rows_) return distances_[Index(dx, dy)];
  return Distance(i64(x) - goalX_, i64(y) - goalY_);  // a goal outside the grid
}

void cPathFinder::BeginSearch() {
  open_.Clear();
  stamp_ += 1;
  if (stamp_ != 0) return;
  const i32 n = cols_ * rows_;
  for (i32 i = 0; i < n; ++i) cells_[i].stamp = 0;
  stamp_ = 1;
}

inline void cPathFinder::TouchCell(i32 index) {
  cPathCell& c = cells_[index];
  c.stamp = stamp_;
  c.g = 0;
  c.h = Heuristic(c.x, c.y);
  c.parent = -1;
  c.openIndex = cPathCell::kClosed;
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
  TouchCell(start);
  open_.Push(0, start, cells_.get());
  while (!open_.Empty()) {
    const i32 current = open_.Pop(cells_.get()).cell;
    if (current == goal) return Rebuild(start, goal, cells);
    cells_[current].openIndex = cPathCell::kClosed;
    Expand(current, mask, blockers);
  }
  if (blockers == nullptr) KeepReach(startCell, mask);
  return false;
}

// A goal that a failed search from the same start under the same mask did not touch.
bool cPathFinder::OutOfReach(Point startCell, u8 mask, i32 goal) const {
  if (!reach_.valid || reach_.start != startCell || reach_.mask != mask) return false;
  return goal < 0 || reached_[goal] == 0;
}

void cPathFinder::KeepReach(Point startCell, u8 mask) {
  const i32 n = cols_ * rows_;
  for (i32 i = 0; i < n; ++i) reached_[i] = cells_[i].stamp == stamp_ ? 1 : 0;
  reach_ = {true, startCell, mask};
}

inline void cPathFinder::Expand(i32 index, u8 mask, BlockerList* blockers) {
  if ((bits_[index] & kRingBit) != 0) {
    // Only the start cell can lie in the ring; every other cell has all eight neighbours in the
    // grid.
    const cPathCell& c = cells_[index];
    for (const NeighbourStep& s : kNeighbours) {
      if (InGrid(c.x + s.dx, c.y + s.dy)) Visit(index, index + s.dy * cols_ + s.dx, s.cost, mask, blockers);
    }
    return;
  }
  for (i32 k = 0; k < 8; ++k) Visit(index, index + steps_[k], kNeighbours[k].cost, mask, blockers);
}

inline void cPathFinder::Visit(i32 from, i32 n, i32 cost, u8 mask, BlockerList* blockers) {
  const u16 bits = bits_[n];
  if ((bits & (kRingBit | mask)) != 0) {
    if (blockers != nullptr) CollectBlocker(n, *blockers);
    return;
  }
  cPathCell& c = cells_[n];
  const i32 g = cells_[from].g + cost;
  if (c.stamp != stamp_) {
    TouchCell(n);
    c.g = g;
    c.parent = from;
    open_.Push(g + c.h, n, cells_.get());
    return;
  }
  if (c.openIndex == cPathCell::kClosed || g >= c.g) return;
  c.g = g;
  c.parent = from;
  open_.Decrease(c.openIndex, c.h + g, cells_.get());
}

// A cell refused for its flags alone that carries an object's obstacle names a blocker.
void cPathFinder::CollectBlocker(i32 n, BlockerList& blockers) const {
  const u16 bits = bits_[n];
  if ((bits & kRingBit) != 0 || (bits & CellFlagObstacle) == 0) return;
  const cPathCell& c = cells_[n];
  if (c.stamp == stamp_ && c.openIndex == cPathCell::kClosed) return;
  const i32 id = blockingIds_[n];
  if (id != -1 && blockers.IndexOf(id) < 0) blockers.Append(id);
}

bool cPathFinder::Rebuild(i32 start, i32 goal, cGrowArray<Point>& cells) const {
  cells.Clear();
  cells.Append({cells_[goal].x, cells_[goal].y});
  i32 links = 0;
  for (i32 i = cells_[goal].parent; i != start; i = cells_[i].parent) {
    if (i < 0 || ++links > kMaxChain) {
      cells.Clear();
      return false;
    }
    cells.Append({cells_[i].x, cells_[i].y});
  }
  cells.Append({cells_[start].x, cells_[start].y});
  for (i32 a = 0, b = cells.Count() - 1; a < b; ++a, --b) {
    const Point held = cells[a];
    cells[a] = cells[b];
    cells[b] = held;
  }
  return true;
}
