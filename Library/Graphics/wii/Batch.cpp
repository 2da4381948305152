/*
 * Releases what a Batch holds: its display list when freeDisplayList is set, and its one reference
 * to the index stream when it has one.
 */
#include "Library/Graphics/wii/Batch.h"

#include "Library/Graphics/3d/AttributeStream.h"

Batch::Batch(unsigned char* displayList, int capacity, int length, bool freeDisplayList)
    : displayList(displayList), capacity(capacity), length(length), freeDisplayList(freeDisplayList) {}

Batch::~Batch() {
    if (freeDisplayList) {
        delete[] displayList;
    }
    if (indexStream != nullptr) {
        indexStream->RemoveReference();
    }
}
