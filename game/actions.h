// The action keys of play.
#pragma once

// Installs the action keys in the window procedure.
void startActions();
