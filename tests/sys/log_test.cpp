/*
 * Runs the logger in child processes, each moved to its own temporary folder, and then reads
 * gerr.log from the parent. The cases cover the header, a run that logs nothing and a line too
 * long for the logger.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "engine/sys/log.h"
#include "support/temp_dir.h"

namespace {

struct LogRun {
  const char* folder;
  int lines;
};

// The log lives in the current folder: each run happens in a child that moves there.
int logInFolder(void* argument) {
  auto* run = static_cast<LogRun*>(argument);
  if (chdir(run->folder) != 0) return 2;
  for (int i = 0; i < run->lines; ++i) logPrintf("line %d of %s\n", i, "test");
  return 0;
}

TEST(Log, HeaderOnceThenEveryLine) {
  testsupport::TempDir dir;
  LogRun run{dir.path().c_str(), 2};
  int status = testsupport::runInChild(logInFolder, &run);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string text = testsupport::readFile(dir.file("gerr.log"));
  // The times vary from run to run, so a pattern checks their shape. The day may be padded with a
  // space instead of a zero.
  std::regex expected(
      "------------------- Compilation data: [A-Z][a-z]{2} [ 0-9]\\d \\d{4} time: \\d\\d:\\d\\d:\\d\\d -------------------\n"
      "------------------- Run data: \\d+:\\d+:\\d+ time: \\d+:\\d+:\\d+ -------------------\n"
      "line 0 of test\nline 1 of test\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(Log, RunWithoutLoggingCreatesNoFile) {
  testsupport::TempDir dir;
  LogRun run{dir.path().c_str(), 0};
  int status = testsupport::runInChild(logInFolder, &run);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(testsupport::fileExistsOnDisk(dir.file("gerr.log")));
}

TEST(Log, LongLineIsCut) {
  testsupport::TempDir dir;
  // The child function is a plain pointer, so its lambda cannot capture; a static is reachable
  // without a capture.
  static std::string folder;
  folder = dir.path();
  int status = testsupport::runInChild(
      [](void*) -> int {
        if (chdir(folder.c_str()) != 0) return 2;
        logPrintf("%s", std::string(5000, 'x').c_str());
        return 0;
      },
      nullptr);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string text = testsupport::readFile(dir.file("gerr.log"));
  // The search skips the header. Of the 5000 characters 4095 remain, and nothing follows them, not
  // even a line end.
  EXPECT_EQ(text.substr(text.find("xxx")), std::string(4095, 'x'));
}

}  // namespace
