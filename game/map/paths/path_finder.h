#pragma once
// Walks over a map: a grid of 10 x 10 pixel cells blocked by terrain or by object obstacles, an A*
// search over eight neighbours turned into smoothed pixel paths with a cache of 50, and the
// questions the game asks about objects. One per map; the map it is made with resolves the ids
// of its base object, its waiting list and the obstacles.
#include <memory>

#include "engine/sys/types.h"
#include "game/core/util/grow_array.h"
#include "game/core/util/small_vector.h"
#include "game/map/core/map_path_finder.h"
#include "game/map/paths/path.h"
#include "game/map/paths/path_cache.h"
#include "game/map/paths/path_open_list.h"

constexpr u8 CellFlagTerrain = 1;
constexpr u8 CellFlagObstacle = 2;
constexpr u8 kPathMaskAll = CellFlagTerrain | CellFlagObstacle;

// Ids of the objects whose obstacles stopped a search, each once.
using BlockerList = cGrowArray<i32>;

class cPathFinder final : public cMapPathFinder {
public:
  static constexpr i32 kCellSize = 10;

  explicit cPathFinder(cMap* map = nullptr);
  cPathFinder(const cPathFinder&) = delete;
  cPathFinder& operator=(const cPathFinder&) = delete;
  ~cPathFinder() override;

  // What the map container asks (cMapPathFinder).
  void BlockRect(const cMapRect& rect, i32 objectId, bool block) override;
  void ReadGrid(cBinaryStream& stream, i32 width, i32 height) override;
  void SetBaseObject(Map::cObject* object) override;
  void AddWaiting(Map::cObject* object) override;

  // Grid

  // Sizes the grid for the map (width / 10 + 1 by height / 10 + 1 cells, all free) and, when the
  // stream has data, ORs the low byte of one 32-bit value per cell into its flags, row by row,
  // from the stream's read position until the data ends. Forgets every cached path.
  bool ReadGrid(Point mapSize, cBinaryStream& stream);
  i32 Cols() const { return cols_; }
  i32 Rows() const { return rows_; }
  bool InGrid(i32 x, i32 y) const { return x >= 0 && y >= 0 && x < cols_ && y < rows_; }
  // 0 outside the grid.
  u8 CellFlags(i32 x, i32 y) const;
  // -1 outside the grid.
  i32 CellBlockingId(i32 x, i32 y) const;
  // True when a step may end on the cell: inside the outer ring and free under the mask.
  bool IsCellEnterable(Point cell, u8 mask) const;

  // Obstacles and reachability

  // Marks (set) or frees the cell of the pixel point for the object; outside the grid nothing.
  void SetCellBlocked(Point p, i32 id, bool set);
  // SetCellBlocked every 5 px over the rectangle [topLeft, bottomRight), then forgets every
  // cached path. Freeing blocks again the other standing obstacles of the map that share a cell
  // with the rectangle, and re-checks the waiting list.
  void BlockRect(Point topLeft, Point bottomRight, i32 id, bool set);
  // Each waiting object that a path from the base object now reaches is told so and leaves the
  // list, as does each id that no longer names an object of the map (or names one on its way out).
  void RecheckWaiting() override;
  i32 BaseObjectId() const { return baseObjectId_; }
  cSmallVector<i32, 30>& WaitingList() { return waiting_; }

  // Paths

  // The cached, smoothed path from the centre of the start point's cell to the centre of the end
  // point's cell; empty when there is none. With a blocker list the cache is not asked and the
  // ids of the obstacles met are collected. out is replaced.
  Path& FindPath(Path& out, Point start, Point end, u8 mask, BlockerList* blockers);
  // From support point 0 of from to the support point of to that FindBestSupportPoint chooses.
  Path& FindPathToObject(Path& out, const Map::cObject* from, const Map::cObject* to);
  // Collects the blockers of the ways from support point 0 of from to each support point of to.
  void FindPathsToSupportPoints(const Map::cObject* from, const Map::cObject* to, BlockerList* blockers);
  // The support point of to with the shortest path from support point 0 of from; -1 for none.
  i32 FindBestSupportPoint(const Map::cObject* to, const Map::cObject* from, u8 mask);
  // Length in px along the path; 0 for equal points, -1 when there is no path.
  i32 PathLength(Point a, Point b, u8 mask);
  // Length from the rounded position of from to the best support point of to; -1 for none.
  i32 PathLengthToObject(const Map::cObject* from, const Map::cObject* to, u8 mask);

  // The steps of a path

  // A* from cell to cell: the cells of the way, both ends included. Two equal cells give both.
  bool Search(Point startCell, Point goalCell, u8 mask, BlockerList* blockers, cGrowArray<Point>& cells);
  // Keeps the first point, each point before a line that is not walkable, and the last point.
  void SmoothPath(const Point* points, i32 count, u8 mask, Path& out) const;
  // Every 5 px along the longer axis of the line, the cell of the point is free under the mask.
  bool IsLineWalkable(Point a, Point b, u8 mask) const;

  const cPathCache& Cache() const { return cache_; }
  // Off: paths are still found in the cache but none is stored (the queries of a draw).
  void SetCacheStoring(bool on) { storeInCache_ = on; }
  bool CacheStoring() const { return storeInCache_; }

  // Debug drawing

  // Every cell outlined, terrain filled red and obstacles blue; the pointer's cell as text
  // unless pointerX is 10000.
  void DrawGrid(i32 pointerX, i32 pointerY) const;
  void DrawCacheStats() const;

private:
  static constexpr u16 kRingBit = 0x100;  // beside the flag byte: the outer ring of cells

  i32 Index(i32 x, i32 y) const { return y * cols_ + x; }
  bool GridCell(Point p, i32& index) const;
  u8 EffectiveMask(u8 mask) const;
  void Resize(i32 cols, i32 rows);
  void InitSearchTables();
  void BeginSearch();
  template <bool kCollect>
  bool Run(i32 goal, u8 mask, BlockerList* blockers);
  void CollectBlocker(i32 n, BlockerList& blockers) const;
  bool Rebuild(i32 start, i32 goal, cGrowArray<Point>& cells) const;
  bool OutOfReach(Point startCell, u8 mask, i32 goal) const;
  void KeepReach(Point startCell, u8 mask);
  // SetCellBlocked every 5 px over [topLeft, bottomRight), kept to the samples inside the grid.
  void MarkRect(Point topLeft, Point bottomRight, i32 id, bool set);
  void BlockOverlappingObstacles(Point topLeft, Point bottomRight, i32 freedId);

  cMap* map_ = nullptr;
  i32 cols_ = 0;
  i32 rows_ = 0;
  std::unique_ptr<u16[]> bits_;  // flags in the low byte, kRingBit beside them
  std::unique_ptr<i32[]> blockingIds_;
  std::unique_ptr<cPathCell[]> cells_;  // valid where stamps_ holds the current search's stamp
  std::unique_ptr<u32[]> stamps_;
  std::unique_ptr<i32[]> parents_;  // cell index; -1 none
  struct CellXY {
    i16 x;
    i16 y;
  };
  std::unique_ptr<CellXY[]> xy_;  // the cell's column and row, by index
  std::shared_ptr<const i32[]> distances_;  // trunc (sqrt (dx^2 + dy^2)) at [dy * cols + dx]
  cPathOpenList open_;
  u32 stamp_ = 0;
  // The cells that the last search failed without blockers touched, kept while the grid is
  // unchanged: every cell a step from its start can reach under its mask.
  struct Reach {
    bool valid = false;
    Point start;
    u8 mask = 0;
  } reach_;
  std::unique_ptr<u8[]> reached_;  // 1 for a touched cell
  i32 goalX_ = 0;
  i32 goalY_ = 0;
  i32 baseObjectId_ = -1;
  cSmallVector<i32, 30> waiting_;
  cPathCache cache_;
  bool storeInCache_ = true;
  cGrowArray<Point> scratch_;
};

// The level map's path finder; null outside a level.
cPathFinder* LevelPathFinder();

// True unless the object's subType is "barn", "school", "factory" or "hospital".
bool IsOrdinaryBuilding(const Map::cObject* object);

// One of the 8 facing directions of a vector: 0 up, 1 up-right, 2 right, ... 7 up-left (screen y
// down); a zero vector faces right.
i32 DirectionFromVector(i32 dx, i32 dy);
