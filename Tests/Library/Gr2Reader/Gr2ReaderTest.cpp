/*
 * Loads GR2 files with Gr2Reader and checks the resulting trees: one assembled byte by byte in
 * HandFile, and others written by Gr2FileWriter in either byte order, compressed, split over two
 * sections or carrying a foreign type tag. Load builds a Gr2File from bytes; GetDataTreeFromFile
 * gives the stored root, while GetFileInfo returns it as Gr2FileInfo, converting into the file's
 * conversion buffer when the tag differs from its own. Tests patch written bytes through Words,
 * which addresses header words and section record words by index, to reach cases the writer does
 * not produce. Debug's warning count is sampled before and after to show exactly where a warning
 * is raised.
 */
#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Gr2Reader/MagicValue.h"
#include "Tests/Library/Gr2Reader/Gr2TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Gr2TestFiles;
using Gr2Bytes::Load;

namespace {

// A file assembled byte by byte from the format's tables, not by the writer: 64-bit pointers,
// one section. Its root type is {Int32 "Count", String "Label", Reference "Next" (to its own
// type)}; the root holds 42, "hello" and a pointer to itself. Type tag 0x1234: not the file
// information type.
class HandFile {
public:
    // The constructor builds the whole file in order: preamble, header and section record, section
    // data, fix-ups, and last the size word once the length is known.
    explicit HandFile(bool littleEndian) : littleEndian(littleEndian) {
        const std::uint8_t signatureLE[16] = {0x5e, 0x49, 0x9b, 0xe5, 0x14, 0x1f, 0x63, 0x6f,
                                              0xa9, 0xeb, 0x13, 0x1e, 0xc4, 0xed, 0xbe, 0x90};
        const std::uint8_t signatureBE[16] = {0xe3, 0xd4, 0x95, 0x31, 0x62, 0x4f, 0xdc, 0x20,
                                              0x3a, 0xd0, 0x36, 0xcc, 0x89, 0xff, 0x82, 0xb1};
        // The first 32 bytes hold the 16-byte signature, which alone selects the byte order, and
        // the header size at offset 16.
        bytes.assign(32, 0);
        std::memcpy(bytes.data(), littleEndian ? signatureLE : signatureBE, 16);
        Word(16, HEADER_SIZE);  // header and one section record
        // Header (at 32): version 7, total size, CRC, section table at 72, 1 section, root
        // type (0, 0), root object (0, 176), tag.
        bytes.resize(32 + HEADER_SIZE, 0);
        // Word 1, the total size, stays 0 until the end; the CRC stays 0, and the little-endian
        // load still raises no warning.
        const std::uint32_t header[] = {7, 0, 0, 72, 1, 0, TYPE_OFFSET, 0, ROOT_OFFSET, TAG};
        for (std::uint32_t i = 0; i < std::size(header); ++i) {
            Word(32 + 4 * i, header[i]);
        }
        // Section data at 148: three definitions and the end marker (4 x 44 bytes), the root
        // (4 + 8 + 8 bytes), then the byte area with the names and the text.
        std::vector<std::uint8_t> section(STRINGS_OFFSET, 0);
        // The names land at 196, 202 and 208 and the text at 213: Count with its terminator is 6
        // bytes, Label 6 more, Next 5.
        const std::string texts("Count\0Label\0Next\0hello\0", 23);
        section.insert(section.end(), texts.begin(), texts.end());
        // 196 + 23 = 219 bytes of section round up to 220, the 4-byte alignment the record
        // declares.
        section.resize((section.size() + 3) & ~std::size_t{3}, 0);
        const std::uint32_t kinds[3] = {19, 8, 2};
        // dataOffset is 32 + 116 = 148, right after the header and its single record.
        dataOffset = static_cast<std::uint32_t>(bytes.size());
        bytes.insert(bytes.end(), section.begin(), section.end());
        for (std::uint32_t i = 0; i < 3; ++i) {
            // Each definition's first word is its member kind; ExpectHandContent checks the first
            // and third come back as Int32Member and ReferenceMember.
            Word(dataOffset + 44 * i, kinds[i]);
        }
        Word(dataOffset + ROOT_OFFSET, 42);
        // Fix-ups: the three names, the third member's type, the root's text and pointer.
        const std::uint32_t fixups[][3] = {{4, 0, STRINGS_OFFSET},         {48, 0, STRINGS_OFFSET + 6},
                                           {92, 0, STRINGS_OFFSET + 12},   {100, 0, TYPE_OFFSET},
                                           {ROOT_OFFSET + 4, 0, STRINGS_OFFSET + 17}, {ROOT_OFFSET + 12, 0, ROOT_OFFSET}};
        // Each fix-up is {offset in this section, target section, target offset}; with a
        // definition's name pointer at +4 and reference type at +12, entries 4, 48 and 92 are the
        // three names and 100 = 88 + 12 points Next's type back at the table's start.
        const std::uint32_t fixupOffset = static_cast<std::uint32_t>(bytes.size());
        for (const auto& fixup : fixups) {
            for (std::uint32_t w : fixup) {
                // Each word grows the file by four bytes before it is written, since Word only
                // writes inside bytes.
                bytes.resize(bytes.size() + 4);
                Word(bytes.size() - 4, w);
            }
        }
        // The section record (at header + 72): no compression, data, sizes, alignment 4, the
        // 16-bit and byte areas both starting at STRINGS_OFFSET, the fix-ups, no marshalling.
        const std::uint32_t record[11] = {0, dataOffset, std::uint32_t(section.size()), std::uint32_t(section.size()), 4,
                                          STRINGS_OFFSET, STRINGS_OFFSET, fixupOffset, std::uint32_t(std::size(fixups)),
                                          std::uint32_t(bytes.size()), 0};
        // Stored and expanded sizes are equal because nothing is compressed, and the marshalling
        // list gets the file's end as its offset with a count of 0.
        for (std::uint32_t i = 0; i < 11; ++i) {
            Word(32 + 72 + 4 * i, record[i]);
        }
        // Patched last, after every append, so the total size equals bytes.size().
        Word(36, std::uint32_t(bytes.size()));
    }

    // 72 bytes of header fields followed by one 44-byte section record.
    static constexpr std::uint32_t HEADER_SIZE = 72 + 44;
    static constexpr std::uint32_t TYPE_OFFSET = 0;
    // Four 44-byte definitions, 4 × 44 = 176, come before the root.
    static constexpr std::uint32_t ROOT_OFFSET = 176;
    // The root is 4 + 8 + 8 = 20 bytes, so the byte area starts at 176 + 20 = 196.
    static constexpr std::uint32_t STRINGS_OFFSET = 196;
    static constexpr std::uint32_t TAG = 0x1234;

    Bytes bytes;

private:
    // Writes one 32-bit word at a byte offset in the chosen order; the offset must already lie
    // inside bytes.
    void Word(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = std::uint8_t(value >> (littleEndian ? 8 * i : 8 * (3 - i)));
        }
    }
    bool littleEndian;
    std::uint32_t dataOffset = 0;
};

void ExpectHandContent(const Gr2File& file) {
    const Variant root = Gr2Reader::GetDataTreeFromFile(file);
    ASSERT_NE(+root.Type, nullptr);
    ASSERT_NE(+root.Object, nullptr);
    EXPECT_EQ(+root.Type[0].Type, u32{Int32Member});
    EXPECT_STREQ(root.Type[0].Name, "Count");
    EXPECT_STREQ(root.Type[1].Name, "Label");
    EXPECT_EQ(+root.Type[2].Type, u32{ReferenceMember});
    // The fix-up at offset 100 has to resolve to the definitions' own start, which makes the type
    // refer to itself.
    EXPECT_EQ(+root.Type[2].ReferenceType, +root.Type);
    EXPECT_EQ(+root.Type[3].Type, u32{EndMember});
    const u8* object = static_cast<const u8*>(root.Object);
    // The Int32 sits at 0 and 64-bit pointers at 4 and 12; the pointer at 12 must equal the root,
    // its fix-up target being ROOT_OFFSET.
    EXPECT_EQ(Load<s32>(object), 42);
    EXPECT_STREQ(Load<const char*>(object + 4), "hello");
    EXPECT_EQ(Load<const void*>(object + 12), +root.Object);
    // The tag comes back as written in either byte order.
    EXPECT_EQ(Gr2Reader::GetFileTypeTag(file), HandFile::TAG);
}

TEST(Gr2Reader, ReadsAFileAssembledByHandInEitherByteOrder) {
    const int warnings = Debug::Instance()->GetWarningCount();
    HandFile little(true);
    std::unique_ptr<Gr2File> file = Load(little.bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->IsByteReversed());
    // The native-order file raises no warning at all, even with a CRC of 0.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    ExpectHandContent(*file);

    HandFile big(false);
    std::unique_ptr<Gr2File> twin = Load(big.bytes);
    ASSERT_NE(twin, nullptr);
    // The big-endian signature alone makes the reader swap every word, and ExpectHandContent still
    // sees the same values.
    EXPECT_TRUE(twin->IsByteReversed());
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);  // the endian warning
    ExpectHandContent(*twin);
}

TEST(Gr2Reader, HeaderShorterThanItsFieldsReadsZeros) {
    HandFile hand(true);
    Bytes& bytes = hand.bytes;
    // Words writes in the little-endian order the HandFile was built in.
    Words words(bytes, true);
    // A header of 32 bytes: words 0 to 7. The section count (word 4) is made 0; what lies after
    // the 32 bytes in the file (the old tag among it) is not read.
    words.Set(16, 32);
    words.Set(words.Header(4), 0);
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    // With a 32-byte header the tag (word 9) lies outside it and reads as 0, as does any later
    // word such as 17, whatever bytes follow in the file.
    EXPECT_EQ(file->SectionCount(), 0);
    EXPECT_EQ(Gr2Reader::GetFileTypeTag(*file), 0u);
    EXPECT_EQ(file->HeaderWord(17), 0u);
}

TEST(Gr2Reader, EmptySectionStaysNullAndPointersIntoItAreNull) {
    // Two sections: the root and its types in the first, nothing in the second; the root's
    // texture reference is pointed into the empty one.
    Gr2ObjectPtr info = ModelBuilder::FileInfo("empty.max");
    Gr2FileWriter::Options options;
    options.sectionCount = 2;
    Bytes bytes = Write(info, options);
    Words words(bytes, true);
    // Section record word 7 is the fix-up list's offset and word 8 its count, per the record
    // layout HandFile writes; each fix-up is three words, 12 bytes.
    const std::size_t fixups = words.Get(words.Section(0, 7));
    const std::uint32_t count = words.Get(words.Section(0, 8));
    std::uint32_t redirected = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The art tool reference is the root's first member: offset of the root.
        if (words.Get(fixups + 12 * i) == words.Get(words.Header(8))) {
            // Target section 1 at offset 0: the pointer now leads into the empty section.
            words.Set(fixups + 12 * i + 4, 1);
            words.Set(fixups + 12 * i + 8, 0);
            ++redirected;
        }
    }
    // Exactly one fix-up sits at the root's offset; with none redirected the load below would
    // check nothing.
    ASSERT_EQ(redirected, 1u);
    // Record word 3, the expanded size, is 0 for the second section.
    EXPECT_EQ(words.Get(words.Section(1, 3)), 0u);
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    // An empty section gets no memory, and a pointer fixed into it is left null instead of
    // pointing at nothing.
    EXPECT_EQ(file->Section(1), nullptr);
    Gr2FileInfo* root = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(+root->ArtToolInfo, nullptr);
    ASSERT_NE(+root->ExporterInfo, nullptr);
    EXPECT_STREQ(root->ExporterInfo->ExporterName, "Gr2FileWriter");
    EXPECT_EQ(file->GetFileSectionOfLoadedObject(root), 0);
    int outside = 0;
    // An address outside every loaded section maps to -1.
    EXPECT_EQ(file->GetFileSectionOfLoadedObject(&outside), -1);
}

// The content of the sample tree as the game reads it.
void ExpectSampleContent(Gr2FileInfo* info) {
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->FromFileName, "strip.max");
    ASSERT_EQ(+info->Models.Count, 1);
    const Gr2Model* model = info->Models.Items[0];
    EXPECT_STREQ(model->Name, "strip");
    const Gr2Skeleton* skeleton = model->Skeleton;
    ASSERT_EQ(+skeleton->Bones.Count, 3);
    EXPECT_STREQ(skeleton->Bones.Items[2].Name, "tip");
    EXPECT_EQ(+skeleton->Bones.Items[2].ParentIndex, 1);
    EXPECT_FLOAT_EQ(skeleton->Bones.Items[1].Transform.Position[1], 1.0f);
    EXPECT_FLOAT_EQ(skeleton->Bones.Items[1].Transform.Orientation[3], 1.0f);
    ASSERT_EQ(+model->MeshBindings.Count, 1);
    const Gr2Mesh* mesh = model->MeshBindings.Items[0].Mesh;
    // The mesh reached through the model's binding and the one in the file's mesh list are the
    // same object, not two copies.
    EXPECT_EQ(mesh, static_cast<const Gr2Mesh*>(info->Meshes.Items[0]));
    const Gr2VariantArray vertices = mesh->PrimaryVertexData->Vertices;
    EXPECT_TRUE(DataType::DataTypesAreEqualWithNames(vertices.Type, Gr2TypeTree::PWNT3432VertexType));
    ASSERT_EQ(+vertices.Count, 4);
    // Vertices are 40 bytes apart, so the third starts at 2 × 40 = 80.
    const u8* third = static_cast<const u8*>(vertices.Items) + 2 * 40;
    EXPECT_FLOAT_EQ(Load<f32>(third), 0.0f);
    EXPECT_FLOAT_EQ(Load<f32>(third + 4), 2.0f);
    EXPECT_EQ(third[12], 202);  // bone weights (bytes) after the position
    EXPECT_EQ(third[13], 53);
    EXPECT_EQ(third[16], 1);  // bone indices
    EXPECT_EQ(third[17], 2);
    EXPECT_FLOAT_EQ(Load<f32>(third + 28), 1.0f);  // the normal's z
    EXPECT_FLOAT_EQ(Load<f32>(third + 32), 0.5f);  // texture coordinates after the normal
    EXPECT_FLOAT_EQ(Load<f32>(third + 36), 0.5f);
    const Gr2TriTopology* topology = mesh->PrimaryTopology;
    ASSERT_EQ(+topology->Indices16.Count, 6);
    EXPECT_EQ(+topology->Indices16.Items[5], 3);
    ASSERT_EQ(+topology->Groups.Count, 1);
    EXPECT_EQ(+topology->Groups.Items[0].TriCount, 2);
    const Gr2Material* material = mesh->MaterialBindings.Items[0].Material;
    ASSERT_EQ(+material->Maps.Count, 1);
    EXPECT_STREQ(material->Maps.Items[0].Usage, "Diffuse Color");
    // The map's material is the file's second material, shared by address.
    EXPECT_EQ(+material->Maps.Items[0].Map, static_cast<Gr2Material*>(info->Materials.Items[1]));
    const Gr2Texture* texture = material->Texture;
    EXPECT_EQ(+texture->Width, 2);
    EXPECT_EQ(+texture->Layout.ShiftForComponent[3], 24);
    const Gr2TextureMIPLevel& level = texture->Images.Items[0].MIPLevels.Items[0];
    ASSERT_EQ(+level.PixelBytes.Count, 16);
    EXPECT_EQ(+level.PixelBytes.Items[5], 255);
    const Gr2Animation* animation = info->Animations.Items[0];
    EXPECT_STREQ(animation->Name, "bend");
    const Gr2TrackGroup* group = animation->TrackGroups.Items[0];
    ASSERT_EQ(+group->TransformTracks.Count, 2);
    const Gr2TransformTrack& bend = group->TransformTracks.Items[1];
    // The bending track's orientation has three knots; the third is read back with its last two
    // quaternion components both near the square root of one half.
    ASSERT_EQ(Curve::CurveGetKnotCount(bend.OrientationCurve), 3);
    f32 q[4];
    EXPECT_NEAR(Curve::CurveExtractKnotValue(bend.OrientationCurve, 2, q, nullptr), 1.0f, 1e-3f);
    EXPECT_NEAR(q[2], 0.70710677f, 1e-4f);
    EXPECT_NEAR(q[3], 0.70710677f, 1e-4f);
    const Gr2TransformTrack& still = group->TransformTracks.Items[0];
    EXPECT_TRUE(Curve::CurveIsIdentity(still.ScaleShearCurve));
    // The still track's orientation curve has no curve data at all.
    EXPECT_EQ(+still.OrientationCurve.CurveData.Object, nullptr);
    f32 p[3];
    // Knot 1 of the still track's position curve has 0.5 as its second component.
    EXPECT_FLOAT_EQ(Curve::CurveExtractKnotValue(still.PositionCurve, 1, p, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(p[1], 0.5f);
}

TEST(Gr2Reader, WrittenTreeReadsBackInEitherByteOrderWithTheSameContent) {
    for (const bool littleEndian : {true, false}) {
        SCOPED_TRACE(littleEndian ? "little-endian" : "big-endian");
        Gr2FileWriter::Options options;
        options.littleEndian = littleEndian;
        const Bytes bytes = Write(SampleTree(), options);
        // Sampled after writing, so only warnings raised while loading count: one for the
        // big-endian file, none otherwise.
        const int warnings = Debug::Instance()->GetWarningCount();
        std::unique_ptr<Gr2File> file = Load(bytes);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + (littleEndian ? 0 : 1));
        ExpectSampleContent(Gr2Reader::GetFileInfo(*file));
    }
}

TEST(Gr2Reader, CompressedSectionsReadBackWithTheSameContent) {
    for (const std::uint32_t compression : {1u, 2u}) {
        for (const bool littleEndian : {true, false}) {
            SCOPED_TRACE(std::to_string(compression) + (littleEndian ? " little-endian" : " big-endian"));
            Gr2FileWriter::Options options;
            options.littleEndian = littleEndian;
            options.compression = compression;
            options.sectionCount = 2;
            // typeSection = 1 puts the type definitions in the second section, whose record is
            // then checked for a stored size below its expanded size.
            options.typeSection = 1;
            Bytes bytes = Write(SampleTree(), options);
            Words words(bytes, littleEndian);
            // Record word 0 of section 0 holds the compression in use.
            ASSERT_EQ(words.Get(words.Section(0, 0)), compression);
            EXPECT_LT(words.Get(words.Section(1, 2)), words.Get(words.Section(1, 3)));  // stored smaller
            std::unique_ptr<Gr2File> file = Load(bytes);
            ASSERT_NE(file, nullptr);
            ExpectSampleContent(Gr2Reader::GetFileInfo(*file));
        }
    }
}

TEST(Gr2Reader, MarshallingWaitsUntilEverySectionHoldsItsPointers) {
    // The mixed vertices lie in the first section, their type definitions in the second: the
    // first section is marshalled through definitions whose pointers only the second section's
    // fix-ups resolve.
    Gr2ObjectPtr tree = SampleTree();
    Gr2FileWriter::Options options;
    // Big-endian, so the marshalling records have bytes to swap.
    options.littleEndian = false;
    options.sectionCount = 2;
    options.typeSection = 1;
    // The tree's data goes to section 0 while its types stay in section 1, so marshalling crosses
    // the section boundary.
    tree->section = 0;
    const Bytes bytes = Write(tree, options);
    // Words needs a writable buffer, so the record is read from a copy while the untouched bytes
    // are loaded.
    Bytes copy = bytes;
    Words words(copy, false);
    // Record word 10 is the marshalling count; without records the ordering would not be
    // exercised.
    ASSERT_GT(words.Get(words.Section(0, 10)), 0u);  // section 0 has marshalling records
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    ExpectSampleContent(Gr2Reader::GetFileInfo(*file));
}

TEST(Gr2Reader, OtherTypeTagConvertsOnceAndHandsOutTheSameCopy) {
    Gr2FileWriter::Options options;
    // A tag other than the one GetFileInfo takes directly forces a conversion.
    options.typeTag = 0x80000001u;
    const Bytes bytes = Write(SampleTree(), options);
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    // Sampled after loading, so the single warning comes from the first GetFileInfo; the second
    // call reuses the buffer and adds none.
    const int warnings = Debug::Instance()->GetWarningCount();
    Gr2FileInfo* first = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<void*>(first), file->ConversionBuffer());
    // The converted copy lives apart from the stored tree.
    EXPECT_NE(static_cast<void*>(first), Gr2Reader::GetDataTreeFromFile(*file).Object);
    EXPECT_EQ(Gr2Reader::GetFileInfo(*file), first);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    ExpectSampleContent(first);
}

TEST(Gr2Reader, ConversionGivesCurvesTheFormatOfTheirType) {
    Gr2FileWriter::Options options;
    options.typeTag = 0x80000001u;
    Bytes bytes = Write(SampleTree(), options);
    std::uint32_t offset = 0;
    {
        // A first load finds the orientation curve's data relative to section 0; the block ends
        // that file before the bytes are patched.
        std::unique_ptr<Gr2File> good = Load(bytes);
        Gr2FileInfo* info = Gr2Reader::GetFileInfo(*good);
        ASSERT_NE(info, nullptr);
        const Gr2Curve2 curve = info->Animations.Items[0]->TrackGroups.Items[0]->TransformTracks.Items[1].OrientationCurve;
        offset = static_cast<std::uint32_t>(static_cast<const u8*>(curve.CurveData.Object) - good->Section(0));
    }
    Words words(bytes, true);
    // The patch assumes section 0 is stored as loaded, so its data offset (record word 1) plus the
    // object offset is the curve's first byte.
    bytes[words.Get(words.Section(0, 1)) + offset] = 0;  // a stale Format: DaKeyframes32f
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(info, nullptr);
    const Gr2Curve2 curve = info->Animations.Items[0]->TrackGroups.Items[0]->TransformTracks.Items[1].OrientationCurve;
    // Conversion sets the Format from the curve's type, so the stale byte does not survive and the
    // knots still read as three.
    EXPECT_TRUE(Curve::CurveFormatIsInitializedCorrectly(curve));
    EXPECT_EQ(Curve::CurveGetKnotCount(curve), 3);
}

TEST(Gr2Reader, NativeTagIsReturnedWhereItLies) {
    const Bytes bytes = Write(SampleTree());
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    // With the native tag nothing is converted: GetFileInfo returns the stored root itself and no
    // conversion buffer is made.
    EXPECT_EQ(static_cast<void*>(info), Gr2Reader::GetDataTreeFromFile(*file).Object);
    EXPECT_EQ(file->ConversionBuffer(), nullptr);
}

TEST(Gr2Reader, FreedSectionCanBeReadAgain) {
    const Bytes bytes = Write(SampleTree());
    Gr2MemoryReader reader(bytes.data(), bytes.size());
    // A partial read takes the header and records only, so section 0 stays unloaded until read.
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Section(0), nullptr);
    ASSERT_TRUE(Gr2Reader::ReadFileSection(reader, *file, 0));
    EXPECT_NE(file->Section(0), nullptr);
    // Freeing clears the section pointer so the section can be read again.
    file->FreeFileSection(0);
    EXPECT_EQ(file->Section(0), nullptr);
    // The caller's buffer must hold the section's expanded size; 16 spare bytes are added.
    std::vector<u8> memory(file->ExpandedSize(0) + 16);
    ASSERT_TRUE(Gr2Reader::ReadFileSectionInPlace(reader, *file, 0, memory.data()));
    EXPECT_EQ(file->Section(0), memory.data());
    // IsUserMemory marks the section as living in the caller's buffer.
    EXPECT_TRUE(file->IsUserMemory(0));
    // The file has no section 5, so the read fails.
    EXPECT_FALSE(Gr2Reader::ReadFileSection(reader, *file, 5));
}

TEST(Gr2Reader, StandardSectionNames) {
    EXPECT_STREQ(Gr2File::GetStandardSectionName(0), "0 - StandardMainSection");
    EXPECT_STREQ(Gr2File::GetStandardSectionName(7), "7 - StandardUnloadedSection");
    // Index 8 and -1 both fall outside the standard names and get the same fallback text.
    EXPECT_STREQ(Gr2File::GetStandardSectionName(8), "(non-standard section)");
    EXPECT_STREQ(Gr2File::GetStandardSectionName(-1), "(non-standard section)");
}

}  // namespace
