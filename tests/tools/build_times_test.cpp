// tools/build_times.sh on a made ninja log of two builds: only each output's last entry counts, a
// step with two outputs counts once, links count in the whole but are no units.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// The status stays -1 when the tool could not be started or did not exit by itself, so it matches
// neither success nor a refusal.
struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs the script through the shell and gathers stdout and stderr in one string. The arguments go
// into the command as they are, so callers quote paths themselves and an empty string adds no
// argument.
ToolRun buildTimes(const std::string& arguments) {
  ToolRun run;
  FILE* tool = popen((std::string("'") + HV_BUILD_TIMES + "' " + arguments + " 2>&1").c_str(), "r");
  if (!tool) return run;
  char chunk[512];
  // Reads to the end of the output before pclose; fread returning 0 ends the loop, and a last
  // short chunk is appended by its real length.
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, tool)) > 0;) run.output.append(chunk, n);
  const int status = pclose(tool);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The second build (times start at 0 again) compiles the avx2 kernel anew, faster.
const char* const kLog =
    "# ninja log v5\n"
    "0\t1000\t0\tplatform/CMakeFiles/hv_platform.dir/gr/kernel_sse2_quad.cpp.o\taa\n"
    "0\t550\t0\ttests/CMakeFiles/unit_tests.dir/a_test.cpp.o\tbb\n"
    "100\t450\t0\ttests/CMakeFiles/unit_tests.dir/cmake_pch.hxx.gch\tcc\n"
    "0\t9000\t0\tplatform/CMakeFiles/hv_platform.dir/gr/kernel_avx2_rect.cpp.o\tdd\n"
    "0\t2500\t0\tplatform/CMakeFiles/hv_platform.dir/gr/kernel_avx2_rect.cpp.o\tde\n"
    "0\t300\t0\tgame/CMakeFiles/hv_game.dir/a.cpp.o\tee\n"
    "10\t20\t0\tdata/a.bin\tff\n"
    "10\t20\t0\tdata/b.bin\tff\n"
    "0\t4000\t0\thearthvale\tgg\n"
    "0\t700\t0\tbench/CMakeFiles/benchmarks.dir/kernel_bench.cpp.o\thh\n"
    "not a step\n";

TEST(BuildTimes, PrintsTheSlowestUnitsAndTheKernelAndTestTotalsOfTheLastBuild) {
  testsupport::TempDir dir;
  dir.write("build/.ninja_log", kLog);
  const std::string build = dir.file("build");
  // The eight steps last 1000, 550, 350, 2500, 300, 10, 4000 and 700 ms, together 9410. The two
  // data files share times and hash and so make one step. Without that step and the hearthvale
  // link, six compiled units remain.
  const std::string head = build + "/.ninja_log: 8 steps, 9.4 s in all, 6 compiled units\n"
                                   "  (1 malformed lines skipped)\n"
                                   "Slowest units:\n"
                                   "       2.5 s  platform/CMakeFiles/hv_platform.dir/gr/kernel_avx2_rect.cpp.o\n"
                                   "       1.0 s  platform/CMakeFiles/hv_platform.dir/gr/kernel_sse2_quad.cpp.o\n"
                                   "       0.7 s  bench/CMakeFiles/benchmarks.dir/kernel_bench.cpp.o\n";
  // The precompiled header takes 350 ms and the game unit 300. Both print as 0.3, yet the longer
  // one comes first, so the order follows the milliseconds and not the printed figure.
  const std::string rest = "       0.6 s  tests/CMakeFiles/unit_tests.dir/a_test.cpp.o\n"
                           "       0.3 s  tests/CMakeFiles/unit_tests.dir/cmake_pch.hxx.gch\n"
                           "       0.3 s  game/CMakeFiles/hv_game.dir/a.cpp.o\n";
  // The kernel sum is 1000 + 2500 ms. The benchmark's kernel_bench.cpp is not part of it despite
  // its name. The tests sum is 550 + 350 ms and includes the precompiled header.
  const std::string totals = "Kernel units: 2, 3.5 s\n"
                             "tests/ units: 2, 0.9 s\n";
  // With no number given, the list is long enough for all six units. With 0 the heading goes away
  // together with the list, while the totals stay.
  struct Case {
    const char* arguments;
    std::string output;
  } cases[] = {
      {"3", head + totals},
      {"", head + rest + totals},
      {"0", build + "/.ninja_log: 8 steps, 9.4 s in all, 6 compiled units\n"
                    "  (1 malformed lines skipped)\n" + totals},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Only the folder is quoted here; the count follows bare, so the empty case passes a single
    // argument.
    const ToolRun run = buildTimes("'" + build + "' " + c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, c.output);
  }
}

TEST(BuildTimes, RefusesAFolderWithoutANinjaLogNamingTheFile) {
  testsupport::TempDir dir;
  // The file can be read but does not begin with ninja's header line, which gives a different
  // message from a log that is absent.
  dir.write("other/.ninja_log", "# not ninja\n0\t1\t0\tx.o\taa\n");
  // Writing a file below .ninja_log makes that name a folder, which must be reported like a
  // missing log.
  dir.write("log/.ninja_log/in_the_way", "");
  // Status 1 means the log cannot be used and 2 that the arguments are wrong. The case with 'ten'
  // names the folder whose log is bad as well, so it also shows that the number is checked before
  // the log is opened.
  struct Case {
    std::string arguments;
    int status;
    std::string output;
  } cases[] = {
      {"'" + dir.file("none") + "'", 1, "build_times: " + dir.file("none") + "/.ninja_log: no ninja log to read\n"},
      {"'" + dir.file("log") + "'", 1, "build_times: " + dir.file("log") + "/.ninja_log: no ninja log to read\n"},
      {"'" + dir.file("other") + "'", 1,
       "build_times: " + dir.file("other") + "/.ninja_log: not a ninja log of version 5 or later\n"},
      {"'" + dir.file("other") + "' ten", 2, "build_times: the number of units must be a whole number, not 'ten'\n"},
      {"", 2, "usage: tools/build_times.sh <build folder> [number of slowest units]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The arguments in this table carry their own quotes, so they are passed on unchanged.
    const ToolRun run = buildTimes(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
  }
}

}  // namespace
