#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/sys/ini.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

struct TranslationRun {
  std::string folder;  // the current folder of the run, holding data/translation.ini
  std::string file;    // the file that names the texts
  struct Case { const char* key; std::u16string expected; };
  std::vector<Case> cases;
};

// The translation file is named relative to the current folder: each run moves there in a child.
// The exit code has bit i set when case i failed.
int translateInChild(void* argument) {
  auto* run = static_cast<TranslationRun*>(argument);
  if (chdir(run->folder.c_str()) != 0) return 255;
  int failed = 0;
  for (size_t i = 0; i < run->cases.size(); ++i)
    if (iniGetTranslated(run->file.c_str(), "Texts", run->cases[i].key) != run->cases[i].expected) failed |= 1 << i;
  return failed;
}

int run(TranslationRun& translation) {
  int status = testsupport::runInChild(translateInChild, &translation);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 256;
}

TEST(IniTranslation, HashValuesAreLookedUpAtTheTopOfTheTranslationFile) {
  testsupport::TempDir dir;
  // A key longer than any fixed field is looked up whole: its first 259 characters name another text.
  const std::string longKey = "#" + std::string(300, 'K');
  dir.write("data/translation.ini",
            testsupport::utf16File("#HELLO=Hello there\r\n#EMPTY=\r\n" + longKey.substr(0, 259) + "=cut\r\n" +
                                   longKey + "=whole\r\n[Section]\r\n#INSIDE=not at the top\r\n"));
  std::string file = dir.write("menu.ini",
                               "[Texts]\r\ngreet=#HELLO\r\nplain=Plain text\r\nmissing=#NOPE\r\n"
                               "inside=#INSIDE\r\nempty=#EMPTY\r\nlong=" + longKey + "\r\n");
  TranslationRun translation{dir.path(), file,
                             {{"greet", u"Hello there"}, {"plain", u"Plain text"}, {"missing", u""},
                              {"inside", u""}, {"empty", u""}, {"nokey", u""}, {"long", u"whole"}}};
  EXPECT_EQ(run(translation), 0);
}

TEST(IniTranslation, SampleContentTranslatesTheMedals) {
  testsupport::TempDir dir;
  std::string file = dir.write("medals.ini", "[Texts]\r\ngold=#MEDAL_GOLD\r\nsilver=#MEDAL_SILVER\r\nbronze=#MEDAL_BRONZE\r\n");
  TranslationRun translation{std::string(HV_CONTENT_DIR) + "/..", file,
                             {{"gold", u"Gold medal"}, {"silver", u"Silver medal"}, {"bronze", u"Bronze medal"}}};
  EXPECT_EQ(run(translation), 0);
}

}  // namespace
