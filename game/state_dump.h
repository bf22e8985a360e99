// The state dump of --dump-state: plain `key value` lines with the play state at the end of a
// run, the same byte for byte for a run recorded live and played back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string stateDump(uint32_t framesRun);
// False when the file cannot be written.
bool writeStateDump(const std::string& hostPath, uint32_t framesRun);
// Every key the dump can hold, in file order, the creature line's last.
std::vector<std::string> stateDumpKeys();
