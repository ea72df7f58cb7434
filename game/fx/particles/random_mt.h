#pragma once
// The particle emitters' own Mersenne Twister (MT19937): one program-wide state shared by every
// emitter. It serves presentation only; no game logic reads what it draws.
#include "engine/sys/types.h"

namespace RandomMT {

// 624 words from "/dev/urandom" seeded by array; without them, seeded by TimeSeed.
void Seed();
// The reference seeding by one 32-bit value.
void SeedByValue(u32 seed);
// The reference seeding by an array of words.
void SeedByArray(const u32* key, i32 length);
// Hash of the calendar time and the processor clock, with a counter so that two calls differ.
u32 TimeSeed();
// The next tempered 32-bit output.
u32 Next();
// output / 2^32 kept to float precision by rounding down, so it stays in [0, 1).
f32 NextUnit();
// a + r x (b - a) with r = NextUnit().
f32 Uniform(f32 a, f32 b);

}  // namespace RandomMT
