#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"

namespace gr2test {

// One row of a type table, as a file's type definitions hold it.
inline DataTypeDefinition Member(u32 kind, const char* name, const DataTypeDefinition* type = nullptr, s32 width = 0) {
    DataTypeDefinition m;
    m.Type = kind;
    m.Name = name;
    m.ReferenceType = type;
    m.ArrayWidth = width;
    return m;
}

}  // namespace gr2test
