#pragma once
// Checks of a text before the XML reader parses it: the reader recurses once per element level
// and steps over UTF-8 sequences by their lead byte, so a deep text or a broken sequence would
// take it past its stack or its buffer.
#include <cstddef>

#include "engine/sys/types.h"

// How deeply the reader would nest the elements. Follows its rules for tags, comments,
// character data, declarations and unknown tags, so the answer is never below its depth.
i32 XmlElementDepth(const char* text, size_t size);
// The offset of the first byte that is not part of well-formed UTF-8 text without NUL bytes,
// or -1 when there is none.
i64 XmlFirstBadByte(const char* text, size_t size);
