// Validate of each kind against a small level map and a translation file.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/tasks/task_fixture.h"

namespace {

using tasktest::TaskWorld;

// Validates each section twice in a fresh world, first against a map holding Mill and Gem and then
// with no map at all.
TEST(TaskValidate, EachKindAgainstTheMapAndTheTranslations) {
  struct Case {
    const char* what;
    const char* section;
    bool valid;
  };
  // A repair or pick task with a tag needs that tag on the map and an objectsMax of at most 1.
  // Without a tag, a repair needs objectsMax above 1, an objectType and an objectsName with a
  // text. So objectsMax=2 with #MILLS passes, and the same section with #EMPTY fails. The sledge
  // passes with a tag that is not on the map, as its kind does not check it.
  const Case cases[] = {
      {"repair by a tag on the map", "type=repair\nobjectTag=Mill\n", true},
      {"repair by a tag not on the map", "type=repair\nobjectTag=Gone\n", false},
      {"a tag with objectsMax above 1", "type=repair\nobjectTag=Mill\nobjectsMax=2\nobjectType=building\n"
                                        "objectsName=#MILLS\n", false},
      {"no tag and objectsMax 1", "type=repair\nobjectsMax=1\nobjectType=building\n", false},
      {"by type with a translated name", "type=repair\nobjectsMax=2\nobjectType=building\nobjectsName=#MILLS\n", true},
      {"by type without objectType", "type=repair\nobjectsMax=2\nobjectsName=#MILLS\n", false},
      {"by type with a name not translated", "type=repair\nobjectsMax=2\nobjectType=building\nobjectsName=#NONE\n",
       false},
      {"by type with an empty translation", "type=repair\nobjectsMax=2\nobjectType=building\nobjectsName=#EMPTY\n",
       false},
      {"an appearTag on the map", "type=pick\nobjectTag=Mill\nappearTag=Gem\n", true},
      {"an appearTag not on the map", "type=pick\nobjectTag=Mill\nappearTag=Lost\n", false},
      {"collect", "type=collectResource\nresource=Wood\nresourceValue=5\n", true},
      {"collect without a resource", "type=collectResource\nresourceValue=5\n", false},
      {"collect of nothing", "type=collectResource\nresource=Wood\nresourceValue=0\n", false},
      {"build", "type=build\nbuilding=sawMill\n", true},
      {"build of no kind", "type=build\nobjectsMax=2\n", false},
      {"fire", "type=fire\nobjectsMax=1\n", true},
      {"fire of none", "type=fire\n", false},
      {"warm", "type=warmPersons\nobjectsMax=2\n", true},
      {"warm of none", "type=warmPersons\n", false},
      {"baloon", "type=baloon\n", true},
      {"sledge", "type=sledge\nobjectTag=Gone\n", true},
      {"ship", "type=ship\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaskWorld world(tasktest::kRecordNothing);
    // #EMPTY is a key with no text and #NONE is not written at all, to cover both ways a name can
    // lack a translation.
    world.Write("data/translation.ini", "#MILLS=Sawmills\n#EMPTY=\n");
    world.AddObject("building", "sawMill", "Mill");
    world.AddObject("bonus", "gem", "Gem");
    world.Load(std::string("[T]\n") + c.section);
    EXPECT_EQ(world.Get("T").Validate(), c.valid);
    // Without a map, the repair and pick sections all pass, even those with a bad name. The other
    // kinds check their own values and keep their result.
    gLevelMap = nullptr;
    // find returning 0 means the section starts with that type. The repair with the tag Gone turns
    // from false to true here, while "fire of none" stays false.
    EXPECT_EQ(world.Get("T").Validate(), c.valid || std::string(c.section).find("type=repair") == 0 ||
                                             std::string(c.section).find("type=pick") == 0)
        << "the base checks pass without a map";
    // Gives the world its map back, so it is destroyed in the state its constructor set up.
    gLevelMap = &world.map;
  }
}

}  // namespace
