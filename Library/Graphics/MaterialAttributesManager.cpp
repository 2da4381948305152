#include "Library/Graphics/MaterialAttributesManager.h"

void MaterialAttributesManager::Reset() {}
