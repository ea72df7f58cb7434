// The questions about map objects, the container's calls and the reachability checks.
#include "game/core/util/object_type_keys.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/map_object.h"
#include "game/map/core/object_flags.h"
#include "game/map/paths/path_finder.h"

namespace {

Point SupportPoint(const Map::cObject& object, i32 i) {
  return GetSupportPointPosition(object.position, object.supports, i);
}

// Capped at kSupportPoints, so the loops below never ask for a point beyond that number, whatever
// amount the object carries.
i32 SupportCount(const Map::cObject& object) {
  return object.supportsAmount < Map::cObject::kSupportPoints ? object.supportsAmount : Map::cObject::kSupportPoints;
}

// The first and last cell column (or row) that the 5 px samples of [from, to) fall in; false when
// there is no sample.
bool SampledCells(i32 from, i32 to, i32& first, i32& last) {
  if (to <= from) return false;
  // From 12 to 30 the samples are 12, 17, 22 and 27, so the last is 12 + 17 / 5 * 5 = 27 and the
  // cells are 1 to 2. The sum is 64-bit because the distance between two i32 values can overflow.
  const i64 lastSample = i64(from) + (i64(to) - 1 - from) / 5 * 5;
  first = from / cPathFinder::kCellSize;
  last = i32(lastSample / cPathFinder::kCellSize);
  return true;
}

// Both ends are inclusive cell numbers.
struct CellSpan {
  i32 x0, x1, y0, y1;
};

// False when either side has no sample; the span is then not fully set and must not be read.
bool SampledSpan(Point topLeft, Point bottomRight, CellSpan& span) {
  return SampledCells(topLeft.x, bottomRight.x, span.x0, span.x1) &&
         SampledCells(topLeft.y, bottomRight.y, span.y0, span.y1);
}

bool SpansMeet(const CellSpan& a, const CellSpan& b) {
  // Sharing a single cell is enough: columns 1 to 2 and 2 to 4 meet in column 2.
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// An object that is on its way out counts as gone.
const Map::cObject* LiveObject(const cMap* map, i32 id) {
  const Map::cObject* object = map != nullptr ? map->FindObject(id) : nullptr;
  return object != nullptr && !object->Has(Map::ObjectFlags::RemoveMe) ? object : nullptr;
}

}  // namespace

// Null also when the global holds another kind of path finder.
cPathFinder* LevelPathFinder() { return dynamic_cast<cPathFinder*>(gLevelPathFinder); }

bool IsOrdinaryBuilding(const Map::cObject* object) {
  // No object is not an ordinary building either.
  if (object == nullptr) return false;
  const u32 k = object->subTypeKey;
  return k != ObjectTypeKey::barnQuery && k != ObjectTypeKey::schoolQuery && k != ObjectTypeKey::factoryQuery &&
         k != ObjectTypeKey::hospitalQuery;
}

void cPathFinder::BlockRect(const cMapRect& rect, i32 objectId, bool block) {
  BlockRect({rect.left, rect.top}, {rect.right, rect.bottom}, objectId, block);
}

void cPathFinder::ReadGrid(cBinaryStream& stream, i32 width, i32 height) { ReadGrid({width, height}, stream); }

// The id is kept instead of the pointer, so a base object that has since gone is noticed when the
// id is looked up.
void cPathFinder::SetBaseObject(Map::cObject* object) { baseObjectId_ = object != nullptr ? object->id : -1; }

void cPathFinder::AddWaiting(Map::cObject* object) {
  if (object != nullptr) waiting_.Append(object->id);
}

// A cell holds one obstacle bit and one id, so freeing a rectangle also clears cells that a
// neighbour still covers. This puts them back, and has to run before the waiting list is checked,
// or paths would lead through standing obstacles.
void cPathFinder::BlockOverlappingObstacles(Point topLeft, Point bottomRight, i32 freedId) {
  CellSpan freed;
  if (map_ == nullptr || !SampledSpan(topLeft, bottomRight, freed)) return;
  for (i32 i = 0; i < map_->Count(); ++i) {
    const Map::cObject* other = map_->At(i);
    // The freed object may still be on the map with its obstacle flag set, so it is skipped by id;
    // otherwise its cells would be blocked again at once.
    if (other == nullptr || other->id == freedId || !other->Has(Map::ObjectFlags::Obstacle) ||
        other->Has(Map::ObjectFlags::RemoveMe)) {
      continue;
    }
    const cMapRect r = cMap::ObstacleRect(*other);
    CellSpan span;
    if (!SampledSpan({r.left, r.top}, {r.right, r.bottom}, span) || !SpansMeet(freed, span)) continue;
    // The neighbour's whole rectangle is marked, not just the shared cells. Where several
    // obstacles share a cell, the last one in map order leaves its id there.
    MarkRect({r.left, r.top}, {r.right, r.bottom}, other->id, true);
  }
}

void cPathFinder::RecheckWaiting() {
  const Map::cObject* base = LiveObject(map_, baseObjectId_);
  // Without a live base nothing can be judged, so the list stays as it is, stale ids included.
  if (base == nullptr) return;
  Path path;
  // i moves on only past an entry that stays; after a removal the same index holds an entry not
  // yet looked at. The count is read on each turn because OnReachable may change the list.
  for (i32 i = 0; i < waiting_.Count();) {
    Map::cObject* object = const_cast<Map::cObject*>(LiveObject(map_, waiting_.At(i)));
    if (object == nullptr) {
      waiting_.RemoveAt(i);
      continue;
    }
    if (FindPathToObject(path, base, object).Count() == 0) {
      ++i;
      continue;
    }
    // Off the list before it is told, so that whatever it does cannot tell it twice.
    waiting_.RemoveAt(i);
    object->OnReachable();
  }
}

Path& cPathFinder::FindPathToObject(Path& out, const Map::cObject* from, const Map::cObject* to) {
  const u8 mask = EffectiveMask(kPathMaskAll);
  const i32 best = FindBestSupportPoint(to, from, mask);
  // This also covers a null from or to, for which the search for a support point gives -1, so both
  // can be dereferenced below.
  if (best < 0) {
    out.Clear();
    return out;
  }
  // The same start, end and mask were just measured, so this is normally answered from the cache.
  return FindPath(out, SupportPoint(*from, 0), SupportPoint(*to, best), mask, nullptr);
}

void cPathFinder::FindPathsToSupportPoints(const Map::cObject* from, const Map::cObject* to, BlockerList* blockers) {
  if (from == nullptr || to == nullptr || blockers == nullptr) return;
  Path path;
  for (i32 i = 0; i < SupportCount(*to); ++i) {
    // Only the collected ids matter; each path found is overwritten by the next. Passing the list
    // makes every call search afresh, since a cached path could not name its blockers.
    FindPath(path, SupportPoint(*from, 0), SupportPoint(*to, i), kPathMaskAll, blockers);
  }
}

i32 cPathFinder::FindBestSupportPoint(const Map::cObject* to, const Map::cObject* from, u8 mask) {
  if (to == nullptr || from == nullptr) return -1;
  // FindPath applies this again further down, which changes nothing: the result depends only on
  // the switch and the mask.
  mask = EffectiveMask(mask);
  const Point start = SupportPoint(*from, 0);
  i32 best = -1;
  i32 bestLength = 0;
  for (i32 i = 0; i < SupportCount(*to); ++i) {
    const i32 length = PathLength(start, SupportPoint(*to, i), mask);
    // Unreachable points are passed over and a tie keeps the earlier point: lengths 120, -1, 90
    // and 90 choose index 2.
    if (length == -1 || (best >= 0 && length >= bestLength)) continue;
    best = i;
    bestLength = length;
  }
  return best;
}

i32 cPathFinder::PathLengthToObject(const Map::cObject* from, const Map::cObject* to, u8 mask) {
  const i32 best = FindBestSupportPoint(to, from, mask);
  if (best < 0) return -1;
  // The point was chosen by the way from support point 0, but the length is measured from the
  // object's own position, so it can still be -1 here.
  return PathLength(GetRoundedPosition(from->position), SupportPoint(*to, best), mask);
}
