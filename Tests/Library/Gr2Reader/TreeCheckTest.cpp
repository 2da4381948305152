#include "Library/Gr2Reader/Gr2Bytes.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/LoadedMemory.h"
#include "Library/Gr2Reader/TreeCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Gr2Bytes::Store;

namespace {

// One block as a loaded section would be: a type at the start, the object after it.
class CheckedBlock {
public:
    explicit CheckedBlock(const std::vector<DataTypeDefinition>& type, std::size_t size = 1024) : bytes(size, 0) {
        std::memcpy(bytes.data(), type.data(), type.size() * sizeof(DataTypeDefinition));
        memory.Add(bytes.data(), bytes.size());
    }
    const DataTypeDefinition* Type() const { return reinterpret_cast<const DataTypeDefinition*>(bytes.data()); }
    u8* At(std::size_t offset) { return bytes.data() + offset; }
    bool Check() { return TreeCheck(memory).CheckRoot(Type(), At(OBJECT)); }

    static constexpr std::size_t OBJECT = 512;

private:
    std::vector<u8> bytes;
    LoadedMemory memory;
};

DataTypeDefinition UnnamedMember(u32 kind, const DataTypeDefinition* type = nullptr, s32 width = 0) {
    DataTypeDefinition m;
    m.Type = kind;
    m.ReferenceType = type;
    m.ArrayWidth = width;
    return m;
}

TEST(TreeCheck, ArrayWithoutElementTypeMayHoldNothing) {
    CheckedBlock block({UnnamedMember(ReferenceToArrayMember), UnnamedMember(EndMember)});
    Store<s32>(block.At(CheckedBlock::OBJECT), 0);
    EXPECT_TRUE(block.Check());
    Store<s32>(block.At(CheckedBlock::OBJECT), 5);
    Store<u8*>(block.At(CheckedBlock::OBJECT + 4), block.At(600));
    EXPECT_FALSE(block.Check());
}

TEST(TreeCheck, EveryElementOfAWideMemberIsChecked) {
    CheckedBlock block({UnnamedMember(ReferenceToArrayMember, Gr2TypeTree::Int32Type, 2), UnnamedMember(EndMember)});
    Store<s32>(block.At(CheckedBlock::OBJECT), 2);
    Store<u8*>(block.At(CheckedBlock::OBJECT + 4), block.At(600));
    EXPECT_TRUE(block.Check());
    Store<s32>(block.At(CheckedBlock::OBJECT + 12), -1);
    EXPECT_FALSE(block.Check());
    Store<s32>(block.At(CheckedBlock::OBJECT + 12), 200);  // 800 bytes from 600: past the block
    Store<u8*>(block.At(CheckedBlock::OBJECT + 16), block.At(600));
    EXPECT_FALSE(block.Check());
}

TEST(TreeCheck, CurveDataHoldsAtLeastItsFormat) {
    // Curve data of a type of no size passes the check of its object's bytes wherever it
    // points, even at the very end of the loaded memory; its Format byte must still lie inside.
    // The loaded memory is the first 1000 bytes; what follows them is not the file's.
    std::vector<u8> bytes(1024, 0);
    const DataTypeDefinition type[] = {UnnamedMember(InlineMember, Gr2TypeTree::Curve2Type), UnnamedMember(EndMember)};
    std::memcpy(bytes.data(), type, sizeof type);
    LoadedMemory memory;
    memory.Add(bytes.data(), 1000);
    const auto* root = reinterpret_cast<const DataTypeDefinition*>(bytes.data());
    u8* object = bytes.data() + 512;
    Store<const DataTypeDefinition*>(object, Gr2TypeTree::EmptyType);
    bytes[999] = 255;   // no encoding's row
    bytes[1000] = 255;
    Store<u8*>(object + 8, bytes.data() + 999);
    EXPECT_TRUE(TreeCheck(memory).CheckRoot(root, object));
    Store<u8*>(object + 8, bytes.data() + 1000);
    EXPECT_FALSE(TreeCheck(memory).CheckRoot(root, object));
}

TEST(TreeCheck, InlineMemberMayNotHoldItsOwnType) {
    CheckedBlock block({UnnamedMember(InlineMember), UnnamedMember(EndMember)});
    Store<const DataTypeDefinition*>(block.At(8), block.Type());  // the inline member's type: itself
    EXPECT_FALSE(block.Check());
}

// A chain of objects each referring to the next: a chain deeper than any real tree is
// refused, so that no walk recurses without end.
TEST(TreeCheck, ChainsDeeperThanAnyTreeAreRefused) {
    for (const int length : {200, 300}) {
        CheckedBlock block({UnnamedMember(ReferenceMember), UnnamedMember(EndMember)}, CheckedBlock::OBJECT + 8 * 400);
        Store<const DataTypeDefinition*>(block.At(12), block.Type());  // the reference's type: itself
        for (int i = 0; i + 1 < length; ++i) {
            Store<u8*>(block.At(CheckedBlock::OBJECT + 8 * i), block.At(CheckedBlock::OBJECT + 8 * (i + 1)));
        }
        EXPECT_EQ(block.Check(), length == 200) << length;
    }
}

// Types each referring to the next: a chain deeper than any real type tree is refused.
TEST(TreeCheck, TypeChainsDeeperThanAnyTreeAreRefused) {
    for (const int length : {200, 300}) {
        std::vector<DataTypeDefinition> types;
        for (int i = 0; i < length; ++i) {
            types.push_back(UnnamedMember(ReferenceMember));
            types.push_back(UnnamedMember(EndMember));
        }
        CheckedBlock block(types, CheckedBlock::OBJECT + 8 * 2 * 300 * 44);
        const std::size_t object = types.size() * sizeof(DataTypeDefinition) + 64;
        for (int i = 0; i + 1 < length; ++i) {
            Store<const DataTypeDefinition*>(block.At(2 * 44 * i + 12), block.Type() + 2 * (i + 1));
        }
        LoadedMemory memory;
        memory.Add(block.At(0), CheckedBlock::OBJECT + 8 * 2 * 300 * 44);
        EXPECT_EQ(TreeCheck(memory).CheckRoot(block.Type(), block.At(object)), length == 200) << length;
    }
}

}  // namespace
