/*
 * Builds a binary settings file in memory. AddObject writes a record header, then lets the
 * object's Serialize call back into the Update overloads, which append big-endian values to
 * records. Names and String values go through Pool, which gives each distinct text an id and
 * records where it starts in the pooled text. GetBytes lays out the two counts, the 16-bit
 * offsets, the pooled text and the records in that order, so it should be called only after every
 * object has been added.
 */
#include "Tools/Settings/BnsWriter.h"

#include "Console/os/ByteOrder.h"
#include "Library/Base/Object.h"
#include "Library/GameElements/GameElementPointer.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Serialization/BinarySerializer.h"
#include "Library/Serialization/RunTimeClassName.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"

#include <cstring>
#include <fstream>

namespace {

// The components of a path, each keeping the "|" that ends it; at most maxParts, the rest
// staying together in the last one.
std::vector<std::string> SplitPath(const std::string& path, std::size_t maxParts) {
    // Example: "a|b|c" with maxParts 2 first finds the bar at 1 and yields "a|"; on the next pass
    // parts.size() + 1 == 2, so the rest, "b|c", stays whole. A path ending in "|" gets no empty
    // last part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t bar = path.find('|', start);
        const bool last = bar == std::string::npos || parts.size() + 1 == maxParts;
        const std::size_t end = last ? path.size() : bar + 1;
        parts.push_back(path.substr(start, end - start));
        start = end;
    }
    return parts;
}

}  // namespace

bool BnsWriter::AddObject(Object* object, bool dynamic, const char* className) {
    if (object == nullptr || object->GetName() == nullptr) {
        return false;
    }
    // The name is pooled before any byte is written, so a full pool returns false with records
    // untouched.
    const int nameId = Pool(object->GetName());
    if (nameId < 0) {
        return false;
    }
    const String runTimeName = className ? String(className) : RunTimeClassName::Of(*object);
    WriteU8(dynamic ? 1 : 0);
    WriteU16(static_cast<unsigned short>(nameId));
    WriteInline(runTimeName.c_str());
    // A null key and the object itself: this runs its Serialize and appends the zero trailer.
    Update(nullptr, object);
    return true;
}

std::vector<unsigned char> BnsWriter::GetBytes() const {
    std::vector<unsigned char> bytes;
    // The header is two 32-bit counts (8 bytes), then 2 bytes per pool offset.
    bytes.reserve(8 + 2 * offsets.size() + text.size() + records.size());
    AppendBig32(bytes, static_cast<unsigned int>(offsets.size()));
    AppendBig32(bytes, static_cast<unsigned int>(text.size()));
    for (unsigned short offset : offsets) {
        AppendBig16(bytes, offset);
    }
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

bool BnsWriter::Save(const char* hostPath) const {
    if (hostPath == nullptr) {
        return false;
    }
    const std::vector<unsigned char> bytes = GetBytes();
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write covers both a failed open and a failed write.
    return static_cast<bool>(out);
}

int BnsWriter::Pool(const std::string& value) {
    const auto found = ids.find(value);
    if (found != ids.end()) {
        return found->second;
    }
    // The offset check uses the current text size, so a new string starts at an offset of at most
    // 0xFFFF, which still fits the unsigned short stored for it.
    if (offsets.size() >= static_cast<std::size_t>(MAX_POOL_STRINGS) || text.size() > MAX_POOL_OFFSET) {
        return -1;
    }
    const int id = static_cast<int>(offsets.size());
    // Each entry is the offset where its text starts; the NUL appended after it ends the entry in
    // the pooled text.
    offsets.push_back(static_cast<unsigned short>(text.size()));
    text.append(value);
    text.push_back('\0');
    ids.emplace(value, id);
    return id;
}

void BnsWriter::WriteString(const char* value) {
    if (value == nullptr || value[0] == '\0') {
        WriteU8(BinarySerializer::STRING_EMPTY);
        return;
    }
    // The pooled and split forms fall back to inline when Pool fails; INLINE goes there directly.
    if (stringForm == StringForm::POOLED && WritePooledParts({value})) {
        return;
    }
    if (stringForm == StringForm::SPLIT_PATHS &&
        WritePooledParts(SplitPath(value, BinarySerializer::STRING_MAX_POOLED_PARTS))) {
        return;
    }
    // Inline also when the pool is full.
    WriteU8(BinarySerializer::STRING_INLINE);
    WriteInline(value);
}

// Every part is pooled before any byte is written, so a failure leaves records unchanged, though
// parts pooled before the failure stay in the pool.
bool BnsWriter::WritePooledParts(const std::vector<std::string>& parts) {
    std::vector<int> partIds;
    for (const std::string& part : parts) {
        const int id = Pool(part);
        if (id < 0) {
            return false;
        }
        partIds.push_back(id);
    }
    // The record is a count byte followed by one big-endian 16-bit id per part.
    WriteU8(static_cast<unsigned char>(partIds.size()));
    for (int id : partIds) {
        WriteU16(static_cast<unsigned short>(id));
    }
    return true;
}

void BnsWriter::WriteInline(const char* value) {
    // The terminating NUL is copied too.
    records.insert(records.end(), value, value + std::strlen(value) + 1);
}

void BnsWriter::WriteU8(unsigned char value) {
    records.push_back(value);
}

void BnsWriter::WriteU16(unsigned short value) {
    AppendBig16(records, value);
}

void BnsWriter::WriteU32(unsigned int value) {
    AppendBig32(records, value);
}

void BnsWriter::WriteFloats(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        unsigned int bits = 0;
        // Each float is written as its raw bit pattern, big-endian like the other 32-bit words.
        std::memcpy(&bits, &values[i], sizeof(bits));
        WriteU32(bits);
    }
}

// A null nested object writes nothing, and the reader reads nothing for it.
void BnsWriter::Update(const char* key, Object* object) {
    if (object == nullptr) {
        return;
    }
    // The object's Serialize calls back into these Update overloads for each of its members.
    object->Serialize(this, key);
    WriteU32(0);  // the trailer
}

void BnsWriter::Update(const char* key, GameElementPointer& pointer) {
    pointer.Serialize(this, key);
}

void BnsWriter::Update(const char*, int* value) {
    WriteU32(static_cast<unsigned int>(*value));
}

void BnsWriter::Update(const char*, float* value) {
    WriteFloats(value, 1);
}

void BnsWriter::Update(const char*, bool* value) {
    WriteU8(*value ? 1 : 0);
}

void BnsWriter::Update(const char*, String& value) {
    WriteString(value.c_str());
}

void BnsWriter::Update(const char*, Vector3* value) {
    WriteFloats(value->tuple, 3);
}

void BnsWriter::Update(const char*, FRect* value) {
    // FRect and Color have named fields, so they are copied into a float array first, in the fixed
    // order shown.
    const float values[4] = {value->x, value->y, value->width, value->height};
    WriteFloats(values, 4);
}

void BnsWriter::Update(const char*, Vector2* value) {
    WriteFloats(value->tuple, 2);
}

void BnsWriter::Update(const char*, Vector4* value) {
    WriteFloats(value->tuple, 4);
}

void BnsWriter::Update(const char*, Color* value) {
    const float values[4] = {value->red, value->green, value->blue, value->alpha};
    WriteFloats(values, 4);
}

void BnsWriter::Update(const char*, Quaternion* value) {
    WriteFloats(value->tuple, 4);
}

void BnsWriter::Update(const char*, Matrix3* value) {
    WriteFloats(value->entry, 9);
}

void BnsWriter::Update(const char*, Matrix4* value) {
    WriteFloats(value->entry, 16);
}
