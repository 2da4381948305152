#include "Game/Physics/ColbinReader.h"

#include "Console/os/ByteOrder.h"

#include <cmath>
#include <utility>

namespace {

// Reads big-endian values from the front of the bytes; every read says whether the bytes held it.
class Cursor {
public:
    Cursor(const std::uint8_t* bytes, std::size_t size) : start(bytes), at(bytes), left(bytes != nullptr ? size : 0) {}

    std::size_t Offset() const { return static_cast<std::size_t>(at - start); }

    bool U32(std::uint32_t& value) {
        if (left < 4) {
            return false;
        }
        value = ReadBig32(at);
        Skip(4);
        return true;
    }

    // Whether count items of itemSize bytes are left; the product cannot overflow.
    bool Holds(std::uint32_t count, std::size_t itemSize) const { return count <= left / itemSize; }

    // count big-endian 4-byte values, each decoded by the given reader.
    template <typename T>
    bool Values(std::uint32_t count, std::vector<T>& values, T (*decode)(const u8*)) {
        if (!Holds(count, 4)) {
            return false;
        }
        values.resize(count);
        for (T& value : values) {
            value = decode(at);
            Skip(4);
        }
        return true;
    }

    bool Bytes(std::uint32_t count, std::vector<std::uint8_t>& values) {
        if (!Holds(count, 1)) {
            return false;
        }
        values.assign(at, at + count);
        Skip(count);
        return true;
    }

    bool SkipBytes(std::uint32_t count) {
        if (!Holds(count, 1)) {
            return false;
        }
        Skip(count);
        return true;
    }

    // A name ending with a 0 byte within the longest allowed length and the bytes left.
    bool Name(String& name) {
        const std::size_t limit = left < ColbinReader::MAX_NAME_LENGTH + 1 ? left : ColbinReader::MAX_NAME_LENGTH + 1;
        for (std::size_t length = 0; length < limit; ++length) {
            if (at[length] == 0) {
                name = String(reinterpret_cast<const char*>(at));
                Skip(length + 1);
                return true;
            }
        }
        return false;
    }

private:
    void Skip(std::size_t count) {
        at += count;
        left -= count;
    }

    const std::uint8_t* start;
    const std::uint8_t* at;
    std::size_t left;
};

bool Fail(std::string& problem, const char* reason) {
    problem = reason;
    return false;
}

bool ReadModels(Cursor& cursor, std::vector<ModelInfo>& models, std::string& problem) {
    std::uint32_t count = 0;
    if (!cursor.U32(count)) {
        return Fail(problem, "no model count");
    }
    // Each model takes at least a 0 byte and two numbers: a count beyond that is a lie.
    if (!cursor.Holds(count, 9)) {
        return Fail(problem, "model count beyond the end of the file");
    }
    models.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ModelInfo model;
        model.index = i;
        if (!cursor.Name(model.name)) {
            return Fail(problem, "model name longer than 63 characters or cut off");
        }
        if (!cursor.U32(model.startTriIdx) || !cursor.U32(model.endTriIdx)) {
            return Fail(problem, "model triangle range cut off");
        }
        models.push_back(std::move(model));
    }
    return true;
}

bool ReadGeometry(Cursor& cursor, ColbinContents& contents, std::string& problem) {
    std::uint32_t vertexCount = 0;
    if (!cursor.U32(vertexCount) || !cursor.Holds(vertexCount, 12)) {
        return Fail(problem, "vertex count beyond the end of the file");
    }
    cursor.Values(vertexCount * 3, contents.vertices, ReadBigF32);
    // The tree is built over the vertices: a coordinate without a value would spoil its bounds,
    // and the normals of triangles far out overflow to zero or no number.
    for (const float coordinate : contents.vertices) {
        if (!(std::fabs(coordinate) <= ColbinReader::MAX_COORDINATE)) {
            return Fail(problem, "vertex coordinate not a finite number within the largest level");
        }
    }
    std::uint32_t indexCount = 0;
    if (!cursor.U32(indexCount) || !cursor.Values(indexCount, contents.indices, ReadBig32)) {
        return Fail(problem, "index count beyond the end of the file");
    }
    if (indexCount % 3 != 0) {
        return Fail(problem, "index count not a multiple of 3");
    }
    for (const std::uint32_t index : contents.indices) {
        if (index >= vertexCount) {
            return Fail(problem, "index beyond the vertices");
        }
    }
    return true;
}

bool ReadTail(Cursor& cursor, ColbinContents& contents, std::string& problem) {
    if (!cursor.U32(contents.bvhSize)) {
        return Fail(problem, "tree size beyond the end of the file");
    }
    contents.bvhOffset = cursor.Offset();
    if (!cursor.SkipBytes(contents.bvhSize)) {
        return Fail(problem, "tree size beyond the end of the file");
    }
    std::uint32_t magic = 0;
    if (!cursor.U32(magic) || magic != ColbinReader::MAGIC) {
        return Fail(problem, "wrong magic after the tree");
    }
    std::uint32_t attributeSize = 0;
    if (!cursor.U32(attributeSize) || !cursor.Bytes(attributeSize, contents.attributes)) {
        return Fail(problem, "attribute size beyond the end of the file");
    }
    return true;
}

}  // namespace

bool ColbinReader::Read(const std::uint8_t* bytes, std::size_t size, ColbinContents& contents,
                        std::string& problem) {
    contents = ColbinContents();
    Cursor cursor(bytes, size);
    ColbinContents read;
    if (!ReadModels(cursor, read.models, problem) || !ReadGeometry(cursor, read, problem) ||
        !ReadTail(cursor, read, problem)) {
        return false;
    }
    contents = std::move(read);
    return true;
}
