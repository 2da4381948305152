#pragma once
#include "Library/Util/String.h"

#include <set>
#include <string>

// The names a settings file holds that no object of the game reads: a key, a section or a class
// that a damaged byte has broken (or that a writer misspelt). Their settings silently keep their
// defaults unless the file is named with them; a name the file repeats in many blocks is reported
// once for the file. One list serves one reading of one file.
class UnknownSettingsNames {
public:
    enum Kind { KEY, SECTION, CLASS, OBJECT, LINE };

    explicit UnknownSettingsNames(const char* fileName);

    // Reports the name, unless this file's reading has reported it already; where shown is
    // given, the report shows it in the name's place (a section by its type and name, reported
    // once for its type).
    void Report(Kind kind, const char* name, const char* shown = nullptr);
    // How many names were reported.
    int GetCount() const { return static_cast<int>(reported.size()); }

private:
    String fileName;
    std::set<std::string> reported;
};
