// tools/check_layers.sh over small checkouts made by the test: what passes, and each fault it
// names with its file, line and rule.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// As long as the status is -1 the script has not started or has not ended by a normal exit.
struct CheckRun {
  int status = -1;
  std::string output;
};

// The script is found relative to the content folder of the real source tree, but it examines the
// checkout passed to it, so faults in the real tree do not matter here.
CheckRun CheckLayers(const std::string& checkout) {
  const std::string script = std::string(HV_CONTENT_DIR) + "/../tools/check_layers.sh";
  CheckRun run;
  // Both output streams go into one pipe, so a fault is found whichever of them the script writes
  // to.
  FILE* pipe = popen(("'" + script + "' '" + checkout + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 512> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose returns a wait status, from which the exit code must be taken out; an end by signal
  // gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// One file per layer, each including the one below it.
void WriteCleanCheckout(const testsupport::TempDir& dir) {
  // The one SDL include of the checkout, allowed because the file is under platform/.
  dir.write("platform/a.cpp", "#include <SDL2/SDL.h>\n");
  // No platform/a.h is written. An include is judged by the path in its text, so its target need
  // not exist.
  dir.write("engine/e.h", "#include \"platform/a.h\"\n");
  dir.write("game/core/util/u.h", "#include \"engine/e.h\"\n");
  // The second include goes sideways: game/map/core and game/ui/widgets belong to the same layer.
  dir.write("game/map/core/m.cpp", "#include \"game/core/util/u.h\"\n#include \"game/ui/widgets/w.h\"\n");
  // Being under game/core does not decide the layer: level is in the top one, util in the base, so
  // this file may include the map.
  dir.write("game/core/level/l.cpp", "#include \"game/map/core/m.h\"\n");
  dir.write("game/main.cpp", "#include \"game/core/level/l.h\"\n");
  // A list with nothing but a comment holds no exceptions.
  dir.write("tools/layer_exceptions.txt", "# none\n");
}

TEST(CheckLayers, PassesWhenEveryIncludeGoesDownOrSideways) {
  testsupport::TempDir dir;
  WriteCleanCheckout(dir);
  const CheckRun run = CheckLayers(dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  // A clean checkout prints nothing, so any output at all fails the test.
  EXPECT_EQ(run.output, "");
}

TEST(CheckLayers, NamesEachFaultWithItsFileLineAndRule) {
  // Each case adds one file to the clean checkout and sets the exception list, so the fault it
  // names has a single cause. The first case has a comment line above its include, which shows
  // that the reported number is that of the include's line.
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* exceptions;
    const char* expected;
  } cases[] = {
      {"the map includes the top", "game/map/core/bad.cpp", "// a map object\n#include \"game/core/level/l.h\"\n", "",
       "game/map/core/bad.cpp:2: includes game/core/level/l.h (game top) from map, interface, effects: includes only go down"},
      {"the base includes the map", "game/core/economy/bad.h", "#include \"game/map/core/m.h\"\n", "",
       "game/core/economy/bad.h:1: includes game/map/core/m.h (map, interface, effects) from game base"},
      {"the engine includes the game", "engine/sys/bad.cpp", "#include \"game/core/util/u.h\"\n", "",
       "engine/sys/bad.cpp:1: includes game/core/util/u.h (game base) from engine"},
      {"the top includes the entry", "game/core/app/bad.cpp", "#include \"game/main.cpp\"\n", "",
       "game/core/app/bad.cpp:1: includes game/main.cpp (the program entry) from game top"},
      {"SDL outside the platform", "engine/snd/bad.cpp", "#include <SDL2/SDL_audio.h>\n", "",
       "engine/snd/bad.cpp:1: includes <SDL2/SDL_audio.h>: only platform/ includes SDL"},
      {"a folder in no layer", "game/core/newfolder/x.h", "", "",
       "game/core/newfolder/x.h: in no layer"},
      {"an exception without a reason", "game/ui/menu/m.cpp", "#include \"game/core/app/s.h\"\n",
       "game/ui/menu/m.cpp game/core/app/s.h\n", "gives no reason"},
      {"an exception no include needs", "game/ui/menu/m.cpp", "#include \"game/core/util/u.h\"\n",
       "game/ui/menu/m.cpp game/core/app/s.h  # gone\n",
       "the exception \"game/ui/menu/m.cpp game/core/app/s.h\" matches no include any more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    WriteCleanCheckout(dir);
    dir.write(c.file, c.text);
    // Replaces the list from the clean checkout. Most cases leave it empty, which is as good as no
    // exceptions.
    dir.write("tools/layer_exceptions.txt", c.exceptions);
    const CheckRun run = CheckLayers(dir.path());
    EXPECT_EQ(run.status, 1);
    // The expected text is searched for and not compared whole, because some cases give just the
    // part of the message that tells the rule.
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
  }
}

TEST(CheckLayers, AnExceptionWithItsReasonLetsItsIncludePass) {
  testsupport::TempDir dir;
  WriteCleanCheckout(dir);
  // The menu belongs to the interface layer and game/core/app to the top, so this include goes up
  // and would be a fault without the line in the list.
  dir.write("game/ui/menu/m.cpp", "#include \"game/core/app/s.h\"\n");
  // The entry is the including file, the included path and, after the #, the reason; the script
  // demands all three.
  dir.write("tools/layer_exceptions.txt", "game/ui/menu/m.cpp game/core/app/s.h  # the screen switch\n");
  const CheckRun run = CheckLayers(dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(CheckLayers, TheListMayNotGrowPastItsLength) {
  testsupport::TempDir dir;
  WriteCleanCheckout(dir);
  std::string files;
  std::string exceptions;
  // Each exception has a reason and is needed by an include of its own file, so no other rule can
  // complain and the length of the list is the one fault left.
  for (int i = 0; i < 100; ++i) {
    const std::string file = "game/ui/menu/m" + std::to_string(i) + ".cpp";
    dir.write(file, "#include \"game/core/app/s.h\"\n");
    exceptions += file + " game/core/app/s.h  # a reason\n";
  }
  dir.write("tools/layer_exceptions.txt", exceptions);
  const CheckRun run = CheckLayers(dir.path());
  EXPECT_EQ(run.status, 1);
  // The message is matched up to the limit's number, so the limit can change below 100 without
  // touching this test.
  EXPECT_NE(run.output.find("100 exceptions, more than the"), std::string::npos) << run.output;
}

}  // namespace
