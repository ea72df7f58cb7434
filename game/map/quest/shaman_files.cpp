// The shaman's map records: his links, quest and follow-up after the obstacle creature's part.
#include "engine/sys/ini.h"
#include "game/core/debug/file_notes.h"
#include "game/core/util/binary_stream.h"
#include "game/map/quest/shaman.h"

namespace Map {

namespace {

constexpr const char* kBinaryFile = "map.bin";

}  // namespace

// Both loaders call this once their fields are filled. The note is logged before isPayment is
// overwritten, so it shows the number that was stored; a score is only noted and keeps its value.
void cShaman::CheckContent(const char* file) {
  if (isPayment < kWaitFields || isPayment > kPaymentFirst) {
    LogFileNoteOnce(file, name.Text(), "isPayment", "%d is outside 0..3, -1 used (waits for another talk)",
                    isPayment);
    isPayment = kNoFollowUp;
  }
  if (score > 0) {
    LogFileNoteOnce(file, name.Text(), "score",
                    "a shaman with score %d is taken as a score bonus when paid: he never leaves", score);
  }
}

bool cShaman::LoadIni(const char* file, const char* section) {
  if (!cObstacleCreature::LoadIni(file, section)) return false;
  bridge = u32(iniGetInt(file, section, "bridge", 0));
  bonus = u32(iniGetInt(file, section, "bonus", 0));
  quest = iniGetInt(file, section, "quest", 0);
  // A missing key reads as 0, which is kWaitFields, not the kAskPayment a new object starts with.
  isPayment = iniGetInt(file, section, "isPayment", 0);
  CheckContent(file);
  return true;
}

bool cShaman::LoadBinary(cBinaryStream& s) {
  if (!cObstacleCreature::LoadBinary(s)) return false;
  u32 questWord = 0;
  u8 payment = 0;
  s.ReadU32(bridge);
  s.ReadU32(bonus);
  s.ReadU32(questWord);
  s.ReadU8(payment);
  // The reads above are not checked one by one; this test covers them all. After a failure bridge
  // and bonus may already be overwritten.
  if (s.ReadFailed()) return false;
  quest = i32(questWord);
  // The byte is taken as signed: a saved -1 is stored as 0xFF and comes back as -1, while 200
  // becomes -56 and is then replaced by -1.
  isPayment = i32(static_cast<i8>(payment));
  CheckContent(kBinaryFile);
  return true;
}

void cShaman::SaveBinary(cBinaryStream& s) {
  cObstacleCreature::SaveBinary(s);
  s.WriteU32(bridge);
  s.WriteU32(bonus);
  s.WriteU32(u32(quest));
  s.WriteU8(u8(isPayment & 0xFF));
}

void cShaman::SaveIni(const char* file) {
  if (file == nullptr || file[0] == '\0') return;
  cObstacleCreature::SaveIni(file);
  if (name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "bridge", i32(bridge));
  iniSetInt(file, section, "bonus", i32(bonus));
  iniSetInt(file, section, "quest", quest);
  iniSetInt(file, section, "isPayment", isPayment);
}

}  // namespace Map
