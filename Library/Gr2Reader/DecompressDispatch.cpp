/*
 * Routes a section's stored bytes to the decompressor that matches its compression word, or copies
 * them when the section is stored plain. DecompressData passes the section's two area boundaries
 * on as stop points. DecompressDataChunk decodes a single run without them.
 * GetCompressedBytesPaddingSize tells the caller how much zeroed slack to place after the stored
 * copy before either call, and it matches the same compression words.
 */
#include "Library/Gr2Reader/DecompressDispatch.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/Oodle0Decompress.h"
#include "Library/Gr2Reader/Oodle1Decompress.h"

#include <cstring>

bool DecompressDispatch::DecompressData(u32 compression, bool fileIsByteReversed, int compressedSize,
                                        void* compressed, int stop0, int stop1, int decompressedSize,
                                        void* decompressed) {
    switch (compression) {
        case Gr2Format::NO_COMPRESSION:
            // Plain data is copied by the expanded size alone and compressedSize is not consulted,
            // so the two sizes must already be equal. The section table check in the reader
            // requires this for plain sections.
            std::memcpy(decompressed, compressed, static_cast<std::size_t>(decompressedSize));
            return true;
        case Gr2Format::OODLE0_COMPRESSION:
            return Oodle0Decompress(fileIsByteReversed, compressedSize, compressed, stop0, stop1, decompressedSize,
                                    decompressed);
        case Gr2Format::OODLE1_COMPRESSION:
            return Oodle1Decompress(fileIsByteReversed, compressedSize, compressed, stop0, stop1, decompressedSize,
                                    decompressed);
        default:
            // Any other compression word fails with a report, and nothing is written to the
            // output.
            Error("%s(%d): Unrecognized compression type %d", __FILE__, __LINE__, static_cast<int>(compression));
            return false;
    }
}

bool DecompressDispatch::DecompressDataChunk(u32 compression, bool fileIsByteReversed, int compressedSize,
                                             void* compressed, int decompressedSize, void* decompressed) {
    switch (compression) {
        case Gr2Format::NO_COMPRESSION:
            std::memcpy(decompressed, compressed, static_cast<std::size_t>(decompressedSize));
            return true;
        case Gr2Format::OODLE0_COMPRESSION:
            return Oodle0Decompress(fileIsByteReversed, compressedSize, compressed, decompressedSize, decompressed);
        case Gr2Format::OODLE1_COMPRESSION:
            return Oodle1Decompress(fileIsByteReversed, compressedSize, compressed, decompressedSize, decompressed);
        default:
            Error("%s(%d): Unrecognized compression type %d", __FILE__, __LINE__, static_cast<int>(compression));
            return false;
    }
}

// Plain and unrecognised types need no slack. The section reader adds this many zeroed bytes after
// the stored data before decompressing.
int DecompressDispatch::GetCompressedBytesPaddingSize(u32 compression) {
    switch (compression) {
        case Gr2Format::OODLE0_COMPRESSION:
            return GetOodle0DecompressBufferPaddingSize();
        case Gr2Format::OODLE1_COMPRESSION:
            return GetOodle1DecompressBufferPaddingSize();
        default:
            return 0;
    }
}
