#include "Library/Gr2Reader/Oodle1Decompress.h"

#include "Library/Debug/Debug.h"

// Stand-in until the decompressor of this compression type is built: sections stored with it
// are reported and refused.

bool Oodle1Decompress(bool, int, void*, int, int, int, void*) {
    Error("%s(%d): Oodle1 decompression is not built yet", __FILE__, __LINE__);
    return false;
}

bool Oodle1Decompress(bool, int, void*, int, void*) {
    Error("%s(%d): Oodle1 decompression is not built yet", __FILE__, __LINE__);
    return false;
}

int GetOodle1DecompressBufferPaddingSize() { return 4; }
