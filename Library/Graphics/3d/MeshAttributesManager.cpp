#include "Library/Graphics/3d/MeshAttributesManager.h"

void MeshAttributesManager::Reset() {}
