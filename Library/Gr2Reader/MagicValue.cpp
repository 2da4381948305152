/*
 * Recognizes a file's 16-byte signature against four pointer-size and byte-order rows plus one old
 * signature, each accepted as written or with its 32-bit words byte-reversed.
 * GetMagicValueProperties does that lookup. IsGrannyFile compares the result with this host and
 * reads the header size, NormalizeMagicValue rewrites the signature to its row's, and
 * GetMagicValueForPlatform builds a fresh value from a row.
 */
#include "Library/Gr2Reader/MagicValue.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Format.h"

#include <cstring>

namespace {

struct Row {
    u8 signature[Gr2Format::SIGNATURE_SIZE];
    u32 pointerSize;
    bool littleEndian;
};

// The four rows are the four pairs of 32 or 64 bits and little or big endian, so a pair selects at
// most one row.
constexpr Row ROWS[] = {
    {{0xc0, 0x6c, 0xde, 0x29, 0x2b, 0x53, 0xa4, 0xba, 0xa5, 0xb7, 0xf5, 0x25, 0xee, 0xe2, 0x66, 0xf6}, 32, true},
    {{0xb5, 0x95, 0x11, 0x0e, 0x4b, 0xb5, 0xa5, 0x6a, 0x50, 0x28, 0x28, 0xeb, 0x04, 0xb3, 0x78, 0x25}, 32, false},
    {{0x5e, 0x49, 0x9b, 0xe5, 0x14, 0x1f, 0x63, 0x6f, 0xa9, 0xeb, 0x13, 0x1e, 0xc4, 0xed, 0xbe, 0x90}, 64, true},
    {{0xe3, 0xd4, 0x95, 0x31, 0x62, 0x4f, 0xdc, 0x20, 0x3a, 0xd0, 0x36, 0xcc, 0x89, 0xff, 0x82, 0xb1}, 64, false},
};

// The signature of the oldest files, written by the big-endian console with 32-bit pointers.
constexpr u8 OLD_SIGNATURE[Gr2Format::SIGNATURE_SIZE] = {0xca, 0xb0, 0x67, 0xb8, 0x0f, 0xb1, 0x6d, 0xf8,
                                                         0x7e, 0x8c, 0x72, 0x84, 0x1e, 0x00, 0x19, 0x5e};

bool SignatureMatches(const u8* a, const u8* b, bool& reversed) {
    reversed = false;
    if (std::memcmp(a, b, Gr2Format::SIGNATURE_SIZE) == 0) {
        return true;
    }
    u8 swapped[Gr2Format::SIGNATURE_SIZE];
    std::memcpy(swapped, b, sizeof swapped);
    Gr2Bytes::ReverseWords32(swapped, sizeof swapped);
    reversed = std::memcmp(a, swapped, sizeof swapped) == 0;
    return reversed;
}

}  // namespace

bool MagicValue::DoesMagicValueMatch(const u8* a, const u8* b, bool& reversed) {
    return SignatureMatches(a, b, reversed);
}

bool MagicValue::GetMagicValueProperties(const u8* magic, Properties& properties) {
    bool reversed = false;
    // The old signature is checked first: matched as written it means 32-bit big-endian, and
    // matched word-reversed it is taken as 32-bit little-endian.
    if (SignatureMatches(magic, OLD_SIGNATURE, reversed)) {
        properties = {32, reversed};
        return true;
    }
    for (const Row& row : ROWS) {
        // For table rows the reversed flag is ignored, and the row alone gives the properties.
        if (SignatureMatches(magic, row.signature, reversed)) {
            properties = {row.pointerSize, row.littleEndian};
            return true;
        }
    }
    Warning("%s(%d): Magic value (0x%x, 0x%x, 0x%x, 0x%x) doesn't match any known file format", __FILE__, __LINE__,
            Gr2Bytes::Load<u32>(magic), Gr2Bytes::Load<u32>(magic + 4), Gr2Bytes::Load<u32>(magic + 8),
            Gr2Bytes::Load<u32>(magic + 12));
    return false;
}

bool MagicValue::IsGrannyFile(const u8* magic, u32& headerSize, bool& isByteReversed, bool& pointerSizeDiffers) {
    headerSize = 0;
    isByteReversed = false;
    pointerSizeDiffers = false;
    Properties properties;
    if (!GetMagicValueProperties(magic, properties)) {
        return false;
    }
    // For example, a 32-bit big-endian file here gives isByteReversed and pointerSizeDiffers both
    // true, and its header size is swapped into host order.
    isByteReversed = properties.littleEndian != THIS_LITTLE_ENDIAN;
    pointerSizeDiffers = properties.pointerSize != THIS_POINTER_SIZE;
    headerSize = Gr2Bytes::Load<u32>(magic + Gr2Format::MAGIC_OFFSET_HEADER_SIZE);
    if (isByteReversed) {
        headerSize = Gr2Bytes::Swap32(headerSize);
    }
    return true;
}

void MagicValue::NormalizeMagicValue(u8* magic) {
    Properties properties;
    if (!GetMagicValueProperties(magic, properties)) {
        return;
    }
    for (const Row& row : ROWS) {
        if (row.pointerSize == properties.pointerSize && row.littleEndian == properties.littleEndian) {
            // Only the 16 signature bytes are replaced; the header size and format that follow
            // stay as they were.
            std::memcpy(magic, row.signature, Gr2Format::SIGNATURE_SIZE);
        }
    }
}

bool MagicValue::GetMagicValueForPlatform(u32 pointerSize, bool littleEndian, u8* magic) {
    for (const Row& row : ROWS) {
        if (row.pointerSize == pointerSize && row.littleEndian == littleEndian) {
            // The whole value is zeroed first, so its header size and format come out 0; an
            // unknown platform leaves magic untouched.
            std::memset(magic, 0, Gr2Format::MAGIC_VALUE_SIZE);
            std::memcpy(magic, row.signature, Gr2Format::SIGNATURE_SIZE);
            return true;
        }
    }
    return false;
}
