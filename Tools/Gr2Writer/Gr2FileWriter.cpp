/*
 * Lays a tree of writer objects out as a model file or as a flat image. Each section is built in
 * three areas that are later joined with 4-byte padding; Location values stay relative to their
 * area until Final turns them into section offsets. PlaceType, PlaceString and PlaceObject
 * remember what they have placed, so shared types, strings and objects are stored once and
 * reference cycles end. Pointers are not written in place but queued as fixups, and
 * mixed-marshalling data is queued as marshall records. Write places the root type and root
 * object, then Assemble packs and compresses each section and emits the header, section records,
 * fixups and marshall records, while WriteImage resolves the fixups directly.
 */
#include "Tools/Gr2Writer/Gr2FileWriter.h"

#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/MagicValue.h"
#include "Library/Gr2Reader/Real16.h"
#include "Tools/SectionCompression/Oodle0Compressor.h"
#include "Tools/SectionCompression/Oodle1Compressor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Used for a transform member without a 17-number value: entry 0 is written as a 32-bit integer
// and the other sixteen as 32-bit floats.
constexpr double IDENTITY_TRANSFORM[17] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// Rounds up to a multiple of alignment; for example Align(5, 4) = 8 and Align(8, 4) = 8.
std::uint32_t Align(std::uint32_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// A scalar kind's stored integer, saturated to its range.
std::int64_t Integer(double value) {
    // NaN is the only value unequal to itself, and it stores 0.
    if (!(value == value)) {
        return 0;
    }
    // Clamping to +-9e18 keeps llround inside the int64 range (about 9.22e18). llround rounds
    // halves away from zero, so 2.5 stores 3 and -2.5 stores -3.
    return static_cast<std::int64_t>(std::llround(std::fmax(-9.0e18, std::fmin(9.0e18, value))));
}

}  // namespace

// An inline member occupies its nested type's full size; every other kind takes the reader
// library's size for the configured pointer size.
std::uint32_t Gr2FileWriter::UnitSize(const DataTypeDefinition& member) const {
    if (member.Type == InlineMember) {
        return ObjectSize(member.ReferenceType);
    }
    return DataType::GetMemberUnitSizePlatform(member.Type, options.pointerSize);
}

std::uint32_t Gr2FileWriter::ObjectSize(const DataTypeDefinition* type) const {
    std::uint32_t size = 0;
    // A null type has size 0. Each member counts its unit size times its array width, so the sum
    // matches the offsets WriteMembers steps through.
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        size += UnitSize(*m) * DataType::GetMemberArrayWidth(*m);
    }
    return size;
}

// Mixed marshalling and marshalling 1 both go to the 8-bit area, marshalling 2 to the 16-bit area,
// and anything else to the 32-bit area.
int Gr2FileWriter::AreaOf(const DataTypeDefinition* type) const {
    const std::uint32_t marshalling = DataType::GetObjectMarshalling(type);
    if (DataType::IsMixedMarshalling(marshalling) || marshalling == 1) {
        return AREA_8;
    }
    return marshalling == 2 ? AREA_16 : AREA_32;
}

Gr2FileWriter::Location Gr2FileWriter::Reserve(int section, int area, std::uint32_t bytes) {
    // Sections past those Write allocated are added on demand when an object names a higher
    // section.
    if (static_cast<std::size_t>(section) >= sections.size()) {
        sections.resize(static_cast<std::size_t>(section) + 1);
    }
    std::vector<std::uint8_t>& data = sections[section].areas[area];
    // The 16-bit area aligns to 2 and the other two areas to 4. The new bytes are zero, so members
    // left unwritten and null pointers read as 0.
    const std::uint32_t offset = Align(static_cast<std::uint32_t>(data.size()), area == AREA_16 ? 2 : 4);
    data.resize(offset + bytes, 0);
    return {section, area, offset};
}

void Gr2FileWriter::Put(Location at, std::uint64_t value, std::uint32_t bytes) {
    std::uint8_t* p = sections[at.section].areas[at.area].data() + at.offset;
    for (std::uint32_t i = 0; i < bytes; ++i) {
        // Writes the low bytes of value in the configured byte order; for example 0x0102 over 2
        // bytes is 02 01 little-endian and 01 02 big-endian.
        const std::uint32_t shift = options.littleEndian ? 8 * i : 8 * (bytes - 1 - i);
        p[i] = static_cast<std::uint8_t>(value >> shift);
    }
}

void Gr2FileWriter::PutNumber(Location at, std::uint32_t memberType, double value) {
    switch (memberType) {
        // Float members keep their IEEE bits and half floats go through the reader library's
        // conversion. Every other kind is an integer whose width is taken at pointer size 64.
        case Real32Member: {
            const float f = static_cast<float>(value);
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            Put(at, bits, 4);
            return;
        }
        case Real16Member:
            Put(at, Real16::FromReal32(static_cast<float>(value)), 2);
            return;
        default:
            Put(at, static_cast<std::uint64_t>(Integer(value)), DataType::GetMemberUnitSizePlatform(memberType, 64));
            return;
    }
}

// No bytes are written here: the pointer becomes a fixup in the source's section, which Assemble
// or WriteImage resolves to a final offset. A null target records nothing and the field stays
// zero.
void Gr2FileWriter::WritePointer(Location at, const Location* target) {
    if (target != nullptr) {
        sections[at.section].fixups.push_back({at, *target});
    }
}

Gr2FileWriter::Location Gr2FileWriter::PlaceString(const std::string& text) {
    // Identical texts share one NUL-terminated copy in the type section's 8-bit area.
    const auto found = strings.find(text);
    if (found != strings.end()) {
        return found->second;
    }
    const Location at = Reserve(options.typeSection, AREA_8, static_cast<std::uint32_t>(text.size() + 1));
    std::memcpy(sections[at.section].areas[AREA_8].data() + at.offset, text.c_str(), text.size() + 1);
    strings.emplace(text, at);
    return at;
}

Gr2FileWriter::Location Gr2FileWriter::PlaceType(const DataTypeDefinition* type) {
    const auto found = types.find(type);
    if (found != types.end()) {
        return found->second;
    }
    const std::uint32_t pointer = options.pointerSize / 8;
    // One record per member holds the 4-byte type, the name and reference pointers, and the 4-byte
    // array width, followed by 12 bytes and one pointer left zero. That is 44 bytes at pointer
    // size 64 and 32 at pointer size 32.
    const std::uint32_t record = 4 + 2 * pointer + 4 + 12 + pointer;
    // Writes GetMemberCount + 1 records, taking the member after the last counted one as well.
    const std::uint32_t count = DataType::GetMemberCount(type) + 1;
    const Location at = Reserve(options.typeSection, AREA_32, record * count);
    // Registered before the members are written, so a type that refers back to itself, directly or
    // through its members, finds this entry instead of recursing forever.
    types.emplace(type, at);
    for (std::uint32_t i = 0; i < count; ++i) {
        const DataTypeDefinition& m = type[i];
        Location field{at.section, at.area, at.offset + i * record};
        Put(field, m.Type, 4);
        field.offset += 4;
        if (m.Name != nullptr) {
            const Location name = PlaceString(m.Name);
            WritePointer(field, &name);
        }
        field.offset += pointer;
        if (m.ReferenceType != nullptr) {
            const Location reference = PlaceType(m.ReferenceType);
            WritePointer(field, &reference);
        }
        field.offset += pointer;
        Put(field, static_cast<std::uint32_t>(m.ArrayWidth), 4);
    }
    return at;
}

Gr2FileWriter::Location Gr2FileWriter::PlaceObject(const Gr2ObjectPtr& object) {
    const auto found = objects.find(object.get());
    if (found != objects.end()) {
        return found->second;
    }
    const int area = AreaOf(object->type);
    const Location at = Reserve(object->section, area, ObjectSize(object->type));
    // Registered before WriteMembers for the same reason: cycles end, and a shared object is
    // placed once with every reference pointing at it.
    objects.emplace(object.get(), at);
    // A mixed-marshalling object gets a marshall record of count 1 that points at its bytes and at
    // its type record, placing the type if needed.
    if (DataType::IsMixedMarshalling(DataType::GetObjectMarshalling(object->type))) {
        sections[object->section].marshalls.push_back({1, at, PlaceType(object->type)});
    }
    WriteMembers(object->type, object.get(), at);
    return at;
}

// Places the elements back to back in one block; count comes from items, or from numbers when
// items is empty.
Gr2FileWriter::Location Gr2FileWriter::PlaceArray(const DataTypeDefinition* type,
                                                  const std::vector<Gr2ObjectPtr>& items,
                                                  const std::vector<double>& numbers, int section) {
    const std::uint32_t size = ObjectSize(type);
    const std::uint32_t count = static_cast<std::uint32_t>(items.empty() ? numbers.size() : items.size());
    const Location at = Reserve(section, AreaOf(type), size * count);
    if (DataType::IsMixedMarshalling(DataType::GetObjectMarshalling(type))) {
        sections[section].marshalls.push_back({count, at, PlaceType(type)});
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const Location element{at.section, at.area, at.offset + i * size};
        if (items.empty()) {
            // A one-number type: the numbers are the elements.
            PutNumber(element, type[0].Type, numbers[i]);
        } else {
            // emplace keeps any earlier placement of the same item, so references to an item
            // already placed elsewhere keep pointing there; other items are referenced inside this
            // array.
            objects.emplace(items[i].get(), element);
            WriteMembers(type, items[i].get(), element);
        }
    }
    return at;
}

bool Gr2FileWriter::WriteMembers(const DataTypeDefinition* type, const Gr2Object* object, Location at) {
    for (const DataTypeDefinition* m = type; m->Type != EndMember; ++m) {
        const Gr2Value* value = nullptr;
        if (object != nullptr) {
            // A member with no name is looked up under the empty string. A missing entry or a null
            // object passes a null value, which leaves the member zero except for transforms.
            const auto found = object->members.find(m->Name != nullptr ? m->Name : "");
            value = found == object->members.end() ? nullptr : &found->second;
        }
        if (!WriteMember(*m, value, at)) {
            return false;
        }
        // Advances by the same unit size times width that ObjectSize sums, keeping both layouts in
        // step.
        at.offset += UnitSize(*m) * DataType::GetMemberArrayWidth(*m);
    }
    return true;
}

bool Gr2FileWriter::WriteMember(const DataTypeDefinition& member, const Gr2Value* value, Location at) {
    const std::uint32_t pointer = options.pointerSize / 8;
    const int section = at.section;
    switch (member.Type) {
        case InlineMember:
            // An inline member is written in place at the holder's offset, from the nested object
            // or from defaults when it is absent.
            return WriteMembers(member.ReferenceType, value != nullptr ? value->object.get() : nullptr, at);
        case TransformMember: {
            // Any value other than exactly 17 numbers falls back to IDENTITY_TRANSFORM.
            const double* words = value != nullptr && value->numbers.size() == 17 ? value->numbers.data() : IDENTITY_TRANSFORM;
            Put(at, static_cast<std::uint32_t>(words[0]), 4);
            for (int i = 1; i < 17; ++i) {
                PutNumber({at.section, at.area, at.offset + 4u * i}, Real32Member, words[i]);
            }
            return true;
        }
        case StringMember:
            if (value != nullptr && value->text) {
                const Location text = PlaceString(*value->text);
                WritePointer(at, &text);
            }
            return true;
        case ReferenceMember:
        case EmptyReferenceMember:
            if (value != nullptr && value->object != nullptr) {
                const Location target = PlaceObject(value->object);
                WritePointer(at, &target);
            }
            return true;
        case VariantReferenceMember:
            if (value != nullptr && value->object != nullptr) {
                // Two pointers: the variant's type record, then the object one pointer width
                // later.
                const Location type = PlaceType(value->variantType);
                const Location target = PlaceObject(value->object);
                WritePointer(at, &type);
                WritePointer({at.section, at.area, at.offset + pointer}, &target);
            }
            return true;
        case ReferenceToArrayMember:
        case ReferenceToVariantArrayMember: {
            const bool variant = member.Type == ReferenceToVariantArrayMember;
            const DataTypeDefinition* element = variant ? (value != nullptr ? value->variantType : nullptr) : member.ReferenceType;
            // The count is the larger of the object and number lists, which matches PlaceArray's
            // choice when only one of them is filled.
            const std::size_t count = value == nullptr ? 0 : std::max(value->objects.size(), value->numbers.size());
            Location field = at;
            if (variant && element != nullptr) {
                const Location type = PlaceType(element);
                WritePointer(field, &type);
            }
            if (variant) {
                field.offset += pointer;
            }
            // A variant array puts its type pointer first; then comes the 4-byte count, with the
            // array pointer 4 bytes after the count. A variant array without a type still stores
            // its count but gets no array pointer.
            Put(field, count, 4);
            if (count > 0 && element != nullptr) {
                // The array is placed in the holder's section.
                const Location array = PlaceArray(element, value->objects, value->numbers, section);
                WritePointer({field.section, field.area, field.offset + 4}, &array);
            }
            return true;
        }
        case ArrayOfReferencesMember: {
            const std::size_t count = value == nullptr ? 0 : value->objects.size();
            Put(at, count, 4);
            if (count > 0) {
                // The pointer block sits in the 32-bit area; null entries stay zero pointers.
                const Location array = Reserve(section, AREA_32, static_cast<std::uint32_t>(count) * pointer);
                WritePointer({at.section, at.area, at.offset + 4}, &array);
                for (std::size_t i = 0; i < count; ++i) {
                    if (value->objects[i] != nullptr) {
                        const Location target = PlaceObject(value->objects[i]);
                        WritePointer({array.section, array.area, array.offset + static_cast<std::uint32_t>(i) * pointer},
                                     &target);
                    }
                }
            }
            return true;
        }
        default: {
            const std::uint32_t unit = UnitSize(member);
            const std::uint32_t width = DataType::GetMemberArrayWidth(member);
            // Writes at most width numbers: extra numbers are ignored and missing ones stay zero.
            for (std::uint32_t i = 0; value != nullptr && i < width && i < value->numbers.size(); ++i) {
                PutNumber({at.section, at.area, at.offset + i * unit}, member.Type, value->numbers[i]);
            }
            return true;
        }
    }
}

// Adds the 4-aligned sizes of the earlier areas, the same padding Assemble and WriteImage use. For
// example, earlier area sizes of 10 and 6 put area offset 4 at 12 + 8 + 4 = 24.
std::uint32_t Gr2FileWriter::Final(const Location& at) const {
    const Section& s = sections[at.section];
    std::uint32_t offset = at.offset;
    for (int area = 0; area < at.area; ++area) {
        offset += Align(static_cast<std::uint32_t>(s.areas[area].size()), 4);
    }
    return offset;
}

bool Gr2FileWriter::Write(const Gr2ObjectPtr& root, std::vector<std::uint8_t>& file, std::string& error) {
    // Allocates at least one section and enough to include the type section. Earlier state is
    // cleared so the same writer can run again.
    sections.assign(std::max<std::uint32_t>({options.sectionCount, 1, static_cast<std::uint32_t>(options.typeSection) + 1}),
                    Section{});
    types.clear();
    strings.clear();
    objects.clear();
    if (root == nullptr || root->type == nullptr) {
        error = "the root object has no type";
        return false;
    }
    // The root type's records are placed first, then the object tree.
    const Location rootType = PlaceType(root->type);
    const Location rootObject = PlaceObject(root);
    return Assemble(rootType, rootObject, file, error);
}

bool Gr2FileWriter::WriteImage(const Gr2ObjectPtr& root, std::vector<std::uint8_t>& image, std::string& error) {
    // Placement runs under default options, and the caller's options are restored on every return
    // path.
    const Options kept = options;
    options = Options{};
    sections.assign(1, Section{});
    types.clear();
    strings.clear();
    objects.clear();
    if (root == nullptr || root->type == nullptr) {
        options = kept;
        error = "the root object has no type";
        return false;
    }
    const Location rootObject = PlaceObject(root);
    options = kept;
    // The image holds together only when everything landed in section 0 and the root sits at
    // offset 0 of the packed areas.
    if (sections.size() != 1 || Final(rootObject) != 0) {
        error = "an image holds one section with the root object at its start";
        return false;
    }
    const Section& section = sections[0];
    image.clear();
    for (int area = 0; area < 3; ++area) {
        image.insert(image.end(), section.areas[area].begin(), section.areas[area].end());
        image.resize(Align(static_cast<std::uint32_t>(image.size()), 4), 0);
    }
    // Each fixup is resolved here: the target's offset from the image start goes into 8
    // little-endian bytes at the source.
    for (const Fixup& fixup : section.fixups) {
        const std::uint64_t offset = Final(fixup.to);
        for (int i = 0; i < 8; ++i) {
            image[Final(fixup.from) + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        }
    }
    return true;
}

// start16 and start8 tell the compressor where the 16- and 8-bit areas begin, and the last
// argument is true for big-endian output. A failed compression or an unknown kind sets error.
bool Gr2FileWriter::Store(const std::vector<std::uint8_t>& data, std::uint32_t start16, std::uint32_t start8,
                          std::vector<std::uint8_t>& stored, std::string& error) const {
    switch (options.compression) {
        case Gr2Format::NO_COMPRESSION:
            stored = data;
            return true;
        case Gr2Format::OODLE0_COMPRESSION:
            if (Oodle0Compressor().Compress(data, start16, start8, !options.littleEndian, stored)) {
                return true;
            }
            break;
        case Gr2Format::OODLE1_COMPRESSION:
            if (Oodle1Compressor().Compress(data, start16, start8, !options.littleEndian, stored)) {
                return true;
            }
            break;
        default:
            break;
    }
    error = "the section cannot be stored with compression " + std::to_string(options.compression);
    return false;
}

bool Gr2FileWriter::Assemble(const Location& rootType, const Location& root, std::vector<std::uint8_t>& file,
                             std::string& error) {
    using namespace Gr2Format;
    const std::uint32_t count = static_cast<std::uint32_t>(sections.size());
    const std::uint32_t headerSize = MIN_HEADER_SIZE + count * SECTION_RECORD_SIZE;
    // Section data offsets are absolute file positions, starting right after the magic value and a
    // header that includes one record per section.
    std::uint32_t position = MAGIC_VALUE_SIZE + headerSize;
    std::vector<std::uint32_t> records(count * SECTION_WORD_COUNT, 0);
    std::vector<std::uint8_t> body;
    auto word = [this](std::uint8_t* p, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            p[i] = static_cast<std::uint8_t>(value >> (options.littleEndian ? 8 * i : 8 * (3 - i)));
        }
    };
    for (std::uint32_t s = 0; s < count; ++s) {
        Section& section = sections[s];
        std::vector<std::uint8_t> data;
        std::uint32_t starts[3];
        for (int area = 0; area < 3; ++area) {
            starts[area] = static_cast<std::uint32_t>(data.size());
            data.insert(data.end(), section.areas[area].begin(), section.areas[area].end());
            // Each area is padded to 4 bytes, the layout Final assumes.
            data.resize(Align(static_cast<std::uint32_t>(data.size()), 4), 0);
        }
        std::vector<std::uint8_t> stored;
        if (!Store(data, starts[1], starts[2], stored, error)) {
            return false;
        }
        stored.resize(Align(static_cast<std::uint32_t>(stored.size()), 4), 0);
        std::uint32_t* record = records.data() + s * SECTION_WORD_COUNT;
        // An empty section records no compression and size 0 and appends no data, but it still
        // gets a data offset and its fixup and marshall tables.
        record[SECTION_COMPRESSION] = data.empty() ? 0 : options.compression;
        record[SECTION_DATA_OFFSET] = position;
        record[SECTION_DATA_SIZE] = static_cast<std::uint32_t>(data.empty() ? 0 : stored.size());
        record[SECTION_EXPANDED_SIZE] = static_cast<std::uint32_t>(data.size());
        record[SECTION_ALIGNMENT] = 4;
        record[SECTION_START_16BIT] = starts[1];
        record[SECTION_START_8BIT] = starts[2];
        if (!data.empty()) {
            body.insert(body.end(), stored.begin(), stored.end());
            position += static_cast<std::uint32_t>(stored.size());
        }
        // Fixups follow the section's data, each as three words in the file's byte order: source
        // offset, target section and target offset.
        record[SECTION_FIXUP_OFFSET] = position;
        record[SECTION_FIXUP_COUNT] = static_cast<std::uint32_t>(section.fixups.size());
        for (const Fixup& fixup : section.fixups) {
            std::uint8_t bytes[FIXUP_RECORD_SIZE];
            word(bytes, Final(fixup.from));
            word(bytes + 4, static_cast<std::uint32_t>(fixup.to.section));
            word(bytes + 8, Final(fixup.to));
            body.insert(body.end(), bytes, bytes + sizeof bytes);
        }
        position += static_cast<std::uint32_t>(section.fixups.size()) * FIXUP_RECORD_SIZE;
        // Marshall records come next: element count, offset, then the type record's section and
        // offset.
        record[SECTION_MARSHALL_OFFSET] = position;
        record[SECTION_MARSHALL_COUNT] = static_cast<std::uint32_t>(section.marshalls.size());
        for (const Marshall& marshall : section.marshalls) {
            std::uint8_t bytes[MARSHALL_RECORD_SIZE];
            word(bytes, marshall.count);
            word(bytes + 4, Final(marshall.at));
            word(bytes + 8, static_cast<std::uint32_t>(marshall.type.section));
            word(bytes + 12, Final(marshall.type));
            body.insert(body.end(), bytes, bytes + sizeof bytes);
        }
        position += static_cast<std::uint32_t>(section.marshalls.size()) * MARSHALL_RECORD_SIZE;
    }
    file.assign(MAGIC_VALUE_SIZE + headerSize, 0);
    MagicValue::GetMagicValueForPlatform(options.pointerSize, options.littleEndian, file.data());
    word(file.data() + MAGIC_OFFSET_HEADER_SIZE, headerSize);
    std::uint8_t* header = file.data() + MAGIC_VALUE_SIZE;
    // The second word is position, which by now has counted every byte of the magic value, header
    // and body, so it equals the file length.
    const std::uint32_t words[HEADER_WORD_COUNT] = {
        options.version, position, 0, MIN_HEADER_SIZE, count,
        static_cast<std::uint32_t>(rootType.section), Final(rootType),
        static_cast<std::uint32_t>(root.section), Final(root), options.typeTag};
    for (std::uint32_t i = 0; i < HEADER_WORD_COUNT; ++i) {
        word(header + 4 * i, words[i]);
    }
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        // The section records follow the fixed part of the header.
        word(header + MIN_HEADER_SIZE + 4 * i, records[i]);
    }
    file.insert(file.end(), body.begin(), body.end());
    return true;
}
