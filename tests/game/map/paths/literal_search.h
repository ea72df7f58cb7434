/*
 * An A* search over the finder's cells that serves as a reference for its results. Run takes the
 * cheapest open cell, closes it and lets Expand open or improve its neighbours, until the goal is
 * taken or nothing is open; Rebuild then follows the parents back. The order of neighbours and the
 * handling of equal costs in the heap decide which of several equally cheap paths comes out, so
 * neither can be changed freely.
 */
#pragma once
// The grid search written step by step as its rules read, for comparing results: every cell reset
// for each search, the open list a heap of {f, x, y} moved by swaps, the entry to update found by
// a linear search. Slow, and plain to check.
#include <cmath>
#include <vector>

#include "game/map/paths/path_finder.h"

namespace testsupport {

class LiteralSearch {
public:
  explicit LiteralSearch(const cPathFinder& grid) : grid_(grid) {}

  bool Run(Point s, Point goal, u8 mask, std::vector<i32>* blockers, std::vector<Point>& out) {
    out.clear();
    // Answered before the grid check, so equal points succeed even outside the grid, as a path of
    // two points.
    if (s == goal) {
      out = {s, goal};
      return true;
    }
    cols_ = grid_.Cols();
    rows_ = grid_.Rows();
    if (!grid_.InGrid(s.x, s.y)) return false;
    cells_.assign(size_t(cols_ * rows_), Cell{});
    open_.clear();
    // Must be set before the first Heuristic call, which reads it.
    goal_ = goal;
    At(s).h = Heuristic(s);
    At(s).open = true;
    // The start's f of 0 does not matter, as it is the only entry when taken.
    Push({0, s.x, s.y});
    while (!open_.empty()) {
      const Entry e = Pop();
      const Point p{e.x, e.y};
      At(p).open = false;
      // The goal counts when taken from the heap, not when first opened, as a cheaper way to it
      // may still turn up.
      if (p == goal) return Rebuild(s, goal, out);
      At(p).closed = true;
      Expand(p, mask, blockers);
    }
    return false;
  }

private:
  struct Cell {
    i32 g = 0, h = 0;
    Point parent{-1, -1};
    bool closed = false, open = false;
  };
  struct Entry {
    i32 f, x, y;
  };

  Cell& At(Point p) { return cells_[size_t(p.y * cols_ + p.x)]; }
  i32 Heuristic(Point p) const {
    const i32 dx = p.x - goal_.x, dy = p.y - goal_.y;
    // Measured in cells and truncated while a step costs 10 or 14, so it stays far below the real
    // cost: 3 by 4 cells give 5.
    return i32(std::sqrt(f64(dx * dx + dy * dy)));
  }

  void Expand(Point p, u8 mask, std::vector<i32>* blockers) {
    static const i32 kSteps[8][3] = {{0, -1, 10}, {0, 1, 10},  {-1, 0, 10}, {1, 0, 10},
                                     {-1, -1, 14}, {-1, 1, 14}, {1, -1, 14}, {1, 1, 14}};
    for (const auto& step : kSteps) {
      const Point n{p.x + step[0], p.y + step[1]};
      // The outermost cells are never entered, which also keeps every neighbour index in range.
      if (n.x < 1 || n.x > cols_ - 2 || n.y < 1 || n.y > rows_ - 2 || At(n).closed) continue;
      const u8 flags = grid_.CellFlags(n.x, n.y);
      if ((flags & mask) != 0) {
        const i32 id = grid_.CellBlockingId(n.x, n.y);
        if (blockers != nullptr && (flags & CellFlagObstacle) != 0 && id != -1) {
          bool held = false;
          // Each blocking object is listed once, in the order the search meets it.
          for (i32 b : *blockers) held = held || b == id;
          if (!held) blockers->push_back(id);
        }
        continue;
      }
      const i32 g = At(p).g + step[2];
      Cell& c = At(n);
      if (!c.open) {
        c.g = g;
        c.h = Heuristic(n);
        c.open = true;
        Push({g + c.h, n.x, n.y});
        c.parent = p;
      } else if (g < c.g) {
        c.g = g;
        for (size_t i = 0; i < open_.size(); ++i) {
          if (open_[i].x == n.x && open_[i].y == n.y) {
            open_[i].f = c.h + g;
            // The cost only went down, so the entry can only move up.
            Up(i);
            break;
          }
        }
        c.parent = p;
      }
    }
  }

  void Push(Entry e) {
    open_.push_back(e);
    Up(open_.size() - 1);
  }
  void Up(size_t i) {
    // Strictly greater: an entry with the same f as its parent stays below it.
    while (i > 0 && open_[(i - 1) / 2].f > open_[i].f) {
      std::swap(open_[(i - 1) / 2], open_[i]);
      i = (i - 1) / 2;
    }
  }
  Entry Pop() {
    const Entry root = open_[0];
    open_[0] = open_.back();
    open_.pop_back();
    size_t i = 0;
    for (;;) {
      const size_t l = 2 * i + 1, r = l + 1;
      if (l >= open_.size()) break;
      size_t child = l;
      // On equal f the right child is taken.
      if (r < open_.size()) child = open_[l].f < open_[r].f ? l : r;
      if (!(open_[child].f < open_[i].f)) break;
      std::swap(open_[child], open_[i]);
      i = child;
    }
    return root;
  }

  bool Rebuild(Point s, Point goal, std::vector<Point>& out) {
    std::vector<Point> back{goal};
    for (Point p = At(goal).parent; !(p == s); p = At(p).parent) {
      // A parent of -1 means the chain ended without reaching the start.
      if (p.x < 0) return false;
      back.push_back(p);
    }
    back.push_back(s);
    out.assign(back.rbegin(), back.rend());
    return true;
  }

  const cPathFinder& grid_;
  i32 cols_ = 0, rows_ = 0;
  Point goal_;
  std::vector<Cell> cells_;
  std::vector<Entry> open_;
};

}  // namespace testsupport
