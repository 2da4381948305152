/*
 * Turns game fields into a fixed-length big-endian byte image and back, with one set of calls that
 * branch on the pass direction. Every field goes through Advance, which hands out the next bytes
 * or null once they do not fit or an error is set, and then through AddToCheckSums, which adds it
 * to the total sum and, while a section is open, to that section's sum. The frame bytes are never
 * summed. EndWrite fills in the total at offset 4, and EndSection fills in its section's sum at
 * the header offset that BeginSection recorded. Writing scrambles the whole buffer last, and
 * reading unscrambles it first.
 */
#include "Game/SaveGame/SaveGame.h"

#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Util/String.h"

#include <cstring>
#include <random>
#include <utility>

namespace {

constexpr u32 CHECKSUM_MODULUS = 65521;
constexpr int RC4_STATE_SIZE = 256;

// The filler only has to look like noise; it keeps its own sequence so that saving does not
// move the game's random draws.
std::minstd_rand& FillerSource() {
    // The engine is seeded once, on first use, and stays apart from the game's own random engines.
    static std::minstd_rand source(std::random_device{}());
    return source;
}

void Fill(u8* from, u8* to) {
    std::minstd_rand& source = FillerSource();
    for (u8* p = from; p < to; ++p) {
        *p = static_cast<u8>(source() % SaveGame::FILLER_LIMIT);
    }
}

}  // namespace

// Only the pointer is kept and the text is not copied.
SaveGame::SaveGame(const char* key) : key(key != nullptr && key[0] != '\0' ? key : MAGIC_KEY) {}

void SaveGame::Prepare(u8* newBuffer, int length) {
    buffer = newBuffer;
    // A null buffer or a length of zero or less gives a length of 0, so the first Advance fails
    // and sets the error instead of touching memory.
    bufferLength = newBuffer != nullptr && length > 0 ? length : 0;
    inSection = false;
    sectionHeaderOffset = -1;
    checkSum = CHECKSUM_START;
    bytesProcessed = 0;
    wasError = false;
    replacedValue = false;
}

void SaveGame::BeginWrite(u8* newBuffer, int length) {
    Prepare(newBuffer, length);
    state = STATE_WRITING;
    // The checksum word starts as 0 and EndWrite overwrites it once every field has been summed.
    if (u8* const header = Advance(HEADER_SIZE)) {
        WriteBig32(header, HEADER_MAGIC);
        WriteBig32(header + 4, 0);
    }
}

int SaveGame::EndWrite() {
    state = STATE_IDLE;
    // On error the image keeps no trailer or filler and stays unscrambled.
    if (wasError) {
        return bytesProcessed;
    }
    u8* const trailer = Advance(TRAILER_SIZE);
    if (trailer == nullptr) {
        return bytesProcessed;
    }
    WriteBig32(trailer, TRAILER);
    // The trailer goes through Advance and not AddToCheckSums, so it never enters the stored
    // total.
    WriteBig32(buffer + 4, checkSum);
    // The filler runs from the end of the trailer to the end of the buffer, and the scrambling
    // then covers all bufferLength bytes, filler included.
    Fill(buffer + bytesProcessed, buffer + bufferLength);
    Obfuscate(key, buffer, bufferLength);
    return bytesProcessed;
}

void SaveGame::BeginRead(u8* newBuffer, int length) {
    Prepare(newBuffer, length);
    state = STATE_READING;
    // The caller's buffer is unscrambled in place before anything is checked, so it stays changed
    // even when the header is rejected.
    Obfuscate(key, buffer, bufferLength);
    const u8* const header = Advance(HEADER_SIZE);
    if (header != nullptr && ReadBig32(header) != HEADER_MAGIC) {
        Fail();
    }
}

int SaveGame::EndRead() {
    state = STATE_IDLE;
    if (wasError) {
        return bytesProcessed;
    }
    const u8* const trailer = Advance(TRAILER_SIZE);
    // Each read field was added to checkSum in the same order it was written, so an untouched
    // image reproduces the stored total.
    if (trailer != nullptr && (ReadBig32(trailer) != TRAILER || ReadBig32(buffer + 4) != checkSum)) {
        Fail();
    }
    return bytesProcessed;
}

void SaveGame::BeginSection(const char* name) {
    sectionTag = CalcSectionTag(name);
    inSection = true;
    sectionCheckSum = CHECKSUM_START;
    // The offset is taken before Advance moves bytesProcessed and is kept only if the header fits,
    // so EndSection does nothing after a header that did not fit.
    const int offset = bytesProcessed;
    u8* const header = Advance(SECTION_HEADER_SIZE);
    if (header == nullptr) {
        return;
    }
    sectionHeaderOffset = offset;
    if (IsWriting()) {
        WriteBig16(header, SECTION_MAGIC);
        WriteBig16(header + 2, sectionTag);
        WriteBig32(header + 4, 0);
    } else if (ReadBig16(header) != SECTION_MAGIC) {
        Fail();
    }
}

void SaveGame::EndSection() {
    inSection = false;
    u8* const end = Advance(SECTION_END_SIZE);
    if (end == nullptr || sectionHeaderOffset < 0) {
        return;
    }
    u8* const header = buffer + sectionHeaderOffset;
    // For example, the tag 0x6162 gives the end marker 0x9E9D.
    const u16 endMarker = static_cast<u16>(~sectionTag);
    if (IsWriting()) {
        WriteBig16(end, endMarker);
        WriteBig32(header + 4, sectionCheckSum);
    } else if (ReadBig16(end) != endMarker || ReadBig32(header + 4) != sectionCheckSum) {
        Fail();
    }
    // Clearing the offset stops a second EndSection from touching this header.
    sectionHeaderOffset = -1;
}

void SaveGame::Update(int* value) {
    u8* const field = Advance(4);
    if (field == nullptr) {
        return;
    }
    if (IsWriting()) {
        // The cast keeps the bit pattern, so negative values come back unchanged.
        WriteBig32(field, static_cast<u32>(*value));
    } else {
        *value = static_cast<int>(ReadBig32(field));
    }
    AddToCheckSums(field, 4);
}

void SaveGame::Update(float* value) {
    u8* const field = Advance(4);
    if (field == nullptr) {
        return;
    }
    if (IsWriting()) {
        u32 bits;
        // memcpy takes the float's bits without breaking the aliasing rules.
        std::memcpy(&bits, value, sizeof bits);
        WriteBig32(field, bits);
    } else {
        *value = ReadBigF32(field);
    }
    AddToCheckSums(field, 4);
}

void SaveGame::Update(bool* value) {
    u8* const field = Advance(1);
    if (field == nullptr) {
        return;
    }
    if (IsWriting()) {
        field[0] = *value ? 1 : 0;
    } else {
        *value = field[0] == 1;
    }
    AddToCheckSums(field, 1);
}

void SaveGame::Update(String* value) {
    if (IsWriting()) {
        u32 length = value->GetLength();
        if (length > MAX_STRING_LENGTH) {
            Warning("SaveGame: a text of %u bytes is cut to %u: \"%.32s...\"\n", length,
                    MAX_STRING_LENGTH, value->c_str());
            length = MAX_STRING_LENGTH;
        }
        // The length byte and the text sit next to each other, so one Advance and one checksum
        // call cover both.
        u8* const field = Advance(1 + static_cast<int>(length));
        if (field == nullptr) {
            return;
        }
        field[0] = static_cast<u8>(length);
        std::memcpy(field + 1, value->c_str(), length);
        AddToCheckSums(field, 1 + static_cast<int>(length));
        return;
    }
    const u8* const field = Advance(1);
    if (field == nullptr) {
        return;
    }
    // The stored length lies between 0 and 255, and Advance fails if the text would run past the
    // buffer.
    const u8* const text = Advance(field[0]);
    if (text == nullptr) {
        return;
    }
    value->CopyFrom(reinterpret_cast<const char*>(text), field[0]);
    AddToCheckSums(field, 1 + field[0]);
}

u16 SaveGame::CalcSectionTag(const char* name) {
    u16 tag = 0;
    if (name == nullptr) {
        return tag;
    }
    const size_t length = std::strlen(name);
    // The terminator completes the last word of an odd-length name.
    for (size_t i = 0; i < length; i += 2) {
        const u8 high = static_cast<u8>(name[i]);
        const u8 low = static_cast<u8>(name[i + 1]);
        tag = static_cast<u16>(tag ^ ((high << 8) | low));
    }
    return tag;
}

void SaveGame::CalcCheckSum(const void* data, int length, u32& sum) {
    const u8* const bytes = static_cast<const u8*>(data);
    u32 a = sum >> 16;
    u32 b = sum & 0xFFFFu;
    for (int i = 0; i < length; ++i) {
        // Starting from CHECKSUM_START (a = 0, b = 1), the bytes {1, 2} give a = 3 and b = 4,
        // which makes the sum 0x00030004.
        a = (a + bytes[i]) % CHECKSUM_MODULUS;
    }
    b = (b + a) % CHECKSUM_MODULUS;
    sum = (a << 16) | b;
}

void SaveGame::Obfuscate(const char* key, void* data, int length) {
    const size_t keyLength = key != nullptr ? std::strlen(key) : 0;
    if (keyLength == 0 || data == nullptr || length <= 0) {
        return;
    }
    u8 s[RC4_STATE_SIZE];
    for (int i = 0; i < RC4_STATE_SIZE; ++i) {
        s[i] = static_cast<u8>(i);
    }
    u8 j = 0;
    for (int i = 0; i < RC4_STATE_SIZE; ++i) {
        // The key repeats through i % keyLength, and the u8 casts make every index wrap modulo
        // 256.
        j = static_cast<u8>(j + s[i] + static_cast<u8>(key[i % keyLength]));
        std::swap(s[i], s[j]);
    }
    u8* const bytes = static_cast<u8*>(data);
    u8 x = 0;
    u8 y = 0;
    for (int n = 0; n < length; ++n) {
        x = static_cast<u8>(x + 1);
        y = static_cast<u8>(y + s[x]);
        std::swap(s[x], s[y]);
        // Each byte is XORed with the key stream, so running the same key again restores it.
        bytes[n] ^= s[static_cast<u8>(s[x] + s[y])];
    }
}

bool SaveGame::CheckBuffer(int n) {
    // The test is written as a subtraction so that bytesProcessed + n can never overflow. With a
    // length of 66560 and 66558 bytes used, n = 4 fails because 66558 > 66556.
    if (n < 0 || bytesProcessed > bufferLength - n) {
        Fail();
        return false;
    }
    return true;
}

u8* SaveGame::Advance(int n) {
    if (wasError || !CheckBuffer(n)) {
        return nullptr;
    }
    u8* const position = buffer + bytesProcessed;
    bytesProcessed += n;
    return position;
}

void SaveGame::AddToCheckSums(const u8* field, int length) {
    CalcCheckSum(field, length, checkSum);
    if (inSection) {
        CalcCheckSum(field, length, sectionCheckSum);
    }
}
