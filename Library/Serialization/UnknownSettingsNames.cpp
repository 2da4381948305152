/*
 * Reports each unknown name as a warning naming the file, once per kind and name for the life of
 * the object.
 */
#include "Library/Serialization/UnknownSettingsNames.h"

#include "Library/Debug/Debug.h"

namespace {

const char* const KIND_NAMES[] = {"key", "section", "class", "object", "line"};

}  // namespace

UnknownSettingsNames::UnknownSettingsNames(const char* fileName_) : fileName(fileName_ != nullptr ? fileName_ : "") {}

void UnknownSettingsNames::Report(Kind kind, const char* name, const char* shown) {
    const char* const kindName = KIND_NAMES[kind];
    // The set key is kind then name, so "key speed" and "section speed" are reported separately; a
    // failed insert means already reported.
    if (!reported.insert(std::string(kindName) + ' ' + (name != nullptr ? name : "")).second) {
        return;
    }
    Warning("The settings file '%s' holds the unknown %s %s: it is damaged; what it holds keeps its defaults\n",
            fileName.IsEmpty() ? "(unnamed)" : fileName.c_str(), kindName,
            shown != nullptr ? shown : name != nullptr ? name : "");
}
