#pragma once
// The factories now sit beside the objects (Library/Base), below the engine classes that
// register in them; this name stays for code written against the old place.
#include "Library/Base/FactoryRegister.h"
