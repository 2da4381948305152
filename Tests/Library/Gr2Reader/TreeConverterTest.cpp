/*
 * Checks the tree converter, which copies objects described by one type-definition list into the
 * layout of another, matching members by name without regard to case. ConvertOne and the two
 * single-object tests cover scalars, matching, filling and merging. The ConvertTree tests build
 * small stored trees by hand with Store at explicit offsets, convert them into one block freed
 * with std::free, and read the result back through the run-time structures. The last tests measure
 * a tree with GetConvertedTreeSize and check that ConvertTree refuses one larger than its cap,
 * making exactly one report.
 */
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/TreeConverter.h"
#include "Tests/Library/Gr2Reader/ReportLog.h"
#include "Tests/Library/Gr2Reader/TypeMembers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using Gr2Bytes::Load;
using Gr2Bytes::Store;

namespace {

using gr2test::Member;

// A value-initialized definition closes every member list here, like the bare {} entries in
// ByteBones.
const DataTypeDefinition END{};

// Deleter for unique_ptr, since the tests release both the converted blocks and ByteBones'
// calloc'd bytes with std::free.
struct Block {
    void operator()(void* p) const { std::free(p); }
};

// One scalar of a source kind converted into a destination kind, through a one-member object
// each, the member names differing in case.
template <typename From, typename To>
To ConvertOne(u32 fromKind, From value, u32 toKind) {
    const DataTypeDefinition from[] = {Member(fromKind, "value"), END};
    const DataTypeDefinition to[] = {Member(toKind, "Value"), END};
    // Value-initialized, so a member the converter leaves unwritten reads back as zero.
    To result{};
    TreeConverter::ConvertSingleObject(from, &value, to, &result);
    return result;
}

TEST(TreeConverter, ScalarsConvertBetweenKinds) {
    // The first two expectations fit rounding halves upward: 2.5 gives 3, and -2.5 gives -2 rather
    // than -3.
    EXPECT_EQ((ConvertOne<f32, s32>(Real32Member, 2.5f, Int32Member)), 3);
    EXPECT_EQ((ConvertOne<f32, s32>(Real32Member, -2.5f, Int32Member)), -2);
    EXPECT_EQ((ConvertOne<f32, s8>(Real32Member, 0.5f, BinormalInt8Member)), 64);
    EXPECT_EQ((ConvertOne<f32, u8>(Real32Member, 1.0f, NormalUInt8Member)), 255);
    EXPECT_EQ((ConvertOne<s8, f32>(Int8Member, -1, Real32Member)), -1.0f);
    EXPECT_EQ((ConvertOne<u32, f32>(UInt32Member, 0x80000000u, Real32Member)), 2147483648.0f);
    // Between them, these three place the binormal rounding boundary between -63 (to 0) and -64
    // (to -1).
    EXPECT_EQ((ConvertOne<s8, s32>(BinormalInt8Member, 64, Int32Member)), 1);
    EXPECT_EQ((ConvertOne<s8, s32>(BinormalInt8Member, -63, Int32Member)), 0);
    EXPECT_EQ((ConvertOne<s8, s32>(BinormalInt8Member, -64, Int32Member)), -1);
    EXPECT_EQ((ConvertOne<u8, f32>(NormalUInt8Member, 255, Real32Member)), 1.0f);
    // Narrowing keeps the low 16 bits: 0x12345 becomes 0x2345.
    EXPECT_EQ((ConvertOne<s32, s16>(Int32Member, 0x12345, Int16Member)), 0x2345);
    // 0x3E00 and 0xC000 are the IEEE half-precision bit patterns of 1.5 and -2.0.
    EXPECT_EQ((ConvertOne<f32, u16>(Real32Member, 1.5f, Real16Member)), 0x3E00);
    EXPECT_EQ((ConvertOne<u16, f32>(Real16Member, 0xC000, Real32Member)), -2.0f);
}

TEST(TreeConverter, MembersMatchByNameAndMissingOnesAreEmpty) {
    const DataTypeDefinition from[] = {Member(Real32Member, "duration"), Member(Int32Member, "Unused"), END};
    const DataTypeDefinition to[] = {Member(Int32Member, "Missing"), Member(Real32Member, "Duration"),
                                     Member(TransformMember, "Placement"), END};
    const f32 source[2] = {1.25f, 7};
    // Destination layout: Missing at 0, Duration at 4, and the 68-byte Placement transform from 8.
    // The 0xAB fill shows which bytes each call writes.
    u8 destination[4 + 4 + 68];
    std::memset(destination, 0xAB, sizeof destination);
    TreeConverter::ConvertSingleObject(from, source, to, destination);
    // ConvertSingleObject zeroes a member with no source, overwriting the fill.
    EXPECT_EQ(Load<s32>(destination), 0);
    EXPECT_EQ(Load<f32>(destination + 4), 1.25f);
    // A missing transform is filled as the identity rather than zeroed; its orientation w lies 28
    // bytes into the transform.
    EXPECT_EQ(Load<f32>(destination + 8 + 28), 1.0f);  // identity orientation w

    std::memset(destination, 0xAB, sizeof destination);
    TreeConverter::MergeSingleObject(from, source, to, destination);
    EXPECT_EQ(Load<u32>(destination), 0xABABABABu);  // unmatched and kept
    EXPECT_EQ(Load<f32>(destination + 4), 1.25f);

    Variant found;
    // "UNUSED" still finds "Unused", the second member at byte 4 of the source.
    EXPECT_TRUE(TreeConverter::FindMatchingMember(from, source, "UNUSED", found));
    EXPECT_EQ(+found.Type, from + 1);
    EXPECT_EQ(+found.Object, reinterpret_cast<const u8*>(source) + 4);
    EXPECT_FALSE(TreeConverter::FindMatchingMember(from, source, "nothing", found));
    // A failed search clears the object pointer as well as returning false.
    EXPECT_EQ(+found.Object, nullptr);
}

// A file's older layout of a bone: the name, a parent index stored as Int16, and a value the
// run-time type calls LODError stored as text. Its skeleton refers to the bones twice: through
// its array and through a "Root" reference to the first one.
TEST(TreeConverter, TreeConvertsIntoOneBlockSharingWhatIsEqual) {
    const DataTypeDefinition oldBone[] = {Member(StringMember, "Name"), Member(Int16Member, "ParentIndex"),
                                          Member(StringMember, "LODError"), END};
    const DataTypeDefinition oldSkeleton[] = {Member(StringMember, "Name"), Member(ReferenceToArrayMember, "Bones", oldBone),
                                              Member(Int32Member, "LODType"), END};
    const DataTypeDefinition oldModel[] = {Member(StringMember, "name"), Member(ReferenceMember, "Skeleton", oldSkeleton),
                                           Member(ReferenceMember, "Second", oldSkeleton), END};
    // Bones: 8 (name) + 2 + 8 (text) = 18 bytes each.
    u8 bones[2 * 18] = {};
    Store<const char*>(bones, "hip");
    Store<s16>(bones + 8, -1);
    Store<const char*>(bones + 10, "0.25");
    Store<const char*>(bones + 18, "knee");
    Store<s16>(bones + 26, 0);
    Store<const char*>(bones + 28, "2");
    // The skeleton holds the name, then the bone array as a 4-byte count and an 8-byte pointer at
    // 8, then LODType at 20.
    u8 skeleton[8 + 12 + 4] = {};
    Store<const char*>(skeleton, "leg");
    Store<s32>(skeleton + 8, 2);
    Store<u8*>(skeleton + 12, bones);
    Store<s32>(skeleton + 20, 5);
    u8 model[24] = {};
    Store<const char*>(model, "runner");
    Store<u8*>(model + 8, skeleton);
    // Both references point at the same skeleton, so the converter reaches it twice through the
    // same stored type.
    Store<u8*>(model + 16, skeleton);

    const DataTypeDefinition newModel[] = {Member(StringMember, "Name"), Member(ReferenceMember, "Skeleton", Gr2TypeTree::SkeletonType),
                                           Member(ReferenceMember, "Second", Gr2TypeTree::SkeletonType), END};
    // The measured size is used below as the bound on where converted objects may lie.
    const u64 size = TreeConverter::GetConvertedTreeSize(oldModel, model, newModel);
    std::unique_ptr<void, Block> block(TreeConverter::ConvertTree(oldModel, model, newModel));
    ASSERT_NE(block, nullptr);
    const u8* root = static_cast<const u8*>(block.get());
    EXPECT_STREQ(Load<const char*>(root), "runner");  // the text stays in the source
    const Gr2Skeleton* converted = Load<const Gr2Skeleton*>(root + 8);
    EXPECT_EQ(Load<const Gr2Skeleton*>(root + 16), converted);  // converted once, shared
    EXPECT_NE(static_cast<const void*>(converted), skeleton);
    EXPECT_STREQ(converted->Name, "leg");
    EXPECT_EQ(+converted->LODType, 5);
    ASSERT_EQ(+converted->Bones.Count, 2);
    const Gr2Bone& knee = converted->Bones.Items[1];
    EXPECT_STREQ(knee.Name, "knee");
    EXPECT_EQ(+knee.ParentIndex, 0);
    EXPECT_EQ(+converted->Bones.Items[0].ParentIndex, -1);
    // The text "0.25" is parsed into the float member, and "2" becomes 2.0 for the knee.
    EXPECT_FLOAT_EQ(converted->Bones.Items[0].LODError, 0.25f);
    EXPECT_FLOAT_EQ(knee.LODError, 2.0f);
    EXPECT_EQ(+knee.Transform.Orientation[3], 1.0f);  // missing: the identity
    // Everything new lies in the measured block.
    const u8* begin = root;
    EXPECT_GE(reinterpret_cast<const u8*>(converted), begin);
    // The last converted bone ends inside the measured size, so bones and skeleton were laid out
    // in the one block.
    EXPECT_LT(reinterpret_cast<const u8*>(&converted->Bones.Items[1]), begin + size);

    // An object whose stored type equals the run-time type is shared, not copied.
    const DataTypeDefinition sameModel[] = {Member(StringMember, "Name"), Member(ReferenceMember, "Skeleton", oldSkeleton),
                                            END};
    const DataTypeDefinition sharedModel[] = {Member(StringMember, "Name"), Member(ReferenceMember, "Skeleton", oldSkeleton),
                                              END};
    std::unique_ptr<void, Block> shared(TreeConverter::ConvertTree(sameModel, model, sharedModel));
    // The converted model's reference points at the source skeleton itself, because the stored and
    // run-time member types are the same definition list.
    EXPECT_EQ(Load<const void*>(static_cast<const u8*>(shared.get()) + 8), skeleton);
}

TEST(TreeConverter, ObjectReachedAsTwoTypesGetsACopyOfEach) {
    const DataTypeDefinition thing[] = {Member(StringMember, "Name"), END};
    const DataTypeDefinition from[] = {Member(ReferenceMember, "Skeleton", thing), Member(ReferenceMember, "Material", thing),
                                       END};
    const DataTypeDefinition to[] = {Member(ReferenceMember, "Skeleton", Gr2TypeTree::SkeletonType),
                                     Member(ReferenceMember, "Material", Gr2TypeTree::MaterialType), END};
    // The object's only member is this name pointer, so its address serves as the whole one-member
    // object.
    const char* name = "shared";
    const u8* object = reinterpret_cast<const u8*>(&name);
    const u8* root[2] = {object, object};
    std::unique_ptr<void, Block> block(TreeConverter::ConvertTree(from, root, to));
    const Gr2Skeleton* skeleton = Load<const Gr2Skeleton*>(block.get());
    const Gr2Material* material = Load<const Gr2Material*>(static_cast<const u8*>(block.get()) + 8);
    // The same source object reached as a skeleton and as a material is converted once per target
    // type.
    EXPECT_NE(static_cast<const void*>(skeleton), static_cast<const void*>(material));
    EXPECT_STREQ(skeleton->Name, "shared");
    EXPECT_STREQ(material->Name, "shared");
    // A material member absent from the source stays null.
    EXPECT_EQ(+material->Texture, nullptr);
}

TEST(TreeConverter, NumbersBecomeTexts) {
    const DataTypeDefinition from[] = {Member(Int32Member, "Name"), END};
    const DataTypeDefinition to[] = {Member(StringMember, "Name"), END};
    const s32 value = -42;
    std::unique_ptr<void, Block> block(TreeConverter::ConvertTree(from, &value, to));
    EXPECT_STREQ(Load<const char*>(block.get()), "-42");
    // The 8 bytes are the root's string pointer and the 4 are "-42" with its terminator, which the
    // converter stores in the block.
    EXPECT_EQ(TreeConverter::GetConvertedTreeSize(from, &value, to), 8u + 4u);
}

// An old transform track: its curves are {Degree, Knots, Controls}.
TEST(TreeConverter, OldCurvesBecomeDaK32fC32fSharingTheirArrays) {
    const DataTypeDefinition oldTrack[] = {Member(StringMember, "Name"),
                                           Member(InlineMember, "OrientationCurve", Gr2TypeTree::OldCurveType),
                                           Member(InlineMember, "PositionCurve", Gr2TypeTree::OldCurveType),
                                           Member(InlineMember, "ScaleShearCurve", Gr2TypeTree::OldCurveType), END};
    const DataTypeDefinition oldGroup[] = {Member(ReferenceToArrayMember, "TransformTracks", oldTrack), END};
    f32 knots[4] = {0, 1, 2, 3};
    f32 controls[12] = {};
    // Each old curve takes 28 bytes after the 8-byte name: degree at 0, knots (count and pointer)
    // at 4, controls at 16.
    u8 track[8 + 3 * 28] = {};
    Store<const char*>(track, "spine");
    Store<s32>(track + 8 + 28, 3);  // position curve: degree 3, 4 knots, 12 controls
    Store<s32>(track + 8 + 28 + 4, 4);
    Store<f32*>(track + 8 + 28 + 8, knots);
    Store<s32>(track + 8 + 28 + 16, 12);
    Store<f32*>(track + 8 + 28 + 20, controls);
    u8 group[12] = {};
    Store<s32>(group, 1);
    Store<u8*>(group + 4, track);
    const DataTypeDefinition newGroup[] = {Member(ReferenceToArrayMember, "TransformTracks", Gr2TypeTree::TransformTrackType), END};
    std::unique_ptr<void, Block> block(TreeConverter::ConvertTree(oldGroup, group, newGroup));
    ASSERT_NE(block, nullptr);
    const Gr2ArrayRef<Gr2TransformTrack> tracks = Load<Gr2ArrayRef<Gr2TransformTrack>>(block.get());
    ASSERT_EQ(+tracks.Count, 1);
    const Gr2TransformTrack& converted = tracks.Items[0];
    EXPECT_STREQ(converted.Name, "spine");
    ASSERT_TRUE(Curve::CurveIsTypeDaK32fC32f(converted.PositionCurve));
    // The dimension of 3 follows from 12 controls over 4 knots.
    EXPECT_EQ(Curve::CurveGetDimension(converted.PositionCurve), 3);
    EXPECT_EQ(Curve::CurveGetDegree(converted.PositionCurve), 3);
    const Gr2CurveDataDaK32fC32f* data = Curve::CurveGetContentsOfDaK32fC32f(converted.PositionCurve);
    // The converted curve points at the source arrays instead of copying them.
    EXPECT_EQ(static_cast<void*>(data->Knots.Items), knots);
    EXPECT_EQ(static_cast<void*>(data->Controls.Items), controls);
    EXPECT_EQ(+data->Controls.Count, 12);
    // The orientation curve was left all zeros, and it converts to an identity curve.
    EXPECT_TRUE(Curve::CurveIsIdentity(converted.OrientationCurve));  // no knots, no controls
}

// A damaged skeleton: its bones stored as one byte each, every one converting into a whole
// run-time bone. The count decides the size of the converted tree, whatever the file's size.
struct ByteBones {
    // The bytes from the C heap: a big count is more than the game's own heaps hold.
    explicit ByteBones(s32 count) : bytes(static_cast<u8*>(std::calloc(static_cast<size_t>(count), 1))) {
        // The root is the Bones array reference: a 4-byte count, then the 8-byte pointer to the
        // bytes.
        Store<s32>(root, count);
        Store<u8*>(root + 4, bytes.get());
    }
    static constexpr DataTypeDefinition BYTE_BONE[] = {{UInt8Member, "ParentIndex"}, {}};
    static constexpr DataTypeDefinition FROM[] = {{ReferenceToArrayMember, "Bones", BYTE_BONE}, {}};
    static const DataTypeDefinition* To() {
        static const DataTypeDefinition to[] = {Member(ReferenceToArrayMember, "Bones", Gr2TypeTree::BoneType), END};
        return to;
    }
    std::unique_ptr<u8, Block> bytes;
    u8 root[12] = {};
};

TEST(TreeConverter, TreeMeasuredPastTheCapIsRefused) {
    const ByteBones small(1000);
    const u64 size = TreeConverter::GetConvertedTreeSize(ByteBones::FROM, small.root, ByteBones::To());
    // Expected size: one whole run-time bone per stored byte, plus the 12-byte array reference of
    // the root.
    EXPECT_EQ(size, 1000u * DataType::GetTotalObjectSize(Gr2TypeTree::BoneType) + 12u);
    {
        const ReportLog log;
        // A cap one byte short of the measured size is refused before anything is built, with one
        // report naming the limit.
        EXPECT_EQ(TreeConverter::ConvertTree(ByteBones::FROM, small.root, ByteBones::To(), nullptr, size - 1), nullptr);
        EXPECT_EQ(log.NewErrors(), 1);
        EXPECT_NE(log.Text().find("converted object tree would take more than"), std::string::npos) << log.Text();
    }
    // A cap exactly equal to the measured size is enough.
    std::unique_ptr<void, Block> block(TreeConverter::ConvertTree(ByteBones::FROM, small.root, ByteBones::To(), nullptr, size));
    ASSERT_NE(block, nullptr);
    const Gr2ArrayRef<Gr2Bone> bones = Load<Gr2ArrayRef<Gr2Bone>>(block.get());
    EXPECT_EQ(+bones.Count, 1000);
    // The last bone is filled in as well: its missing transform is given an identity orientation.
    EXPECT_EQ(+bones.Items[999].Transform.Orientation[3], 1.0f);
}

TEST(TreeConverter, SizeOfACountTimesAnElementDoesNotWrap) {
    // 26,200,000 bones take 4,296,800,000 bytes: in 32 bits that wraps to 1.8 MB.
    const ByteBones many(26'200'000);
    // The measured size stays correct past 32 bits, where a wrapped product would fall below the
    // cap.
    EXPECT_GT(TreeConverter::GetConvertedTreeSize(ByteBones::FROM, many.root, ByteBones::To()),
              TreeConverter::MAX_TREE_BYTES);
    const ReportLog log;
    // With no cap given, the call is still refused with one report.
    EXPECT_EQ(TreeConverter::ConvertTree(ByteBones::FROM, many.root, ByteBones::To()), nullptr);
    EXPECT_EQ(log.NewErrors(), 1);
}

}  // namespace
