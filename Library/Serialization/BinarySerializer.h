#pragma once
#include "Library/Memory/StringPool.h"
#include "Library/Serialization/Serializer.h"

class ByteStream;
class Cast;
class File;

// Reads binary settings (extension bns), the twin of a text settings file: no keys and no
// sections, only each object's values in exactly the order its Serialize asks for them,
// after a pool of the strings they use. Multi-byte values are big-endian.
//
// The file, after the pool block (see StringPool), is a run of object records:
//   u8 dynamic (0: fill the cast's member of that name, else create the object)
//   s16 pool id of the object's name
//   class name, inline and NUL-terminated
//   the object's values in Serialize order
//   u32 trailer (not interpreted)
// Value encodings: int 4 bytes; float 4 (IEEE single); bool 1 (non-zero is true); vectors,
// quaternions, colours (r, g, b, a), rectangles (x, y, width, height) and matrices (row by
// row) as runs of floats; a nested object as its own values and a u32 trailer; a String as a
// prefix byte p: 0 empty, 1 one pool id, 2 to 254 that many pool ids joined, 255 an inline
// NUL-terminated text.
//
// Every read is bounded by the file: a value that does not fit leaves its field as it was
// and marks the stream failed, and every later read of the serializer does nothing. A
// memory file's data is read in place (the byte order of the values is fixed in place as
// they are read); any other file is copied first.
class BinarySerializer : public Serializer {
public:
    // Reading only: a writing serializer reads nothing and writes nothing (the writer of
    // the format is a tool).
    BinarySerializer(File* file, bool isWriting);
    ~BinarySerializer() override;

    // Loads every object record of the file into the cast. False when the file cannot be
    // opened (the caller then falls back to the text settings); true otherwise, also when a
    // record stopped the parse.
    static bool ParseFile(const char* path, Cast* cast);

    // Reads the pool block and then the object records into the cast. The parse stops at
    // the first record it cannot complete: a missing object (reported as such) or one that
    // runs past the data. False when it stopped early or the pool block was bad.
    bool ParseObjects(Cast* cast);

    bool IsWriting() override { return isWriting; }
    bool IsBinary() const override { return true; }

    void Update(const char* key, Object* object) override;
    void Update(const char* key, GameElementPointer& pointer) override;
    void Update(const char* key, int* value) override;
    void Update(const char* key, float* value) override;
    void Update(const char* key, bool* value) override;
    void Update(const char* key, String& value) override;
    void Update(const char* key, Vector3* value) override;
    void Update(const char* key, FRect* value) override;
    void Update(const char* key, Vector2* value) override;
    void Update(const char* key, Vector4* value) override;
    void Update(const char* key, Color* value) override;
    void Update(const char* key, Quaternion* value) override;
    void Update(const char* key, Matrix3* value) override;
    void Update(const char* key, Matrix4* value) override;
    using Serializer::Update;

    void Section(const char*, const char*) override {}
    void SectionEnd() override {}

    void Flush() {}

    // False once a read ran past the data.
    bool IsOk() const;

    // Prefix bytes of String values.
    static constexpr unsigned char STRING_EMPTY = 0;
    static constexpr unsigned char STRING_POOLED = 1;
    static constexpr unsigned char STRING_MAX_POOLED_PARTS = 254;
    static constexpr unsigned char STRING_INLINE = 255;

private:
    // Reads count floats (at most a matrix's) into out; false (out untouched) when they are not
    // all there or one is not a finite number (the stream moves past them then).
    bool ReadFloats(const char* key, float* out, int count);
    // The inline NUL-terminated text at the position, or null when the data ends first; the
    // stream moves past its terminator.
    const char* ReadInlineString();
    bool ReadString(String& value);
    // One object record; false when the parse must stop.
    bool ParseRecord(Cast* cast);
    bool CanRead() const;
    // Whether bytes more can be read; when they cannot, the stream is marked failed.
    bool Reserve(int bytes);
    void MarkFailed();

    File* file;
    ByteStream* stream = nullptr;
    unsigned char* buffer = nullptr;
    unsigned int bufferLength = 0;
    bool isWriting;
    bool ownsBuffer = false;
    StringPool stringPool;
};
