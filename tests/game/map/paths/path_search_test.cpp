/*
 * Drives cPathFinder::Search over small maps drawn as text and compares the cells it returns with
 * strings worked out beforehand and with LiteralSearch, a second search run on the same finder.
 * The table gives each row a fresh finder and a single search. The later tests mostly keep one
 * finder through several searches, because whatever it carries from one search to the next must
 * not change an answer. Cells are written (column, row), counted from 0 at the top left, and a
 * null blocker list means that no obstacle ids are wanted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/map/paths/path_finder.h"
#include "tests/game/map/paths/ascii_grid.h"
#include "tests/game/map/paths/literal_search.h"

namespace {

using testsupport::AsciiGrid;
using testsupport::CellsText;

// Copies the finder's own array type into a std::vector, the type the reference search fills, so
// that both results go through the same CellsText and can be compared as text.
std::vector<Point> Cells(const cGrowArray<Point>& cells) { return {cells.begin(), cells.end()}; }

// One row of the table. As {-1, -1} stands for a letter in the grid, that very cell can't be given
// as a start or goal; rows that begin outside the grid use other cells, such as {-1, 2}.
struct SearchCase {
  const char* name;
  AsciiGrid grid;
  Point start;  // {-1, -1}: the grid's 'S'
  Point goal;   // {-1, -1}: the grid's 'G'
  u8 mask;
  const char* cells;  // "" for no path
};

// The rows fix which of several equal paths wins, not just whether there is one. In "equal ways
// round a wall" the wall fills (3,2) to (3,4), so the ways over and under it are equally long, and
// the lower one through (3,5) is expected. An outermost cell may be the start but not the goal: S
// at (0,2) gets a path, G at (4,3) in a 5 by 4 grid gets none. A start equal to the goal succeeds
// even outside the grid, so (-4,9) comes back twice.
const SearchCase kSearchCases[] = {
    {"open diagonal", {{".....", ".S...", ".....", "...G.", "....."}}, {-1, -1}, {-1, -1}, 3, "(1,1)(2,2)(3,3)"},
    {"diagonal between two blocked cells",
     {{"....", ".S#.", ".#G.", "...."}}, {-1, -1}, {-1, -1}, 3, "(1,1)(2,2)"},
    {"knight step: the orthogonal neighbour comes first",
     {{".....", ".S...", "...G.", "....."}}, {-1, -1}, {-1, -1}, 3, "(1,1)(2,1)(3,2)"},
    {"equal ways round a wall",
     {{".......", ".......", "...#...", ".S.#.G.", "...#...", ".......", "......."}}, {-1, -1}, {-1, -1}, 3,
     "(1,3)(2,4)(3,5)(4,4)(5,3)"},
    {"narrow pass", {{"#######", "#S.#..#", "#..#..#", "#.....#", "#..#.G#", "#######"}}, {-1, -1}, {-1, -1}, 3,
     "(1,1)(2,2)(3,3)(4,3)(5,4)"},
    {"start on the ring", {{".....", ".....", "S..G.", ".....", "....."}}, {-1, -1}, {-1, -1}, 3,
     "(0,2)(1,2)(2,2)(3,2)"},
    {"start on a blocked cell", {{".....", ".#...", "...G.", "....."}}, {1, 1}, {-1, -1}, 3, "(1,1)(2,1)(3,2)"},
    {"goal on the ring", {{".....", ".S...", ".....", "....G"}}, {-1, -1}, {-1, -1}, 3, ""},
    {"goal blocked", {{".....", ".S...", "..#..", "....."}}, {-1, -1}, {2, 2}, 3, ""},
    {"goal behind an obstacle, mask 1 walks through",
     {{".......", ".S.o...", "...o.G.", "...o...", "......."}}, {-1, -1}, {-1, -1}, 1, "(1,1)(2,1)(3,1)(4,1)(5,2)"},
    {"goal on an obstacle cell, mask 3", {{".....", ".S...", "..o..", "....."}}, {-1, -1}, {2, 2}, 3, ""},
    {"closed-off region", {{"#######", "#S.#..#", "#..#G.#", "#..#..#", "#######"}}, {-1, -1}, {-1, -1}, 3, ""},
    {"same cell gives it twice", {{"....", ".S..", "...."}}, {-1, -1}, {1, 1}, 3, "(1,1)(1,1)"},
    {"same cell outside the grid", {{"....", "....", "...."}}, {-4, 9}, {-4, 9}, 3, "(-4,9)(-4,9)"},
    {"start outside the grid", {{".....", ".....", "..G..", "....."}}, {-1, 2}, {-1, -1}, 3, ""},
    {"start beyond the right edge", {{".....", ".....", "..G..", "....."}}, {5, 2}, {-1, -1}, 3, ""},
};

TEST(PathSearch, ExactCellsTable) {
  for (const SearchCase& c : kSearchCases) {
    cPathFinder finder;
    testsupport::LoadAsciiGrid(finder, c.grid);
    // Both coordinates must be -1 for the letter to be looked up. The start {-1, 2} has y = 2 and
    // so reaches Search unchanged, as a cell left of the grid.
    const Point start = c.start.x == -1 && c.start.y == -1 ? c.grid.Find('S') : c.start;
    const Point goal = c.goal.x == -1 && c.goal.y == -1 ? c.grid.Find('G') : c.goal;
    cGrowArray<Point> cells;
    const bool found = finder.Search(start, goal, c.mask, nullptr, cells);
    // The row's text serves twice: whether it is empty gives the expected return value, and below
    // it is the expected cell list, so a failed search must also leave the list empty.
    EXPECT_EQ(found, c.cells[0] != '\0') << c.name;
    EXPECT_EQ(CellsText(Cells(cells)), c.cells) << c.name;
    std::vector<Point> literal;
    // The reference gets the same start, goal and mask. A row therefore fails both when Search
    // departs from the table and when it departs from the reference, which tells a wrong
    // expectation from a wrong search.
    testsupport::LiteralSearch(finder).Run(start, goal, c.mask, nullptr, literal);
    EXPECT_EQ(CellsText(Cells(cells)), CellsText(literal)) << c.name;
  }
}

// The digits in the grid are obstacle ids. All eight neighbours of the goal (7,3) belong to 3 or
// 4, so the search has to fail, and it must name the obstacles it ran into on the way.
TEST(PathSearch, BlockersOfAClosedGoal) {
  // The goal is walled in by obstacles 3 and 4; obstacle 5 stands aside, 6 is walked round.
  const AsciiGrid grid{
      {"...........", ".S..5......", "...6..333..", "......3G4..", "......344..", "..........."}};
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, grid);
  cGrowArray<Point> cells;
  BlockerList blockers;
  EXPECT_FALSE(finder.Search(grid.Find('S'), grid.Find('G'), kPathMaskAll, &blockers, cells));
  std::vector<i32> ids(blockers.begin(), blockers.end());
  std::vector<i32> literal;
  std::vector<Point> literalCells;
  testsupport::LiteralSearch(finder).Run(grid.Find('S'), grid.Find('G'), kPathMaskAll, &literal, literalCells);
  EXPECT_EQ(ids, literal);
  // An id is listed once however many cells it covers: obstacle 3 fills five cells here. The order
  // matters too, and 6 and 5 are listed although neither touches the goal's enclosure.
  EXPECT_EQ(ids, (std::vector<i32>{6, 5, 3, 4}));
  // Terrain only: the obstacles are no walls and nothing is collected.
  blockers.Clear();
  EXPECT_TRUE(finder.Search(grid.Find('S'), grid.Find('G'), CellFlagTerrain, &blockers, cells));
  EXPECT_EQ(blockers.Count(), 0);
}

// Obstacle 7 at (4,2) touches the goal (3,1) diagonally, so a search that went on past the goal
// would run into it. With the goal reached, the list has to come back empty.
TEST(PathSearch, ReachedGoalStopsCollecting) {
  const AsciiGrid grid{{"........", ".S.G....", "....7...", "........"}};
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, grid);
  cGrowArray<Point> cells;
  BlockerList blockers;
  EXPECT_TRUE(finder.Search(grid.Find('S'), grid.Find('G'), kPathMaskAll, &blockers, cells));
  EXPECT_EQ(CellsText(Cells(cells)), "(1,1)(2,1)(3,1)");
  EXPECT_EQ(blockers.Count(), 0);
}

// Between two identical searches the finder answers one from another start and one that fails,
// because (4,1) is a wall. The first and last lists must agree, so neither may leave marks that
// steer a later search.
TEST(PathSearch, RepeatedSearchesAreIndependent) {
  const AsciiGrid grid{{"........", ".S..#...", "....#.G.", "........", "........"}};
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, grid);
  cGrowArray<Point> first, second, other;
  ASSERT_TRUE(finder.Search(grid.Find('S'), grid.Find('G'), 3, nullptr, first));
  ASSERT_TRUE(finder.Search(grid.Find('G'), {1, 3}, 3, nullptr, other));
  ASSERT_FALSE(finder.Search(grid.Find('S'), {4, 1}, 3, nullptr, other));
  ASSERT_TRUE(finder.Search(grid.Find('S'), grid.Find('G'), 3, nullptr, second));
  EXPECT_EQ(CellsText(Cells(first)), CellsText(Cells(second)));
}


// After a failed search the next ones from its start are answered as a full search would
// answer them, whatever changed in between.
TEST(PathSearch, SearchesAfterAFailureFindWhatAFullSearchFinds) {
  // The obstacle cells close off a room of four free cells, (6,2) to (7,3), which holds H and G,
  // while S and R are outside. So S to G fails with mask 3 but H to G succeeds, and with mask 1
  // the room's walls don't count.
  const AsciiGrid grid{{"..........", ".S...oooo.", ".....o.Ho.", "..R..oG.o.", ".....oooo.", ".........."}};
  struct Step {
    char from, to;
    u8 mask;
    bool openWall;  // the wall cell (5,2) freed before the search
    bool found;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"another goal behind the wall", {{'S', 'G', 3, false, false}, {'S', 'H', 3, false, false}}},
      {"a goal the failed search reached", {{'S', 'G', 3, false, false}, {'S', 'R', 3, false, true}}},
      {"another mask", {{'S', 'G', 3, false, false}, {'S', 'G', 1, false, true}}},
      {"another start", {{'S', 'G', 3, false, false}, {'H', 'G', 3, false, true}}},
      {"the wall opened", {{'S', 'G', 3, false, false}, {'S', 'G', 3, true, true}}},
      {"again after a success", {{'S', 'G', 3, false, false}, {'S', 'R', 3, false, true}, {'S', 'H', 3, false, false}}},
      {"after searches from another start",
       {{'S', 'G', 3, false, false}, {'H', 'G', 3, false, true}, {'S', 'H', 3, false, false}, {'S', 'R', 3, false, true}}},
      {"the wall opened after a success",
       {{'S', 'G', 3, false, false}, {'S', 'R', 3, false, true}, {'S', 'G', 3, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new finder, but its steps share it: the first search fails, and the later
    // ones show whether what was kept from that failure is used only where it still holds.
    cPathFinder finder;
    testsupport::LoadAsciiGrid(finder, grid);
    for (const Step& step : c.steps) {
      // Freeing (5,2), pixel (55,25), joins (4,2) outside to (6,2) inside. A failure remembered
      // from S is out of date from here on, and S to G must now be found.
      if (step.openWall) finder.SetCellBlocked(AsciiGrid::Centre({5, 2}), 7, false);
      const Point from = grid.Find(step.from), to = grid.Find(step.to);
      cGrowArray<Point> cells;
      EXPECT_EQ(finder.Search(from, to, step.mask, nullptr, cells), step.found) << step.from << step.to;
      std::vector<Point> literal;
      testsupport::LiteralSearch(finder).Run(from, to, step.mask, nullptr, literal);
      EXPECT_EQ(CellsText(Cells(cells)), CellsText(literal)) << step.from << step.to;
    }
  }
}

// A grid read again, of the same size, forgets what the searches on the grid before found.
TEST(PathSearch, AGridReadAgainIsSearchedAfresh) {
  // Both grids are 8 by 5 with S at (1,1) and G at (4,2). Only the walls differ, so an answer kept
  // by size, start or goal would be wrong after the next load.
  const AsciiGrid closed{{"........", ".S.###..", "...#G#..", "...###..", "........"}};
  const AsciiGrid open{{"........", ".S......", "....G...", "........", "........"}};
  cPathFinder finder;
  testsupport::LoadAsciiGrid(finder, closed);
  cGrowArray<Point> cells;
  ASSERT_FALSE(finder.Search(closed.Find('S'), closed.Find('G'), 3, nullptr, cells));
  testsupport::LoadAsciiGrid(finder, open);
  ASSERT_TRUE(finder.Search(open.Find('S'), open.Find('G'), 3, nullptr, cells));
  std::vector<Point> literal;
  testsupport::LiteralSearch(finder).Run(open.Find('S'), open.Find('G'), 3, nullptr, literal);
  EXPECT_EQ(CellsText(Cells(cells)), CellsText(literal));
  testsupport::LoadAsciiGrid(finder, closed);
  EXPECT_FALSE(finder.Search(closed.Find('S'), closed.Find('G'), 3, nullptr, cells));
  // Cell (4,1) is a wall in this grid and free in the one loaded before it. It has to read as
  // terrain again, with -1 for the obstacle id because no obstacle stands there.
  EXPECT_EQ(finder.CellFlags(4, 1), CellFlagTerrain);
  EXPECT_EQ(finder.CellBlockingId(4, 1), -1);
}

}  // namespace
