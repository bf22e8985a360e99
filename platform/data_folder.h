// The one resolver from the program's logical paths to host files. Logical paths start with
// either program's data root ("C:\zarvoni\" or "D:\zarvoni\", any case) and use backslashes;
// each component is matched case-insensitively inside the host data folder, and nothing that
// would leave that folder is ever found.
#pragma once

#include <string>
#include <vector>

// Picks the host data folder: the option if given, else the first existing folder of:
// "data" beside the program, "../share/games/blastwick" from it (the install tree),
// $XDG_DATA_HOME/blastwick (~/.local/share/blastwick when unset), /usr/share/games/blastwick.
// Empty when none exists.
std::string chooseDataFolder(const std::string& option, const std::string& programDir);

// What a folder lacks to be a game data folder: the texture list "textures.txt" (a file) and the
// "DATA" folder, each matched ignoring case as data paths are. Empty when it has both.
std::vector<std::string> missingPackParts(const std::string& hostDir);

void setDataFolder(const std::string& hostDir);
const std::string& dataFolder();

// Host path of an existing file or folder, or "" when it is not found or lies outside.
std::string resolveDataPath(const std::string& logicalPath);

// The part of a logical path after its data root, or "" with ok = false when it has none.
std::string stripDataRoot(const std::string& logicalPath, bool& ok);

// Names (not paths) of the regular files directly inside a resolved folder.
std::vector<std::string> listFolder(const std::string& hostDir);

// The folder the running program was started from.
std::string programDirectory();
