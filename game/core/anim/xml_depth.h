#pragma once
// How deeply the XML reader would nest the elements of a text, found before it parses (it
// recurses once per level). Follows the reader's own rules for tags, comments, character data,
// declarations and unknown tags, so the answer is never below the reader's depth.
#include <cstddef>

#include "engine/sys/types.h"

i32 XmlElementDepth(const char* text, size_t size);
