/*
 * Gives the map tests surroundings they can inspect: helpers that replace a global or the working
 * folder for as long as they live, a path finder that records what it reads, and a builder for the
 * bytes of a map file. The helpers that save an old value put it back when destroyed, so nested
 * ones have to end in reverse order. The remaining functions capture what a writer produced,
 * compare two objects, run code in a child process and count log lines.
 */
#include "tests/game/map/core/map_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"

namespace maptest {

Animations::Animations() {
  Core::SetAnimationSpriteLayer(&sprites);
  const std::string xml = animtest::AnimationsXml({
      R"(<Animation id="MapA" path="a.tga" frames="4" period="400" isLoop="1"/>)",
      R"(<Animation id="MapB" path="b.tga" frames="2" period="1000"/>)",
      R"(<Animation id="MapC" path="c.tga" frames="1" period="1000" isLoop="1" isAdd="1"/>)",
  });
  Load(dir_.write("animations.xml", xml));
}

Animations::~Animations() {
  // The animations go while the sprite layer is still set; only then is the layer removed, before
  // the member itself is destroyed.
  Core::AnimationManager().Clear();
  Core::SetAnimationSpriteLayer(nullptr);
}

bool Animations::Load(const std::string& path) { return Core::AnimationManager().Load(path.c_str()); }

LevelEvents::LevelEvents(std::vector<i32> ids) : saved_(gEventDispatcher) {
  gEventDispatcher = &dispatcher;
  for (i32 id : ids) dispatcher.Subscribe(id, this);
}

LevelEvents::~LevelEvents() { gEventDispatcher = saved_; }

int LevelEvents::Count(i32 id, const Game::cObserver* observer) {
  int n = 0;
  for (Game::cObserver* o : dispatcher.GetList(id)) n += o == observer ? 1 : 0;
  return n;
}

// Ids come in rising order and repeat for each subscription: an observer twice on list 3 and once
// on list 7 gives 3, 3, 7.
std::vector<i32> LevelEvents::ListsOf(const Game::cObserver* observer) {
  std::vector<i32> ids;
  for (i32 id = 0; id < kGameEventCount; ++id) {
    for (int n = Count(id, observer); n > 0; --n) ids.push_back(id);
  }
  return ids;
}

ScopedFactory::ScopedFactory() : factory_(std::make_unique<cObjectFactory>()), saved_(gObjectFactory) {
  gObjectFactory = factory_.get();
}

// The body runs before the members are destroyed, so the global no longer points to the factory
// when that is freed.
ScopedFactory::~ScopedFactory() { gObjectFactory = saved_; }

void RecordingFinder::ReadGrid(cBinaryStream& stream, i32 width, i32 height) {
  // Cells are 10 wide with one extra at the end: 1024 by 768 gives 103 columns and 77 rows, 7931
  // cells.
  gridWidth = width / 10 + 1;
  grid.clear();
  const i32 cells = gridWidth * (height / 10 + 1);
  for (i32 i = 0; i < cells; ++i) {
    i32 value = 0;
    // Only the low byte is kept, so a value read lies in 0 to 255 and -1 can only mean a failed
    // read.
    grid.push_back(stream.ReadI32(value) ? (value & 0xFF) : -1);
  }
}

ScopedFolder::ScopedFolder(const std::string& folder) {
  char here[PATH_MAX];
  saved_ = getcwd(here, sizeof here) != nullptr ? here : ".";
  // Inis are loaded by relative paths, so a text kept from the old folder could be taken for one
  // of the same name in the new.
  iniFreeAll();
  EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
}

ScopedFolder::~ScopedFolder() {
  iniFreeAll();
  EXPECT_EQ(chdir(saved_.c_str()), 0);
}

Bytes& Bytes::I32(i32 v) {
  // Low byte first: 1 becomes 01 00 00 00 and -5 becomes FB FF FF FF.
  for (int i = 0; i < 4; ++i) bytes_ += char(u32(v) >> (8 * i));
  return *this;
}

Bytes& Bytes::U8(u8 v) {
  bytes_ += char(v);
  return *this;
}

Bytes& Bytes::F32(f32 v) {
  u32 bits;
  std::memcpy(&bits, &v, 4);
  return U32(bits);
}

Bytes& Bytes::Str(const std::string& s) {
  // The length takes one byte, so a text may have at most 255 characters. \"rock\" gives 04, the
  // four letters and a closing 0; an empty text is a single 0 without the closing byte.
  U8(u8(s.size()));
  if (s.empty()) return *this;
  bytes_ += s;
  return U8(0);
}

Bytes& Bytes::PlainRecord(const std::string& type, const std::string& subType, const std::string& name, i32 x,
                          i32 y) {
  return Str(type).Str(subType).PlainBlock(name, x, y);
}

// The values behind a zero flag are still written, so everything after the name has a fixed length
// of 236 bytes.
Bytes& Bytes::PlainBlock(const std::string& name, i32 x, i32 y) {
  Str(name).I32(x).I32(y);
  I32(0).I32(0).I32(0).I32(0).I32(0);  // layer, bound box
  U8(1);                               // supportsAmount
  for (int i = 0; i < 6; ++i) I32(0);  // support points
  U8(0);                               // isObstacle
  for (int i = 0; i < 4; ++i) I32(0);
  U8(0);                               // isFogArea
  for (int i = 0; i < 5; ++i) I32(0);  // fog delta, radii, parentTag
  for (int i = 0; i < 36; ++i) I32(0); // animation slots
  return U8(0);                        // current animation
}

Bytes& Bytes::Append(const std::string& more) {
  bytes_ += more;
  return *this;
}

std::string Written(void (*write)(cBinaryStream&, void*), void* context) {
  testsupport::TempDir dir;
  const std::string file = dir.file("out.bin");
  {
    // The inner block closes the stream before the file is read, so nothing is left in a buffer.
    cBinaryStream stream;
    EXPECT_TRUE(stream.OpenWrite(file.c_str()));
    write(stream, context);
  }
  return testsupport::readFile(file);
}

// Uses EXPECT, so one call reports every difference. The current animation is not compared, and
// the support points are compared in full, whatever supportsAmount says.
void ExpectSameObject(const Map::cObject& a, const Map::cObject& b) {
  SCOPED_TRACE(std::string("object ") + a.name.Text() + " / " + b.name.Text());
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.parentId, b.parentId);
  EXPECT_STREQ(a.type.Text(), b.type.Text());
  EXPECT_STREQ(a.subType.Text(), b.subType.Text());
  EXPECT_EQ(a.typeKey, b.typeKey);
  EXPECT_EQ(a.subTypeKey, b.subTypeKey);
  EXPECT_STREQ(a.name.Text(), b.name.Text());
  EXPECT_EQ(a.tag, b.tag);
  EXPECT_EQ(a.parentTag, b.parentTag);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.layer, b.layer);
  EXPECT_EQ((std::vector<i32>{a.boundX, a.boundY, a.boundXS, a.boundYS}),
            (std::vector<i32>{b.boundX, b.boundY, b.boundXS, b.boundYS}));
  EXPECT_EQ(a.supportsAmount, b.supportsAmount);
  for (int i = 0; i < Map::cObject::kSupportPoints; ++i) EXPECT_EQ(a.supports[i], b.supports[i]) << i;
  EXPECT_EQ((std::vector<i32>{a.obstacleX, a.obstacleY, a.obstacleXS, a.obstacleYS}),
            (std::vector<i32>{b.obstacleX, b.obstacleY, b.obstacleXS, b.obstacleYS}));
  EXPECT_EQ((std::vector<i32>{a.fogAreaDeltaX, a.fogAreaDeltaY, a.fogAreaRadius, a.fogAreaRadius2}),
            (std::vector<i32>{b.fogAreaDeltaX, b.fogAreaDeltaY, b.fogAreaRadius, b.fogAreaRadius2}));
  EXPECT_EQ(a.flags, b.flags);
  for (int i = 0; i < Map::cObject::kAnimSlots; ++i) {
    EXPECT_EQ(a.anims[i].idKey, b.anims[i].idKey) << "slot " << i;
    EXPECT_EQ(a.animDeltas[i], b.animDeltas[i]) << "slot " << i;
  }
}

int InChild(const std::string& folder, int (*body)(void*), void* argument) {
  struct Run {
    const std::string* folder;
    int (*body)(void*);
    void* argument;
  } run{&folder, body, argument};
  // The folder changes in the child only. The exit code 100 is taken for a folder that cannot be
  // entered, so a body should return other values, within 0 to 255; -1 means the child did not
  // exit normally.
  const int status = testsupport::runInChild(
      [](void* r) {
        Run& run = *static_cast<Run*>(r);
        if (chdir(run.folder->c_str()) != 0) return 100;
        return run.body(run.argument);
      },
      &run);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int LogLinesWith(const std::string& folder, const std::string& text) {
  std::istringstream log(testsupport::readFile(folder + "/gerr.log"));
  int n = 0;
  // Counts lines, not hits: a line that holds the text twice adds one.
  for (std::string line; std::getline(log, line);) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace maptest
