#pragma once
// The parameter block of a particle emitter and its 128-byte little-endian file form. One
// table of offsets both decodes and writes the file; its names are the text keys of the tool.
#include "engine/sys/types.h"

constexpr i32 kParticleFileSize = 128;

struct cParticleParams {
  i32 emissionRate = 0;      // particles per second
  f32 systemLifeTime = 0;    // seconds; -1 endless
  f32 lifeTimeMin = 0;       // particle lifetime range
  f32 lifeTimeMax = 0;
  f32 direction = 0;         // 0 up the screen, pi/2 right
  f32 spread = 0;            // full width of the cone
  u8 relative = 0;           // not 0: the angle between the two origins is added
  f32 speedMin = 0;
  f32 speedMax = 0;
  f32 gravityMin = 0;
  f32 gravityMax = 0;
  f32 radialMin = 0;
  f32 radialMax = 0;
  f32 tangentialMin = 0;
  f32 tangentialMax = 0;
  f32 sizeBirth = 0;
  f32 sizeDeath = 0;
  f32 sizeVariation = 0;
  f32 spinBirth = 0;
  f32 spinDeath = 0;
  f32 spinVariation = 0;
  f32 colourBirthRed = 0;    // below 0: the sprite keeps its own colour
  f32 colourBirthGreen = 0;
  f32 colourBirthBlue = 0;
  f32 colourBirthAlpha = 0;
  f32 colourDeathRed = 0;
  f32 colourDeathGreen = 0;
  f32 colourDeathBlue = 0;
  f32 colourDeathAlpha = 0;
  f32 colourVariation = 0;
  f32 alphaVariation = 0;

  bool operator==(const cParticleParams&) const = default;
};

enum class ParticleFieldKind : u8 { Int, Float, Byte };

// One field of the file: its key, its byte offset and where it lives in the record.
struct cParticleField {
  const char* key;
  i32 offset;
  ParticleFieldKind kind;
  i32 cParticleParams::*intField;
  f32 cParticleParams::*floatField;
  u8 cParticleParams::*byteField;
};

// Every field in file order (the reserved first word and bytes 29-31 have none).
const cParticleField* ParticleFields(i32* count);

// The record from exactly kParticleFileSize bytes; any other size gives all zeros (false).
bool DecodeParticleParams(const u8* bytes, i64 size, cParticleParams* out);
// The file form: reserved bytes 0, every field at its offset.
void EncodeParticleParams(const cParticleParams& params, u8 (&out)[kParticleFileSize]);
// The record from a file (pack first, then disk): all zeros unless it is exactly 128 bytes.
cParticleParams ReadParticleFile(const char* name);
