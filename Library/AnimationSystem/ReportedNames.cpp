/*
 * Checks a name against every remembered one with a case-sensitive comparison and remembers it
 * when none matches; null counts as the empty name.
 */
#include "Library/AnimationSystem/ReportedNames.h"

#include <cstring>

bool ReportedNames::IsFirst(const char* name) {
    const char* const wanted = name != nullptr ? name : "";
    for (const String& reported : names) {
        if (std::strcmp(reported.c_str() != nullptr ? reported.c_str() : "", wanted) == 0) {
            return false;
        }
    }
    names.emplace_back(wanted);
    return true;
}
