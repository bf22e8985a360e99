// The art modules of the generator: each writes its share of the data folder.
#pragma once

#include <string>

#include "../canvas.h"
#include "../lettering.h"
#include "../output.h"

void makeGameTextures(Output& out, const Lettering& font);  // fixed slots, panels, sky
void makeSkins(Output& out, const Lettering& font);         // creature, player, gun, bomb
void makePictures(Output& out, const Lettering& font);      // JPEG pictures, keypad panel
void makeSounds(Output& out);                               // effects and ambience
void makeMusic(Output& out);                                // the two music loops
void makeMeshes(Output& out);                               // object definition files
void makeTextureList(Output& out, const Lettering& font);   // "textures.txt" and its textures
// The desktop icon, NAME.png in each hicolor size folder ("48x48\\apps\\NAME.png"); not part of
// the data folder.
void makeIcons(Output& out, const std::string& name);

