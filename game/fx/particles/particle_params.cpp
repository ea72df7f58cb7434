/*
 * Converts a parameter block between its fixed-size file form and the struct, driven by a single
 * table of keys, offsets and member pointers. Decoding and encoding walk the same table, so a
 * field cannot be read from one place and written to another. Reading a file goes through the
 * decoder, and a file of the wrong size ends as a block of zeros.
 */
#include "game/fx/particles/particle_params.h"

#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/mem.h"

namespace {

using P = cParticleParams;

// Each of these three helpers fills the one member pointer that matches its kind and leaves the
// other two null, so users of the table must look at the kind first.
constexpr cParticleField Int(const char* key, i32 offset, i32 P::*field) {
  return {key, offset, ParticleFieldKind::Int, field, nullptr, nullptr};
}
constexpr cParticleField Float(const char* key, i32 offset, f32 P::*field) {
  return {key, offset, ParticleFieldKind::Float, nullptr, field, nullptr};
}
constexpr cParticleField Byte(const char* key, i32 offset, u8 P::*field) {
  return {key, offset, ParticleFieldKind::Byte, nullptr, nullptr, field};
}

// Offsets are places in the file and do not depend on how the compiler lays out the struct. A new
// parameter needs both a member and an entry here; without the entry it decodes as its default and
// is not written.
constexpr cParticleField kFields[] = {
    Int("emissionRate", 4, &P::emissionRate),
    Float("systemLifeTime", 8, &P::systemLifeTime),
    Float("lifeTimeMin", 12, &P::lifeTimeMin),
    Float("lifeTimeMax", 16, &P::lifeTimeMax),
    Float("direction", 20, &P::direction),
    Float("spread", 24, &P::spread),
    Byte("relative", 28, &P::relative),
    Float("speedMin", 32, &P::speedMin),
    Float("speedMax", 36, &P::speedMax),
    Float("gravityMin", 40, &P::gravityMin),
    Float("gravityMax", 44, &P::gravityMax),
    Float("radialMin", 48, &P::radialMin),
    Float("radialMax", 52, &P::radialMax),
    Float("tangentialMin", 56, &P::tangentialMin),
    Float("tangentialMax", 60, &P::tangentialMax),
    Float("sizeBirth", 64, &P::sizeBirth),
    Float("sizeDeath", 68, &P::sizeDeath),
    Float("sizeVariation", 72, &P::sizeVariation),
    Float("spinBirth", 76, &P::spinBirth),
    Float("spinDeath", 80, &P::spinDeath),
    Float("spinVariation", 84, &P::spinVariation),
    Float("colourBirthRed", 88, &P::colourBirthRed),
    Float("colourBirthGreen", 92, &P::colourBirthGreen),
    Float("colourBirthBlue", 96, &P::colourBirthBlue),
    Float("colourBirthAlpha", 100, &P::colourBirthAlpha),
    Float("colourDeathRed", 104, &P::colourDeathRed),
    Float("colourDeathGreen", 108, &P::colourDeathGreen),
    Float("colourDeathBlue", 112, &P::colourDeathBlue),
    Float("colourDeathAlpha", 116, &P::colourDeathAlpha),
    Float("colourVariation", 120, &P::colourVariation),
    Float("alphaVariation", 124, &P::alphaVariation),
};

// Built by shifts, so the result is the same on any byte order: 00 00 80 3F gives 0x3F800000, the
// float 1.0.
u32 ReadWord(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

void WriteWord(u8* p, u32 v) {
  p[0] = u8(v);
  p[1] = u8(v >> 8);
  p[2] = u8(v >> 16);
  p[3] = u8(v >> 24);
}

}  // namespace

const cParticleField* ParticleFields(i32* count) {
  *count = i32(sizeof kFields / sizeof kFields[0]);
  return kFields;
}

// The record is cleared before the size test, so refused input leaves no old values behind.
bool DecodeParticleParams(const u8* bytes, i64 size, cParticleParams* out) {
  *out = cParticleParams{};
  if (bytes == nullptr || size != kParticleFileSize) return false;
  for (const cParticleField& f : kFields) {
    const u8* p = bytes + f.offset;
    switch (f.kind) {
      case ParticleFieldKind::Int: out->*f.intField = i32(ReadWord(p)); break;
      case ParticleFieldKind::Float: {
        const u32 w = ReadWord(p);
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&(out->*f.floatField), &w, 4);
        break;
      }
      case ParticleFieldKind::Byte: out->*f.byteField = *p; break;
    }
  }
  return true;
}

void EncodeParticleParams(const cParticleParams& params, u8 (&out)[kParticleFileSize]) {
  // Bytes without a table entry become 0 here, so whatever a file held in them does not survive a
  // decode and encode.
  std::memset(out, 0, sizeof out);
  for (const cParticleField& f : kFields) {
    u8* p = out + f.offset;
    switch (f.kind) {
      case ParticleFieldKind::Int: WriteWord(p, u32(params.*f.intField)); break;
      case ParticleFieldKind::Float: {
        u32 w;
        std::memcpy(&w, &(params.*f.floatField), 4);
        WriteWord(p, w);
        break;
      }
      case ParticleFieldKind::Byte: *p = params.*f.byteField; break;
    }
  }
}

cParticleParams ReadParticleFile(const char* name) {
  cParticleParams params;
  u8* data = nullptr;
  const int size = fileReadAll(name, &data);
  u8 buffer[kParticleFileSize];
  const bool exact = data != nullptr && size == kParticleFileSize;
  // The local copy lets the file data be released in one place, before decoding and whether or not
  // the size fits.
  if (exact) std::memcpy(buffer, data, sizeof buffer);
  memFree(data);
  if (exact) DecodeParticleParams(buffer, size, &params);
  return params;
}
