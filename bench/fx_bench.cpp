// The particle effects: 20 emitters of 250 live particles each (5,000, steady), 16 x 16-pixel
// quads from 32 x 32 cells, half of them spinning, additive and alpha blended. A frame updates
// every emitter and draws every particle; the same quads, precomputed, go straight through
// grDrawQuad for the raw path; and the pixel floor prices those quads' pixels at this run's
// rotated_quad rate (the spinning half) and sprite_blit rate (the rest).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/bench_content.h"
#include "bench/gr_scene.h"
#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"
#include "game/fx/effects/sprite_instance.h"
#include "game/fx/particles/particle_emitter.h"
#include "game/fx/particles/random_mt.h"

namespace bench {
namespace {

constexpr int kEmitters = 20;
constexpr int kLive = 250;
// Seconds per update, the same 25 ms step the other workloads use.
constexpr f32 kStep = 0.025f;
constexpr u32 kAdditive = 0x1F010404, kAlpha = 0x1E010404;

// Corners run clockwise from the top left. Positions are in screen pixels and u, v in sheet
// pixels, in the form grDrawQuad takes them.
struct Quad {
  u32 mode;
  f32 x[4], y[4], u[4], v[4];
  u32 colour;
  bool spinning;
};

// The emitters in their steady state, each with its own sprite instance on a 4 x 2 cell sheet.
class ParticleScene {
public:
  ParticleScene() {
    const std::string sheet = dir_.file("particles.tga");
    writeTga(
        sheet, 128, 64,
        [](int x, int y, int) {
          // Each 32 x 32 cell holds a soft disc of radius 16. Alpha falls with the squared
          // distance: 8 pixels from the centre, r2 = 64 gives 255 - 63 = 192.
          const int dx = x % 32 - 16, dy = y % 32 - 16, r2 = dx * dx + dy * dy;
          const u32 a = r2 >= 256 ? 0u : static_cast<u32>(255 - r2 * 255 / 256);
          return a << 24 | 0xFFE0C0u;
        },
        0);
    // Seeding comes before any emitter exists, so what they draw from RandomMT starts from the
    // same point in every run.
    RandomMT::SeedByValue(2024u);
    for (int i = 0; i < kEmitters; ++i) {
      auto sprite = std::make_unique<cSpriteInstance>(sheet.c_str());
      // Emitters take the eight cells in turn: i = 6 gets column 2, row 1, so its corner is (64,
      // 32).
      sprite->SetSourceRect(f32(i % 4 * 32), f32(i / 4 % 2 * 32), 32, 32);
      sprite->pivotX = sprite->pivotY = 16;
      // Blending alternates by emitter while spinning splits them into first and second half, so
      // each combination gets five emitters.
      sprite->renderMode = i % 2 == 0 ? kAdditive : kAlpha;
      cParticleParams p;
      // The rate times the one-second lifetime is the steady count: 250 per second for 1 s leaves
      // 250 alive. Changing either value changes the load.
      p.emissionRate = kLive;
      p.systemLifeTime = -1;
      p.lifeTimeMin = p.lifeTimeMax = 1.0f;
      p.spread = 6.2832f;
      p.speedMin = 30;
      p.speedMax = 120;
      p.gravityMin = 10;
      p.gravityMax = 40;
      p.sizeBirth = p.sizeDeath = 0.5f;  // 16 x 16 pixels
      const bool spinning = i < kEmitters / 2;
      p.spinBirth = spinning ? 2.0f : 0.0f;
      p.spinDeath = spinning ? 5.0f : 0.0f;
      p.spinVariation = 1;
      p.colourBirthRed = 1;
      p.colourBirthGreen = 0.8f;
      p.colourBirthBlue = 0.4f;
      p.colourBirthAlpha = 1;
      p.colourDeathRed = 0.8f;
      p.colourDeathAlpha = 0.2f;
      p.colourVariation = 0.3f;
      // The emitter is given a bare pointer to the sprite instance. Moving the unique_ptr into
      // sprites_ below leaves the instance at the same address, so the pointer stays valid.
      std::unique_ptr<cParticleEmitter> e(cParticleEmitter::Create(p, sprite.get()));
      // Five columns 200 pixels apart and four rows 150 apart: emitter 7 sits at (500, 300).
      e->Restart(f32(100 + i % 5 * 200), f32(150 + i / 5 * 150));
      sprites_.push_back(std::move(sprite));
      emitters_.push_back(std::move(e));
    }
    for (int i = 0; i < 80; ++i) Update();  // two seconds: every emitter at its steady count
  }
  ~ParticleScene() {
    // Emitters go first because they were created on pointers to the sprite instances.
    emitters_.clear();
    sprites_.clear();
  }

  void Update() {
    for (auto& e : emitters_) e->Update(kStep);
  }
  void Draw() const {
    for (const auto& e : emitters_) e->Draw();
  }
  int Live() const {
    int n = 0;
    for (const auto& e : emitters_) n += e->LiveCount();
    return n;
  }
  // The quads one Draw would make, as the sprite instance places them.
  std::vector<Quad> Quads() const {
    std::vector<Quad> out;
    // One index serves both lists, because the constructor adds an emitter and its sprite
    // together.
    for (size_t k = 0; k < emitters_.size(); ++k) {
      const cParticleEmitter& e = *emitters_[k];
      const cSpriteInstance& s = *sprites_[k];
      for (i32 i = 0; i < e.LiveCount(); ++i) {
        const cParticle& p = e.ParticleAt(i);
        // The turn is in radians and grows with age: a spin of 2 at age 0.5 gives 1 radian.
        const f32 angle = p.age * p.spin, c = std::cos(angle), sn = std::sin(angle);
        // Edges are measured from the pivot, then scaled: with pivot 16 and size 0.5 they are -8
        // and 8, a 16-pixel quad centred on the particle.
        const f32 l = -s.pivotX * p.size, t = -s.pivotY * p.size;
        const f32 r = (s.SourceWidth() - s.pivotX) * p.size, b = (s.SourceHeight() - s.pivotY) * p.size;
        const f32 dx[4] = {l, r, r, l}, dy[4] = {t, t, b, b};
        // One fixed colour stands in for the particle's own, so the raw path spends nothing on
        // colour.
        Quad q{s.renderMode, {}, {}, {}, {}, 0xC0FFC080u, p.spin != 0.0f};
        for (int j = 0; j < 4; ++j) {
          q.x[j] = p.x + dx[j] * c - dy[j] * sn;
          q.y[j] = p.y + dx[j] * sn + dy[j] * c;
        }
        const f32 u0 = s.SourceX(), v0 = s.SourceY(), u1 = u0 + s.SourceWidth(), v1 = v0 + s.SourceHeight();
        const f32 us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int j = 0; j < 4; ++j) {
          q.u[j] = us[j];
          q.v[j] = vs[j];
        }
        out.push_back(q);
      }
    }
    return out;
  }
  // The first emitter's sprite can serve all quads: every instance is made from the same sheet
  // file, and each quad brings its own cell coordinates.
  CSprite* Sprite() const { return sprites_[0]->Sprite(); }

private:
  ContentFolder dir_;
  std::vector<std::unique_ptr<cSpriteInstance>> sprites_;
  std::vector<std::unique_ptr<cParticleEmitter>> emitters_;
};

[[gnu::noinline]] void drawQuads(const std::vector<Quad>& quads, CSprite* sprite) {
  for (const Quad& q : quads)
    grDrawQuad(q.mode, q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], sprite, q.u[0], q.v[0], q.u[1],
               q.v[1], q.u[2], q.v[2], q.u[3], q.v[3], q.colour, q.colour, q.colour, q.colour, 0, 0, 0, 0, 0);
}

void setFrameTime(benchmark::State& state) {
  state.counters["ms/frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void fx_update(benchmark::State& state) {
  GraphicsSession session;
  ParticleScene scene;
  // No drawing here; the particles counter afterwards shows how many were alive at the end.
  for (auto _ : state) scene.Update();
  setFrameTime(state);
  state.counters["particles"] = scene.Live();
}
BENCHMARK(fx_update)->Unit(benchmark::kMillisecond);

void fx_frame(benchmark::State& state) {
  GraphicsSession session;
  ParticleScene scene;
  for (auto _ : state) {
    grBeginFrame();
    scene.Update();
    scene.Draw();
    grFlip();
  }
  setFrameTime(state);
}
BENCHMARK(fx_frame)->Unit(benchmark::kMillisecond);

void fx_raw_quads(benchmark::State& state) {
  GraphicsSession session;
  ParticleScene scene;
  // The quads are worked out once before timing, so the loop pays only for submitting them and for
  // the frame calls.
  const std::vector<Quad> quads = scene.Quads();
  for (auto _ : state) {
    grBeginFrame();
    drawQuads(quads, scene.Sprite());
    grFlip();
  }
  setFrameTime(state);
  state.counters["quads"] = double(quads.size());
}
BENCHMARK(fx_raw_quads)->Unit(benchmark::kMillisecond);

// Pixels per second of a batch of 400 64 x 64 sprites, drawn unscaled or turned and scaled.
double pixelRate(bool rotated) {
  SpriteSheet sheet;
  auto at = spritePositions(400, rotated ? 16 : 0);
  constexpr u32 kTint = 0xE0FFD8B0;
  // Scaling by 1.3 makes the side 83.2 pixels, so a turned sprite counts 6,922 pixels against
  // 4,096 for a plain one.
  const double side = rotated ? kSpriteSize * 1.3 : kSpriteSize;
  const double pixels = 400.0 * side * side;
  auto batch = [&] {
    for (int i = 0; i < 400; ++i) {
      const f32 x = f32(at[size_t(i)].first), y = f32(at[size_t(i)].second);
      if (rotated)
        drawRotated(sheet.sprite(i), grModeTinted, x + 32, y + 32, 30.0f, 1.3f, kTint);
      else
        drawSprite(sheet.sprite(i), grModeTinted, x, y, kTint);
    }
  };
  grBeginFrame();
  // Five batches run before the clock starts, which keeps first-use costs out of the rate.
  for (int i = 0; i < 5; ++i) batch();
  const auto start = std::chrono::steady_clock::now();
  int batches = 0;
  double elapsed = 0;
  // The loop runs for at least 0.2 s and at least one batch, so the division below never meets a
  // zero time.
  while (elapsed < 0.2) {
    batch();
    ++batches;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  grFlip();
  return pixels * batches / elapsed;
}

void fx_quad_floor(benchmark::State& state) {
  GraphicsSession session;
  ParticleScene scene;
  const std::vector<Quad> quads = scene.Quads();
  double spinning = 0, still = 0;
  // Areas are summed apart because the two kinds are priced at different rates. For an upright 16
  // x 16 quad the diagonals' cross product is 512, and half of it is 256.
  for (const Quad& q : quads) {
    // Each quad's area: half the cross product of its diagonals.
    const double area = 0.5 * std::fabs(double(q.x[2] - q.x[0]) * (q.y[3] - q.y[1]) -
                                        double(q.y[2] - q.y[0]) * (q.x[3] - q.x[1]));
    (q.spinning ? spinning : still) += area;
  }
  double floorMs = 0;
  for (auto _ : state) {
    const double rotatedRate = pixelRate(true), blitRate = pixelRate(false);
    // Pixels divided by pixels per second give seconds, and 1e3 turns them into milliseconds. Each
    // iteration measures both rates afresh, and the last result is the one reported.
    floorMs = 1e3 * (spinning / rotatedRate + still / blitRate);
  }
  // A plain value without rate flags, since it is already per frame. The benchmark's own time
  // covers the rate measurements, not this figure.
  state.counters["ms/frame"] = floorMs;
}
BENCHMARK(fx_quad_floor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
