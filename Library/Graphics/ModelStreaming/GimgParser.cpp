/*
 * Reads a model image front to back through one ByteStream, filling a GimgLayout with pointers
 * into the image and checking each count, size and index against what is left before relying on
 * it. Parse walks the header, the materials and the models; each mesh reads its vertex data, then
 * its batches, then (version 2) its tree blob, in file order, so the parse functions must run in
 * that order on the one stream. A read past the end leaves the stream failed rather than stopping
 * it, so loops test IsOk and each level ends by checking it. The first fault goes through Fail,
 * whose false returns through every caller up to Parse.
 */
#include "Library/Graphics/ModelStreaming/GimgParser.h"

#include "Console/gx/GXDrawEnum.h"
#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/ModelStreaming/GimgFormat.h"

#include <climits>
#include <cstring>

namespace {

// Display lists address vertices with 16-bit indices.
constexpr u32 MAX_VERTICES = 0x10000;
// Bytes of one display-list index, read big-endian.
constexpr u32 INDEX_SIZE = 2;

// Bytes of one element that the hardware reads for an attribute: three position or normal
// components, two texture coordinates, a colour of the type's packing (the device's mapping
// of the attribute types, where 32-bit numbers are read as bytes).
int DeviceReadSize(const AttributeDescription& d) {
    // 32-bit types count one byte per component, so a three-component U32 position needs only 3
    // bytes, while other types need three times their GetSize.
    const int component = (d.type == ATTRIBUTETYPE_U32 || d.type == ATTRIBUTETYPE_S32)
                              ? 1
                              : AttributeDescription::GetSize(d.type);
    switch (d.usage) {
        case ATTRIBUTEUSAGE_POSITION:
        case ATTRIBUTEUSAGE_NORMAL: return 3 * component;
        case ATTRIBUTEUSAGE_TEXTURE: return 2 * component;
        // Colours depend on the type alone: U32 reads 4 bytes, U16 2, every other type 3.
        case ATTRIBUTEUSAGE_COLOR: return d.type == ATTRIBUTETYPE_U32 ? 4 : d.type == ATTRIBUTETYPE_U16 ? 2 : 3;
        // Other usages already fail on DeviceSlots' zero; INT_MAX would make them fail the size
        // check too.
        default: return INT_MAX;
    }
}

// How many attributes of a usage the hardware binds apart.
int DeviceSlots(AttributeUsage usage) {
    switch (usage) {
        case ATTRIBUTEUSAGE_POSITION:
        case ATTRIBUTEUSAGE_NORMAL: return 1;
        case ATTRIBUTEUSAGE_COLOR: return 2;
        case ATTRIBUTEUSAGE_TEXTURE: return 8;
        // Any other usage, binormal included, gets no slot, so a single such attribute already
        // fails CheckAttributes.
        default: return 0;
    }
}

}  // namespace

GimgParser::GimgParser(u8* data_, u32 length_)
    : data(data_), length(length_), stream(data_, length_ <= u32(INT_MAX) ? int(length_) : 0, false) {}

bool GimgParser::Fail(const char* what) {
    Error("Model file: %s at byte %d of %u\n", what, stream.GetPosition(), length);
    return false;
}

u8 GimgParser::ReadU8() {
    return stream.ReadU8();
}

u32 GimgParser::ReadU32() {
    // The file is big-endian; the stream hands the bytes over unswapped and unchanged.
    return FixEndian(stream.ReadU32());
}

float GimgParser::ReadFloat() {
    // memcpy takes the swapped bits as a float unchanged, e.g. 0x3F800000 gives 1.0.
    const u32 bits = ReadU32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

const char* GimgParser::ReadString() {
    const char* text = reinterpret_cast<const char*>(stream.GetCurrentData());
    // Searches only the bytes left, so a name with no NUL before the file's end is caught rather
    // than read past.
    const void* end = std::memchr(text, 0, size_t(stream.GetRemaining()));
    if (end == nullptr) {
        stream.Skip(u32(stream.GetRemaining()) + 1);  // marks the stream failed
        return nullptr;
    }
    // Moves past the text and its NUL: a two-letter name moves the position 3 bytes. The returned
    // pointer stays in the image.
    stream.Skip(u32(static_cast<const char*>(end) - text) + 1);
    return text;
}

bool GimgParser::SkipPadding() {
    // False when the pad count runs past the file's end.
    const u8 count = ReadU8();
    return stream.Skip(count);
}

u8* GimgParser::TakeBuffer(u64 size) {
    // The size is u64 so a product of counts and element sizes cannot wrap before this comparison;
    // e.g. 0x10000 elements of 0x10000 bytes compare as 2^32, not 0.
    if (size > u64(stream.GetRemaining())) {
        return nullptr;
    }
    u8* start = stream.GetCurrentData();
    stream.Skip(u32(size));
    return start;
}

bool GimgParser::Parse(GimgLayout& layout) {
    // Checked before any read, since the stream was given no bytes for such a length.
    if (length > u32(INT_MAX)) {
        return Fail("image too large");
    }
    layout.magic = ReadU32();
    // Version 3 is not accepted here; the importer tested for it before parsing.
    if (layout.magic != GimgFormat::MAGIC_V1 && layout.magic != GimgFormat::MAGIC_V2) {
        return Fail("no model file of a known version");
    }
    const u32 materialCount = ReadU32();
    // If the count itself could not be read, IsOk stops the loop before any record and the final
    // check reports it.
    for (u32 i = 0; i < materialCount && stream.IsOk(); ++i) {
        layout.materials.emplace_back();
        // The record is filled in place after emplace_back; a failure leaves it partial, so a
        // false Parse leaves the layout unusable.
        if (!ParseMaterial(layout.materials.back())) {
            return false;
        }
    }
    const u32 modelCount = ReadU32();
    for (u32 i = 0; i < modelCount && stream.IsOk(); ++i) {
        layout.models.emplace_back();
        if (!ParseModel(layout.models.back(), materialCount, layout.magic)) {
            return false;
        }
    }
    // Bytes after the last model are allowed.
    return stream.IsOk() || Fail("file ends inside the model list");
}

bool GimgParser::ParseMaterial(GimgLayout::Material& material) {
    // A name with no NUL before the end returns null and fails the stream; the end check then
    // fails the material, so a successful parse holds no null names.
    material.name = ReadString();
    const u32 textureCount = ReadU32();
    for (u32 i = 0; i < textureCount && stream.IsOk(); ++i) {
        material.textures.push_back(ReadString());
    }
    return stream.IsOk() || Fail("file ends inside a material");
}

bool GimgParser::ParseModel(GimgLayout::Model& model, u32 materialCount, u32 magic) {
    model.name = ReadString();
    const u32 meshCount = ReadU32();
    // Checked before the mesh loop so that a missing count is reported at its own position.
    if (!stream.IsOk()) {
        return Fail("file ends inside a model");
    }
    for (u32 i = 0; i < meshCount && stream.IsOk(); ++i) {
        model.meshes.emplace_back();
        if (!ParseMesh(model.meshes.back(), materialCount, magic)) {
            return false;
        }
    }
    return stream.IsOk() || Fail("file ends inside a model");
}

bool GimgParser::ParseMesh(GimgLayout::Mesh& mesh, u32 materialCount, u32 magic) {
    // Only bit 0 of the flag byte is used; other bits are ignored.
    mesh.interleaved = (ReadU8() & GimgFormat::MESH_FLAG_INTERLEAVED) != 0;
    mesh.name = ReadString();
    // Min x, y, z are read before max x, y, z.
    const float minX = ReadFloat(), minY = ReadFloat(), minZ = ReadFloat();
    const float maxX = ReadFloat(), maxY = ReadFloat(), maxZ = ReadFloat();
    mesh.bounds = AABB(Vector3(minX, minY, minZ), Vector3(maxX, maxY, maxZ));
    mesh.vertexCount = ReadU32();
    if (!stream.IsOk()) {
        return Fail("file ends inside a mesh");
    }
    // A count of exactly 0x10000 passes: indices 0 to 0xFFFF all fit 16 bits.
    if (mesh.vertexCount > MAX_VERTICES) {
        return Fail("mesh has more vertices than 16-bit indices reach");
    }
    if (!ParseVertexData(mesh)) {
        return false;
    }
    const u32 batchCount = ReadU32();
    for (u32 i = 0; i < batchCount && stream.IsOk(); ++i) {
        mesh.batches.emplace_back();
        if (!ParseBatch(mesh.batches.back(), mesh, materialCount)) {
            return false;
        }
    }
    // Version 2 is the highest magic Parse accepts, so only version 2 meshes read a tree.
    if (magic >= GimgFormat::MAGIC_V2) {
        mesh.treeSize = ReadU32();
        // A zero size still gives the current position as the blob, so an empty tree passes here
        // and the importer skips it.
        mesh.tree = TakeBuffer(mesh.treeSize);
        if (mesh.tree == nullptr) {
            return Fail("triangle tree overruns the file");
        }
    }
    return stream.IsOk() || Fail("file ends inside a mesh");
}

bool GimgParser::ParseAttributeDesc(AttributeDescription& description) {
    u8 bytes[GimgFormat::ATTRIBUTE_DESC_SIZE] = {};
    // All six bytes are read at once; a file ending inside them fails here.
    if (!stream.ReadBuffer(bytes, int(sizeof bytes))) {
        return Fail("file ends inside an attribute descriptor");
    }
    // Usage and type may not pass their enums' last values, BINORMAL and S32; components must be 1
    // to maxComponents. usageIndex, frac and stride are taken as they are.
    if (bytes[0] > ATTRIBUTEUSAGE_BINORMAL || bytes[1] > ATTRIBUTETYPE_S32 || bytes[2] == 0 ||
        bytes[2] > VertexDescriptor::maxComponents) {
        return Fail("attribute descriptor of unknown usage, type or component count");
    }
    description.usage = AttributeUsage(bytes[0]);
    description.type = AttributeType(bytes[1]);
    description.components = bytes[2];
    description.usageIndex = bytes[3];
    description.frac = bytes[4];
    description.stride = bytes[5];
    // Offsets start at zero; for separate data the caller then sets bufferIndex to the attribute's
    // position.
    description.startOffset = 0;
    description.bufferIndex = 0;
    return true;
}

bool GimgParser::ParseVertexData(GimgLayout::Mesh& mesh) {
    const u32 attributeCount = ReadU32();
    // The count is capped before any descriptor is read, so a huge count cannot run the loop long.
    if (!stream.IsOk() || attributeCount > u32(VertexDescriptor::maxBufferCount)) {
        return Fail("vertex attribute count missing or beyond what the hardware binds");
    }
    for (u32 i = 0; i < attributeCount; ++i) {
        AttributeDescription description;
        if (!ParseAttributeDesc(description)) {
            return false;
        }
        if (!mesh.interleaved) {
            // Separate data: the attribute's element buffer follows its descriptor at once.
            description.bufferIndex = int(i);
            const u32 elementCount = ReadU32();
            // More elements than vertices are allowed; fewer would leave valid indices pointing
            // past the buffer.
            if (!stream.IsOk() || elementCount < mesh.vertexCount) {
                return Fail("attribute buffer holds fewer elements than the mesh has vertices");
            }
            // E.g. 100 elements of a 12-byte attribute take 1200 bytes; the u64 product stays
            // exact for TakeBuffer's check.
            const u64 size = u64(elementCount) * u64(description.GetAttributeSize());
            u8* buffer = SkipPadding() ? TakeBuffer(size) : nullptr;
            if (buffer == nullptr) {
                return Fail("attribute buffer overruns the file");
            }
            // The size fits a u32 since TakeBuffer accepted it within the image.
            mesh.buffers.push_back({buffer, u32(size)});
        }
        mesh.attributes.push_back(description);
    }
    // Checked once all attributes are read and before the interleaved buffer is placed, whose size
    // comes from them.
    if (!CheckAttributes(mesh)) {
        return false;
    }
    if (mesh.interleaved) {
        u64 vertexSize = 0;
        for (const AttributeDescription& description : mesh.attributes) {
            // A vertex is the sum of the attribute sizes: attributes of 12, 12 and 8 bytes make a
            // 32-byte vertex, and 100 vertices need 3200 bytes.
            vertexSize += u64(description.GetAttributeSize());
        }
        const u64 size = vertexSize * mesh.vertexCount;
        u8* buffer = SkipPadding() ? TakeBuffer(size) : nullptr;
        if (buffer == nullptr) {
            return Fail("vertex buffer overruns the file");
        }
        mesh.buffers.push_back({buffer, u32(size)});
    }
    return true;
}

bool GimgParser::CheckAttributes(const GimgLayout::Mesh& mesh) {
    // One counter per usage up to BINORMAL, the highest usage ParseAttributeDesc lets through, so
    // the index stays in range.
    int used[ATTRIBUTEUSAGE_BINORMAL + 1] = {};
    for (const AttributeDescription& description : mesh.attributes) {
        // E.g. a third colour makes its count 3, above the 2 colour slots, and fails.
        if (++used[description.usage] > DeviceSlots(description.usage)) {
            return Fail("vertex attribute the hardware cannot bind apart from the others");
        }
        // The element's stored size must cover the hardware's read, e.g. a U32 colour needs at
        // least 4 bytes.
        if (description.GetAttributeSize() < DeviceReadSize(description)) {
            return Fail("vertex attribute smaller than the element the hardware reads");
        }
    }
    return true;
}

bool GimgParser::ParseBatch(GimgLayout::Batch& batch, const GimgLayout::Mesh& mesh, u32 materialCount) {
    batch.materialIndex = ReadU32();
    batch.primitiveCount = ReadU32();
    // Checked against the file's material count so that the importer's lookup by index stays among
    // the materials it built.
    if (!stream.IsOk() || batch.materialIndex >= materialCount) {
        return Fail("batch names no material of the file");
    }
    if (!ParseAttributeDesc(batch.indexDescription)) {
        return false;
    }
    batch.size = ReadU32();
    // The size is read, then the pad, so the list starts at the aligned position; a failed size
    // read skips both the pad and the take.
    batch.data = stream.IsOk() && SkipPadding() ? TakeBuffer(batch.size) : nullptr;
    if (batch.data == nullptr) {
        return Fail("batch's display list overruns the file");
    }
    return CheckDisplayList(batch, mesh);
}

bool GimgParser::CheckDisplayList(const GimgLayout::Batch& batch, const GimgLayout::Mesh& mesh) {
    // Every attribute is bound as an array of 16-bit indexed elements.
    const u32 vertexBytes = u32(mesh.attributes.size()) * INDEX_SIZE;
    const u8* list = batch.data;
    u32 at = 0;
    u64 indexCount = 0;
    // Walks the list command by command; zero bytes are padding and are stepped over one at a
    // time.
    while (at < batch.size) {
        const u8 command = list[at];
        if (command == 0) {
            ++at;
            continue;
        }
        // The vertex unit's formats are set for the first vertex format only.
        if (!GXIsPrimitiveCommand(command) || (command & 7) != GX_VTXFMT0 || batch.size - at < GimgFormat::PRIMITIVE_HEADER_SIZE) {
            return Fail("display list holds something other than primitives");
        }
        // The vertex count is the big-endian u16 after the command byte; the header's fit was
        // checked just above.
        const u32 count = ReadBig16(list + at + 1);
        at += GimgFormat::PRIMITIVE_HEADER_SIZE;
        // The u64 product stays exact; e.g. 3 vertices with 2 attributes need 3 * 2 * 2 = 12 bytes
        // after the header.
        if (u64(count) * vertexBytes > batch.size - at) {
            return Fail("display list's primitive overruns the list");
        }
        // Vertices are counted across all primitives, whatever their primitive type.
        indexCount += count;
        // One index per attribute per vertex, each below vertexCount: with 4 vertices an index of
        // 4 fails.
        for (u32 i = 0; i < count * u32(mesh.attributes.size()); ++i, at += INDEX_SIZE) {
            if (ReadBig16(list + at) >= mesh.vertexCount) {
                return Fail("display list names a vertex the mesh does not have");
            }
        }
    }
    // The batch's triangles are counted into the frame's polygons and its sign decides whether
    // it is drawn at all: a count the list cannot hold would make both wrong.
    if (batch.primitiveCount > indexCount / 3) {
        return Fail("batch counts more triangles than its display list holds");
    }
    return true;
}
