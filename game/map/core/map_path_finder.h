#pragma once
// What a map container asks of its path finder: obstacle cells, the grid from map.bin, and the
// reachability checks from the barn. The path finder implements it; a container without one
// blocks nothing and checks nothing.
#include "engine/sys/types.h"

class cBinaryStream;
class cMap;
namespace Map {
class cObject;
}

// A pixel rectangle of the map, corners included.
struct cMapRect {
  i32 left = 0;
  i32 top = 0;
  i32 right = 0;
  i32 bottom = 0;
  bool operator==(const cMapRect&) const = default;
};

class cMapPathFinder {
public:
  virtual ~cMapPathFinder() = default;
  // Marks (block) or frees the cells of the rectangle for the object id.
  virtual void BlockRect(const cMapRect& rect, i32 objectId, bool block) = 0;
  // Builds the grid for a map of width x height pixels and reads its cells from the stream.
  virtual void ReadGrid(cBinaryStream& stream, i32 width, i32 height) = 0;
  // The object paths of the reachability checks start from (the barn).
  virtual void SetBaseObject(Map::cObject* object) = 0;
  // An object that waits to be reached from the base object.
  virtual void AddWaiting(Map::cObject* object) = 0;
  // Calls OnReachable on every waiting object that a path from the base object now reaches.
  virtual void RecheckWaiting() = 0;
};
