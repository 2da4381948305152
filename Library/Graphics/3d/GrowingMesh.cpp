/*
 * Keeps vertex and index storage large enough for appended data. Each append first calls MakeRoom,
 * which computes a larger capacity with GrownCapacity and calls the matching resize through a
 * member pointer. The resize creates new storage, copies the elements that fit, releases the old
 * storage and stores the new capacity. MakeRoom reads that capacity back through its reference.
 * The append then fills the new elements after those already in use and advances the count.
 */
#include "Library/Graphics/3d/GrowingMesh.h"

#include <climits>
#include <cstring>

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"

GrowingMesh::GrowingMesh(int initialVertexCount, int initialIndexCount,
                         const VertexDescriptor& vertexFormat_, AttributeType indexFormat_)
    : Mesh(nullptr, nullptr), vertexFormat(vertexFormat_), indexFormat(indexFormat_) {
    ResizeVertexStream(initialVertexCount);
    ResizeIndexStream(initialIndexCount);
}

GrowingMesh::~GrowingMesh() = default;

int GrowingMesh::GrownCapacity(int capacity, int needed) {
    // One doubling, as every rebuild expects; only an append too large for that (or storage
    // that is still empty, which doubling never enlarges) doubles on until the append fits.
    long long grown = capacity > 0 ? capacity : 1;
    // Capacity 8 and 9 needed give 16; 8 and 40 needed go 16, 32, 64; an empty store with 3 needed
    // goes 2, 4. The long long lets the last doubling pass INT_MAX without overflow, and that case
    // yields -1.
    do {
        grown *= 2;
    } while (needed > grown && grown <= INT_MAX);
    return grown > INT_MAX ? -1 : static_cast<int>(grown);
}

bool GrowingMesh::MakeRoom(int inUse, int count, const int& capacity, Resize resize) {
    if (count <= 0) {
        return false;
    }
    // Checked before adding, so inUse + count cannot overflow int.
    if (count > INT_MAX - inUse) {
        Error("GrowingMesh: %d more elements do not fit\n", count);
        return false;
    }
    const int needed = inUse + count;
    // Growth starts when the append would exactly fill the storage: 6 in use plus 2 with capacity
    // 8 grows to 16.
    if (needed >= capacity) {
        const int grown = GrownCapacity(capacity, needed);
        if (grown > 0) {
            (this->*resize)(grown);
        }
        // `capacity` refers to the member, so this test sees the capacity after the resize. If the
        // resize failed, an append that exactly fills the old storage still goes ahead.
        if (needed > capacity) {
            Error("GrowingMesh: no room for %d elements\n", needed);
            return false;
        }
    }
    return true;
}

void GrowingMesh::AddVertices(int count, void* data) {
    AddVertices(count, data, vertexFormat);
}

void GrowingMesh::AddVertices(int count, void* data, const VertexDescriptor& format) {
    if (!MakeRoom(vertexCount, count, maxVertexCount, &GrowingMesh::ResizeVertexStream)) {
        return;
    }
    // Fill converts from `format` to the unit's layout, starting at the first free vertex.
    vu->Fill(data, format, vertexCount, count, LOCKFLAG_SAFE);
    vertexCount += count;
}

void GrowingMesh::AddIndex(int index) {
    AddIndices(1, &index);
}

void GrowingMesh::AddIndices(int count, int* indices) {
    if (!MakeRoom(indexCount, count, maxIndexCount, &GrowingMesh::ResizeIndexStream)) {
        return;
    }
    const AttributeDescription source(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U32, 1, 0);
    // The caller's ints are written after the indexCount indices already stored.
    is->Fill(indices, source, indexCount, count, LOCKFLAG_SAFE);
    indexCount += count;
}

void GrowingMesh::ResizeVertexStream(int vertices) {
    if (vertices < 0) {
        Error("GrowingMesh: vertex capacity %d\n", vertices);
        return;
    }
    VertexUnit* grown = GraphicsManager::Instance()->CreateVertexUnit(vertexFormat, vertices);
    // On failure the old unit, its capacity and its count stay as they were.
    if (grown == nullptr) {
        Error("GrowingMesh: no vertex storage for %d vertices\n", vertices);
        return;
    }
    if (vu != nullptr) {
        // Only the smaller capacity's worth is copied, so a shrink drops the tail: resizing 16 to
        // 10 copies 10 vertices per buffer.
        const int kept = vertices < maxVertexCount ? vertices : maxVertexCount;
        for (int b = 0; b < vu->GetBufferCount(); ++b) {
            // Each buffer of the unit has its own vertex size, which sets the bytes copied per
            // vertex.
            const int vertexSize = vertexFormat.GetVertexSize(b);
            if (vertexSize <= 0 || kept == 0) {
                continue;
            }
            // If either lock fails, that buffer is not copied and its new storage keeps what it
            // was created with.
            if (vu->Lock(b, 0, -1, LOCKFLAG_SAFE)) {
                if (grown->Lock(b, 0, -1, LOCKFLAG_SAFE)) {
                    std::memcpy(grown->GetLockedData(), vu->GetLockedData(),
                                static_cast<size_t>(kept) * static_cast<size_t>(vertexSize));
                    grown->Unlock();
                }
                vu->Unlock();
            }
        }
        delete vu;
    }
    vu = grown;
    maxVertexCount = vertices;
    // After a shrink the count is clamped so it never exceeds the capacity.
    if (vertexCount > maxVertexCount) {
        vertexCount = maxVertexCount;
    }
}

void GrowingMesh::ResizeIndexStream(int indices) {
    if (indices < 0) {
        Error("GrowingMesh: index capacity %d\n", indices);
        return;
    }
    AttributeStream* grown = GraphicsManager::Instance()->CreateIndexStream(indexFormat, indices);
    if (grown == nullptr) {
        Error("GrowingMesh: no index storage for %d indices\n", indices);
        return;
    }
    if (is != nullptr) {
        const int kept = indices < maxIndexCount ? indices : maxIndexCount;
        // The device may have stored another index type than asked for; both streams share it.
        const int indexSize = grown->GetDescription().stride;
        // Nothing is copied when the new or old capacity is 0.
        if (kept > 0 && is->Lock(0, -1, LOCKFLAG_SAFE)) {
            if (grown->Lock(0, -1, LOCKFLAG_SAFE)) {
                std::memcpy(grown->GetLockedData(), is->GetLockedData(),
                            static_cast<size_t>(kept) * static_cast<size_t>(indexSize));
                grown->Unlock();
            }
            is->Unlock();
        }
        // Released by reference rather than deleted, since the mesh holds one reference to its
        // index stream.
        is->RemoveReference();
    }
    is = grown;
    maxIndexCount = indices;
    if (indexCount > maxIndexCount) {
        indexCount = maxIndexCount;
    }
}
