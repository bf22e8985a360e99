// The maps the level generator writes, each built into the world by its own file.
#pragma once

void buildStartLevel();  // "buz1a.las", the level NEW GAME opens
void buildEmptyFloor();  // "bos.las", an empty floor to start a level from in the editor
void buildTestArena();   // "deneme.las", one of each element in a row
