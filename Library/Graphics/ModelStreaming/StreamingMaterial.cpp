/*
 * Defines the streamed material's defaulted destructor outside the header.
 */
#include "Library/Graphics/ModelStreaming/StreamingMaterial.h"

StreamingMaterial::~StreamingMaterial() = default;
