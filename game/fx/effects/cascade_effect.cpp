/*
 * Owns a list of child effects and forwards loading, starting, moving and drawing to them. The
 * arrays children_, delays_ and offsets_ are parallel, so an entry is added to or cleared from all
 * three together. In a cascade, Load builds the children, Start begins the current one, and
 * repeated Advance calls move on to the next as delays run out. After it has played through, it
 * must be rewound to begin at the first child again. cMultiEffect overrides Start and Update to
 * drive all children together, without delays or the running flag.
 */
#include "game/fx/effects/cascade_effect.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/fx/effects/moving_effect.h"
#include "game/fx/effects/spread_effect.h"
#include "game/fx/effects/wave_effect.h"

namespace FxManager {

cCascadeEffect::cCascadeEffect(const cCascadeEffect& source) : cSimpleEffect(source) {
  for (i32 i = 0; i < source.children_.Count(); ++i) {
    cSimpleEffect* copy = source.children_[i]->Clone();
    // A failed clone is skipped with its delay and offset, which keeps the arrays aligned.
    if (copy == nullptr) continue;
    children_.Append(copy);
    delays_.Append(source.delays_[i]);
    offsets_.Append(source.offsets_[i]);
  }
}

cCascadeEffect::~cCascadeEffect() { DeleteChildren(); }

void cCascadeEffect::DeleteChildren() {
  for (cSimpleEffect* child : children_) delete child;
  children_.Clear();
  delays_.Clear();
  offsets_.Clear();
}

cSimpleEffect* cCascadeEffect::Clone() const { return new (std::nothrow) cCascadeEffect(*this); }

// Any other word, the empty default included, makes a plain effect; type must not be null, as
// strcmp reads it.
cSimpleEffect* cCascadeEffect::MakeChild(const char* type) {
  if (std::strcmp(type, "wave") == 0) return new (std::nothrow) cWaveEffect();
  if (std::strcmp(type, "moving") == 0) return new (std::nothrow) cMovingEffect();
  if (std::strcmp(type, "spread") == 0) return new (std::nothrow) cSpreadEffect();
  return new (std::nothrow) cSimpleEffect();
}

void cCascadeEffect::Load(const char* file, const char* section) {
  DeleteChildren();
  i32 count = iniGetInt(file, section, "fxCount", 0);
  if (count > kMaxEffectChildren) {
    logPrintf("Effect \"%s\": fxCount %d cut to %d\n", section, count, kMaxEffectChildren);
    count = kMaxEffectChildren;
  }
  for (i32 i = 0; i < count; ++i) {
    // Section "fire" reads its children from "fireFx0", "fireFx1" and so on.
    const std::string sub = std::string(section != nullptr ? section : "") + "Fx" + std::to_string(i);
    const std::string type = iniGetString(file, sub.c_str(), "type", "");
    cSimpleEffect* child = MakeChild(type.c_str());
    if (child == nullptr) continue;
    // Set before Load, so the child has the cascade's generator from the start.
    child->SetRandom(random_);
    child->Load(file, sub.c_str());
    f32 delay = iniGetFloat(file, sub.c_str(), "delay", 0.0f);
    if (delay == 0.0f) delay = kEndlessChildDelay;
    const f32 ox = f32(FxTruncate(iniGetFloat(file, sub.c_str(), "offsetX", 0.0f)));
    const f32 oy = f32(FxTruncate(iniGetFloat(file, sub.c_str(), "offsetY", 0.0f)));
    children_.Append(child);
    delays_.Append(delay);
    offsets_.Append({ox, oy});
  }
  current_ = 0;
  running_ = false;
}

bool cCascadeEffect::Update(f32 dt) { return Advance(dt) != 0; }

// Steps on when the current child's Update returns true and its delay is negative or has been
// exceeded. With delay 0.5 and dt 0.2, elapsed_ runs 0.2, 0.4, 0.6 and the third call starts the
// next child.
i32 cCascadeEffect::Advance(f32 dt) {
  if (!running_) return 0;
  elapsed_ += dt;
  // Earlier children keep updating so that they can play out; their results are ignored.
  for (i32 i = 0; i < current_ && i < children_.Count(); ++i) children_[i]->Update(dt);
  cSimpleEffect* child = children_.At(current_);
  if (child == nullptr || !child->Update(dt)) return current_;
  const f32 delay = delays_.At(current_);
  if (!(delay < 0.0f || (delay > 0.0f && delay < elapsed_))) return current_;
  // The index stays on the last child, so Start without Rewind would begin there.
  if (current_ + 1 >= children_.Count()) {
    elapsed_ = 0.0f;
    running_ = false;
    return current_;
  }
  current_ += 1;
  const FloatPoint offset = offsets_.At(current_);
  const f32 sx = x_ + offset.x, sy = y_ + offset.y;
  children_[current_]->Start(sx, sy);
  elapsed_ = 0.0f;
  return current_;
}

void cCascadeEffect::Draw() {
  for (cSimpleEffect* child : children_) child->Draw();
}

void cCascadeEffect::Start(const f32& x, const f32& y) {
  if (children_.Count() == 0 || running_) return;
  // The arguments are references; copies make x_ and y_ match what the child received even if the
  // caller's variables change during its Start.
  const f32 px = x, py = y;
  elapsed_ = 0.0f;
  running_ = true;
  cSimpleEffect* child = children_.At(current_);
  if (child != nullptr) child->Start(px, py);
  x_ = px;
  y_ = py;
}

void cCascadeEffect::MoveTo(const f32& x, const f32& y) {
  x_ = x;
  y_ = y;
  const FloatPoint offset = offsets_.At(current_);
  const f32 cx = x_ + offset.x, cy = y_ + offset.y;
  for (cSimpleEffect* child : children_) child->MoveTo(cx, cy);
}

void cCascadeEffect::Stop(bool clearParticles) {
  for (cSimpleEffect* child : children_) child->Stop(clearParticles);
  running_ = false;
}

void cCascadeEffect::SetRandom(FxRandom random) {
  cSimpleEffect::SetRandom(random);
  // Passes random_ rather than the argument, so the children get whatever the base settled on.
  for (cSimpleEffect* child : children_) child->SetRandom(random_);
}

i32 cCascadeEffect::GetCurrentIndex() const { return current_; }

// The values of running_ and elapsed_ are kept, and the new child's offset is not applied.
void cCascadeEffect::SetCurrentIndex(const i32& index) {
  const i32 wanted = index;
  if (wanted == current_ || wanted < 0 || wanted >= children_.Count()) return;
  cSimpleEffect* old = children_.At(current_);
  if (old != nullptr) old->Stop(false);
  current_ = wanted;
  children_[current_]->Start(x_, y_);
}

void cCascadeEffect::Rewind() {
  current_ = 0;
  elapsed_ = 0.0f;
}

cSimpleEffect* cMultiEffect::Clone() const { return new (std::nothrow) cMultiEffect(*this); }

bool cMultiEffect::Update(f32 dt) {
  for (cSimpleEffect* child : children_) child->Update(dt);
  return true;
}

// Unlike the cascade's Start, this neither checks nor sets running_, so it can be called again at
// any time and IsRunning stays false.
void cMultiEffect::Start(const f32& x, const f32& y) {
  const f32 px = x, py = y;
  for (i32 i = 0; i < children_.Count(); ++i) {
    const FloatPoint offset = offsets_.At(i);
    const f32 cx = px + offset.x, cy = py + offset.y;
    children_[i]->Start(cx, cy);
  }
}

void cMultiEffect::SetSpread(const f32& width, const f32& height) {
  for (cSimpleEffect* child : children_) {
    if (auto* spread = dynamic_cast<cSpreadEffect*>(child)) spread->SetSpread(width, height);
  }
}

cSimpleEffect* cShamanEffect::Clone() const { return new (std::nothrow) cShamanEffect(*this); }

void cShamanEffect::SetPath(const f32 (&start)[2], const f32 (&control)[2], const f32 (&target)[2]) {
  auto* bezier = dynamic_cast<cBezierEffect*>(children_.At(0));
  // With no children loaded, or a first child of another kind, the path is dropped.
  if (bezier == nullptr) return;
  bezier->SetStart(start);
  bezier->SetControlPoint(control);
  bezier->SetTarget(target);
}

cSimpleEffect* cTotemFire::Clone() const { return new (std::nothrow) cTotemFire(*this); }

}  // namespace FxManager
