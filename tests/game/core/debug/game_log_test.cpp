/*
 * Writes lines through the process-wide game log and reads the file back to see when they arrive.
 * A printed line waits in a buffer and reaches the file on a flush, on a close, or when a later
 * line would fill the buffer. The heap dumps go through the same log, so it has to be open before
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/debug/game_log.h"
#include "game/core/debug/heap_statistics.h"
#include "support/temp_dir.h"

namespace {

class GameLogTest : public ::testing::Test {
protected:
  // Closing comes before folder_ is destroyed and leaves the log off for the next test.
  void TearDown() override { GameLogClose(); }
  testsupport::TempDir folder_;
};

TEST_F(GameLogTest, OffUntilOpened) {
  GameLogClose();
  GameLogPrintf("ignored %d", 1);
  EXPECT_EQ(GameLogBuffered(), 0);
  EXPECT_FALSE(GameLogIsOn());
}

TEST_F(GameLogTest, LinesReachTheFileInPortions) {
  const std::string file = folder_.file("log.txt");
  ASSERT_TRUE(GameLogOpen(file.c_str()));
  GameLogPrintf("[Event] %d", 12);
  // Ten characters and the newline the log adds.
  EXPECT_EQ(GameLogBuffered(), 11);
  EXPECT_EQ(testsupport::readFile(file), "");
  GameLogFlush();
  EXPECT_EQ(testsupport::readFile(file), "[Event] 12\n");
  EXPECT_EQ(GameLogBuffered(), 0);
}

TEST_F(GameLogTest, LineThatWouldFillTheBufferFlushesFirst) {
  const std::string file = folder_.file("log.txt");
  ASSERT_TRUE(GameLogOpen(file.c_str()));
  // 99 lines of 100 bytes, then one that makes exactly 10,000 bytes.
  const std::string text(99, 'x');
  for (int i = 0; i < 99; ++i) GameLogPrintf("%s", text.c_str());
  EXPECT_EQ(GameLogBuffered(), 9900);
  EXPECT_EQ(testsupport::readFile(file).size(), 0u);
  // 9900 + 100 would reach 10,000, so the waiting 9900 bytes are written first and this line stays
  // in the buffer.
  GameLogPrintf("%s", text.c_str());
  EXPECT_EQ(testsupport::readFile(file).size(), 9900u);
  EXPECT_EQ(GameLogBuffered(), 100);
  GameLogClose();
  EXPECT_EQ(testsupport::readFile(file).size(), 10000u);
}

TEST_F(GameLogTest, LongLinesAreCutBeforeTheirNewline) {
  const std::string file = folder_.file("log.txt");
  ASSERT_TRUE(GameLogOpen(file.c_str()));
  GameLogPrintf("%s", std::string(400, 'y').c_str());
  GameLogClose();
  const std::string written = testsupport::readFile(file);
  // The limit counts the newline, so one character less of the text is kept.
  ASSERT_EQ(written.size(), size_t(kGameLogLineMax));
  EXPECT_EQ(written.back(), '\n');
  EXPECT_EQ(written.find('\n'), written.size() - 1);
}

TEST_F(GameLogTest, HeapStatisticsLine) {
  const std::string file = folder_.file("log.txt");
  ASSERT_TRUE(GameLogOpen(file.c_str()));
  DumpHeapTotals("start", false, cHeapTotals{10, 5000, 2999});
  // With true the line shows the change since the last call, subtracted before the division by
  // 1000: overhead 3000 - 2999 = 1 prints 0, where 3 - 2 would print 1.
  DumpHeapTotals("next", true, cHeapTotals{14, 9000, 3000});
  DumpHeapStatistics(std::string(300, 'L').c_str(), false);
  GameLogClose();
  const std::string written = testsupport::readFile(file);
  // Only the first two lines are compared whole; the third holds the live heap's numbers.
  EXPECT_EQ(written.substr(0, written.find('\n', written.find('\n') + 1) + 1),
            "[Heap][ start ][Total] blocks: 10, size:5, overhead:2\n"
            "[Heap][ next ][Total] blocks: 4, size:4, overhead:0\n");
  EXPECT_NE(written.find("[Heap][ LLLL"), std::string::npos);
  const cHeapTotals now = ReadHeapTotals();
  EXPECT_GE(now.size, 0);  // sanitizer builds replace the allocator and report 0
}

}  // namespace
