#pragma once
// Text as the system hands it over (UTF-8) in the program's UTF-16.
#include <string>

namespace plat {

// UTF-8 as UTF-16 (surrogate pairs above U+FFFF); a byte that does not start a whole UTF-8
// sequence stands for itself, as in Latin-1.
std::u16string utf8ToUtf16(const char* text);

}  // namespace plat
