/*
 * Hands a section of the newer format to the shared stored-area driver, run with the Oodle1 LZ
 * decoder, in its three-area and one-area chunk forms.
 */
#include "Library/Gr2Reader/Oodle1Decompress.h"

#include "Library/Gr2Reader/CodedStream.h"
#include "Library/Gr2Reader/DecodeStoredAreas.h"
#include "Library/Gr2Reader/Oodle1LzDecoder.h"

bool Oodle1Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int stop0, int stop1,
                      int decompressedSize, void* decompressedBytes) {
    // The area ends in output order: the 32-bit units, then the 16-bit units, then the bytes up to
    // the whole size.
    const int ends[3] = {stop0, stop1, decompressedSize};
    return DecodeStoredAreas<Oodle1LzDecoder>("Oodle1", fileIsByteReversed, compressedBytesSize, compressedBytes, 3,
                                              ends, decompressedSize, decompressedBytes);
}

bool Oodle1Decompress(bool fileIsByteReversed, int compressedBytesSize, void* compressedBytes, int decompressedSize,
                      void* decompressedBytes) {
    // The chunk form is a single area whose end is the whole output.
    return DecodeStoredAreas<Oodle1LzDecoder>("Oodle1", fileIsByteReversed, compressedBytesSize, compressedBytes, 1,
                                              &decompressedSize, decompressedSize, decompressedBytes);
}

int GetOodle1DecompressBufferPaddingSize() {
    // The reserve is the coded stream reader's, since that reader does the look-ahead.
    return static_cast<int>(CodedStream::PADDING);
}
