#pragma once
#include "Library/Graphics/Image.h"

// An image over blocks that belong to someone else (such as a TIMG file read into memory):
// destroying it only forgets the blocks.
class MemoryImage : public Image {
public:
    MemoryImage() = default;
    ~MemoryImage() override;

    // Sets the blocks to null, every other field unchanged; frees nothing.
    void Destroy() override;
};
