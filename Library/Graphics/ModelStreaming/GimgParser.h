#pragma once
#include "Library/Graphics/ModelStreaming/GimgLayout.h"
#include "Library/Util/ByteStream.h"

// Reads a streamed-model image (versions 1 and 2, see GimgFormat.h) into a GimgLayout,
// checking everything the image says against the image before it is used: strings end
// inside it, counts and sizes of records and buffers fit what is left, material indices name
// a material, vertex attributes are ones the graphics hardware reads without overlap and
// within their elements, and every index of every display list names a vertex. The triangle
// trees' blobs are only placed here; the tree checks its own blob when it takes it.
//
// The image is read, never changed: every number is swapped explicitly from the file's
// big-endian order as it is read. The first fault is reported (with its byte position) and
// ends the parse.
class GimgParser {
public:
    GimgParser(u8* data, u32 length);

    // False after a report; the layout is then incomplete and must not be used.
    bool Parse(GimgLayout& layout);

private:
    bool Fail(const char* what);
    u8 ReadU8();
    u32 ReadU32();
    float ReadFloat();
    // The NUL-ended text at the position, which moves past its NUL.
    const char* ReadString();
    // The pad block in front of a buffer: its count and that many bytes.
    bool SkipPadding();
    // `size` bytes at the position, which moves past them; null when they do not fit.
    u8* TakeBuffer(u64 size);

    bool ParseMaterial(GimgLayout::Material& material);
    bool ParseModel(GimgLayout::Model& model, u32 materialCount, u32 magic);
    bool ParseMesh(GimgLayout::Mesh& mesh, u32 materialCount, u32 magic);
    bool ParseAttributeDesc(AttributeDescription& description);
    bool ParseVertexData(GimgLayout::Mesh& mesh);
    // The attributes as the hardware binds them: at most one position and one normal, two
    // colours and eight texture sets, each at least as large as the element the hardware
    // reads for it.
    bool CheckAttributes(const GimgLayout::Mesh& mesh);
    bool ParseBatch(GimgLayout::Batch& batch, const GimgLayout::Mesh& mesh, u32 materialCount);
    bool CheckDisplayList(const GimgLayout::Batch& batch, const GimgLayout::Mesh& mesh);

    u8* data;
    u32 length;
    ByteStream stream;
};
