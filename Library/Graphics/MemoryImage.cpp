/*
 * Destruction and Destroy only clear the block pointers; nothing is freed.
 */
#include "Library/Graphics/MemoryImage.h"

MemoryImage::~MemoryImage() {
    MemoryImage::Destroy();
}

void MemoryImage::Destroy() {
    Set(width, height, stride, format, nullptr, useAlpha, paletteFormat, nullptr);
}
