#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Writes a model file: the root object and everything it reaches, with the type definitions of
// every object it writes, laid out in sections split into their 32-bit, 16-bit and byte areas;
// each stored pointer gets a fix-up record, each run of mixed-width objects a marshalling
// record. Numbers are written in the byte order asked for, pointer slots with the pointer size
// asked for (left zero: the fix-ups fill them). Sections are stored uncompressed or with one of
// the two section compressors.
class Gr2FileWriter {
public:
    struct Options {
        std::uint32_t pointerSize = 64;
        bool littleEndian = true;
        std::uint32_t typeTag = 0x80000024u;
        std::uint32_t sectionCount = 1;
        std::uint32_t version = 7;
        // The section the type definitions and texts go into.
        int typeSection = 0;
        // How every section is stored: 0 uncompressed, 1 Oodle0, 2 Oodle1.
        std::uint32_t compression = 0;
    };

    explicit Gr2FileWriter(Options options) : options(options) {}

    // The whole file of the root; false with a reason when the root has no type or a section
    // cannot be compressed.
    bool Write(const Gr2ObjectPtr& root, std::vector<std::uint8_t>& file, std::string& error);
    // The root as a pre-rebased memory image for this (little-endian, 64-bit) host: one section
    // with the root at byte 0 and every pointer slot holding its target's 64-bit offset from the
    // image start (0 for null), ready for the runtime to rebase in place. The root's own type is
    // not stored (the runtime knows it); the options' layout choices are not used.
    bool WriteImage(const Gr2ObjectPtr& root, std::vector<std::uint8_t>& image, std::string& error);

private:
    enum Area { AREA_32 = 0, AREA_16 = 1, AREA_8 = 2 };
    struct Location {
        int section = 0;
        int area = AREA_32;
        std::uint32_t offset = 0;
    };
    struct Fixup {
        Location from;
        Location to;
    };
    struct Marshall {
        std::uint32_t count;
        Location at;
        Location type;
    };
    struct Section {
        std::vector<std::uint8_t> areas[3];
        std::vector<Fixup> fixups;
        std::vector<Marshall> marshalls;
    };

    Location Reserve(int section, int area, std::uint32_t bytes);
    Location PlaceType(const DataTypeDefinition* type);
    Location PlaceString(const std::string& text);
    Location PlaceObject(const Gr2ObjectPtr& object);
    Location PlaceArray(const DataTypeDefinition* type, const std::vector<Gr2ObjectPtr>& objects,
                        const std::vector<double>& numbers, int section);
    bool WriteMembers(const DataTypeDefinition* type, const Gr2Object* object, Location at);
    bool WriteMember(const DataTypeDefinition& member, const Gr2Value* value, Location at);
    void WritePointer(Location at, const Location* target);
    void Put(Location at, std::uint64_t value, std::uint32_t bytes);
    void PutNumber(Location at, std::uint32_t memberType, double value);
    std::uint32_t ObjectSize(const DataTypeDefinition* type) const;
    std::uint32_t UnitSize(const DataTypeDefinition& member) const;
    int AreaOf(const DataTypeDefinition* type) const;
    std::uint32_t Final(const Location& at) const;
    bool Assemble(const Location& rootType, const Location& root, std::vector<std::uint8_t>& file, std::string& error);
    // The stored bytes of a section's data, compressed as the options ask.
    bool Store(const std::vector<std::uint8_t>& data, std::uint32_t start16, std::uint32_t start8,
               std::vector<std::uint8_t>& stored, std::string& error) const;

    Options options;
    std::vector<Section> sections;
    std::unordered_map<const DataTypeDefinition*, Location> types;
    std::unordered_map<std::string, Location> strings;
    std::unordered_map<const Gr2Object*, Location> objects;
};
