/*
 * Checks how a key is turned into text through an ini translation file: which line answers when a
 * key has a "_CASE" variant, what missing, null and very long keys give, and what the shipped file
 * says for a few names. Two tests write a small file of their own, the others read the shipped
 * content. The last test needs another working folder and therefore does its lookups in a child
 * process, which reports back through its exit code.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/translate.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

// A string may not be built from a null pointer, so null becomes the empty string and compares
// equal to an empty text.
std::u16string Wide(const wchar16* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

TEST(Translate, CaseVariantFirstThenTheKey) {
  testsupport::TempDir folder;
  const std::string file = folder.write("translation.ini",
                                        "#BUILDING_barn=Barn\n#BUILDING_barn_CASE=the Barn\n#BUILDING_well=Well\n"
                                        "#EMPTY_CASE=\n#EMPTY=Plain\n");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#BUILDING_barn")), u"the Barn");
  // The well has no "_CASE" line and the next key has a blank one; both fall back to the text of
  // the plain key.
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#BUILDING_well")), u"Well");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#EMPTY")), u"Plain");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#MISSING")), u"");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), nullptr)), u"");
  // An overlong key never overruns the buffer.
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), std::string(300, 'k').c_str())), u"");
}

TEST(Translate, KeyTooLongForItsCaseVariantIsLookedUpItself) {
  // 94 characters still take "_CASE"; one more does not, and must not find the variant of the
  // key made of its first 94 characters.
  const std::string fits(94, 'f');
  const std::string prefix(94, 'p');
  const std::string longer = prefix + "q";
  testsupport::TempDir folder;
  const std::string file = folder.write(
      "translation.ini", fits + "=plain\n" + fits + "_CASE=cased\n" + prefix + "_CASE=other\n" + longer + "=long\n");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), fits.c_str())), u"cased");
  // The key has 95 characters; "other" here would mean it was cut to 94 before the suffix was
  // added.
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), longer.c_str())), u"long");
}

}  // namespace

namespace {

TEST(Translate, ShippedBuildingAndResourceNames) {
  const std::string file = std::string(HV_CONTENT_DIR) + "/translation.ini";
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#BUILDING_sawMill")), u"Sawmill");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#BUILDING_sheepFarm")), u"Sheep farm");
  EXPECT_EQ(Wide(TranslateIn(file.c_str(), "#BONUS_NAME_MagicCrystals")), u"Magic crystals");
}

}  // namespace

namespace {

// The display names read "data/translation.ini" of the current folder: run in a child there.
int DisplayNamesInChild(void*) {
  // The working folder belongs to the whole process, so changing it in the child leaves the other
  // tests alone. Each check has its own exit code, since a gtest failure recorded in the child
  // would not reach the parent.
  if (chdir(HV_CONTENT_DIR "/..") != 0) return 1;
  CreateResourceNameTable();
  if (Wide(GetBuildingDisplayName("cowFarm")) != u"Cow farm") return 2;
  if (Wide(GetBuildingDisplayName("noSuchKind")) != u"") return 3;
  if (Wide(GetBonusDisplayName(ResourceHoney)) != u"Honey") return 4;
  return 0;
}

TEST(Translate, BuildingAndBonusDisplayNames) {
  const int status = testsupport::runInChild(DisplayNamesInChild, nullptr);
  // WEXITSTATUS has a meaning only after a normal exit, so a crashed child ends the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
