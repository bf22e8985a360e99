// The LASER BUZZY GUN: a burst of 64 bouncing particles from the player; the second half slows
// every creature it passes. Also the first debris set that startup fills beside it.
#pragma once

#include <cstdint>

#include "assets/md2_model.h"
#include "core/input.h"
#include "world/ballistic_body.h"
#include "world/world_records.h"

constexpr int buzzyParticleCount = 64;
constexpr int firstSlowingParticle = 32;  // particles from here on slow creatures
constexpr int debrisCount = 64;

// The burst shown and the particles in play: one map's (see MapPlay).
struct BuzzyBurst {
  int buzzyActive = 0;  // the burst is shown: 3000 ms after firing
  // A particle spent on a creature, gone into a wall or off the map slows and shows no more.
  int inPlay[buzzyParticleCount] = {};
};

// Session-long: the last shot, the particles' bodies and the first debris set.
struct BuzzyState {
  uint32_t buzzyTime = 0;  // the last shot
  BallisticBody buzzyParticles[buzzyParticleCount];
  BallisticBody debris[debrisCount];  // the first debris set
};
extern BuzzyState buzzy;

// Startup: the first debris set, then the ammunition and the particles at their rest places.
void startDebris();
void startBuzzy();

// Space with the LASER BUZZY GUN: a burst from the player every 3001 ms while ammunition lasts.
KeyResult fireBuzzy();

// The frame's phases: the effect's end 3000 ms after the shot, the particles' flight, and their
// drawing while the effect is shown.
void expireBuzzyEffect();
void updateBuzzyParticles();
void drawBuzzyParticles();

// Every particle bounces off the box, as the box pass asks of it.
void bounceBuzzyOffBox(const Box& box);
// Particles 32..63 within 20 units slow the creature, each spending itself on it.
void slowByBuzzyParticles(Md2Model& c);

