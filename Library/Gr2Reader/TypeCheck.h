#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/Gr2Reader/LoadedMemory.h"

#include <unordered_set>

// Checks the type definitions of a loaded file before any query walks them: every record lies
// inside a section, the list ends with its end marker there, names are terminated texts, member
// kinds are known, an inline member has a type and never contains itself, and no object is
// larger than a section can be. The run-time tables are trusted as they are.
class TypeCheck {
public:
    explicit TypeCheck(const LoadedMemory& memory) : memory(memory) {}

    // A null type is valid (no type).
    bool IsValid(const DataTypeDefinition* type);

    // True for the run-time type tree's own tables.
    static bool IsRunTimeType(const DataTypeDefinition* type);

private:
    bool Walk(const DataTypeDefinition* type);
    bool IsValidMember(const DataTypeDefinition& member);

    const LoadedMemory& memory;
    std::unordered_set<const DataTypeDefinition*> valid;
    std::unordered_set<const DataTypeDefinition*> inProgress;
};
