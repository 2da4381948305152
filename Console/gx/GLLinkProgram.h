#pragma once
#include "Console/os/OSTypes.h"

#include <string>

// Compiles a vertex and a fragment shader and links them into a program. A stage that does not
// compile, or a program that does not link, is reported under the program's name (what: "A
// generated", "The texture copy's") with GL's log, and gives 0; the shaders are released
// either way. The context must be current.
u32 GLLinkProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* what);
