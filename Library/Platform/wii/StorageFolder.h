#pragma once
#include <string>

// Where the console's internal storage lives on the host when the command line names no
// folder: the game's folder in the user's data home, as the XDG convention places it
// ($XDG_DATA_HOME, or ~/.local/share when that is unset or not absolute). Without either the
// folder lies in the current directory.
std::string DefaultStorageFolder(const char* xdgDataHome, const char* home);

// The same from this process's environment.
std::string DefaultStorageFolder();
