// The level runner's recording starts from exactly its clock seed: recordings of one script
// made one after another hold the same seed and the same trace, whatever the start-up took.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// The recording of level 100's script made by `levelrun check` in work/<name>.
struct Recording {
  int status = -1;
  std::string seedAndCommands;  // data/save.bin
  std::string trace;
};

Recording Record(const testsupport::TempDir& dir, const std::string& name) {
  const std::string script = std::string(HV_TEST_DATA) + "/level/level100_win.txt";
  const std::string command = "cd '" + dir.path() + "' && '" + HV_LEVELRUN + "' check --content '" + HV_RUN_DIR +
                              "' --levels '" + HV_CONTENT_DIR + "/../dataTest' --script '" + script + "' --work '" +
                              dir.file(name) + "' > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  Recording r;
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.seedAndCommands = testsupport::readFile(dir.file(name + "/record/data/save.bin"));
  r.trace = testsupport::readFile(dir.file(name + "/record/trace.txt"));
  return r;
}

TEST(LevelrunSeed, RecordingsOfOneScriptAreEqual) {
  testsupport::TempDir dir;
  const Recording first = Record(dir, "first");
  ASSERT_EQ(first.status, 0) << testsupport::readFile(dir.file("err.txt"));
  ASSERT_GE(first.seedAndCommands.size(), 4u);
  for (const char* name : {"second", "third"}) {
    SCOPED_TRACE(name);
    const Recording again = Record(dir, name);
    ASSERT_EQ(again.status, 0) << testsupport::readFile(dir.file("err.txt"));
    EXPECT_EQ(again.seedAndCommands, first.seedAndCommands);
    EXPECT_EQ(again.trace, first.trace);
  }
}

}  // namespace
