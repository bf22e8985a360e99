// Gold: pieces picked up by walking onto their cell, and the life that 50 of them buy.
#pragma once

void pickUpGold();
// More than 50 gold buys a life for 50 of it.
void goldBonus();
void drawGold();
