/*
 * Writes a diagnostic dump of the sprite list, the texture pages and the draw counters. grDBGOut
 * walks the two lists, skipping empty slots, sends text through the host's error log and saves the
 * pages it finds as images. The counters are those of the current frame, since grFlip clears them,
 * so the call has to come before grFlip to show a frame's drawing.
 */
#include "engine/gr/gr_stats.h"

#include <cstdio>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/res_list.h"

void grDBGOut() {
  CBaseCounterManager& sprites = grSpriteList();
  for (int i = 1; i < sprites.count; ++i) {
    auto* s = static_cast<CSpriteExt*>(sprites.Get(i));
    if (!s) continue;
    char line[400];
    // A name too long for the buffer is cut, not overrun.
    std::snprintf(line, sizeof line, "Sprite[%d]: %dx%dx%d   %s\n", i, s->width, s->frameHeight, s->frameCount, s->name.c_str());
    grGetHost().errorLog(line);
  }
  CBaseCounterManager& pages = grPageList();
  for (int i = 0; i < pages.count; ++i) {
    auto* page = static_cast<CTexturePage*>(pages.Get(i));
    if (!page) continue;
    char name[32];
    // Page 7 becomes 007.tga.
    std::snprintf(name, sizeof name, "%d%d%d.tga", i / 100 % 10, i / 10 % 10, i % 10);
    page->SaveTga(name);
  }
  grGetHost().errorLog("STATISTICS:\n");
  const struct {
    const char* name;
    u32 value;
  } counters[] = {
      {"SetMaterial", grStats.setMaterial},
      {"SetTexture", grStats.setTexture},
      {"SetRenderState", grStats.setRenderState},
      {"SetTextureStageState", grStats.setTextureStageState},
      {"SetVertexShader", grStats.setVertexShader},
      {"DrawPrimitive", grStats.drawPrimitive},
      {"NumberPolygon", grStats.numberPolygon},
      {"NumberVertex", grStats.numberVertex},
  };
  for (const auto& c : counters) {
    char line[64];
    std::snprintf(line, sizeof line, "%s = %u\n", c.name, static_cast<unsigned>(c.value));
    grGetHost().errorLog(line);
  }
}
