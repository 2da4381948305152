#include "Library/Graphics/3d/ModelAttributesManager.h"

void ModelAttributesManager::Reset() {}
