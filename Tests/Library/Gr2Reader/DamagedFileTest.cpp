/*
 * Writes a sample model file, damages it in one way at a time and checks that the loader refuses
 * it, either in Load (null) or later in GetFileInfo (null on each call), and that the debug error
 * count rises. Words reads and writes 32-bit fields at byte positions in the file's byte order.
 * Header and Section give the positions of header fields and of section 0's table fields, and the
 * mutations use the stored offsets to reach fix-up records, marshalling records and objects. Two
 * more tests build files of another type tag whose conversion grows too large, or writes a curve's
 * Format byte past its section. Those files must load and then be refused when their tree is asked
 * for.
 */
#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Tests/Library/Gr2Reader/Gr2TestFiles.h"
#include "Tests/Library/Gr2Reader/ReportLog.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Gr2TestFiles;

namespace {

// Where a damaged file is refused: while loading, or when its tree is asked for.
enum class Refused { OnLoad, OnTree };

struct Damage {
    const char* name;
    bool littleEndian;
    Refused when;
    // Changes the bytes in place, through the raw buffer, through Words, or both.
    std::function<void(Bytes&, Words&)> apply;
};

// The offset of a loaded object inside section 0 of a good copy of the sample file.
std::uint32_t OffsetInSection(const Bytes& good, const std::function<const void*(Gr2FileInfo*)>& pick) {
    std::unique_ptr<Gr2File> file = Load(good);
    Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    return static_cast<std::uint32_t>(static_cast<const u8*>(pick(info)) - file->Section(0));
}

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"not a model file", true, Refused::OnLoad, [](Bytes& b, Words&) { b[0] ^= 0xFF; }},
        {"64-bit data under a 32-bit signature", true, Refused::OnLoad,
         [](Bytes& b, Words&) {
             const std::uint8_t signature[16] = {0xc0, 0x6c, 0xde, 0x29, 0x2b, 0x53, 0xa4, 0xba,
                                                 0xa5, 0xb7, 0xf5, 0x25, 0xee, 0xe2, 0x66, 0xf6};
             // Replaces the first 16 bytes with a different signature while leaving the data as it
             // is.
             std::memcpy(b.data(), signature, 16);
         }},
        {"header format", true, Refused::OnLoad, [](Bytes&, Words& w) { w.Set(20, 1); }},
        {"header beyond the file", true, Refused::OnLoad, [](Bytes&, Words& w) { w.Set(16, 0x7FFFFFF0); }},
        {"section table beyond the header", true, Refused::OnLoad, [](Bytes&, Words& w) { w.Set(w.Header(4), 1000); }},
        {"unknown compression", true, Refused::OnLoad, [](Bytes&, Words& w) { w.Set(w.Section(0, 0), 7); }},
        {"stored size not the expanded size", true, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Section(0, 2), w.Get(w.Section(0, 3)) - 4); }},
        {"section data beyond the file", true, Refused::OnLoad,
         [](Bytes& b, Words& w) { w.Set(w.Section(0, 1), static_cast<std::uint32_t>(b.size()) - 8); }},
        {"section larger than any", true, Refused::OnLoad,
         [](Bytes&, Words& w) {
             // Marks the section compressed, then asks for an expanded size near 2 GB.
             w.Set(w.Section(0, 0), 1);
             w.Set(w.Section(0, 3), 0x7FFFFFFF);
         }},
        {"areas out of order", true, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Section(0, 5), w.Get(w.Section(0, 6)) + 4); }},
        {"byte area beyond the section", true, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Section(0, 6), w.Get(w.Section(0, 3)) + 4); }},
        {"fix-up table beyond the file", true, Refused::OnLoad,
         [](Bytes& b, Words& w) { w.Set(w.Section(0, 7), static_cast<std::uint32_t>(b.size()) - 8); }},
        {"fix-up count beyond the file", true, Refused::OnLoad, [](Bytes&, Words& w) { w.Set(w.Section(0, 8), 0x40000000); }},
        {"fix-up into a section that does not exist", true, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Get(w.Section(0, 7)) + 4, 5); }},
        {"fix-up written past the section", true, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Get(w.Section(0, 7)), w.Get(w.Section(0, 3)) - 4); }},
        {"fix-up pointing past the section", true, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Get(w.Section(0, 7)) + 8, w.Get(w.Section(0, 3)) + 1); }},
        {"marshalling table beyond the file", false, Refused::OnLoad,
         [](Bytes& b, Words& w) { w.Set(w.Section(0, 9), static_cast<std::uint32_t>(b.size()) - 4); }},
        {"marshalled objects past the section", false, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Get(w.Section(0, 9)), 0x10000); }},
        {"marshalling type in a section that does not exist", false, Refused::OnLoad,
         [](Bytes&, Words& w) { w.Set(w.Get(w.Section(0, 9)) + 8, 3); }},
        {"marshalling over its own type", false, Refused::OnLoad,
         [](Bytes&, Words& w) {
             // Marshalling record words, as these cases use them: 0 the object count, 4 the
             // objects' offset, 8 the type's section and 12 the type's offset.
             const std::size_t record = w.Get(w.Section(0, 9));
             w.Set(record + 4, w.Get(record + 12));  // the objects start where their type does
             w.Set(record, 1);
         }},
        {"root outside the sections", true, Refused::OnTree,
         [](Bytes&, Words& w) { w.Set(w.Header(8), w.Get(w.Section(0, 3)) + 8); }},
        {"type list without its end marker", true, Refused::OnTree,
         [](Bytes&, Words& w) {
             // The root's type is pointed at a last record of the section that is not an end.
             const std::uint32_t last = w.Get(w.Section(0, 3)) - 44;
             // Points the root's type at the last 44 bytes of section 0, which are overwritten
             // below.
             w.Set(w.Header(6), last);
             const std::size_t at = w.Get(w.Section(0, 1)) + last;
             for (std::uint32_t i = 0; i < 44; i += 4) {
                 w.Set(at + i, i == 0 ? 19 : 0);
             }
         }},
        {"array count beyond its memory", true, Refused::OnTree,
         [](Bytes& b, Words& w) {
             const std::uint32_t root = w.Get(w.Header(8));
             // 100000 elements cannot fit in the memory behind the count.
             w.Set(w.Get(w.Section(0, 1)) + root + 24, 100000);  // the texture count
             (void)b;
         }},
        {"negative count", true, Refused::OnTree,
         [](Bytes&, Words& w) { w.Set(w.Get(w.Section(0, 1)) + w.Get(w.Header(8)) + 24, 0xFFFFFFFF); }},
        {"text at the end of its section", true, Refused::OnTree,
         [](Bytes&, Words& w) {
             const std::size_t fixups = w.Get(w.Section(0, 7));
             for (std::uint32_t i = 0; i < w.Get(w.Section(0, 8)); ++i) {
                 // Retargets the fix-up that fills the root's field at offset 16 so the text
                 // starts exactly at the section's end, with no bytes left for it.
                 if (w.Get(fixups + 12 * i) == w.Get(w.Header(8)) + 16) {  // FromFileName
                     w.Set(fixups + 12 * i + 8, w.Get(w.Section(0, 3)));
                 }
             }
         }},
        {"curve of another encoding than its type", true, Refused::OnTree,
         [](Bytes& b, Words& w) {
             // Taken before the change so OffsetInSection loads an undamaged copy.
             const Bytes good = b;
             const std::uint32_t curve = OffsetInSection(good, [](Gr2FileInfo* info) {
                 return info->Animations.Items[0]->TrackGroups.Items[0]->TransformTracks.Items[1].OrientationCurve.CurveData.Object;
             });
             b[w.Get(w.Section(0, 1)) + curve] = 1;  // DaK32fC32f over packed quaternion data
         }},
    };
    return damages;
}

TEST(DamagedFile, IsReportedAndRefusedWithoutReadingOutsideWhatWasLoaded) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        Gr2FileWriter::Options options;
        options.littleEndian = damage.littleEndian;
        // Each damage starts from a fresh file in its own byte order.
        Bytes bytes = Write(SampleTree(), options);
        {
            // The undamaged file loads.
            std::unique_ptr<Gr2File> good = Load(bytes);
            // Checking the undamaged file first shows the refusal below comes from the damage
            // alone.
            ASSERT_NE(good, nullptr);
            ASSERT_NE(Gr2Reader::GetFileInfo(*good), nullptr);
        }
        Words words(bytes, damage.littleEndian);
        damage.apply(bytes, words);
        // Counted before Load, so reports from either Load or GetFileInfo raise the count.
        const int errors = Debug::Instance()->GetErrorCount();
        std::unique_ptr<Gr2File> file = Load(bytes);
        if (damage.when == Refused::OnLoad) {
            EXPECT_EQ(file, nullptr);
        } else {
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(Gr2Reader::GetFileInfo(*file), nullptr);
            EXPECT_EQ(Gr2Reader::GetFileInfo(*file), nullptr);  // and stays refused
        }
        EXPECT_GT(Debug::Instance()->GetErrorCount(), errors);
    }
}

// A file of another version whose one skeleton stores its bones as a byte each: converted, every
// byte becomes a whole run-time bone, so a small file asks for a tree far larger than itself.
extern const DataTypeDefinition ByteBoneType[];
const DataTypeDefinition ByteBoneType[] = {{UInt8Member, "ParentIndex"}, {EndMember}};
extern const DataTypeDefinition ByteSkeletonType[];
const DataTypeDefinition ByteSkeletonType[] = {
    {StringMember, "Name"}, {ReferenceToArrayMember, "Bones", ByteBoneType}, {EndMember}};
extern const DataTypeDefinition ByteFileType[];
const DataTypeDefinition ByteFileType[] = {{ArrayOfReferencesMember, "Skeletons", ByteSkeletonType}, {EndMember}};

// Each bone is an empty byte object. The type tag is not the run-time one, so GetFileInfo converts
// the tree, and conversion turns each byte into a full bone.
Bytes ByteBonesFile(int bones) {
    std::vector<Gr2ObjectPtr> bytes;
    for (int i = 0; i < bones; ++i) {
        bytes.push_back(Gr2Object::Make(ByteBoneType));
    }
    Gr2ObjectPtr skeleton = Gr2Object::Make(ByteSkeletonType);
    skeleton->Text("Name", "bytes").Array("Bones", bytes);
    Gr2ObjectPtr root = Gr2Object::Make(ByteFileType);
    root->Array("Skeletons", {skeleton});
    Gr2FileWriter::Options options;
    options.typeTag = 0x1234;
    return Write(root, options);
}

TEST(DamagedFile, ConversionFarLargerThanTheFileIsRefused) {
    {
        // Ten bones convert, so the refusal below comes from size alone.
        std::unique_ptr<Gr2File> file = Load(ByteBonesFile(10));
        ASSERT_NE(file, nullptr);
        const Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(+info->Skeletons.Items[0]->Bones.Count, 10);
    }
    // 8,000 bytes ask for 1.3 MB.
    std::unique_ptr<Gr2File> file = Load(ByteBonesFile(8000));
    ASSERT_NE(file, nullptr);
    // The log is created before GetFileInfo so the refusal message is captured in it.
    const ReportLog log;
    EXPECT_EQ(Gr2Reader::GetFileInfo(*file), nullptr);
    EXPECT_NE(log.Text().find("converted object tree would take more than"), std::string::npos) << log.Text();
}

// A file of another version whose one curve keeps its data in an object of a type of no bytes,
// the last object of its section: the check of the stored tree finds the object's no bytes inside
// the section, but the Format byte the conversion writes into curve data would land past it.
extern const DataTypeDefinition NoBytesType[];
const DataTypeDefinition NoBytesType[] = {{EndMember}};
extern const DataTypeDefinition OwnCurveType[];
const DataTypeDefinition OwnCurveType[] = {{VariantReferenceMember, "CurveData"}, {EndMember}};
extern const DataTypeDefinition OwnTrackType[];
const DataTypeDefinition OwnTrackType[] = {{InlineMember, "OrientationCurve", OwnCurveType}, {EndMember}};
extern const DataTypeDefinition OwnTrackGroupType[];
const DataTypeDefinition OwnTrackGroupType[] = {{ReferenceToArrayMember, "TransformTracks", OwnTrackType}, {EndMember}};
extern const DataTypeDefinition OwnAnimationType[];
const DataTypeDefinition OwnAnimationType[] = {{ArrayOfReferencesMember, "TrackGroups", OwnTrackGroupType}, {EndMember}};
extern const DataTypeDefinition OwnFileType[];
const DataTypeDefinition OwnFileType[] = {{ArrayOfReferencesMember, "Animations", OwnAnimationType}, {EndMember}};

// Builds the chain file, animation, track group, track, curve and curve data, with the data object
// of the given type last. The type tag forces conversion, and two sections are written.
Bytes CurveDataAtSectionEndFile(const DataTypeDefinition* dataType) {
    Gr2ObjectPtr track = Gr2Object::Make(OwnTrackType, 1);
    Gr2ObjectPtr curve = Gr2Object::Make(OwnCurveType, 1);
    curve->VariantOf("CurveData", Gr2Object::Make(dataType, 1));
    track->Reference("OrientationCurve", curve);
    Gr2ObjectPtr group = Gr2Object::Make(OwnTrackGroupType, 1);
    group->Array("TransformTracks", {track});
    Gr2ObjectPtr animation = Gr2Object::Make(OwnAnimationType, 1);
    animation->Array("TrackGroups", {group});
    Gr2ObjectPtr root = Gr2Object::Make(OwnFileType, 1);
    root->Array("Animations", {animation});
    Gr2FileWriter::Options options;
    options.typeTag = 0x1234;
    options.sectionCount = 2;
    return Write(root, options);
}

TEST(DamagedFile, CurveFormatPastItsSectionIsRefused) {
    {
        // Curve data with room for its Format byte converts.
        std::unique_ptr<Gr2File> file = Load(CurveDataAtSectionEndFile(Gr2TypeTree::CurveDataHeaderType));
        ASSERT_NE(file, nullptr);
        const Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(+info->Animations.Count, 1);
    }
    std::unique_ptr<Gr2File> file = Load(CurveDataAtSectionEndFile(NoBytesType));
    ASSERT_NE(file, nullptr);
    // Counted after Load because this file is refused only when its tree is asked for.
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_EQ(Gr2Reader::GetFileInfo(*file), nullptr);
    EXPECT_GT(Debug::Instance()->GetErrorCount(), errors);
}

}  // namespace
