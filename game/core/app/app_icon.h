#pragma once
// The window icon: a small cottage under a red roof, 32 x 32 pixels.
namespace plat {
struct Icon;
}

const plat::Icon* AppIcon();
