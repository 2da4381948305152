#include "Library/Gr2Reader/Oodle0Decompress.h"

#include "Library/Debug/Debug.h"

// Stand-in until the decompressor of this compression type is built: sections stored with it
// are reported and refused.

bool Oodle0Decompress(bool, int, void*, int, int, int, void*) {
    Error("%s(%d): Oodle0 decompression is not built yet", __FILE__, __LINE__);
    return false;
}

bool Oodle0Decompress(bool, int, void*, int, void*) {
    Error("%s(%d): Oodle0 decompression is not built yet", __FILE__, __LINE__);
    return false;
}

int GetOodle0DecompressBufferPaddingSize() { return 4; }
