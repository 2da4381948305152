/*
 * Prints a text dump of a model file to out. Print reads the bytes twice: a partial read supplies
 * the header and the section table (PrintSections), then a full read supplies the root type for
 * PrintType and the run-time file information for PrintObject. PrintObject walks a member
 * definition list up to EndMember, and PrintMember dispatches each member by type to
 * PrintReference, PrintArray, PrintCurve or PrintScalars. The seen set of (object, type) pairs
 * keeps shared or cyclic references from printing twice, MAX_DEPTH bounds most recursion, and
 * elementLimit caps array lengths, with zero meaning no cap.
 */
#include "Tools/Gr2Inspector/Gr2Inspector.h"

#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2File.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/MagicValue.h"
#include "Library/Gr2Reader/Real16.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using Gr2Bytes::Load;

namespace {

constexpr int MAX_DEPTH = 16;
// Indexed by a section's compression word; values 3 and above print as unknown compression.
constexpr const char* COMPRESSION_NAMES[] = {"none", "Oodle0", "Oodle1"};

const char* Name(const DataTypeDefinition& member) { return member.Name != nullptr ? member.Name : "(unnamed)"; }

}  // namespace

void Gr2Inspector::Indent(int depth) {
    for (int i = 0; i < depth; ++i) {
        out << "  ";
    }
}

// The partial read comes first, so a file the full reader refuses still shows its header and
// sections.
bool Gr2Inspector::Print(const std::vector<std::uint8_t>& bytes) {
    Gr2MemoryReader partialReader(bytes.data(), bytes.size());
    std::unique_ptr<Gr2File> partial = Gr2Reader::ReadPartialFileFromReader(partialReader);
    if (partial == nullptr) {
        out << "not a readable model file\n";
        return false;
    }
    MagicValue::Properties properties;
    MagicValue::GetMagicValueProperties(partial->SourceMagicValue(), properties);
    out << "file: " << properties.pointerSize << "-bit pointers, " << (properties.littleEndian ? "little" : "big")
        << "-endian, revision " << partial->HeaderWord(Gr2Format::HEADER_VERSION) << ", type tag 0x" << std::hex
        << Gr2Reader::GetFileTypeTag(*partial) << std::dec << "\n";
    PrintSections(*partial);
    Gr2MemoryReader reader(bytes.data(), bytes.size());
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadEntireFileFromReader(reader);
    if (file == nullptr) {
        out << "refused by the reader (see the log)\n";
        return false;
    }
    const Variant root = Gr2Reader::GetDataTreeFromFile(*file);
    Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    if (info == nullptr) {
        out << "the object tree is refused by the reader (see the log)\n";
        return false;
    }
    out << "root type:\n";
    PrintType(root.Type, 1);
    out << "objects (as the run-time file information):\n";
    // The walk uses the library's FileInfoType definition, so it prints the run-time structure
    // rather than the file's own root type.
    PrintObject(Gr2TypeTree::FileInfoType, reinterpret_cast<const std::uint8_t*>(info), 1);
    return true;
}

void Gr2Inspector::PrintSections(const Gr2File& file) {
    out << "sections: " << file.SectionCount() << "\n";
    for (int i = 0; i < file.SectionCount(); ++i) {
        using namespace Gr2Format;
        const std::uint32_t compression = file.SectionWord(i, SECTION_COMPRESSION);
        out << "  " << Gr2File::GetStandardSectionName(i) << ": "
            << (compression < 3 ? COMPRESSION_NAMES[compression] : "unknown compression") << ", "
            << file.SectionWord(i, SECTION_DATA_SIZE) << " bytes at " << file.SectionWord(i, SECTION_DATA_OFFSET)
            << ", expanded " << file.SectionWord(i, SECTION_EXPANDED_SIZE) << ", 16-bit area at "
            << file.SectionWord(i, SECTION_START_16BIT) << ", byte area at " << file.SectionWord(i, SECTION_START_8BIT)
            << ", " << file.SectionWord(i, SECTION_FIXUP_COUNT) << " fix-ups, "
            << file.SectionWord(i, SECTION_MARSHALL_COUNT) << " marshalling records\n";
    }
}

void Gr2Inspector::PrintType(const DataTypeDefinition* type, int depth) {
    // Stops at a null list or at EndMember. Only inline members recurse, so the nested layout of
    // embedded structures is shown down to MAX_DEPTH.
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        Indent(depth);
        out << Name(*m) << ": " << DataType::GetMemberTypeName(m->Type);
        if (m->ArrayWidth > 1) {
            out << "[" << m->ArrayWidth << "]";
        }
        out << "\n";
        if (m->Type == InlineMember && depth < MAX_DEPTH) {
            PrintType(m->ReferenceType, depth + 1);
        }
    }
}

// Members lie back to back, so after each member the data pointer moves on by the size DataType
// gives for it.
void Gr2Inspector::PrintObject(const DataTypeDefinition* type, const std::uint8_t* object, int depth) {
    for (const DataTypeDefinition* m = type; m != nullptr && m->Type != EndMember; ++m) {
        PrintMember(*m, object, depth);
        object += DataType::GetMemberTypeSize(*m);
    }
}

// A null pointer prints as null. A pair already in seen prints as shown above; the same address
// seen under another type prints again. Past MAX_DEPTH only the newline is printed, yet the pair
// is still recorded.
void Gr2Inspector::PrintReference(const DataTypeDefinition* type, const std::uint8_t* object, int depth) {
    if (object == nullptr) {
        out << " null\n";
        return;
    }
    if (!seen.emplace(object, type).second) {
        out << " (shown above)\n";
        return;
    }
    out << "\n";
    if (depth < MAX_DEPTH) {
        PrintObject(type, object, depth);
    }
}

void Gr2Inspector::PrintArray(const DataTypeDefinition* type, std::int32_t count, const std::uint8_t* items,
                              int depth) {
    out << " [" << count << "]";
    // A non-positive count, null items or null type prints just the count.
    if (count <= 0 || items == nullptr || type == nullptr) {
        out << "\n";
        return;
    }
    // An array of one number each: shown on one line.
    if (type[0].Type != EndMember && type[1].Type == EndMember && type[0].Type >= Real32Member &&
        type[0].Type != EmptyReferenceMember) {
        DataTypeDefinition flat = type[0];
        flat.ArrayWidth = count;
        PrintScalars(flat, items);
        out << "\n";
        return;
    }
    out << "\n";
    // Elements are size bytes apart. At MAX_DEPTH no element prints, but the more line is still
    // based on shown.
    const std::int32_t shown = elementLimit == 0 ? count : std::min(count, elementLimit);
    const std::uint32_t size = DataType::GetTotalObjectSize(type);
    for (std::int32_t i = 0; i < shown && depth < MAX_DEPTH; ++i) {
        Indent(depth);
        out << "[" << i << "]\n";
        PrintObject(type, items + static_cast<std::size_t>(i) * size, depth + 1);
    }
    if (shown < count) {
        Indent(depth);
        out << "... " << count - shown << " more\n";
    }
}

void Gr2Inspector::PrintScalars(const DataTypeDefinition& member, const std::uint8_t* data) {
    const std::uint32_t width = DataType::GetMemberArrayWidth(member);
    const std::uint32_t unit = DataType::GetMemberUnitSize(member);
    // A nonzero elementLimit caps scalars at 16 per line, whatever its value.
    const std::uint32_t shown = elementLimit == 0 ? width : std::min<std::uint32_t>(width, 16);
    for (std::uint32_t i = 0; i < shown; ++i, data += unit) {
        out << " ";
        switch (member.Type) {
            case Real32Member:
                out << Load<float>(data);
                break;
            case Real16Member:
                out << Real16::ToReal32(Load<std::uint16_t>(data));
                break;
            case Int8Member:
            case BinormalInt8Member:
                // Widened to int so the byte prints as a number rather than a character.
                out << int{Load<std::int8_t>(data)};
                break;
            case UInt8Member:
            case NormalUInt8Member:
                out << int{*data};
                break;
            case Int16Member:
            case BinormalInt16Member:
                out << Load<std::int16_t>(data);
                break;
            case UInt16Member:
            case NormalUInt16Member:
                out << Load<std::uint16_t>(data);
                break;
            case UInt32Member:
                out << Load<std::uint32_t>(data);
                break;
            case StringMember: {
                const char* text = Load<const char*>(data);
                // The member holds a text pointer, printed in quotes, or null when the pointer is
                // null.
                out << (text != nullptr ? "\"" + std::string(text) + "\"" : std::string("null"));
                break;
            }
            // Any other member type is read as a signed 32-bit number.
            default:
                out << Load<std::int32_t>(data);
                break;
        }
    }
    if (shown < width) {
        out << " ...";
    }
}

// The variant is copied into a Gr2Curve2 with memcpy so it needn't be aligned. Returns false for a
// type that is no known curve format or a null object, and the caller then prints a plain variant
// reference.
bool Gr2Inspector::PrintCurve(const std::uint8_t* variant) {
    Gr2Curve2 curve;
    std::memcpy(&curve, variant, sizeof curve);
    const int format = Curve::CurveFindFormatFromDefinition(curve.CurveData.Type);
    if (format < 0 || curve.CurveData.Object == nullptr) {
        return false;
    }
    out << " curve " << Gr2TypeTree::CurveFormatNames[format] << ", degree " << Curve::CurveGetDegree(curve) << ", "
        << Curve::CurveGetKnotCount(curve) << " knots of dimension " << Curve::CurveGetDimension(curve) << "\n";
    return true;
}

void Gr2Inspector::PrintMember(const DataTypeDefinition& member, const std::uint8_t* data, int depth) {
    Indent(depth);
    out << Name(member) << ":";
    switch (member.Type) {
        // The object is embedded in place. This branch has no depth check of its own.
        case InlineMember:
            out << "\n";
            PrintObject(member.ReferenceType, data, depth + 1);
            return;
        case ReferenceMember:
        case EmptyReferenceMember:
            PrintReference(member.ReferenceType, Load<const std::uint8_t*>(data), depth + 1);
            return;
        // Type pointer at offset 0 and object pointer at offset 8, which assumes 8-byte pointers.
        case VariantReferenceMember:
            if (!PrintCurve(data)) {
                PrintReference(Load<const DataTypeDefinition*>(data), Load<const std::uint8_t*>(data + 8), depth + 1);
            }
            return;
        case ReferenceToArrayMember:
            // Count at offset 0 and item pointer at offset 4.
            PrintArray(member.ReferenceType, Load<std::int32_t>(data), Load<const std::uint8_t*>(data + 4), depth + 1);
            return;
        case ReferenceToVariantArrayMember:
            // Element type at offset 0, count at 8 and item pointer at 12.
            PrintArray(Load<const DataTypeDefinition*>(data), Load<std::int32_t>(data + 8),
                       Load<const std::uint8_t*>(data + 12), depth + 1);
            return;
        // A count, then a pointer to an array of 8-byte object pointers, each printed as a
        // reference.
        case ArrayOfReferencesMember: {
            const std::int32_t count = Load<std::int32_t>(data);
            const std::uint8_t* items = Load<const std::uint8_t*>(data + 4);
            out << " [" << count << "]\n";
            const std::int32_t shown = elementLimit == 0 ? count : std::min(count, elementLimit);
            for (std::int32_t i = 0; i < shown && items != nullptr; ++i) {
                Indent(depth + 1);
                out << "[" << i << "]";
                PrintReference(member.ReferenceType, Load<const std::uint8_t*>(items + 8 * i), depth + 2);
            }
            return;
        }
        // A flags word, the position as 3 floats from offset 4, and the orientation as 4 floats
        // from offset 16.
        case TransformMember:
            out << " flags " << Load<std::uint32_t>(data) << ", position " << Load<float>(data + 4) << " "
                << Load<float>(data + 8) << " " << Load<float>(data + 12) << ", orientation " << Load<float>(data + 16)
                << " " << Load<float>(data + 20) << " " << Load<float>(data + 24) << " " << Load<float>(data + 28) << "\n";
            return;
        default:
            PrintScalars(member, data);
            out << "\n";
            return;
    }
}
