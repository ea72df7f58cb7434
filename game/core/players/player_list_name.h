#pragma once
// A player's name: UTF-16 text of up to nine units with its terminator, then its length.
#include "engine/sys/types.h"

inline constexpr i32 kPlayerNameUnits = 10;  // the terminator included
inline constexpr i32 kPlayerNameMax = 8;     // characters a player of the list may have

struct cPlayerName {
  wchar16 text[kPlayerNameUnits] = {};
  i32 length = 0;

  void Clear();
  // Appends text behind the present one, cut to nine units.
  void Append(const wchar16* more);
  // Appends 8-bit text, each byte widened to one unit.
  void AppendNarrow(const char* more);
  // Exact UTF-16 comparison; a null text equals only the empty name.
  bool Equals(const wchar16* other) const;
  // Equal ignoring the case of the ASCII letters.
  bool EqualsIgnoringCase(const wchar16* other) const;
};

// Units before the terminator; 0 for null.
i32 PlayerNameLength(const wchar16* text);
// Copies UTF-16 text to 8-bit, keeping each unit's low byte; at most size - 1 characters.
void WideToNarrowCopy(char* destination, const wchar16* source, size_t size);
