/*
 * Turns a text map into map.bin: the factory builds each object, the object reads its ini section
 * and then saves itself. The stream is written front to back, so the order of records, grid and
 * fog is the file format and has to agree with the reader. The objects exist for the writing alone
 * and are destroyed once their record is out.
 */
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

// An object of a section and the section's child script.
struct cSectionObject {
  Map::cObject* object;
  Map::cObject::Text script;
};

}  // namespace

i32 WriteMapRecords(cBinaryStream& stream, cObjectFactory& factory, const char* iniPath) {
  auto sections = std::make_unique<cIniSectionList>();
  sections->Load(iniPath);
  // Every object is read before the count is written: a section its object refuses is left out.
  std::vector<cSectionObject> made;
  for (i32 i = 0; i < sections->Count(); ++i) {
    const char* file = sections->SourceFile(i);
    const char* section = sections->Name(i);
    Map::cObject::Text type;
    Map::cObject::Text subType;
    if (!cObjectFactory::ReadSectionWords(file, section, type, subType)) continue;
    Map::cObject* object = factory.Create(type.Text(), subType.Text());
    if (!object->LoadIni(file, section)) {
      logPrintf("[maptool] %s: [%s] does not load as %s/%s: left out of map.bin\n", file, section, type.Text(),
                subType.Text());
      // A refused object never enters the list, so the writing loop would not free it.
      Map::DestroyObject(object);
      continue;
    }
    cSectionObject entry{object, {}};
    Map::AssignObjectText(entry.script, iniGetString(file, section, "childScript", ""), "childScript");
    made.push_back(entry);
  }
  // With 10 sections, one without a type and one refused, the count written is 8.
  const i32 n = i32(made.size());
  stream.WriteI32(n);
  for (cSectionObject& entry : made) {
    entry.object->SaveBinary(stream);
    stream.WriteString(entry.script.Text());
    Map::DestroyObject(entry.object);
  }
  return n;
}

void WriteMapGrid(cBinaryStream& stream, const cMapGridCells& grid) {
  // One write for the whole grid: every write of a stream goes to its file at once.
  std::vector<u8> cells(kMapGridBytes, 0);
  u8* at = cells.data();
  for (const auto& row : grid.cells) {
    for (u8 cell : row) {
      *at = cell;
      // A cell takes four bytes, its value in the first and zeros in the other three: the second
      // cell of a row starts at byte 4. kMapGridBytes has to cover rows x columns x 4.
      at += 4;
    }
  }
  stream.WriteBytes(cells.data(), u32(cells.size()));
}

bool WriteMapFile(const char* binPath, cObjectFactory& factory, const char* iniPath, const cMapGridCells& grid,
                  Map::cFog& fog) {
  // The data goes to a neighbouring name first, so binPath keeps its old content until the rename.
  const std::string temporary = std::string(binPath) + ".part";
  {
    // The inner block ends the stream's life before the file is renamed.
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
