#pragma once
#include "Console/os/OSTypes.h"

// The knot search of every curve encoding: the index of the first knot whose value is greater
// than the key, count - 1 when none is, 0 for no knots. Knots ascend; they are read where they
// lie in the file (any alignment). The search halves the range, then steps linearly.
class KnotSearch {
public:
    static int FindKnot(int count, const void* knots, f32 t);
    static int FindKnotUInt16(int count, const void* knots, u32 key);
    static int FindKnotUInt8(int count, const void* knots, u32 key);
};
