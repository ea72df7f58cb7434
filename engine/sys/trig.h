#pragma once
// Fixed-point sine table: 1024 steps per turn, values scaled by 4096.
#include "engine/sys/types.h"

constexpr int kSinTableSize = 1024;

void sysInitTrigTables();
// Entry i & 1023 of the table.
i32 sysSin(int i);
i32 sysCos(int i);
const i32* sysSinTable();

// Blends each of the four bytes from a to b by t (0..1).
void colorLerp(u32* out, u32 a, u32 b, float t);
