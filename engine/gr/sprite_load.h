#pragma once
// Loading sprites by file name, sharing them by reference count, and their accessors.
#include <functional>
#include <string>

#include "engine/gr/gr_sprite.h"

CSprite* grLoadSprite(const char* fileName, const char* alphaFile, int reload);
// Lists the sprite, stores its names (the default alpha file when none is given) and loads it.
void grInitSprite(CSpriteExt* sprite, const char* name, const char* colourFile, const char* alphaFile);
void grReleaseSprite(CSprite* sprite);
int grGetSpriteTime(CSprite* sprite);
const char* grGetSpriteName(CSprite* sprite);
// Frame count below 1 is taken as 1 (and logged).
void grSetSpriteAnim(CSprite* sprite, int time, int frameCount);

// Reads the colour and alpha files and hands them to copy as they pair: both (their size
// difference reported under name), the alpha image alone for colour and alpha, or the colour
// image with its own alpha (32 bits) or none. Nothing when neither could be read. True when a
// file that is there did not decode (already reported as "unknown file format").
bool grCopyImagePair(const char* name, const char* colourFile, const char* alphaFile,
                     const std::function<void(cFileImage* colour, cFileImage* alpha)>& copy);
// Reads and decodes an image file; null when missing or unreadable. A file that is there but
// does not decode (empty, broken, too large) or has another extension is reported as "unknown
// file format". The caller deletes it.
cFileImage* grLoadImageFile(const char* name, u8** buffer, int* size);

// The default alpha file: directory + separator + "_" + name with the extension "tga".
std::string grDefaultAlphaFile(const char* colourFile, const char* separator);
// A load problem: the message box (text, caption) and a line in the error log.
void grReportLoad(const char* text, const char* caption);

// Tile placement and pages.
bool grPlaceImageTiles(CSpriteExt* sprite, const grPixelFormat* format, int x, int y, int w, int h);
CTexturePage* grNewTexturePage(int w, int h, const grPixelFormat* format);
void grDeleteTexturePage(CTexturePage* page);
