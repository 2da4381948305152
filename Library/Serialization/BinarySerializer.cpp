/*
 * Loads binary settings into a cast's objects. The constructor gets the file's bytes, in place for
 * a memory file and as a copy otherwise, and wraps them in a ByteStream that swaps byte order on
 * hosts that are not big-endian. ParseFile opens the file, and ParseObjects reads the string pool
 * and then one record after another. ParseRecord finds or creates each record's object and lets
 * its Serialize pull values through the Update overloads, most of which check the remaining length
 * first. Once the stream has failed, those checked reads leave their fields alone.
 */
#include "Library/Serialization/BinarySerializer.h"

#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/File/MemFile.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Serialization/PointerSerialization.h"
#include "Library/Util/ByteStream.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace {

// The files are big-endian; the stream swaps each value as it is read on any other host.
constexpr bool SWAP_BYTES = std::endian::native != std::endian::big;

// Entry counts of the 3×3 and 4×4 matrices; the larger one also sizes ReadFloats' scratch array.
constexpr int MATRIX3_ENTRIES = 9;
constexpr int MATRIX4_ENTRIES = 16;

}  // namespace

BinarySerializer::BinarySerializer(File* file, bool isWriting) : file(file), isWriting(isWriting) {
    // A writing serializer or a null file leaves stream null, so IsOk is false and every checked
    // Update returns at once.
    if (isWriting || file == nullptr) {
        return;
    }
    const unsigned int length = file->Length();
    // ByteStream takes an int size, so a longer file gets no stream and reads nothing.
    if (length > static_cast<unsigned int>(INT_MAX)) {
        Error("BinarySerializer: a settings file of %u bytes is beyond what it reads\n", length);
        return;
    }
    if (auto* const memory = dynamic_cast<MemFile*>(file)) {
        buffer = memory->GetData();
        // A memory file without data gives length 0 rather than a size over a null pointer.
        bufferLength = buffer ? length : 0;
    } else if (length > 0) {
        PushHint(HEAPHINT_MEM1_TEMP, false);
        buffer = new unsigned char[length];
        PopHint();
        ownsBuffer = true;
        // The copy starts at the file's beginning whatever the current position. bufferLength is
        // what Read answered, which may be less than length.
        file->Seek(0, File::SEEK_ORIGIN_START);
        bufferLength = file->Read(buffer, length);
    }
    stream = new ByteStream(buffer, static_cast<int>(bufferLength), SWAP_BYTES);
}

// The buffer is freed only when it was copied; a memory file keeps its own data.
BinarySerializer::~BinarySerializer() {
    delete stream;
    if (ownsBuffer) {
        delete[] buffer;
    }
}

bool BinarySerializer::ParseFile(const char* path, Cast* cast) {
    File* const file = FileSystem::Instance()->OpenRead(path, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return false;
    }
    {
        // The inner scope destroys the serializer, which may point into the file's data, before
        // the file is closed.
        BinarySerializer serializer(file, false);
        // Named as the file lies on the disc, like the text settings.
        serializer.SetSourceName(FileSystem::Instance()->DecodePath(path).c_str());
        serializer.ParseObjects(cast);
    }
    FileSystem::Instance()->Close(file);
    return true;
}

bool BinarySerializer::ParseObjects(Cast* cast) {
    // With no stream or a bad pool block no record is read.
    if (stream == nullptr || !stringPool.Read(stream)) {
        return false;
    }
    // The last byte of a file is never the start of a record.
    while (stream->GetPosition() < stream->GetSize() - 1) {
        if (!ParseRecord(cast)) {
            return false;
        }
    }
    return true;
}

// After a record that cannot be read nothing tells where the next one starts: its values have
// no length. What was loaded before stays.
bool BinarySerializer::ParseRecord(Cast* cast) {
    // These header reads are not reserved one by one; the IsOk check after them catches a record
    // cut short.
    const unsigned char dynamic = stream->ReadU8();
    const i16 nameId = static_cast<i16>(stream->ReadU16());
    const char* const className = ReadInlineString();
    if (!IsOk() || className == nullptr) {
        Error("BinarySerializer::ParseFile: the data ends inside an object record\n");
        return false;
    }
    // An id outside the pool leaves the object without a name: a static one is not found, a
    // dynamic one is named from its class.
    const char* const objectName = stringPool.Find(nameId);
    // Without the casts' code in the program there is nothing to find or create.
    const CastAccess* const casts = CastAccess::Installed();
    Object* object = nullptr;
    // A dynamic byte of 0 fills an existing member found by name; any other value creates the
    // object.
    if (casts != nullptr && dynamic == 0) {
        CastMember* const member = cast ? casts->FindMember(cast, objectName, 0) : nullptr;
        object = member ? member->object : nullptr;
    } else if (casts != nullptr) {
        object = casts->CreateDynamicObject(cast, className, objectName);
    }
    // An object that cannot be had stops the parse, because its values have no length to skip.
    if (object == nullptr) {
        Error("BinarySerializer::ParseFile: Object %s (%s, dynamic: %d) not found\n",
              objectName ? objectName : "", className, dynamic);
        return false;
    }
    // Reads the object's values and its trailer through the object's own Serialize.
    Update(nullptr, object);
    if (!IsOk()) {
        Error("BinarySerializer::ParseFile: the values of %s (%s) run past the end of the data\n",
              object->GetName() ? object->GetName() : "", className);
        return false;
    }
    return true;
}

bool BinarySerializer::IsOk() const {
    return stream != nullptr && stream->IsOk();
}

bool BinarySerializer::CanRead() const {
    return !isWriting && IsOk();
}

// With 3 bytes left, Reserve(4) answers false and fails the stream, so every later checked read is
// skipped.
bool BinarySerializer::Reserve(int bytes) {
    if (!CanRead()) {
        return false;
    }
    if (bytes <= stream->GetRemaining()) {
        return true;
    }
    MarkFailed();
    return false;
}

// A move past the end is what marks the stream failed.
void BinarySerializer::MarkFailed() {
    stream->Skip(static_cast<u32>(stream->GetRemaining()) + 1);
}

bool BinarySerializer::ReadFloats(const char* key, float* out, int count) {
    // More than 16 floats are refused before the stream is touched, since the scratch array holds
    // only 16.
    if (count > MATRIX4_ENTRIES || !Reserve(4 * count)) {
        return false;
    }
    float read[MATRIX4_ENTRIES];
    for (int i = 0; i < count; ++i) {
        read[i] = stream->ReadFloat();
    }
    // Values reach out only when the whole run is accepted, so a refused run leaves the field as
    // it was. The stream has moved past the run either way.
    if (!AcceptFloats(key, read, count)) {
        return false;
    }
    std::copy(read, read + count, out);
    return true;
}

const char* BinarySerializer::ReadInlineString() {
    const int remaining = stream->GetRemaining();
    const char* const text = reinterpret_cast<const char*>(stream->GetCurrentData());
    // The terminator is searched only within the remaining bytes. Text without a NUL before the
    // end fails the stream.
    const void* const end = remaining > 0 ? std::memchr(text, '\0', static_cast<size_t>(remaining)) : nullptr;
    if (end == nullptr) {
        MarkFailed();
        return nullptr;
    }
    // For the bytes 'a', 'b', NUL, the stream skips 3. The returned text points into the buffer
    // and lives as long as it does.
    stream->Skip(static_cast<u32>(static_cast<const char*>(end) - text) + 1);
    return text;
}

bool BinarySerializer::ReadString(String& value) {
    if (!Reserve(1)) {
        return false;
    }
    const unsigned char prefix = stream->ReadU8();
    if (prefix == STRING_EMPTY) {
        value = "";
        return true;
    }
    if (prefix == STRING_INLINE) {
        const char* const text = ReadInlineString();
        if (text == nullptr) {
            return false;
        }
        value = text;
        return true;
    }
    // Prefixes 1 to 254 are followed by that many 2-byte ids: prefix 3 needs 6 bytes. The check
    // comes before the single-id case so both are covered.
    if (!Reserve(2 * prefix)) {
        return false;
    }
    if (prefix == STRING_POOLED) {
        const char* const text = stringPool.Find(static_cast<i16>(stream->ReadU16()));
        // An id outside the pool reads as an empty string.
        value = text ? text : "";
        return true;
    }
    // Parts are joined in order, and an id outside the pool adds nothing.
    value.Clear();
    for (int i = 0; i < prefix; ++i) {
        const char* const part = stringPool.Find(static_cast<i16>(stream->ReadU16()));
        if (part != nullptr) {
            value.Append(part);
        }
    }
    return true;
}

void BinarySerializer::Update(const char* key, Object* object) {
    if (object == nullptr || !CanRead()) {
        return;
    }
    // Serialize calls back into these Update overloads; the u32 after the values is read and
    // dropped.
    object->Serialize(this, key);
    stream->ReadU32();  // the trailer, not interpreted
}

void BinarySerializer::Update(const char* key, GameElementPointer& pointer) {
    // Pointers are left to PointerSerialization, reading through this serializer.
    PointerSerialization::Serialize(pointer, this, key);
}

// Keys go unused: values come purely in Serialize order.
void BinarySerializer::Update(const char*, int* value) {
    if (Reserve(4)) {
        *value = stream->ReadInt();
    }
}

void BinarySerializer::Update(const char* key, float* value) {
    ReadFloats(key, value, 1);
}

void BinarySerializer::Update(const char*, bool* value) {
    if (Reserve(1)) {
        *value = stream->ReadBool();
    }
}

void BinarySerializer::Update(const char*, String& value) {
    ReadString(value);
}

void BinarySerializer::Update(const char* key, Vector3* value) {
    ReadFloats(key, value->tuple, 3);
}

void BinarySerializer::Update(const char* key, FRect* value) {
    // The floats go to a temporary first, so a refused run leaves the rectangle as it was. Set
    // receives x, y, width and height.
    float values[4];
    if (ReadFloats(key, values, 4)) {
        value->Set(values[0], values[1], values[2], values[3]);
    }
}

void BinarySerializer::Update(const char* key, Vector2* value) {
    ReadFloats(key, value->tuple, 2);
}

void BinarySerializer::Update(const char* key, Vector4* value) {
    ReadFloats(key, value->tuple, 4);
}

void BinarySerializer::Update(const char* key, Color* value) {
    // As for rectangles: r, g, b and a are set only when all four are accepted.
    float values[4];
    if (ReadFloats(key, values, 4)) {
        value->Set(values[0], values[1], values[2], values[3]);
    }
}

void BinarySerializer::Update(const char* key, Quaternion* value) {
    ReadFloats(key, value->tuple, 4);
}

void BinarySerializer::Update(const char* key, Matrix3* value) {
    // Matrix entries are stored row by row, 9 floats here and 16 for Matrix4.
    ReadFloats(key, value->entry, MATRIX3_ENTRIES);
}

void BinarySerializer::Update(const char* key, Matrix4* value) {
    ReadFloats(key, value->entry, MATRIX4_ENTRIES);
}
