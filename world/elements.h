// How the special elements are made and recognised, shared by the map loader and the editor:
// power-ups from their kind, gate frames and gate models of warp-gate objects.
#pragma once

#include <cstdint>

#include "assets/md2_model.h"
#include "assets/object_def.h"
#include "world/world_records.h"

// Whether an object was loaded from dataRoot + `relative`. The comparison is exact, so the same
// file under the other program's root does not count.
bool loadedFrom(const ObjectDef& object, const char* relative);
// A warp gate: an object loaded from "objects\gate.txt" under this program's data root.
bool isWarpGate(const ObjectDef& object);

// Loads a power-up's definition and sets its texture from its powerUpKind; a kind outside 1..32
// gets neither.
void loadPowerUpDefinition(ObjectDef& powerUp);

// The frame of a gate object at `position`: visible, with the frame texture and absolute
// corners, offset by the startup setting and sized by the editor settings.
Panel gateFrame(const Vector3& position);

// The opening animation of gate object `object`, inactive until the gate opens.
Md2Model makeGateModel(int object);

// Whether an object's texture is the gate texture ("DATA\kapi.dds") or the code-panel texture
// ("DATA\panel.dds"). A slot whose image failed to load holds 0, and nothing matches it then.
bool hasGateTexture(int32_t texture);
bool hasPanelTexture(int32_t texture);
