#pragma once
// Map tests: the animation registry on a fake sprite layer, a factory of the test's own, a level
// dispatcher that records events, a path finder that records what the container asks of it,
// and the bytes of map.bin records built field by field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/events/event_dispatcher.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_path_finder.h"
#include "game/map/core/object_factory.h"
#include "support/temp_dir.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace maptest {

// Animations "MapA", "MapB" and "MapC" on the fake sprite layer (and, for the content tests, the
// run folder's data/animations.xml).
class Animations {
public:
  Animations();
  ~Animations();
  // Replaces the registry by the records of a file.
  bool Load(const std::string& path);
  animtest::FakeSpriteLayer sprites;

private:
  testsupport::TempDir dir_;
};

// The level's dispatcher while it lives, recording every event of the ids given.
class LevelEvents : public Game::cObserver {
public:
  explicit LevelEvents(std::vector<i32> ids = {});
  ~LevelEvents() override;
  void OnEvent(const cGameEvent& event) override { events.push_back(event); }
  // Whether the observer is on the list of id, and how often.
  int Count(i32 id, const Game::cObserver* observer);
  std::vector<i32> ListsOf(const Game::cObserver* observer);
  std::vector<cGameEvent> events;
  cEventDispatcher dispatcher;

private:
  cEventDispatcher* saved_;
};

// gObjectFactory while it lives (the one before is put back).
class ScopedFactory {
public:
  ScopedFactory();
  ~ScopedFactory();
  cObjectFactory& operator*() { return *factory_; }
  cObjectFactory* operator->() { return factory_.get(); }

private:
  std::unique_ptr<cObjectFactory> factory_;
  cObjectFactory* saved_;
};

// A path finder that records the container's calls.
class RecordingFinder : public cMapPathFinder {
public:
  struct Block {
    cMapRect rect;
    i32 id;
    bool block;
  };
  void BlockRect(const cMapRect& rect, i32 objectId, bool block) override { blocks.push_back({rect, objectId, block}); }
  void ReadGrid(cBinaryStream& stream, i32 width, i32 height) override;
  void SetBaseObject(Map::cObject* object) override { baseId = object != nullptr ? object->id : -1; }
  void AddWaiting(Map::cObject* object) override { waiting.push_back(object->id); }
  void RecheckWaiting() override { ++rechecks; }

  std::vector<Block> blocks;
  // The grid cells read (the low byte of each value), -1 where the data ended.
  std::vector<int> grid;
  i32 gridWidth = 0;
  i32 baseId = -1;
  std::vector<i32> waiting;
  int rechecks = 0;
};

// The current folder while it lives.
class ScopedFolder {
public:
  explicit ScopedFolder(const std::string& folder);
  ~ScopedFolder();

private:
  std::string saved_;
};

// map.bin bytes, little-endian, strings as the stream writes them.
class Bytes {
public:
  Bytes& I32(i32 v);
  Bytes& U32(u32 v) { return I32(i32(v)); }
  Bytes& U8(u8 v);
  Bytes& F32(f32 v);
  Bytes& Str(const std::string& s);
  // The block of an object at (x, y) with every other field 0, supportsAmount 1 and no
  // animations: name, geometry, animation block.
  Bytes& PlainBlock(const std::string& name, i32 x, i32 y);
  // Type, subType and the plain block (the child script string not included).
  Bytes& PlainRecord(const std::string& type, const std::string& subType, const std::string& name, i32 x, i32 y);
  Bytes& Append(const std::string& more);
  const std::string& str() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

private:
  std::string bytes_;
};

// What a stream writes, as bytes.
std::string Written(void (*write)(cBinaryStream&, void*), void* context);
template <class F>
std::string WrittenBy(F f) {
  return Written([](cBinaryStream& s, void* c) { (*static_cast<F*>(c))(s); }, &f);
}

// Every stored field of two objects (not the current animation or the timers): ids, words,
// keys, name, tags, geometry, fog area, flags, animation records and offsets.
void ExpectSameObject(const Map::cObject& a, const Map::cObject& b);

// Runs body in a child process in folder (its gerr.log there), returning body's exit status.
int InChild(const std::string& folder, int (*body)(void*), void* argument);
// Lines of the folder's gerr.log that contain the text.
int LogLinesWith(const std::string& folder, const std::string& text);

}  // namespace maptest
