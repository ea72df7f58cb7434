/*
 * Lets forked children crash for real and inspects the dump files they leave from the parent. A
 * child installs the handler with crashInit before it faults, and its exit code carries the
 * outcome: small numbers name a failed setup step, 128 plus the signal number means the handler
 * ran and ended the process.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/sys/crash.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;

// Handed to the child through a void pointer; after fork the child has its own copy of the
// parent's memory, so the address stays valid there.
struct CrashRun {
  std::string folder;
  int signal;  // 0: write dumps on purpose instead of faulting
};

// The child moves into the folder (game.ini and the dumps live there), installs the handler
// and then faults for real.
int faultInChild(void* argument) {
  auto* run = static_cast<CrashRun*>(argument);
  if (chdir(run->folder.c_str()) != 0) return 2;
  if (crashInit("dump", "", "0.0") != 1) return 3;
  if (run->signal == SIGABRT) std::abort();
  // The page exists but allows no access, so the write below must raise SIGSEGV; volatile keeps
  // the compiler from dropping that write.
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return 4;
  *static_cast<volatile int*>(page) = 1;
  return 5;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CrashDump, FaultingChildWritesADumpOfTheConfiguredDepth) {
  // Setting 0 adds the memory maps, 2 adds maps and stack, and both 1 and 7 leave the two sections
  // out.
  struct Case { const char* crash; bool maps; bool stack; } cases[] = {
      {"0", true, false}, {"1", false, false}, {"2", true, true}, {"7", false, false}};
  for (auto c : cases) {
    testsupport::TempDir dir;
    dir.write("game.ini", std::string("[main]\r\ncrash=") + c.crash + "\r\n");
    CrashRun run{dir.path(), SIGSEGV};
    int status = testsupport::runInChild(faultInChild, &run);
    ASSERT_TRUE(WIFEXITED(status)) << c.crash << " status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV) << c.crash;
    std::string dump = readFile(dir.file("dump0.0.0.dmp"));
    // rfind limited to position 0 is a prefix test: the header must open the dump.
    EXPECT_EQ(dump.rfind("HVDUMP 1\nversion 0.0\n", 0), 0u) << c.crash;
    EXPECT_TRUE(has(dump, "\nsignal 11 SIGSEGV code ")) << c.crash;
    EXPECT_TRUE(has(dump, "\nregisters\n")) << c.crash;
#if defined(__x86_64__)
    EXPECT_TRUE(has(dump, "\nrip 0x")) << c.crash;
#endif
    EXPECT_TRUE(has(dump, "\nbacktrace ")) << c.crash;
    EXPECT_EQ(has(dump, "\nmaps\n"), c.maps) << c.crash;
    EXPECT_EQ(has(dump, "\nstack 0x"), c.stack) << c.crash;
    // The closing line shows that the dump was written through to its end.
    EXPECT_TRUE(dump.size() > 4 && dump.compare(dump.size() - 4, 4, "end\n") == 0) << c.crash;
  }
}

TEST(CrashDump, AbortIsCaughtToo) {
  testsupport::TempDir dir;
  CrashRun run{dir.path(), SIGABRT};
  int status = testsupport::runInChild(faultInChild, &run);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGABRT);
  EXPECT_TRUE(has(readFile(dir.file("dump0.0.0.dmp")), "\nsignal 6 SIGABRT"));
}

// Writes dumps into the folder until one fails; the exit code is the number written.
int dumpUntilRefused(void* folder) {
  if (crashInit("dump", static_cast<const char*>(folder), "1.2") != 1) return 100;
  // The bound of 20 ends the loop even if no dump is ever refused.
  int written = 0;
  while (written < 20 && crashWriteDump(nullptr)) ++written;
  return written;
}

TEST(CrashDump, TenNamesAreEachCreatedNewThenDumpsStop) {
  testsupport::TempDir dir;
  dir.write("dump1.2.1.dmp", "kept");
  int status = testsupport::runInChild(dumpUntilRefused, const_cast<char*>(dir.path().c_str()));
  ASSERT_TRUE(WIFEXITED(status));
  // Ten names exist, numbered 0 to 9, and number 1 is already taken, so nine dumps fit before the
  // refusal.
  EXPECT_EQ(WEXITSTATUS(status), 9);
  EXPECT_EQ(readFile(dir.file("dump1.2.1.dmp")), "kept");
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(testsupport::fileExistsOnDisk(dir.file("dump1.2." + std::to_string(i) + ".dmp"))) << i;
  EXPECT_TRUE(has(readFile(dir.file("dump1.2.2.dmp")), "\nsignal 0 none"));
}

// crashInit is called here only inside forked children, so this process stays uninitialised
// whatever the test order.
TEST(CrashDump, NothingIsWrittenBeforeInit) { EXPECT_FALSE(crashWriteDump(nullptr)); }

}  // namespace
