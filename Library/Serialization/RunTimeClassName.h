#pragma once
#include "Library/Util/String.h"

class Object;

// The class an object really is, by its plain C++ name ("Prop", not the compiler's mangled
// form): what settings files write on their "class type" lines and what the factories create
// by.
class RunTimeClassName {
public:
    static String Of(const Object& object);
};
