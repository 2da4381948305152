#pragma once
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXStreamRing.h"
#include "Console/gx/GXVertexArrays.h"
#include "Console/gx/GXVertexLayout.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class GLStateShadow;

// The render thread's half of the display lists: each list is decoded when its draw's turn
// comes, and a list called again unchanged is drawn from the vertices decoded before. Level
// geometry is built once and called every frame, so its decoding, most of a frame's vertex
// work, is done once.
//
// A list's decoded vertices depend on its bytes, the vertex description and the array
// elements its indices fetch. The description and the array bases are part of the key; the
// bytes of the list and of the fetched elements are dropped from the cache when they are
// marked changed (the data-cache flush the console asks for after the CPU writes memory the
// graphics processor reads), in queue order with the draws. A list is kept only from its
// second call in a row without such a change: memory rewritten every frame (skinned meshes)
// is never copied into the cache, where it would be dropped again before its next call.
//
// A list's vertices are packed in the layout of the description it is read by.
//
// A list not kept is streamed by the caller, who tells the cache where (Streamed): called again
// while the stream ring still holds those vertices (the same list drawn twice in a frame, as a
// skinned mesh's is, dropped again before the next frame), it is drawn from there, neither
// decoded nor kept.
//
// Render thread only.
class GXDisplayListCache {
public:
    // One primitive among a list's decoded vertices.
    struct Run {
        u32 mode;
        s32 first;
        s32 count;
    };
    // Where a list's vertices are: in a vertex array of the cache's (vertexArray not 0, runs
    // counting from first), still in the stream ring where the caller streamed them before
    // (streamed, in layout at place) or, not kept, in Decoded() for the caller to stream.
    struct Found {
        u32 vertexArray = 0;
        s32 first = 0;
        std::span<const Run> runs;
        bool streamed = false;
        GXStreamRing::Place place;
        GXVertexLayout layout;
    };

    GXDisplayListCache() = default;
    GXDisplayListCache(const GXDisplayListCache&) = delete;
    GXDisplayListCache& operator=(const GXDisplayListCache&) = delete;

    // Takes the vertex description the command carries, drawn or not.
    void Receive(const GXDrawCommand& command);
    // The command's list's vertices, decoded now or found decoded (a list kept now goes
    // into a GL buffer, through gl's bindings), or found still in ring where they were streamed.
    Found Find(const GXDrawCommand& command, GLStateShadow& gl, const GXStreamRing* ring = nullptr);
    // The caller streamed the vertices Find decoded last, not kept, to place.
    void Streamed(const GXStreamRing::Place& place);
    // The packed vertices of the last list Find decoded but did not keep, and their layout.
    std::span<const u8> Decoded() const { return decoded; }
    const GXVertexLayout& DecodedLayout() const { return decodedLayout; }
    // Drops every list that reads a byte of [begin, end).
    void MarkChanged(std::uintptr_t begin, std::uintptr_t end);
    // Drops every list (the library started again: its memory may hold anything now).
    void Forget();
    // Releases the GL objects; the context must still be current.
    void Destroy();

    // Lists decoded since the start, over every context: a measure of the cache's use.
    static u32 DecodeCount() { return decodes.load(std::memory_order_acquire); }
    // A test seam: off, a list is never drawn again from where it was streamed; it is decoded
    // again instead.
    static void AllowStreamedReuse(bool allowed) { streamedReuse.store(allowed, std::memory_order_release); }

    // Vertices of one kept list at most; a list with more is never kept.
    static constexpr size_t kBlockVertices = size_t(1) << 16;
    // Bytes of one of the cache's GL buffers, or of a list with more, rounded up to it: the
    // renderer fills a new buffer's whole storage at once, so a block is memory held from its
    // making, and a level's kept lists take a few of them.
    static constexpr size_t kBlockBytes = size_t(1) << 20;
    // Bytes of all the cache's GL buffers at most; a list that finds no room then is streamed
    // at each call, as one seen once is.
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    // Sets of arrays told apart before the cache starts again (a level reads a few hundred):
    // sets of arrays long freed would otherwise pile up.
    static constexpr size_t kMaxArraySets = size_t(1) << 14;

    // Bytes of the GL buffers the cache holds now.
    size_t HeldBytes() const;

private:
    struct Range {
        std::uintptr_t begin;
        std::uintptr_t end;
    };
    // Bytes [begin, end) of a block.
    struct Span {
        size_t begin;
        size_t end;
    };
    // The bases and strides of the arrays the indexed attributes of a description read (the
    // others zero), as plain numbers so that equal sets compare equal byte for byte. A level's
    // lists read a few hundred sets; each is interned once, and a key names it by its index.
    struct ArraySet {
        std::uintptr_t bases[GXDrawState::kAttrCount] = {};
        u64 strides[GXDrawState::kAttrCount] = {};

        bool operator==(const ArraySet& other) const;
    };
    struct ArraySetHash {
        size_t operator()(const ArraySet& set) const;
    };
    // The list and the interned description and array set it was read by: small, so that the
    // search made at every draw of a list compares a few words, not the whole set of arrays.
    struct Key {
        std::uintptr_t list = 0;
        u32 bytes = 0;
        u32 description = 0;
        u32 arrays = 0;
        u32 unused = 0;

        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    // Where a kept list is, in one of a pair of slots found by its key's hash alone: the
    // entries' search walks a bucket, the node before and the node, each a cache miss at nearly
    // every draw once the commands between have passed through the caches. A list whose pair
    // others hold is searched for as before. An empty slot's list is 0, which no call has.
    struct Hint {
        Key key;
        u32 vertexArray = 0;
        s32 first = 0;
        const Run* runs = nullptr;
        size_t runCount = 0;
    };
    // Slots of kept lists: a few times a level's lists.
    static constexpr size_t kHints = size_t(1) << 14;
    struct Entry {
        // Kept in a block (else only seen once, its reach remembered).
        bool kept = false;
        u32 block = 0;
        // The vertex array reading the block in the list's layout, and the list's first
        // vertex in it.
        u32 vertexArray = 0;
        s32 first = 0;
        // Its room in the block, in bytes.
        Span room = {};
        std::vector<Run> runs;
        // The bytes its vertices came from: the list and each fetched array's elements.
        std::vector<Range> reach;
        // Not kept: where the caller last streamed its vertices, in the layout of these
        // attributes.
        GXStreamRing::Place streamed;
        u32 streamedAttributes = 0;
    };
    // A GL buffer of kept lists' vertices. A list takes the first room that holds it (starting
    // at a multiple of its stride, so that its vertices are counted in it), and a dropped
    // list's room is free again at once: lists of memory the game rewrites now and then (the
    // crowd's, the particles') are dropped and kept again all the time, and filling only from
    // the front had them take block after block while a level list or two held each old one.
    struct Block {
        u32 buffer = 0;
        size_t bytes = 0;
        u32 lists = 0;
        // The room no list holds, by offset, neighbours joined.
        std::vector<Span> free;
    };

    Key MakeKey(const GXDrawCommand& command);
    Hint& HintFor(const Key& key) { return hints[KeyHash()(key) & (kHints - 1)]; }
    // The slot of the pair that holds the key; null when neither does.
    Hint* HeldHint(const Key& key);
    // Remembers a kept entry in its key's slot.
    void SetHint(const Key& key, const Entry& entry);
    // The index of the array set the current description and arrays read, interned now if new
    // (and the cache started again when too many are known).
    u32 ReadingArrays();
    // Decodes the command's list into decoded and runs; answers false after a report when
    // the list is malformed (what came before the fault is still drawn).
    bool Decode(const GXDrawCommand& command, std::vector<Range>* reach);
    // Puts decoded into a block; false when no block has room for it.
    bool Keep(Entry& entry, GLStateShadow& gl);
    // Takes room for bytes of stride-byte vertices in a block the cache holds; false when none
    // has it.
    bool TakeRoom(size_t bytes, size_t stride, Entry& entry);
    // A new block of at least bytes, unless it would take the cache past kMaxBytes; false then.
    bool AddBlock(size_t bytes, GLStateShadow& gl);
    // Frees the room a kept entry held.
    void Drop(const Entry& entry);
    // Remembers a list seen for the first time, in a node let go of before where there is one.
    Entry& Remember(const Key& key);
    // Lets go of the entry, keeping its node for the next list.
    std::unordered_map<Key, Entry, KeyHash>::iterator Erase(std::unordered_map<Key, Entry, KeyHash>::iterator at);

    static inline std::atomic<u32> decodes{0};
    static inline std::atomic<bool> streamedReuse{true};

    // The description lists are read by, as the commands brought it (the rest of the state
    // stays at its defaults), and the interned descriptions, whose index names one in keys.
    GXDrawState reading;
    u64 description = 0;
    struct Description {
        u32 vtxDesc[GXDrawState::kAttrCount];
        GXDrawState::AttrFormat vtxFormat[GX_MAX_VTXFMT][GXDrawState::kAttrCount];
    };
    std::vector<Description> descriptions;
    // The array sets lists were read by, and the current one's index, found again only after
    // the arrays or the description changed.
    std::unordered_map<ArraySet, u32, ArraySetHash> arraySets;
    u32 readingArrays = 0;
    bool arraysKnown = false;
    // The description in reading, as interned.
    Description ReadingDescription() const;

    std::vector<u8> decoded;
    GXVertexLayout decodedLayout;
    GXVertexArrays arrays;
    std::vector<Run> runs;
    // The reach of the list decoded last, before it goes into its entry.
    std::vector<Range> decodedReach;
    // The entry of the list Find decoded last and did not keep, until the caller says where it
    // streamed it; null otherwise.
    Entry* toStream = nullptr;
    std::unordered_map<Key, Entry, KeyHash> entries;
    // Entries let go of, with their node and their vectors' room: lists of memory rewritten
    // every frame (skinned meshes) are dropped and seen anew every frame, and would otherwise
    // allocate a node and its vectors each time.
    std::vector<std::unordered_map<Key, Entry, KeyHash>::node_type> spareEntries;
    std::vector<Block> blocks;
    // kHints slots, made with the first kept list.
    std::vector<Hint> hints;
};
