// Sound scripts (an ini section per sound) and playing sounds by name.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/snd/sound.h"
#include "engine/sys/ini.h"
#include "engine/sys/path.h"
#include "engine/sys/sys.h"

namespace {

constexpr int kSectionsSize = 32 * 1024;

std::vector<std::string> sections(const char* file) {
  std::vector<char> buffer(kSectionsSize, '\0');
  iniGetSections(file, buffer.data(), kSectionsSize);
  // The forced final zero keeps the last name inside the buffer. The list ends at an empty name:
  // "main", "step", "" gives two names, with p moving 5 bytes each time.
  buffer.back() = '\0';
  std::vector<std::string> names;
  for (const char* p = buffer.data(); p < buffer.data() + kSectionsSize && *p; p += names.back().size() + 1)
    names.emplace_back(p);
  return names;
}

bool isMain(const std::string& section) { return pathCompare(section.c_str(), "main") == 0; }

std::string readString(const char* file, const char* section, const char* key) {
  return iniGetString(file, section, key, "");
}

// The value in the section, defaulting to the value in main, defaulting to def.
int readInt(const char* file, const char* section, const char* key) {
  return iniGetInt(file, section, key, iniGetInt(file, "main", key, 0));
}

float readFloat(const char* file, const char* section, const char* key) {
  return iniGetFloat(file, section, key, iniGetFloat(file, "main", key, 0.0f));
}

// The file name comes from the section alone, whereas pan and volumes fall back to main. They are
// set before Open, which gets only category and loop as arguments and so relies on the variant for
// its file.
void readVariant(const char* file, const char* section, cSound* sound, cSoundVariant& variant) {
  variant.fileName = readString(file, section, "name");
  variant.pan = readFloat(file, section, "pan");
  variant.maxvolume = readFloat(file, section, "maxvolume");
  variant.minvolume = readFloat(file, section, "minvolume");
  if (variant.pan > 1.0f) {
    variant.pan = 1.0f;
    sysMessageBox("Sounds script: pan>1", "Warning", 0);
  }
  if (variant.maxvolume > 1.0f) {
    variant.maxvolume = 1.0f;
    sysMessageBox("Sounds script: maxVolume>1", "Warning", 0);
  }
  variant.Open(sound->category(), sound->loops());
}

void loadSound(const char* file, const char* section) {
  const int mode = readInt(file, section, "mode");
  // A name key of its own makes a single sound; without one, the section lists its variants under
  // name0 to name7.
  const bool single = !readString(file, section, "name").empty();
  cSound* sound = single ? sndCreate(section, mode) : sndCreateMulti(section, mode);
  // Set before the variants are read, since readVariant passes the loop state to Open.
  sound->setFlag(kSndLoop, readInt(file, section, "loop") == 1);
  sound->setFlag(kSndOnce, readInt(file, section, "once") == 1);
  if (single) {
    readVariant(file, section, sound, sound->variants[0]);
    return;
  }
  for (int i = 0; i < kSndMaxVariants; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "name%d", i);
    const std::string variantSection = readString(file, section, key);
    // The first gap ends the list: with name0, name1 and name3 present, only two variants load.
    // Each value names another section, which sndLoadScript also loads as a sound of its own.
    if (variantSection.empty()) break;
    readVariant(file, variantSection.c_str(), sound, sound->variants[static_cast<size_t>(i)]);
    sound->setVariantCount(i + 1);
  }
  sound->PickVariant();
}

// Releases finished records, then the record to play for a name (marked for release unless once).
cSound* getForPlay(const char* name, int category) {
  sndCollectFinished();
  // A category turned down below 0.01 yields no record at all, so nothing is loaded or copied for
  // a sound that would not be heard.
  if (!name || !*name || category < 0 || category > 3 || sndState().categoryVolume[category] < 0.01f) return nullptr;
  cSound* sound = sndGet(name, category);
  // A once sound is the shared original and must stay in the library; the other records are made
  // for this one playback.
  if (sound && !(sound->flags & kSndOnce)) sound->flags |= kSndReleaseWhenFinished;
  return sound;
}

}  // namespace

void sndLoadScript(const char* file) {
  if (!file || !*file) return;
  SndLock lock(sndState().lock);
  for (const std::string& section : sections(file))
    if (!isMain(section)) loadSound(file, section.c_str());
}

void sndUnloadScript(const char* file) {
  if (!file || !*file) return;
  SndLock lock(sndState().lock);
  // Names without a record, normally including main, give null, which sndDelete ignores. sndFind
  // skips copies, so those already playing survive the unload.
  for (const std::string& section : sections(file)) sndDelete(sndFind(section.c_str()));
}

// An unknown name must be a wav or ogg file and becomes a new record. A known one gives a copy, so
// that it can overlap itself, unless it is a once sound, which is returned itself or refused while
// it plays. Getting "step.wav" twice thus creates first a record, then a copy of it.
cSound* sndGet(const char* name, int category) {
  if (!name || !*name) return nullptr;
  SndLock lock(sndState().lock);
  cSound* sound = sndFind(name);
  if (!sound) {
    if (!pathHasExt(name, "wav") && !pathHasExt(name, "ogg")) return nullptr;
    sound = sndCreate(name, category);
    sound->variants[0].fileName = name;
    sound->variants[0].Open(category, false);
    return sound;
  }
  if (!(sound->flags & kSndOnce)) return sndClone(sound, category);
  return sndIsPlaying(sound) ? nullptr : sound;
}

cSound* sndPlayEx(const char* name, int category, float level, float pan, float frequency) {
  // Held across the whole call: the record is marked for release before it plays, and a collection
  // on another thread in between would delete it.
  SndLock lock(sndState().lock);
  cSound* sound = getForPlay(name, category);
  if (!sound) return nullptr;
  // A negative level or frequency keeps the record's value. The level is set before the start,
  // which applies it.
  if (level >= 0.0f) sndSetLevel(sound, level);
  if (frequency >= 0.0f) sndSetFrequency(sound, frequency);
  sndSetPan(sound, pan);
  sndStart(sound, 0);
  return sound;
}

cSound* sndPlay(const char* name, int category) {
  SndLock lock(sndState().lock);
  cSound* sound = getForPlay(name, category);
  sndStart(sound, 0);
  return sound;
}

void sndRelease(cSound* sound) {
  SndLock lock(sndState().lock);
  // Collecting first means that the sound marked below is not deleted by this same call; its
  // pointer is good only until the next collection. Once sounds are just stopped.
  sndCollectFinished();
  if (!sound) return;
  sndStop(sound);
  if (!(sound->flags & kSndOnce)) sound->flags |= kSndReleaseWhenFinished;
}

void sndCollectFinished() {
  SndState& s = sndState();
  SndLock lock(s.lock);
  for (size_t i = s.library.size(); i-- > 0;) {
    cSound* sound = s.library[i];
    // A marked record goes as soon as it is not playing, including one not yet started.
    // sndIsPlaying asks the device, so sounds that ended by themselves are found here.
    if (sound && (sound->flags & kSndReleaseWhenFinished) && !sndIsPlaying(sound)) sndDelete(sound);
  }
}
