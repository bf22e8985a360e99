// Drawing of the things placed on cells: spikes, gold pieces and towers.
#pragma once

void drawSpikes();
void drawGold();
void drawTowers();
