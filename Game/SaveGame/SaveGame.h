#pragma once
#include "Console/os/OSTypes.h"

class String;

// Reads or writes one save buffer: a memory image of fixed length holding a header, named
// sections of typed fields with their checksums and end markers, a trailer and random filler,
// the whole image scrambled with RC4. The same calls serve both directions, so every saved
// class walks its fields once, in one fixed order, through Update:
//
//   BeginWrite or BeginRead; per section BeginSection, the fields' Update calls, EndSection;
//   then EndWrite or EndRead; then WasError.
//
// Byte layout (big-endian, no padding), before scrambling:
//   header    magic 0xDEADBEEF | checksum over every field
//   section   magic 0xFADE | tag of its name | checksum over its fields | the fields |
//             complemented tag | 2 bytes nobody writes or reads
//   trailer   0x21524110, then filler (each byte 0 to 254) to the end of the buffer
//
// Every failure only sets the error flag; from then on nothing is consumed or copied, so on
// reading the fields after the failure keep what they held. A failed write is left
// unscrambled and must not be stored. The object never owns the buffer. Main thread only.
class SaveGame {
public:
    enum State {
        STATE_IDLE = 0,
        STATE_READING = 1,
        STATE_WRITING = 2,
    };

    // The length of every save buffer and of the profile file.
    static constexpr int BUFFER_LENGTH = 66560;
    // The scrambling key the profile files have always been written with.
    static constexpr const char* MAGIC_KEY = "KRAF";

    static constexpr u32 HEADER_MAGIC = 0xDEADBEEFu;
    static constexpr u32 SECTION_MAGIC = 0xFADEu;
    static constexpr u32 TRAILER = 0x21524110u;
    static constexpr int HEADER_SIZE = 8;
    static constexpr int SECTION_HEADER_SIZE = 8;
    static constexpr int SECTION_END_SIZE = 4;
    static constexpr int TRAILER_SIZE = 4;
    // A string's length is one byte.
    static constexpr u32 MAX_STRING_LENGTH = 255;
    // Both running checksums start here.
    static constexpr u32 CHECKSUM_START = 1;
    // The filler's bytes lie below this.
    static constexpr u32 FILLER_LIMIT = 255;

    // key scrambles and unscrambles the image; it is kept by pointer, so it must outlive the
    // pass. Null or empty takes MAGIC_KEY.
    explicit SaveGame(const char* key = MAGIC_KEY);
    SaveGame(const SaveGame&) = delete;
    SaveGame& operator=(const SaveGame&) = delete;

    // Starts writing at the start of buffer and writes the header.
    void BeginWrite(u8* buffer, int length);
    // Writes the trailer, the total checksum and the filler, then scrambles all length bytes.
    // Answers the bytes used without filler. After an error it does none of this.
    int EndWrite();
    // Unscrambles all length bytes in place, then reads and checks the header.
    void BeginRead(u8* buffer, int length);
    // Checks the trailer and the total checksum; answers the bytes consumed.
    int EndRead();

    bool IsWriting() const { return state == STATE_WRITING; }
    bool IsReading() const { return state == STATE_READING; }
    bool WasError() const { return wasError; }
    // A reader that met a value no game writes and put another in its place says so here, so
    // that whoever holds the pass can name the file; cleared when a pass begins.
    void NoteReplacedValue() { replacedValue = true; }
    bool ReplacedValue() const { return replacedValue; }

    // Opens a section named name. On reading only its magic is checked here: a section read
    // under another name fails at its end marker.
    void BeginSection(const char* name);
    // Closes the section: its end marker and checksum.
    void EndSection();

    // One field each, copied into the buffer (writing) or out of it (reading).
    void Update(int* value);
    void Update(float* value);
    // Written as 0 or 1; read as true only for 1.
    void Update(bool* value);
    // A length byte and the text. A longer text is cut to MAX_STRING_LENGTH bytes (the length
    // byte could not say more); null is written as the empty text.
    void Update(String* value);

    // The exclusive-or of the name's bytes as big-endian 16-bit words; a name of odd length
    // takes its terminating zero as the low byte of its last word.
    static u16 CalcSectionTag(const char* name);
    // Advances sum over length bytes: the byte sum modulo 65521 in the high half, and in the
    // low half a second sum modulo 65521 that adds the first once per call.
    static void CalcCheckSum(const void* data, int length, u32& sum);
    // RC4 over length bytes in place with the key's characters (no terminator); applying it
    // twice gives the data back. An empty key changes nothing.
    static void Obfuscate(const char* key, void* data, int length);

private:
    void Prepare(u8* newBuffer, int length);
    // Whether n more bytes fit; sets the error when not.
    bool CheckBuffer(int n);
    // The next n bytes, consumed; null (the error set) when they do not fit or after an error.
    u8* Advance(int n);
    // Adds one field's bytes to the running checksums.
    void AddToCheckSums(const u8* field, int length);
    void Fail() { wasError = true; }

    State state = STATE_IDLE;
    bool wasError = false;
    bool replacedValue = false;
    u16 sectionTag = 0;
    bool inSection = false;
    u32 sectionCheckSum = 0;
    u32 checkSum = 0;
    const char* key;
    u8* buffer = nullptr;
    int bufferLength = 0;
    int bytesProcessed = 0;
    // Where the open section's header lies; -1 without one.
    int sectionHeaderOffset = -1;
};
