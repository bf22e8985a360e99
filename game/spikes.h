// Spikes: a placed spike makes its cell deadly, and stepping on it costs a life.
#pragma once

void hurtOnSpikes();
void drawSpikes();
