#pragma once
// One action of the player: ten 32-bit words, executed by the model and stored in the
// recording file as a 37-byte record (the type as one signed byte, then words 1 to 9).
#include "engine/sys/types.h"

class cBinaryStream;

enum PlayerCommandType : i32 {
  kCommandStart = 1,
  kCommandOperateObject = 2,
  kCommandOperateVisibleObject = 3,
  kCommandClickEmpty = 4,
  kCommandBuild = 5,
  kCommandHoverObject = 6,
  kCommandMoveMouse = 7,
  kCommandCompleteLevel = 8,
};

struct cPlayerCommand {
  i32 type = 0;
  i32 tick = 0;  // model time in ms when issued
  i32 x = 0;     // pointer, screen pixels
  i32 y = 0;
  i32 reserved4 = 0;
  i32 reserved5 = 0;
  i32 objectId = -1;
  i32 flag = 0;  // 1 left button, 0 right button
  i32 reserved8 = 0;
  u32 nameKey = 0;  // building kind of a Build command

  // type set, objectId -1, every other word 0.
  void Init(i32 commandType);
};
static_assert(sizeof(cPlayerCommand) == 40, "a command is ten 32-bit words");

constexpr u32 kPlayerRecordSize = 37;

// The 37 bytes of one record.
void EncodePlayerCommand(const cPlayerCommand& command, u8 (&record)[kPlayerRecordSize]);
cPlayerCommand DecodePlayerCommand(const u8 (&record)[kPlayerRecordSize]);

// Appends one record in one write; nothing without a command or an open file.
void WritePlayerCommand(cBinaryStream* stream, const cPlayerCommand* command);
// Reads the record at the read offset and moves past it. False, with the data ended, when fewer
// than 37 bytes remain.
bool ReadPlayerCommand(cBinaryStream& stream, cPlayerCommand& command);
