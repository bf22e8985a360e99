// Power-ups: the pickup, the table of the 32 kinds with their effects and messages, and the quake.
#include "game/pickups.h"

#include "assets/camera.h"
#include "audio/sound.h"
#include "core/shell.h"
#include "game/actors.h"
#include "game/bombs.h"
#include "game/creatures.h"
#include "game/death_camera.h"
#include "game/ghost.h"
#include "game/hud.h"
#include "game/map_play.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/ufo.h"
#include "world/world.h"

QuakeState quake;

namespace {

enum class Effect {
  PlayerSpeed,    // amount: factor on speed and animation rate; turn: added to turnRate
  Health,
  Lives,
  BombRange,
  SlowCreatures,  // amount: factor on every creature's speed and animation rate
  FireDamage,     // amount: factor, truncated
  Bombs,
  RemoteBombs,
  Jump,           // amount: the jump window in ms
  BuzzyAmmo,
  Gold,
  Quake,
  MachineAmmo,
  Ghost,
  Ufo,
};

struct PowerUpKind {
  Effect effect;
  float amount;
  int turn;
  const char* message;
};

// Row k - 1 is kind k. The messages are the game's own, trailing blanks included.
const PowerUpKind kinds[powerUpKinds] = {
    {Effect::PlayerSpeed, 1.25f, 0, "Speed Boosted 1.25 "},
    {Effect::PlayerSpeed, 1.5f, 1, "Speed Boosted 1.50 "},
    {Effect::PlayerSpeed, 1.75f, 1, "Speed Boosted 1.75 "},
    {Effect::PlayerSpeed, 2.0f, 2, "Speed Boosted 2.0 "},
    {Effect::Health, 30, 0, "+30 Health"},
    {Effect::Health, 60, 0, "+60 Health"},
    {Effect::Lives, 1, 0, "+1 Life"},
    {Effect::Lives, 3, 0, "+3 Life"},
    {Effect::BombRange, 1, 0, "+1 to Bomb Explosion Range"},
    {Effect::BombRange, 2, 0, "+2 to Bomb Explosion Range"},
    {Effect::SlowCreatures, 0.25f, 0, "All creatures are slowed 0.25"},
    {Effect::SlowCreatures, 0.1f, 0, "All creatures are slowed 0.1"},
    {Effect::SlowCreatures, 0.05f, 0, "All creatures are slowed 0.05"},
    {Effect::FireDamage, 1.5f, 0, "Fire Damage is boosted by  1.5"},
    {Effect::FireDamage, 2.5f, 0, "Fire Damage is boosted by  2.5"},
    {Effect::FireDamage, 5.5f, 0, "Fire Damage is boosted by  5.5"},
    {Effect::Bombs, 3, 0, "+3 Bomb"},
    {Effect::Bombs, 5, 0, "+5 Bomb"},
    {Effect::RemoteBombs, 2, 0, "Remote Bomb +2"},
    {Effect::RemoteBombs, 4, 0, "Remote Bomb +4"},
    {Effect::Jump, 5000, 0, "Jumping is Enabled for 5 seconds"},
    {Effect::Jump, 10000, 0, "Jumping is Enabled for 10 seconds"},
    {Effect::Jump, 20000, 0, "Jumping is Enabled for 20 seconds"},
    {Effect::Jump, 40000, 0, "Jumping is Enabled for 40 seconds"},
    {Effect::Jump, 90000, 0, "Jumping is Enabled for 90 seconds"},
    {Effect::BuzzyAmmo, 5, 0, "Buzi Ammo +5"},
    {Effect::BuzzyAmmo, 10, 0, "Buzi Ammo +10"},
    {Effect::Gold, 50, 0, "TREASURE +50 GOLD"},
    {Effect::Quake, 0, 0, "QUAKE"},
    {Effect::MachineAmmo, 50, 0, "MACHINE LASER AMMO +50"},
    {Effect::Ghost, 0, 0, "YOU ARE A GHOST YOU ARE A GHOST - Hint : can travel thru blocks"},
    {Effect::Ufo, 0, 0, "U.F.O - Hint : can be controlled to absorb enemies"},
};

// Kinds up to this one are used up by their pickup; the later ones keep their kind.
constexpr int lastSpentKind = 16;

int whole(float amount) { return static_cast<int>(amount); }

// The raised rates outlast the release of the forward key; only the penalty reset takes them.
void boostPlayer(float factor, int turn) {
  mymd2.KosmaHizi *= factor;
  mymd2.animFps *= factor;
  play.resetRatesOnRelease = 0;
  play.turnRate += turn;
}

void apply(const PowerUpKind& k) {
  switch (k.effect) {
    case Effect::PlayerSpeed: boostPlayer(k.amount, k.turn); break;
    case Effect::Health: mymd2.Hak += whole(k.amount); break;
    case Effect::Lives: play.lives += whole(k.amount); break;
    case Effect::BombRange: bombState.bombRange += whole(k.amount); break;
    case Effect::SlowCreatures: slowCreatures(k.amount); break;
    case Effect::FireDamage:
      bombState.fireDamage = static_cast<int>(static_cast<float>(bombState.fireDamage) * k.amount);
      break;
    case Effect::Bombs: play.bombs += whole(k.amount); break;
    case Effect::RemoteBombs: play.remoteBombs += whole(k.amount); break;
    case Effect::Jump:
      player.jumpAllowed = 1;
      play.jumpWindow = whole(k.amount);
      break;
    case Effect::BuzzyAmmo: play.buzzyAmmo += whole(k.amount); break;
    case Effect::Gold: player.gold += whole(k.amount); break;
    case Effect::Quake:
      mapPlay.quake.tookControl |= takePlayerControl();
      mapPlay.quake.quakeActive = 1;
      break;
    case Effect::MachineAmmo: play.machineLaserAmmo += whole(k.amount); break;
    case Effect::Ghost: startGhost(); break;
    case Effect::Ufo: startUfo(); break;
  }
}

void shakeCamera() {
  const Vector3& p = mymd2.position;
  camera.centre = p;
  camera.eye.x() = p.x() + camera.offset.x();
  camera.eye.z() = p.z() + camera.offset.z();
  const float r1 = randomUnit() * 15.0f, r2 = randomUnit() * 15.0f;
  const float r3 = randomUnit() * 15.0f, r4 = randomUnit() * 15.0f;
  camera.eye.x() += r1 - r2;
  camera.eye.z() += r3 - r4;
}

void shakeCreatures() {
  if (msSince(quake.quakeTickTime) <= quakeTickInterval) return;
  quake.quakeTickTime = shell.frameTime;
  damageCreaturesNear(mymd2.position, quakeReach, quakeDamage);
}

}  // namespace

const char* powerUpMessageOf(int kind) {
  return kind >= 1 && kind <= powerUpKinds ? kinds[kind - 1].message : nullptr;
}

bool applyPowerUp(int kind) {
  const char* message = powerUpMessageOf(kind);
  if (!message) return false;
  hud.powerUpMessage = message;
  apply(kinds[kind - 1]);
  return true;
}

// The mark may come from a map file or an edit that no longer matches the table: a stale index
// changes nothing but the cell.
void pickUpPowerUp() {
  Cell* g = cellAt(mymd2.cellX, mymd2.cellLevel, mymd2.cellZ);
  if (!g || g->powerUpKind == 0) return;
  const int k = g->powerUpKind, i = g->powerUpIndex;
  ObjectDef* p = i >= 0 && i < static_cast<int>(world.powerUps.size()) ? &world.powerUps[i] : nullptr;
  hud.powerUpMessageOn = 1;
  if (p) {
    p->active = 0;
    p->cellX = 0;
    p->cellZ = 0;
  }
  g->powerUpKind = 0;
  g->reserved = 0;
  if (applyPowerUp(k) && k <= lastSpentKind && p) p->powerUpKind = 0;
  playSound(kSoundPowerUp);
}

// Control comes back once, and only from whoever took it: a death camera still running takes
// over the debt, and the UFO returns control itself when it lands.
void endQuake() {
  mapPlay.quake.quakeActive = 0;
  if (mapPlay.deathCamera.deathCamDone) {
    handBackPlayerControl(mapPlay.quake.tookControl);
  } else {
    mapPlay.deathCamera.tookControl |= mapPlay.quake.tookControl;
  }
  mapPlay.quake.tookControl = 0;
}

void runQuake() {
  if (!mapPlay.quake.quakeActive) {
    quake.quakeStart = shell.frameTime;
    return;
  }
  if (msSince(quake.quakeStart) >= quakeDuration) {
    endQuake();
  } else {
    shakeCamera();
  }
  shakeCreatures();
}
