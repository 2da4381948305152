#pragma once
#include "Library/Base/Object.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"

#include <sstream>
#include <string>
#include <vector>

// The outline of written settings: "[Type] name" for a section, the key for a value and "}"
// for the end of a section, in the order written; values are left out.
inline std::vector<std::string> SettingsOutline(const std::string& text) {
    std::vector<std::string> outline;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) {
            continue;
        }
        line = line.substr(start);
        if (line[0] == '[') {
            outline.push_back(line);
        } else if (line[0] == '"') {
            outline.push_back(line.substr(1, line.find('"', 1) - 1));
        } else if (line[0] == '}') {
            outline.push_back("}");
        }
    }
    return outline;
}

// The outline with the keys and sub-sections of every section whose line starts with header
// left out (its own line and its closing "}" stay): the nested objects of other classes.
inline std::vector<std::string> WithoutBodies(const std::vector<std::string>& outline, const std::string& header) {
    std::vector<std::string> kept;
    int skipDepth = 0;
    for (const std::string& entry : outline) {
        if (skipDepth > 0) {
            skipDepth += entry[0] == '[' ? 1 : (entry == "}" ? -1 : 0);
            if (skipDepth == 0) {
                kept.push_back(entry);
            }
            continue;
        }
        kept.push_back(entry);
        if (entry.rfind(header, 0) == 0) {
            skipDepth = 1;
        }
    }
    return kept;
}
