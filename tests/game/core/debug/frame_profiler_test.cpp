/*
 * Times named blocks on a clock the tests move by hand, then checks the block tree and the table
 * drawn from it. BeginBlock goes down to a child of the current block, and EndBlock books the
 * elapsed time and goes back to the parent. The profiler is one object for the process, so the
 * exact counts need a root nothing else has timed under.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/debug/frame_profiler.h"
#include "platform/clock.h"

namespace {

class RecordingCanvas : public cProfileCanvas {
public:
  void FillRect(i32 x0, i32 y0, i32 x1, i32 y1, u32 colour) override {
    calls.push_back("rect " + std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) + "," +
                    std::to_string(y1) + " " + std::to_string(colour));
  }
  void DrawText(i32 x, i32 y, const char* text) override {
    calls.push_back(std::to_string(x) + "," + std::to_string(y) + " " + text);
  }
  std::vector<std::string> calls;
};

class FrameProfilerTest : public ::testing::Test {
protected:
  void SetUp() override { plat::clockSetSource(&clock_); }
  // The source points into the fixture, so it is taken out before the fixture is destroyed.
  void TearDown() override { plat::clockSetSource(nullptr); }
  void Run(const char* name, u64 ms) {
    cFrameProfiler::Instance().BeginBlock(name);
    clock_.now += ms;
    cFrameProfiler::Instance().EndBlock();
  }
  plat::ManualClock clock_;
};

const char kQuant[] = "QUANT";
const char kFog[] = "FOG";

TEST_F(FrameProfilerTest, BlocksAverageAndMaximum) {
  cFrameProfiler& profiler = cFrameProfiler::Instance();
  EXPECT_STREQ(profiler.Root()->name, "Main");
  EXPECT_EQ(profiler.Current(), profiler.Root());
  Run(kQuant, 2);
  Run(kQuant, 4);
  profiler.BeginBlock(kQuant);
  // The 3 ms of FOG count for QUANT too: its third sample is 3 + 6 = 9 ms, and the average is 15 /
  // 3 = 5.
  Run(kFog, 3);
  clock_.now += 6;
  profiler.EndBlock();
  // An unbalanced end leaves the root current.
  profiler.EndBlock();
  EXPECT_EQ(profiler.Current(), profiler.Root());

  cProfileBlock* quant = cProfileBlock::GetChild(profiler.Root(), kQuant);
  // GetChild adds a block for a name pointer it does not find, so a count of 1 shows it found the
  // timed one.
  EXPECT_EQ(profiler.Root()->ChildCount(), 1);
  EXPECT_EQ(quant->samples, 3);
  EXPECT_NEAR(quant->averageMs, (2.0 + 4.0 + 9.0) / 3.0, 1e-9);
  EXPECT_NEAR(quant->maximumMs, 9.0, 1e-9);
  ASSERT_EQ(quant->ChildCount(), 1);
  EXPECT_EQ(quant->children.At(0)->name, kFog);
  EXPECT_EQ(quant->children.At(0)->parent, quant);
  // Blocks are matched by name pointer, not by text.
  static const char otherQuant[] = "QUANT";
  EXPECT_NE(cProfileBlock::GetChild(profiler.Root(), otherQuant), quant);
}

TEST(ProfileBlock, DrawTable) {
  cProfileBlock root;
  root.name = "Main";
  cProfileBlock* a = cProfileBlock::GetChild(&root, "A");
  cProfileBlock* b = cProfileBlock::GetChild(&root, "B");
  a->samples = 2;
  a->averageMs = 1.5;
  a->maximumMs = 2.25;
  (void)b;
  RecordingCanvas canvas;
  Point pen{100, 100};
  root.Draw(pen, canvas);
  const std::vector<std::string> expected = {
      "rect 100,100,400,140 4278190080", "110,110 Main", "200,110 0.000", "280,110 0.000", "350,110 0",
      "rect 140,140,440,180 4278190080", "150,150 A",    "240,150 1.500", "320,150 2.250", "390,150 2",
      "rect 180,220,480,260 4278190080", "190,230 B",    "280,230 0.000", "360,230 0.000", "430,230 0",
  };
  EXPECT_EQ(canvas.calls, expected);
  // Each row moves the pen 40 right and 40 down, each finished child 40 further down, and nothing
  // moves it back: A starts at (140,140), B at (180,220).
  EXPECT_EQ(pen, (Point{220, 300}));
  // GetChild made these on the heap; the root on the stack leaves them to the caller.
  for (i32 i = 0; i < root.children.Count(); ++i) delete root.children.At(i);
}

}  // namespace
