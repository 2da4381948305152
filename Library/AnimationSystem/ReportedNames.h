#pragma once
#include "Library/Util/String.h"

#include <vector>

// The names a lookup that failed has reported already: what a damaged library lost is asked for
// again every frame, and is reported the first time only. Asking again allocates nothing.
class ReportedNames {
public:
    // True the first time a name is offered; it is then remembered.
    bool IsFirst(const char* name);

private:
    std::vector<String> names;
};
