/*
 * Converts a command to and from its 37-byte record and moves records through a binary stream.
 * Both directions reach the nine words through one table, so their order is set in a single place,
 * and the explicit byte order keeps a recording independent of the machine.
 */
#include "game/core/level/player_command.h"

#include "game/core/util/binary_stream.h"
#include "game/core/util/little_endian.h"

namespace {

// Words 1 to 9 in record order.
u32* RecordWords(cPlayerCommand& c, i32 i) {
  // An i32 may be accessed as a u32, so negative values such as objectId -1 pass through as plain
  // bits.
  u32* words[9] = {reinterpret_cast<u32*>(&c.tick),      reinterpret_cast<u32*>(&c.x),
                   reinterpret_cast<u32*>(&c.y),         reinterpret_cast<u32*>(&c.reserved4),
                   reinterpret_cast<u32*>(&c.reserved5), reinterpret_cast<u32*>(&c.objectId),
                   reinterpret_cast<u32*>(&c.flag),      reinterpret_cast<u32*>(&c.reserved8),
                   &c.nameKey};
  return words[i];
}

}  // namespace

void cPlayerCommand::Init(i32 commandType) {
  *this = cPlayerCommand{};
  type = commandType;
  objectId = -1;
}

void EncodePlayerCommand(const cPlayerCommand& command, u8 (&record)[kPlayerRecordSize]) {
  // RecordWords needs a command it could modify, hence the copy.
  cPlayerCommand c = command;
  record[0] = u8(i8(c.type));
  // Word i starts at byte 1 + 4 * i: tick at byte 1, nameKey (i = 8) at byte 33, ending with byte
  // 36.
  for (i32 i = 0; i < 9; ++i) PutLittleEndian32(record + 1 + 4 * i, *RecordWords(c, i));
}

cPlayerCommand DecodePlayerCommand(const u8 (&record)[kPlayerRecordSize]) {
  cPlayerCommand c;
  c.type = i8(record[0]);
  for (i32 i = 0; i < 9; ++i) *RecordWords(c, i) = GetLittleEndian32(record + 1 + 4 * i);
  return c;
}

void WritePlayerCommand(cBinaryStream* stream, const cPlayerCommand* command) {
  if (stream == nullptr || command == nullptr || !stream->HasFile()) return;
  u8 record[kPlayerRecordSize];
  EncodePlayerCommand(*command, record);
  stream->WriteBytes(record, kPlayerRecordSize);
}

bool ReadPlayerCommand(cBinaryStream& stream, cPlayerCommand& command) {
  u8 record[kPlayerRecordSize];
  if (!stream.ReadBytes(record, kPlayerRecordSize)) return false;
  // Reached only after a full read, so a short one leaves the caller's command as it was.
  command = DecodePlayerCommand(record);
  return true;
}
