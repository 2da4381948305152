#include "Console/gx/GXStreamRing.h"

#include "Console/gx/GLHasExtension.h"
#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr GLbitfield kMapping = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;

}  // namespace

u32 GXStreamRing::Buffer(size_t bytes) {
    if (buffer == 0 || (mapped != nullptr && bytes > capacity)) {
        Create(bytes);
    }
    return buffer;
}

void GXStreamRing::Create(size_t bytes) {
    Release();
    if (storage == 0) {
        storage = GLHasExtension("GL_ARB_buffer_storage") ? 1 : 2;
    }
    ++generation;
    glGenBuffers(1, &buffer);
    if (storage != 1 || !mappingAllowed.load(std::memory_order_acquire)) {
        return;
    }
    // Whole parts of whole 16-byte steps, so every part is the same size.
    const size_t step = kSegments * 16;
    capacity = (std::max(bytes, kBytes) + step - 1) / step * step;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferStorage(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, kMapping);
    mapped = static_cast<u8*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(capacity), kMapping));
    if (mapped == nullptr) {
        // Written through glBufferSubData after all, into new mutable storage.
        OSReportWarning("The stream buffer cannot be mapped; vertices go through glBufferSubData");
        glDeleteBuffers(1, &buffer);
        glGenBuffers(1, &buffer);
        capacity = 0;
    }
}

void GXStreamRing::Release() {
    for (void*& fence : fences) {
        keeper.Drop(fence);
        fence = nullptr;
    }
    if (buffer != 0) {
        // Deleting the buffer unmaps it; draws still reading it keep its storage.
        glDeleteBuffers(1, &buffer);
    }
    buffer = 0;
    mapped = nullptr;
    capacity = 0;
    used = 0;
    segment = 0;
    readAgain = 0;
    lap = 0;
    last = Place();
}

void GXStreamRing::Destroy() {
    Release();
    keeper.Clear();
    storage = 0;
}

// A part read again is fenced here, after the draw that read it: a fence passes only once
// every command before it has.
void GXStreamRing::Step() {
    fences[segment] = keeper.Make();
    for (size_t part = 0; readAgain != 0; ++part, readAgain >>= 1) {
        if ((readAgain & 1) != 0 && part != segment) {
            keeper.Drop(fences[part]);
            fences[part] = keeper.Make();
        }
    }
    segment = (segment + 1) % kSegments;
    if (fences[segment] != nullptr) {
        WaitAndDelete(fences[segment]);
        fences[segment] = nullptr;
    }
}

// A part's fence, waited for until it passes: the writes must not go on before it has.
void GXStreamRing::WaitAndDelete(void* fence) {
    GLsync sync = static_cast<GLsync>(fence);
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (status == GL_TIMEOUT_EXPIRED) {
        status = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
    }
    if (status == GL_WAIT_FAILED) {
        OSReportError("A stream buffer fence could not be waited for");
        keeper.Drop(fence);
        return;
    }
    keeper.Passed(fence);
}

int GXStreamRing::Append(std::span<const u8> vertices, size_t stride) {
    if (mapped == nullptr) {
        return AppendUnmapped(vertices, stride);
    }
    const size_t bytes = vertices.size();
    size_t first = (used + stride - 1) / stride * stride;
    if (first + bytes > capacity) {
        // Round to the ring's start, through every part after this one: the draws of this
        // part may still read it, so it is left and entered again like any other.
        do {
            Step();
        } while (segment != 0);
        first = 0;
        ++lap;
    }
    if (bytes > 0) {
        const size_t last = (first + bytes - 1) / (capacity / kSegments);
        while (segment != last) {
            Step();
        }
    }
    std::memcpy(mapped + first, vertices.data(), bytes);
    used = first + bytes;
    last = {generation, lap, first, used};
    return int(first / stride);
}

int GXStreamRing::AppendUnmapped(std::span<const u8> vertices, size_t stride) {
    const size_t bytes = vertices.size();
    size_t first = (used + stride - 1) / stride * stride;
    if (first + bytes > capacity) {
        capacity = std::max(capacity, std::max(bytes, kBytes));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
        first = 0;
        ++lap;
    }
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first), GLsizeiptr(bytes), vertices.data());
    // The draws before read the buffer: the renderer waited for them, ending the work under way
    // by itself (see GLFenceKeeper).
    GLFenceKeeper::KeepScene();
    uploadCalls.fetch_add(1, std::memory_order_acq_rel);
    used = first + bytes;
    last = {generation, lap, first, used};
    return int(first / stride);
}

bool GXStreamRing::Continues(size_t bytes, size_t stride) const {
    if (buffer == 0 || stride == 0 || used % stride != 0 || used + bytes > capacity) {
        return false;
    }
    return mapped == nullptr || bytes == 0 || (used + bytes - 1) / (capacity / kSegments) == segment;
}

// The mapped ring's next lap writes from its start on: a place of the lap before is whole
// while those writes end before it. Unmapped, a new lap is new storage, and the old is gone.
bool GXStreamRing::Holds(const Place& place) const {
    if (buffer == 0 || place.generation != generation || place.end <= place.begin) {
        return false;
    }
    if (place.lap == lap) {
        return true;
    }
    return mapped != nullptr && place.lap + 1 == lap && used <= place.begin;
}

// The part the writes are in takes its fence when they leave it, after this draw already.
// Unmapped, GL itself keeps writes off what a draw reads.
void GXStreamRing::ReadAgain(const Place& place) {
    if (mapped == nullptr || place.end <= place.begin) {
        return;
    }
    const size_t partBytes = capacity / kSegments;
    for (size_t part = place.begin / partBytes; part <= (place.end - 1) / partBytes; ++part) {
        if (part != segment) {
            readAgain |= 1u << part;
        }
    }
}
