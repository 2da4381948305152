/*
 * Defines the out-of-line destructor of the shadow render target.
 */
#include "Library/Graphics/Lighting/ProjectiveShadow.h"

ProjectiveShadow::~ProjectiveShadow() = default;
