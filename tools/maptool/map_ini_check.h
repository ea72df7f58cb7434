#pragma once
// Checks a level's map.ini and the files its Include section names before the map tool writes
// map.bin from them, as the objects will read them: what cannot be read is an error (the map
// is not written), what the map drops or changes a warning. Needs the animation registry loaded.
#include <string>

class cMapReport;

void CheckMapIni(const std::string& path, cMapReport& report);
