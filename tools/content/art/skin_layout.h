// Where each part of a body lies on a 256 x 256 character skin, in texture units (0..1,
// t down from the top row). The models that wear these skins map their parts here.
#pragma once

struct SkinRect {
  float s0, t0, s1, t1;
};

namespace skin {
constexpr SkinRect kHeadFront{0.0f, 0.0f, 0.25f, 0.25f};   // face, eyes towards the top
constexpr SkinRect kHeadBack{0.25f, 0.0f, 0.5f, 0.25f};    // back and sides of the head
constexpr SkinRect kTorsoFront{0.0f, 0.25f, 0.25f, 0.625f};
constexpr SkinRect kTorsoBack{0.25f, 0.25f, 0.5f, 0.625f};
constexpr SkinRect kArms{0.5f, 0.0f, 0.75f, 0.625f};       // shoulder at the top, hand at the bottom
constexpr SkinRect kLegs{0.75f, 0.0f, 1.0f, 0.625f};       // hip at the top, foot at the bottom
constexpr SkinRect kExtra{0.0f, 0.625f, 0.5f, 1.0f};        // tail, horn, weapon, wings
constexpr SkinRect kHide{0.5f, 0.625f, 1.0f, 1.0f};         // plain body material for anything else
}  // namespace skin
