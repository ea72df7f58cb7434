#include "game/map/core/map_writer.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/ini_section_list.h"
#include "game/map/core/map_object.h"
#include "game/map/core/object_factory.h"
#include "game/map/fog/fog.h"

namespace {

i32 CountTypedSections(const cIniSectionList& sections) {
  i32 n = 0;
  for (i32 i = 0; i < sections.Count(); ++i) {
    Map::cObject::Text type;
    Map::cObject::Text subType;
    if (cObjectFactory::ReadSectionWords(sections.SourceFile(i), sections.Name(i), type, subType)) ++n;
  }
  return n;
}

}  // namespace

i32 WriteMapRecords(cBinaryStream& stream, cObjectFactory& factory, const char* iniPath) {
  auto sections = std::make_unique<cIniSectionList>();
  sections->Load(iniPath);
  const i32 n = CountTypedSections(*sections);
  stream.WriteI32(n);
  for (i32 i = 0; i < sections->Count(); ++i) {
    const char* file = sections->SourceFile(i);
    const char* section = sections->Name(i);
    Map::cObject::Text type;
    Map::cObject::Text subType;
    if (!cObjectFactory::ReadSectionWords(file, section, type, subType)) continue;
    Map::cObject* object = factory.Create(type.Text(), subType.Text());
    object->LoadIni(file, section);
    object->SaveBinary(stream);
    Map::cObject::Text script;
    Map::AssignObjectText(script, iniGetString(file, section, "childScript", ""), "childScript");
    stream.WriteString(script.Text());
    Map::DestroyObject(object);
  }
  return n;
}

void WriteMapGrid(cBinaryStream& stream, const cMapGridCells& grid) {
  // One write for the whole grid: every write of a stream goes to its file at once.
  std::vector<u8> cells;
  cells.reserve(kMapGridBytes);
  for (const auto& row : grid.cells) {
    for (u8 cell : row) cells.insert(cells.end(), {cell, 0, 0, 0});
  }
  stream.WriteBytes(cells.data(), u32(cells.size()));
}

bool WriteMapFile(const char* binPath, cObjectFactory& factory, const char* iniPath, const cMapGridCells& grid,
                  Map::cFog& fog) {
  const std::string temporary = std::string(binPath) + ".part";
  {
    cBinaryStream stream;
    if (!stream.OpenWrite(temporary.c_str())) {
      logPrintf("[maptool] cannot write %s\n", temporary.c_str());
      return false;
    }
    WriteMapRecords(stream, factory, iniPath);
    WriteMapGrid(stream, grid);
    fog.SaveBinary(stream);
  }
  if (std::rename(temporary.c_str(), binPath) != 0) {
    logPrintf("[maptool] cannot write %s\n", binPath);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
