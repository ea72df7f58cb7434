// The fog's look: the churning noise, its colours, the stitched strips, the fade once every
// totem is lit, and the drawing.
#include <cmath>

#include "engine/gr/grprim.h"
#include "game/core/debug/debug_switches.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/fog/fog.h"
#include "game/map/fog/fog_tables.h"

namespace Map {

namespace {

constexpr f32 kNoiseTimeWrap = 10000.0f;
constexpr f32 kNoiseSumScale = 29.0f;  // noise sums reach 31: the colour range is passed a little
constexpr f32 kFadeFactor = 0.95f;
constexpr i32 kChannelMax = 255;

i32 ClampChannel(i32 v) { return v < 0 ? 0 : v > kChannelMax ? kChannelMax : v; }

// min + round((max - min) * v), kept within a colour channel.
i32 ChannelAt(i32 min, i32 max, f32 v) { return ClampChannel(min + i32(std::lrint(f32(max - min) * v))); }

u8 AlphaOf(u32 colour) { return u8(colour >> 24); }
u32 WithAlpha(u32 colour, u8 alpha) { return (colour & 0x00FFFFFF) | u32(alpha) << 24; }

// Each alpha after one step of the fade: scaled by the factor and truncated.
struct cFadeTable {
  u8 next[256];
  cFadeTable() {
    for (i32 a = 0; a < 256; ++a) next[a] = u8(f32(a) * kFadeFactor);
  }
};

const cFadeTable& FadeTable() {
  static const cFadeTable table;
  return table;
}

}  // namespace

void cFog::HslToRgb(i32 hue, i32 saturation, i32 lightness, u32& colour) {
  const i32 h = hue, s = saturation, l = lightness;
  const i32 q = l < 128 ? (l * (256 + s)) >> 8 : ((256 - l) * s + 256 * l) >> 8;
  i32 red = 0, green = 0, blue = 0;
  if (q > 0) {
    const i32 p = 2 * l - q;
    const i32 h6 = 6 * h;
    const i32 sextant = h6 >> 8;
    const i32 t = ((h6 - 256 * sextant) * (q - p)) >> 8;
    const i32 rising = p + t;
    const i32 falling = q - t;
    switch (sextant) {
      case 0: red = q, green = rising, blue = p; break;
      case 1: red = falling, green = q, blue = p; break;
      case 2: red = p, green = q, blue = rising; break;
      case 3: red = p, green = falling, blue = q; break;
      case 4: red = rising, green = p, blue = q; break;
      case 5: red = q, green = p, blue = falling; break;
      default: red = green = blue = l; break;
    }
  }
  colour = (colour & 0xFF000000u) | u32(red & 0xFF) << 16 | u32(green & 0xFF) << 8 | u32(blue & 0xFF);
}

void cFog::ComputeNoise() {
  const cFogTables& tables = FogTables();
  for (i32 r = 0; r < rows; ++r) {
    for (i32 k = 0; k < columns; ++k) noiseGrid[r][k] = 0.0f;
  }
  // Each axis interpolates between two table entries; the time axis is folded first, then the
  // rows, so a vertex reads two values per octave.
  static f32 plane[kFogNoiseSize][kFogNoiseSize];
  f32 line[kFogNoiseSize];
  for (i32 c = kFogOctaves - 1; c >= 0; --c) {
    const f32 amplitude = f32(1 << c);
    const f32 tz = noiseTime / amplitude;
    const f32 whole = std::floor(tz);
    const f32 fz = tz - whole;
    const i32 z0 = i32(whole) & (kFogNoiseSize - 1);
    const i32 z1 = (i32(whole) - 1) & (kFogNoiseSize - 1);
    for (i32 y = 0; y < kFogNoiseSize; ++y) {
      for (i32 x = 0; x < kFogNoiseSize; ++x)
        plane[y][x] = fz * tables.noise[z0][y][x] + (1.0f - fz) * tables.noise[z1][y][x];
    }
    for (i32 r = 0; r < rows; ++r) {
      const cFogWeight& wy = tables.rowWeights[c][r];
      for (i32 x = 0; x < kFogNoiseSize; ++x) line[x] = wy.frac * plane[wy.i0][x] + wy.rest * plane[wy.i1][x];
      for (i32 k = 0; k < columns; ++k) {
        const cFogWeight& wx = tables.columnWeights[c][k];
        noiseGrid[r][k] += amplitude * (wx.frac * line[wx.i0] + wx.rest * line[wx.i1]);
      }
    }
  }
}

void cFog::ComputeColours() {
  if (hueMax > kChannelMax) hueMax = kChannelMax;
  if (saturationMax > kChannelMax) saturationMax = kChannelMax;
  if (lightnessMax > kChannelMax) lightnessMax = kChannelMax;
  for (i32 r = 0; r < rows; ++r) {
    for (i32 k = 0; k < columns; ++k) {
      const f32 v = noiseGrid[r][k] / kNoiseSumScale;
      HslToRgb(ChannelAt(hueMin, hueMax, v), ChannelAt(saturationMin, saturationMax, v),
               ChannelAt(lightnessMin, lightnessMax, v), colourGrid[r][2 * k]);
    }
  }
}

void cFog::StitchRows() {
  // Row 0 and the last row keep their bottom vertices.
  for (i32 r = 1; r + 1 < rows; ++r) {
    for (i32 k = 0; k < columns; ++k) colourGrid[r][2 * k + 1] = colourGrid[r + 1][2 * k];
  }
}

void cFog::ComputeLook() {
  ComputeNoise();
  ComputeColours();
  StitchRows();
  areColoursStale = 0;
}

bool cFog::IsClear() const {
  u32 alphas = 0;
  for (i32 r = 0; r < rows; ++r) {
    for (i32 i = 0; i < 2 * columns; ++i) alphas |= colourGrid[r][i];
  }
  return (alphas >> 24) == 0;
}

void cFog::Fade() {
  if (isFadeOver != 0) return;
  const u8* next = FadeTable().next;
  // Row 0 never fades.
  u32 left = 0;
  for (i32 r = 1; r < rows; ++r) {
    for (i32 i = 0; i < 2 * columns; ++i) {
      u32& vertex = colourGrid[r][i];
      vertex = WithAlpha(vertex, next[AlphaOf(vertex)]);
      left |= vertex;
    }
  }
  if ((left >> 24) == 0) isFadeOver = 1;
}

void cFog::UpdateAnimation(i32 dt) {
  if (areTotemsDone != 0 && isFading == 0 && litTotems == expectedTotems && FxManager::AreWalkingFireTotemsLit())
    isFading = 1;
  noiseTime += timeSpeed * f32(dt);
  if (noiseTime > kNoiseTimeWrap) noiseTime = 0.0f;
  // A clear fog draws nothing: its look is worked out when it is next drawn covering something.
  if (wasDrawn != 0 && !Has(ObjectFlags::Hidden)) {
    if (IsClear()) {
      areColoursStale = 1;
    } else {
      ComputeLook();
    }
  }
  // The fade runs on every step, drawn or not: whether a point is covered must not depend on
  // how often the level is drawn.
  if (isFading != 0) Fade();
  wasDrawn = 0;
}

void cFog::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (Has(ObjectFlags::Hidden) || DebugSwitchOn(DebugSwitch::Game_Map_Hide_Fog)) return;
  if (areColoursStale != 0 && !IsClear()) ComputeLook();
  const cFogTables& tables = FogTables();
  for (i32 r = 0; r < rows; ++r) {
    const u32* colours = colourGrid[r];
    // A cell whose four vertices are clear blends to nothing: each row is drawn as the strips
    // between its clear runs.
    auto clear = [colours](i32 k) { return ((colours[2 * k] | colours[2 * k + 1] | colours[2 * k + 2] | colours[2 * k + 3]) >> 24) == 0; };
    i32 k = 0;
    while (k + 1 < columns) {
      if (clear(k)) {
        ++k;
        continue;
      }
      const i32 first = k;
      while (k + 1 < columns && !clear(k)) ++k;
      grDrawPolygon(grModeTinted, 2 * (k - first + 1), &tables.vertexPositions[r][2 * first][0], colours + 2 * first, 0,
                    nullptr);
    }
  }
  wasDrawn = 1;
}

}  // namespace Map
