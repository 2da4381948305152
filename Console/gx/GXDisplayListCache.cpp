#include "Console/gx/GXDisplayListCache.h"

#include "Console/gx/GLFenceKeeper.h"
#include "Console/gx/GLStateShadow.h"
#include "Console/gx/GXPrimitiveRoom.h"
#include "Console/gx/VertexDecoder.h"
#include "Console/os/ByteOrder.h"
#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// Descriptions told apart before the cache starts again: a game has a handful.
constexpr size_t kMaxDescriptions = 256;
// Lists remembered at most: a list seen once whose memory is never flushed again (its owner
// freed it, and the next owner drew nothing from it) would otherwise stay for ever.
constexpr size_t kMaxEntries = 1 << 16;
// Entries let go of kept for reuse at most.
constexpr size_t kMaxSpareEntries = 1024;

// The other slot of the pair a slot is in: a list whose first slot another holds takes the
// second, so that two lists sharing a slot do not push each other out at every draw.
template <typename Slot>
Slot& Partner(std::vector<Slot>& slots, const Slot& slot) {
    return slots[size_t(&slot - slots.data()) ^ 1];
}

bool Overlaps(std::uintptr_t begin, std::uintptr_t end, std::uintptr_t otherBegin, std::uintptr_t otherEnd) {
    return begin < otherEnd && otherBegin < end;
}

}  // namespace

bool GXDisplayListCache::ArraySet::operator==(const ArraySet& other) const {
    return std::memcmp(this, &other, sizeof(ArraySet)) == 0;
}

size_t GXDisplayListCache::ArraySetHash::operator()(const ArraySet& set) const {
    // FNV-1a over the bases: sets told apart by their strides alone are rare.
    u64 hash = 1469598103934665603ull;
    for (std::uintptr_t base : set.bases) {
        hash ^= base;
        hash *= 1099511628211ull;
    }
    return size_t(hash);
}

bool GXDisplayListCache::Key::operator==(const Key& other) const {
    return list == other.list && bytes == other.bytes && description == other.description && arrays == other.arrays;
}

size_t GXDisplayListCache::KeyHash::operator()(const Key& key) const {
    // The list's address carries nearly all of a key's spread; the rest is stirred in and the
    // whole mixed so that lists a few bytes apart land in buckets far apart.
    u64 hash = u64(key.list) ^ (u64(key.bytes) << 32);
    hash ^= (u64(key.description) << 48) ^ (u64(key.arrays) << 20);
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return size_t(hash);
}

void GXDisplayListCache::Receive(const GXDrawCommand& command) {
    if (command.hasArrays) {
        std::copy(command.arrays, command.arrays + GXDrawState::kAttrCount, reading.arrays);
        arraysKnown = false;
    }
    if (!command.hasDescription) {
        return;
    }
    // Which attributes are indexed, and so which arrays count, may change with it.
    arraysKnown = false;
    std::copy(command.vtxDesc, command.vtxDesc + GXDrawState::kAttrCount, reading.vtxDesc);
    std::memcpy(reading.vtxFormat, command.vtxFormat, sizeof reading.vtxFormat);
    const Description incoming = ReadingDescription();
    for (size_t i = 0; i < descriptions.size(); ++i) {
        if (std::memcmp(&descriptions[i], &incoming, sizeof incoming) == 0) {
            description = i;
            return;
        }
    }
    if (descriptions.size() >= kMaxDescriptions) {
        // Forget interns the description being received as the first.
        Forget();
        return;
    }
    description = descriptions.size();
    descriptions.push_back(incoming);
}

u32 GXDisplayListCache::ReadingArrays() {
    if (arraysKnown) {
        return readingArrays;
    }
    ArraySet set;
    for (u32 attr = 0; attr < GXDrawState::kAttrCount; ++attr) {
        const u32 type = reading.vtxDesc[attr];
        if (type == GX_INDEX8 || type == GX_INDEX16) {
            set.bases[attr] = reinterpret_cast<std::uintptr_t>(reading.arrays[attr].base);
            set.strides[attr] = reading.arrays[attr].stride;
        }
    }
    auto at = arraySets.find(set);
    if (at == arraySets.end()) {
        if (arraySets.size() >= kMaxArraySets) {
            // Sets of arrays long freed would otherwise pile up; the lists keyed by them go too.
            Forget();
        }
        at = arraySets.emplace(set, u32(arraySets.size())).first;
    }
    readingArrays = at->second;
    arraysKnown = true;
    return readingArrays;
}

GXDisplayListCache::Key GXDisplayListCache::MakeKey(const GXDrawCommand& command) {
    Key key;
    // First: interning the arrays may start the cache again, which interns the description anew.
    key.arrays = ReadingArrays();
    key.list = reinterpret_cast<std::uintptr_t>(command.list);
    key.bytes = command.listBytes;
    key.description = u32(description);
    return key;
}

GXDisplayListCache::Found GXDisplayListCache::Find(const GXDrawCommand& command, GLStateShadow& gl,
                                                   const GXStreamRing* ring) {
    Found found;
    toStream = nullptr;
    if (command.list == nullptr || command.listBytes == 0) {
        return found;
    }
    Key key = MakeKey(command);
    if (const Hint* const hint = HeldHint(key)) {
        found.vertexArray = hint->vertexArray;
        found.first = hint->first;
        found.runs = std::span<const Run>(hint->runs, hint->runCount);
        return found;
    }
    const auto at = entries.find(key);
    if (at != entries.end() && at->second.kept) {
        const Entry& entry = at->second;
        SetHint(key, entry);
        found.vertexArray = entry.vertexArray;
        found.first = entry.first;
        found.runs = entry.runs;
        return found;
    }
    if (at != entries.end() && ring != nullptr && streamedReuse.load(std::memory_order_acquire) &&
        ring->Holds(at->second.streamed)) {
        const Entry& entry = at->second;
        found.streamed = true;
        found.place = entry.streamed;
        found.layout = GXVertexLayout(entry.streamedAttributes);
        found.runs = entry.runs;
        return found;
    }
    const bool whole = Decode(command, at == entries.end() ? &decodedReach : nullptr);
    found.runs = runs;
    if (!whole) {
        // A faulty list is read (and reported) at every call, as it would be without a cache.
        return found;
    }
    if (at == entries.end()) {
        if (entries.size() >= kMaxEntries) {
            Forget();
            key = MakeKey(command);
        }
        Entry& entry = Remember(key);
        entry.reach.assign(decodedReach.begin(), decodedReach.end());
        entry.runs.assign(runs.begin(), runs.end());
        toStream = &entry;
        return found;
    }
    // Called again with nothing it reads changed in between, its vertices streamed before gone:
    // kept from now on.
    Entry& entry = at->second;
    entry.runs = runs;
    if (Keep(entry, gl)) {
        SetHint(key, entry);
        found.vertexArray = entry.vertexArray;
        found.first = entry.first;
        found.runs = entry.runs;
    } else {
        toStream = &entry;
    }
    return found;
}

void GXDisplayListCache::Streamed(const GXStreamRing::Place& place) {
    if (toStream != nullptr) {
        toStream->streamed = place;
        toStream->streamedAttributes = decodedLayout.Attributes();
        toStream = nullptr;
    }
}

// Lists may come straight from file data: every count is checked against the length, and
// anything but a primitive or padding ends the list with a report.
bool GXDisplayListCache::Decode(const GXDrawCommand& command, std::vector<Range>* reach) {
    decodes.fetch_add(1, std::memory_order_acq_rel);
    decoded.clear();
    decodedLayout = GXVertexLayout::FromDescription(reading.vtxDesc);
    const size_t stride = decodedLayout.Stride();
    runs.clear();
    if (reach != nullptr) {
        reach->clear();
    }
    std::uintptr_t ends[GXDrawState::kAttrCount] = {};
    const u8* data = command.list;
    const u32 bytes = command.listBytes;
    u32 at = 0;
    while (at < bytes) {
        const u8 primitive = data[at];
        if (primitive == 0x00) {
            ++at;
            continue;
        }
        if (!GXIsPrimitiveCommand(primitive) || bytes - at < 3) {
            OSReportError("Display list: command 0x%02X at byte %u is not a primitive; the rest is skipped",
                          primitive, at);
            return false;
        }
        const u32 count = ReadBig16(data + at + 1);
        at += 3;
        const VertexDecoder decoder(reading, primitive & 7);
        const u32 size = decoder.VertexBytes();
        if (size == 0 || u64(count) * size > bytes - at) {
            OSReportError("Display list: %u vertices of %u bytes at byte %u overrun its %u bytes", count, size,
                          at - 3, bytes);
            return false;
        }
        u32 mode = 0;
        size_t drawn = 0;
        bool quads = false;
        if (GXPrimitiveRoom::Shape(primitive, count, mode, drawn, quads)) {
            const size_t first = decoded.size() / stride;
            decoded.resize((first + drawn) * stride);
            u8* const room = decoded.data() + first * stride;
            for (u32 i = 0; i < count; ++i) {
                const size_t place = GXPrimitiveRoom::Place(quads, i);
                if (place < drawn) {
                    GXVertex vertex = GXPrimitiveRoom::kDefaultVertex;
                    decoder.ReadVertex(data + at + size_t(i) * size, vertex);
                    decodedLayout.Pack(vertex, room + place * stride);
                }
            }
            if (quads) {
                GXPrimitiveRoom::CloseQuads(room, drawn, stride);
            }
            runs.push_back({mode, s32(first), s32(drawn)});
            if (reach != nullptr) {
                decoder.Reach(data + at, count, ends);
            }
        }
        at += count * size;
    }
    if (reach != nullptr) {
        const std::uintptr_t list = reinterpret_cast<std::uintptr_t>(data);
        reach->push_back({list, list + bytes});
        for (u32 attr = 0; attr < GXDrawState::kAttrCount; ++attr) {
            if (ends[attr] != 0) {
                reach->push_back({reinterpret_cast<std::uintptr_t>(reading.arrays[attr].base), ends[attr]});
            }
        }
    }
    return true;
}

namespace {

// Where a list of stride-byte vertices starts in room beginning at begin: at the next multiple
// of its stride.
size_t StartIn(size_t begin, size_t stride) {
    return (begin + stride - 1) / stride * stride;
}

// Free spans a block starts with room for; more only once its room is cut up finer.
constexpr size_t kSpansReserved = 64;

}  // namespace

size_t GXDisplayListCache::HeldBytes() const {
    size_t held = 0;
    for (const Block& block : blocks) {
        held += block.bytes;
    }
    return held;
}

bool GXDisplayListCache::TakeRoom(size_t bytes, size_t stride, Entry& entry) {
    for (size_t b = 0; b < blocks.size(); ++b) {
        std::vector<Span>& free = blocks[b].free;
        for (size_t i = 0; i < free.size(); ++i) {
            const Span span = free[i];
            const size_t start = StartIn(span.begin, stride);
            if (start > span.end || span.end - start < bytes) {
                continue;
            }
            // What is left on either side stays free; the piece before the start too, for a
            // list of another stride.
            free.erase(free.begin() + std::ptrdiff_t(i));
            if (start + bytes < span.end) {
                free.insert(free.begin() + std::ptrdiff_t(i), Span{start + bytes, span.end});
            }
            if (span.begin < start) {
                free.insert(free.begin() + std::ptrdiff_t(i), Span{span.begin, start});
            }
            entry.block = u32(b);
            entry.room = {start, start + bytes};
            ++blocks[b].lists;
            return true;
        }
    }
    return false;
}

bool GXDisplayListCache::AddBlock(size_t bytes, GLStateShadow& gl) {
    const size_t size = (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    if (HeldBytes() + size > kMaxBytes) {
        return false;
    }
    Block block;
    block.bytes = size;
    block.free.reserve(kSpansReserved);
    block.free.push_back({0, size});
    glGenBuffers(1, &block.buffer);
    gl.BindArrayBuffer(block.buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
    blocks.push_back(std::move(block));
    return true;
}

void GXDisplayListCache::Drop(const Entry& entry) {
    if (!entry.kept || entry.block >= blocks.size()) {
        return;
    }
    Block& block = blocks[entry.block];
    if (block.lists > 0) {
        --block.lists;
    }
    std::vector<Span>& free = block.free;
    Span room = entry.room;
    auto at = std::lower_bound(free.begin(), free.end(), room.begin,
                               [](const Span& span, size_t begin) { return span.begin < begin; });
    // Joined with the free room just after it and just before it.
    if (at != free.end() && at->begin == room.end) {
        room.end = at->end;
        at = free.erase(at);
    }
    if (at != free.begin() && std::prev(at)->end == room.begin) {
        std::prev(at)->end = room.end;
        return;
    }
    free.insert(at, room);
}

bool GXDisplayListCache::Keep(Entry& entry, GLStateShadow& gl) {
    const size_t stride = decodedLayout.Stride();
    const size_t bytes = decoded.size();
    if (bytes == 0 || bytes / stride > kBlockVertices) {
        return false;
    }
    if (!TakeRoom(bytes, stride, entry) && !(AddBlock(bytes, gl) && TakeRoom(bytes, stride, entry))) {
        return false;
    }
    const Block& block = blocks[entry.block];
    gl.BindArrayBuffer(block.buffer);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(entry.room.begin), GLsizeiptr(bytes), decoded.data());
    // Lists drawn before from the same block had the renderer wait for their work, ending the
    // work under way by itself (see GLFenceKeeper).
    GLFenceKeeper::KeepScene();
    entry.kept = true;
    entry.vertexArray = arrays.Find(gl, block.buffer, decodedLayout);
    entry.first = s32(entry.room.begin / stride);
    return true;
}

void GXDisplayListCache::MarkChanged(std::uintptr_t begin, std::uintptr_t end) {
    toStream = nullptr;
    for (auto at = entries.begin(); at != entries.end();) {
        const std::vector<Range>& reach = at->second.reach;
        const bool touched = std::any_of(reach.begin(), reach.end(),
                                         [&](const Range& range) { return Overlaps(begin, end, range.begin, range.end); });
        if (touched) {
            Drop(at->second);
            at = Erase(at);
        } else {
            ++at;
        }
    }
}

// A list holds at most one slot of its pair (SetHint takes the one it holds already).
GXDisplayListCache::Hint* GXDisplayListCache::HeldHint(const Key& key) {
    if (hints.empty()) {
        return nullptr;
    }
    Hint& first = HintFor(key);
    if (first.key == key) {
        return &first;
    }
    Hint& second = Partner(hints, first);
    return second.key == key ? &second : nullptr;
}

void GXDisplayListCache::SetHint(const Key& key, const Entry& entry) {
    if (hints.empty()) {
        hints.resize(kHints);
    }
    Hint* hint = &HintFor(key);
    Hint& partner = Partner(hints, *hint);
    // The slot of the pair the list holds already, else an empty one, else the first.
    if (!(hint->key == key) && (partner.key == key || (hint->key.list != 0 && partner.key.list == 0))) {
        hint = &partner;
    }
    hint->key = key;
    hint->vertexArray = entry.vertexArray;
    hint->first = entry.first;
    hint->runs = entry.runs.data();
    hint->runCount = entry.runs.size();
}

GXDisplayListCache::Entry& GXDisplayListCache::Remember(const Key& key) {
    if (spareEntries.empty()) {
        return entries[key];
    }
    auto node = std::move(spareEntries.back());
    spareEntries.pop_back();
    node.key() = key;
    Entry& entry = node.mapped();
    entry.kept = false;
    entry.block = 0;
    entry.vertexArray = 0;
    entry.first = 0;
    entry.room = {};
    entry.runs.clear();
    entry.reach.clear();
    entry.streamed = GXStreamRing::Place();
    entry.streamedAttributes = 0;
    return entries.insert(std::move(node)).position->second;
}

std::unordered_map<GXDisplayListCache::Key, GXDisplayListCache::Entry, GXDisplayListCache::KeyHash>::iterator
GXDisplayListCache::Erase(std::unordered_map<Key, Entry, KeyHash>::iterator at) {
    if (Hint* const hint = HeldHint(at->first)) {
        *hint = Hint();
    }
    if (spareEntries.size() >= kMaxSpareEntries) {
        return entries.erase(at);
    }
    if (spareEntries.capacity() == 0) {
        spareEntries.reserve(kMaxSpareEntries);
    }
    const auto next = std::next(at);
    spareEntries.push_back(entries.extract(at));
    return next;
}

void GXDisplayListCache::Forget() {
    toStream = nullptr;
    for (auto at = entries.begin(); at != entries.end();) {
        Drop(at->second);
        at = Erase(at);
    }
    descriptions.clear();
    description = 0;
    arraySets.clear();
    arraysKnown = false;
    for (Block& block : blocks) {
        block.lists = 0;
        block.free.assign(1, Span{0, block.bytes});
    }
    // The description the next lists are read by stays; it is interned again.
    descriptions.push_back(ReadingDescription());
}

GXDisplayListCache::Description GXDisplayListCache::ReadingDescription() const {
    Description current;
    std::copy(reading.vtxDesc, reading.vtxDesc + GXDrawState::kAttrCount, current.vtxDesc);
    std::memcpy(current.vtxFormat, reading.vtxFormat, sizeof current.vtxFormat);
    return current;
}

void GXDisplayListCache::Destroy() {
    toStream = nullptr;
    arrays.Destroy();
    for (const Block& block : blocks) {
        glDeleteBuffers(1, &block.buffer);
    }
    blocks.clear();
    entries.clear();
    spareEntries.clear();
    hints.clear();
    descriptions.clear();
    description = 0;
    arraySets.clear();
    arraysKnown = false;
    reading = GXDrawState();
    decoded.clear();
    runs.clear();
    decodedReach.clear();
}
