/*
 * Checks DataType's size, layout, comparison and naming rules against the member tables in
 * Gr2TypeTree, and walks objects with MemberIterator. Hand-built definition arrays made with
 * gr2test::Member end in an EndMember entry, as the library's tables do. Where no run-time struct
 * matches a hand-built type, the object is laid out byte by byte with Gr2Bytes::Store. Several
 * tests compare a type's computed size with sizeof of the matching Gr2 structure, so a change to
 * either side shows up here.
 */
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/MemberIterator.h"
#include "Tests/Library/Gr2Reader/TypeMembers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using gr2test::Member;

TEST(DataType, SizesFollowTheMemberTable) {
    // An ArrayWidth of 0 is taken as one element, so a lone Real32 is 4 bytes; with width 3 the
    // unit repeats, 3 × 4 = 12.
    EXPECT_EQ(DataType::GetMemberTypeSize(Member(Real32Member, "a", nullptr, 0)), 4u);
    EXPECT_EQ(DataType::GetMemberTypeSize(Member(Real32Member, "a", nullptr, 3)), 12u);
    // GetMemberArrayWidth reports the same rule directly: a stored width of 0 comes back as 1.
    EXPECT_EQ(DataType::GetMemberArrayWidth(Member(Int8Member, "a", nullptr, 0)), 1u);
    // A reference to an array is a 4-byte count followed by a pointer: 4 + 4 = 8 for 32-bit
    // pointers, 4 + 8 = 12 for 64-bit, the 12-byte unit the iterator tests below lay out by hand.
    EXPECT_EQ(DataType::GetMemberUnitSizePlatform(ReferenceToArrayMember, 32), 8u);
    EXPECT_EQ(DataType::GetMemberUnitSizePlatform(ReferenceToArrayMember, 64), 12u);
    // A 16-bit pointer width is not handled and yields a unit size of 0.
    EXPECT_EQ(DataType::GetMemberUnitSizePlatform(ReferenceToArrayMember, 16), 0u);
    // A variant reference holds two pointers, a type and an object, 8 + 8 = 16 with 64-bit
    // pointers.
    EXPECT_EQ(DataType::GetMemberUnitSizePlatform(VariantReferenceMember, 64), 16u);
    // A variant array puts the 4-byte count between those two pointers: 8 + 4 + 8 = 20, stored as
    // type at +0, count at +8, items at +12.
    EXPECT_EQ(DataType::GetMemberUnitSizePlatform(ReferenceToVariantArrayMember, 64), 20u);
    // A null type has no members, so both measures give 0 instead of failing.
    EXPECT_EQ(DataType::GetTotalObjectSize(nullptr), 0u);
    EXPECT_EQ(DataType::GetTotalTypeSize(nullptr), 0u);
    // GetTotalTypeSize measures the definition table itself at 44 bytes per entry, end marker
    // counted: Curve2Type's one member plus its end make 2 × 44.
    EXPECT_EQ(DataType::GetTotalTypeSize(Gr2TypeTree::Curve2Type), 2u * 44u);
}

// The run-time structures are the types' layouts with this host's pointers.
TEST(DataType, RunTimeStructuresMatchTheirTypes) {
    // GetTotalObjectSize sums each member's run-time size at this host's pointer width, so each
    // Gr2 structure must mirror its type's members in order and width for these to match.
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::FileInfoType), sizeof(Gr2FileInfo));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::TextureType), sizeof(Gr2Texture));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::MaterialType), sizeof(Gr2Material));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::BoneType), sizeof(Gr2Bone));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::SkeletonType), sizeof(Gr2Skeleton));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::VertexDataType), sizeof(Gr2VertexData));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::TriTopologyType), sizeof(Gr2TriTopology));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::MeshType), sizeof(Gr2Mesh));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::ModelType), sizeof(Gr2Model));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::TrackGroupType), sizeof(Gr2TrackGroup));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::TransformTrackType), sizeof(Gr2TransformTrack));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::VectorTrackType), sizeof(Gr2VectorTrack));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::AnimationType), sizeof(Gr2Animation));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::ArtToolInfoType), sizeof(Gr2ArtToolInfo));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::ExporterInfoType), sizeof(Gr2ExporterInfo));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::BoneBindingType), sizeof(Gr2BoneBinding));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::TextTrackEntryType), sizeof(Gr2TextTrackEntry));
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::PeriodicLoopType), sizeof(Gr2PeriodicLoop));
    // Entry 1 of CurveDataTypes is the one whose layout Gr2CurveDataDaK32fC32f mirrors.
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::CurveDataTypes[1]), sizeof(Gr2CurveDataDaK32fC32f));
    // The vertex type has no struct: 40 bytes are position 12, bone weights 4, bone indices 4,
    // normal 12 and texture coordinates 8, the offsets ExpectSampleContent reads.
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::PWNT3432VertexType), 40u);
    // Three 32-bit position values, 3 × 4 = 12.
    EXPECT_EQ(DataType::GetTotalObjectSize(Gr2TypeTree::P3VertexType), 12u);
}

TEST(DataType, PointersAndMarshalling) {
    // Curve2Type and TextureType contain pointer-bearing members, while PixelLayoutType and the
    // vertex type report none.
    EXPECT_TRUE(DataType::TypeHasPointers(Gr2TypeTree::Curve2Type));
    EXPECT_TRUE(DataType::TypeHasPointers(Gr2TypeTree::TextureType));
    EXPECT_FALSE(DataType::TypeHasPointers(Gr2TypeTree::PixelLayoutType));
    EXPECT_FALSE(DataType::TypeHasPointers(Gr2TypeTree::PWNT3432VertexType));
    struct Case {
        u32 value;
        bool mixed;
    };
    // Every false case has at most one bit set (0, 1, 2, 4) and every true case two (6, 5), so in
    // these cases a value counts as mixed exactly when two bits are set.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{4, false}, Case{6, true}, Case{5, true}}) {
        // The unary plus turns the bool into an int prvalue for the comparison, and the streamed
        // value names the failing case.
        EXPECT_EQ(DataType::IsMixedMarshalling(c.value), +c.mixed) << c.value;
    }
    // The vertex type, which mixes 4-byte floats with single bytes, reports 5, one of the mixed
    // values above; BoneType reports the single bit 4.
    EXPECT_EQ(DataType::GetObjectMarshalling(Gr2TypeTree::PWNT3432VertexType), 5u);
    EXPECT_EQ(DataType::GetObjectMarshalling(Gr2TypeTree::CurveDataTypes[8]), 7u);
    EXPECT_EQ(DataType::GetObjectMarshalling(Gr2TypeTree::BoneType), 4u);
}

TEST(DataType, ReverseTypeArrayReversesEachMemberByItsUnit) {
    // One element is 2 × 1 + 2 + 4 + 8 = 16 bytes with 64-bit references, and the buffer holds two
    // elements back to back.
    const DataTypeDefinition type[] = {Member(UInt8Member, "a", nullptr, 2), Member(Int16Member, "b"),
                                       Member(UInt32Member, "c"), Member(ReferenceMember, "d"), Member(EndMember, nullptr)};
    std::uint8_t data[2 * 16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    DataType::ReverseTypeArray(type, 2, data);
    // Bytes are reversed only within each unit: the two UInt8 values stay, 3 4 becomes 4 3, 5 to 8
    // becomes 8 to 5, and the reference's eight bytes are left untouched.
    const std::uint8_t expected[16] = {1, 2, 4, 3, 8, 7, 6, 5, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(std::memcmp(data, expected, 16), 0);
    // The second element is reversed the same way, so the walk steps 16 bytes per element rather
    // than stopping after one.
    EXPECT_EQ(std::memcmp(data + 16, expected, 16), 0);
}

TEST(DataType, EqualityEndsOnSelfReferenceAndHonoursTheExcludedType) {
    DataTypeDefinition a[] = {Member(Int32Member, "Value"), Member(ReferenceMember, "Next"), Member(EndMember, nullptr)};
    DataTypeDefinition b[] = {Member(Int32Member, "Value"), Member(ReferenceMember, "Next"), Member(EndMember, nullptr)};
    // Each table's Next member points back at the table itself, so the comparison has to stop on a
    // pair it is already comparing instead of recursing forever.
    a[1].ReferenceType = a;
    b[1].ReferenceType = b;
    EXPECT_TRUE(DataType::DataTypesAreEqual(a, b));
    EXPECT_TRUE(DataType::DataTypesAreEqualWithNames(a, b));
    // A name that differs only in case fails the exact-name comparison but passes when names go
    // through CompareNamesIgnoringCase.
    b[0].Name = "value";
    EXPECT_FALSE(DataType::DataTypesAreEqualWithNames(a, b));
    EXPECT_TRUE(DataType::DataTypesAreEqualWithNameCallback(a, b, DataType::CompareNamesIgnoringCase));
    // A changed ArrayWidth alters the layout, which the plain comparison catches.
    b[0].ArrayWidth = 2;
    EXPECT_FALSE(DataType::DataTypesAreEqual(a, b));

    // A file's copy of a track type, member for member, differs from the run-time one when the
    // curve type is excluded; the same type passed twice is equal at once.
    std::vector<DataTypeDefinition> curve(Gr2TypeTree::Curve2Type, Gr2TypeTree::Curve2Type + 2);
    // The six entries of TransformTrackType are copied and their inline members pointed at a copy
    // of Curve2Type, so both tables match member for member but share no addresses.
    std::vector<DataTypeDefinition> track(Gr2TypeTree::TransformTrackType, Gr2TypeTree::TransformTrackType + 6);
    for (DataTypeDefinition& m : track) {
        if (m.Type == InlineMember) {
            m.ReferenceType = curve.data();
        }
    }
    EXPECT_TRUE(DataType::DataTypesAreEqual(track.data(), Gr2TypeTree::TransformTrackType));
    EXPECT_FALSE(DataType::DataTypesAreEqualAndBDoesntInclude(track.data(), Gr2TypeTree::TransformTrackType,
                                                              Gr2TypeTree::Curve2Type));
    EXPECT_TRUE(DataType::DataTypesAreEqualAndBDoesntInclude(Gr2TypeTree::TransformTrackType,
                                                             Gr2TypeTree::TransformTrackType, Gr2TypeTree::Curve2Type));
    // A null excluded type excludes nothing, so identical tables stay equal.
    EXPECT_TRUE(DataType::DataTypesAreEqualAndBDoesntInclude(Gr2TypeTree::BoneType, Gr2TypeTree::BoneType, nullptr));
}

TEST(DataType, BeginsWith) {
    const DataTypeDefinition prefix[] = {Member(StringMember, "Name"), Member(EndMember, nullptr)};
    // BoneType opens with a String member called Name, so the match returns the definition right
    // after the prefix; a table that opens otherwise, or EmptyType, gives nullptr.
    EXPECT_EQ(DataType::DataTypeBeginsWith(Gr2TypeTree::BoneType, prefix), Gr2TypeTree::BoneType + 1);
    EXPECT_EQ(DataType::DataTypeBeginsWith(Gr2TypeTree::Curve2Type, prefix), nullptr);
    EXPECT_EQ(DataType::DataTypeBeginsWith(Gr2TypeTree::EmptyType, prefix), nullptr);
}

TEST(DataType, EmptyObjects) {
    Gr2TransformTrack track;
    // Filling with 0xAB first shows which fields the call writes; the cast to void* lets memset
    // take a class type without complaint.
    std::memset(static_cast<void*>(&track), 0xAB, sizeof track);
    // The return value is the number of bytes written, here the whole struct.
    EXPECT_EQ(DataType::MakeEmptyDataTypeObject(Gr2TypeTree::TransformTrackType, &track), sizeof track);
    EXPECT_EQ(+track.Name, nullptr);
    EXPECT_EQ(+track.Flags, 0);
    // Inline curves are emptied as well: both the type and the object of each curve's variant come
    // out null.
    EXPECT_EQ(+track.OrientationCurve.CurveData.Object, nullptr);
    EXPECT_EQ(+track.PositionCurve.CurveData.Type, nullptr);
    EXPECT_EQ(+track.ScaleShearCurve.CurveData.Object, nullptr);
    Gr2Bone bone;
    std::memset(static_cast<void*>(&bone), 0xAB, sizeof bone);
    DataType::MakeEmptyDataTypeObject(Gr2TypeTree::BoneType, &bone);
    // The bone's transform is not plain zeros: the last orientation component and the sampled
    // scale-shear diagonal entry become 1, while the sampled off-diagonal entry is 0.
    const Gr2Transform transform = bone.Transform;
    EXPECT_EQ(+transform.Flags, 0u);
    EXPECT_EQ(+transform.Orientation[3], 1.0f);
    EXPECT_EQ(+transform.ScaleShear[1][1], 1.0f);
    EXPECT_EQ(+transform.ScaleShear[0][1], 0.0f);
    EXPECT_EQ(+bone.LODError, 0.0f);
}

TEST(DataType, NamesAndTableCount) {
    EXPECT_STREQ(DataType::GetMemberTypeName(ReferenceToVariantArrayMember), "ReferenceToVariantArrayMember");
    EXPECT_STREQ(DataType::GetMemberCTypeName(Real16Member), "granny_real16");
    char text[32];
    // For a reference the C name is a generic struct pointer whatever the member is called, while
    // an inline member yields its own name, as the next call shows.
    DataType::GetTypeDefintionCName(Member(ReferenceMember, "x"), text, sizeof text);
    EXPECT_STREQ(text, "struct *");
    DataType::GetTypeDefintionCName(Member(InlineMember, "Layout"), text, sizeof text);
    EXPECT_STREQ(text, "Layout");
    const DataTypeDefinition* list[] = {Gr2TypeTree::BoneType, Gr2TypeTree::ModelType, nullptr};
    // GetTypeTableCount counts entries up to the null terminator, here two.
    EXPECT_EQ(DataType::GetTypeTableCount(list), 2u);
}

TEST(MemberIterator, WalksMembersArraysAndReferences) {
    Gr2Bone bones[2] = {};
    bones[0].Name = "a";
    bones[1].Name = "b";
    bones[1].ParentIndex = 0;
    // Braced in member order: Name, the bone array as count and pointer, then an int set to 1.
    Gr2Skeleton skeleton{"legs", {2, bones}, 1};
    MemberIterator members = MemberIterator::IterateOverMembers(Gr2TypeTree::SkeletonType, &skeleton);
    ASSERT_TRUE(members.IsValid());
    EXPECT_EQ(members.GetMemberType(), u32{StringMember});
    // For a String member the object pointer is the text itself, not the address of the field that
    // holds it.
    EXPECT_EQ(members.GetObjectPointer(), static_cast<const void*>(skeleton.Name));
    members.Advance();
    EXPECT_EQ(members.GetMemberType(), u32{ReferenceToArrayMember});
    EXPECT_EQ(members.GetCount(), 2);
    EXPECT_EQ(members.GetArrayPointer(), bones);
    // IterateOverSubArray steps from element to element, and IterateOverElement then walks one
    // element's members, the first being the bone's Name.
    MemberIterator array = members.IterateOverSubArray();
    std::vector<std::string> names;
    for (; array.IsValid(); array.Advance()) {
        MemberIterator element = array.IterateOverElement();
        names.push_back(static_cast<const char*>(element.GetObjectPointer()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    members.Advance();
    EXPECT_EQ(members.GetMemberType(), u32{Int32Member});
    members.Advance();
    // Past the last member the iterator is invalid, and asking it for an element yields another
    // invalid iterator instead of reading past the end.
    EXPECT_FALSE(members.IsValid());
    EXPECT_FALSE(members.IterateOverElement().IsValid());

    Gr2Model model{};
    model.Skeleton = &skeleton;
    MemberIterator reference = MemberIterator::IterateOverMembers(Gr2TypeTree::ModelType, &model);
    // One Advance reaches the Skeleton reference, and IterateOverSubMembers follows that pointer
    // so GetData is the skeleton's own address.
    reference.Advance();
    MemberIterator inner = reference.IterateOverSubMembers();
    ASSERT_TRUE(inner.IsValid());
    EXPECT_EQ(inner.GetData(), reinterpret_cast<u8*>(&skeleton));
}

}  // namespace

namespace {

TEST(MemberIterator, CountTimesWidthStaysACount) {
    // Width 3 of a 12-byte reference-to-array unit (64-bit host) fills 3 × 12 = 36 bytes; only the
    // first count is set.
    const DataTypeDefinition type[] = {Member(ReferenceToArrayMember, "a", Gr2TypeTree::Int32Type, 3),
                                       Member(EndMember, nullptr)};
    u8 object[36] = {};
    Gr2Bytes::Store<s32>(object, 1000000000);
    const MemberIterator members = MemberIterator::IterateOverMembers(type, object);
    // The count is scaled by the width, and 1000000000 × 3 = 3000000000 passes INT32_MAX, so
    // GetCount saturates instead of wrapping; the negative count saturates to INT32_MIN the same
    // way.
    EXPECT_EQ(members.GetCount(), INT32_MAX);
    Gr2Bytes::Store<s32>(object, -1000000000);
    EXPECT_EQ(MemberIterator::IterateOverMembers(type, object).GetCount(), INT32_MIN);
}

// A holder of an array of references to three bones and a variant array of two bones: the
// references are walked one pointer apart, the variant array's count follows its type.
TEST(MemberIterator, WalksAnArrayOfReferencesAndAVariantArray) {
    Gr2Bone bones[3] = {};
    bones[0].Name = "a";
    bones[1].Name = "b";
    bones[2].Name = "c";
    // The references are out of order, so a walk that stepped through bones directly would give a
    // different sequence.
    Gr2Bone* references[3] = {&bones[2], &bones[0], &bones[1]};
    const DataTypeDefinition type[] = {Member(ArrayOfReferencesMember, "Bones", Gr2TypeTree::BoneType),
                                       Member(ReferenceToVariantArrayMember, "Extra"), Member(EndMember, nullptr)};
    // Twelve bytes for the array of references (count at 0, pointer at 4) and twenty for the
    // variant array (type at 12, count at 20, items at 24).
    u8 object[12 + 20] = {};
    Gr2Bytes::Store<s32>(object, 3);
    Gr2Bytes::Store<Gr2Bone**>(object + 4, references);
    Gr2Bytes::Store<const DataTypeDefinition*>(object + 12, Gr2TypeTree::BoneType);
    Gr2Bytes::Store<s32>(object + 20, 2);
    Gr2Bytes::Store<Gr2Bone*>(object + 24, bones + 1);

    // The walks only take addresses (a few at most), so that a wrong step fails rather than
    // reads through a wrong pointer.
    constexpr std::size_t MOST = 8;
    MemberIterator members = MemberIterator::IterateOverMembers(type, object);
    ASSERT_EQ(members.GetCount(), 3);
    std::vector<const void*> walked;
    for (MemberIterator array = members.IterateOverSubArray(); array.IsValid() && walked.size() < MOST;
         array.Advance()) {
        // Each step reads the next pointer, 8 bytes on, and the object pointer is the bone that
        // pointer names.
        EXPECT_EQ(array.GetKind(), MemberIterator::ArrayOfReferences);
        walked.push_back(array.GetObjectPointer());
    }
    EXPECT_EQ(walked, (std::vector<const void*>{&bones[2], &bones[0], &bones[1]}));
    // The first reference is bones[2], whose first member is its Name, so the text read is c.
    EXPECT_STREQ(static_cast<const char*>(
                     members.IterateOverSubArray().IterateOverElement().GetObjectPointer()),
                 "c");

    members.Advance();
    ASSERT_EQ(members.GetMemberType(), u32{ReferenceToVariantArrayMember});
    // The definition names no type, so the reference type comes from the type pointer stored in
    // the object.
    EXPECT_EQ(members.GetReferenceType(), Gr2TypeTree::BoneType);
    EXPECT_EQ(members.GetCount(), 2);
    EXPECT_EQ(members.GetArrayPointer(), bones + 1);
    walked.clear();
    for (MemberIterator array = members.IterateOverSubArray(); array.IsValid() && walked.size() < MOST;
         array.Advance()) {
        walked.push_back(array.GetData());
    }
    // Items are sizeof(Gr2Bone) apart, the size of BoneType, so starting at bones + 1 the two
    // items are bones[1] and bones[2].
    EXPECT_EQ(walked, (std::vector<const void*>{&bones[1], &bones[2]}));
}

}  // namespace
