#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Tests/Library/Gr2Reader/Gr2TestFiles.h"
#include "Tests/Library/Gr2Reader/ReportLog.h"
#include "Tests/Library/Gr2Reader/TreeEquality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>

using namespace Gr2TestFiles;

namespace {

constexpr const char* SLOW = "Converting pointer size from 32 to 64.  This is EXTREMELY SLOW!";

Gr2FileWriter::Options Layout(std::uint32_t pointerSize, bool littleEndian, std::uint32_t compression = 0) {
    Gr2FileWriter::Options options;
    options.pointerSize = pointerSize;
    options.littleEndian = littleEndian;
    options.compression = compression;
    return options;
}

// The tree and the root type of a file as this host reads them.
struct LoadedTree {
    std::unique_ptr<Gr2File> file;
    Variant root;
    Gr2FileInfo* info = nullptr;
};

LoadedTree LoadTree(const Bytes& bytes) {
    LoadedTree tree;
    tree.file = Load(bytes);
    if (tree.file != nullptr) {
        tree.root = Gr2Reader::GetDataTreeFromFile(*tree.file);
        tree.info = Gr2Reader::GetFileInfo(*tree.file);
    }
    return tree;
}

void ExpectTwins(const LoadedTree& tree, const LoadedTree& twin) {
    ASSERT_NE(tree.info, nullptr);
    ASSERT_NE(twin.info, nullptr);
    EXPECT_TRUE(DataType::DataTypesAreEqualWithNames(tree.root.Type, twin.root.Type));
    EXPECT_TRUE(TreeEquality().Equal(Gr2TypeTree::FileInfoType, tree.info, twin.info));
}

struct Road {
    const char* name;
    Gr2FileWriter::Options options;
    bool slow;
};

TEST(PointerSizeRoad, FilesOfEveryLayoutLoadWithTheTreeOfTheirHostTwin) {
    const LoadedTree twin = LoadTree(Write(SampleTree()));
    const Road roads[] = {
        {"32-bit big-endian (the console's own)", Layout(32, false), true},
        {"32-bit little-endian", Layout(32, true), true},
        {"32-bit big-endian, Oodle0", Layout(32, false, 1), true},
        {"32-bit little-endian, Oodle1", Layout(32, true, 2), true},
        {"64-bit big-endian", Layout(64, false), false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const ReportLog log;
        const LoadedTree tree = LoadTree(Write(SampleTree(), road.options));
        ASSERT_NE(tree.file, nullptr) << log.Text();
        EXPECT_EQ(log.NewErrors(), 0) << log.Text();
        EXPECT_EQ(log.Text().find(SLOW) != std::string::npos, road.slow) << log.Text();
        if (road.slow) {
            EXPECT_FALSE(tree.file->IsByteReversed());  // rebuilt in this host's order
        }
        ExpectTwins(tree, twin);
    }
}

TEST(PointerSizeRoad, RebuildsFilesOfThisHostsPointerSizeTooWhenAsked) {
    // The rebuild is not bound to 32-bit sources: a 64-bit big-endian file taken down the same
    // road gives the tree the byte-reversing road gives.
    const Bytes bytes = Write(SampleTree(), Layout(64, false));
    Gr2MemoryReader reader(bytes.data(), bytes.size());
    std::unique_ptr<Gr2File> file = Gr2Reader::ReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(Gr2Reader::ReadRestOfFileFromReaderPointerSize(reader, *file));
    LoadedTree rebuilt;
    rebuilt.file = std::move(file);
    rebuilt.root = Gr2Reader::GetDataTreeFromFile(*rebuilt.file);
    rebuilt.info = Gr2Reader::GetFileInfo(*rebuilt.file);
    ExpectTwins(rebuilt, LoadTree(bytes));
}

TEST(PointerSizeRoad, SharedObjectsAndTextsAreCopiedOnce) {
    const LoadedTree tree = LoadTree(Write(SampleTree(), Layout(32, false)));
    ASSERT_NE(tree.info, nullptr);
    const Gr2FileInfo& info = *tree.info;
    // The mesh is reached from the file and from the model, its material from the file and
    // from the mesh's binding, the texture from two materials.
    const Gr2Mesh* mesh = info.Meshes.Items[0];
    EXPECT_EQ(+info.Models.Items[0]->MeshBindings.Items[0].Mesh, mesh);
    EXPECT_EQ(+mesh->MaterialBindings.Items[0].Material, static_cast<Gr2Material*>(info.Materials.Items[0]));
    EXPECT_EQ(+info.Materials.Items[0]->Texture, +info.Materials.Items[1]->Texture);
    // "strip" names the mesh, the model, the skeleton and more, and lies in the section once.
    EXPECT_EQ(+mesh->Name, +info.Models.Items[0]->Name);
    const u8* section = tree.file->Section(0);
    const std::string text = "strip";
    std::size_t copies = 0;
    const u8* end = section + tree.file->ExpandedSize(0);
    for (const u8* p = section; (p = std::search(p, end, text.c_str(), text.c_str() + text.size() + 1)) != end; ++p) {
        ++copies;
    }
    EXPECT_EQ(copies, 1u);
    // Member names too: the meshes' and the models' types both begin with "Name".
    const DataTypeDefinition* meshType = tree.root.Type[8].ReferenceType;
    const DataTypeDefinition* modelType = tree.root.Type[9].ReferenceType;
    EXPECT_STREQ(meshType[0].Name, "Name");
    EXPECT_EQ(+meshType[0].Name, +modelType[0].Name);
}

TEST(PointerSizeRoad, RebuiltFileHasNewTablesAndKeepsItsSections) {
    Gr2FileWriter::Options options = Layout(32, false);
    options.sectionCount = 3;  // the third stays empty
    const Bytes bytes = Write(SampleTree(), options);
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsRebuilt());
    EXPECT_EQ(file->ExpandedSize(2), 0u);
    EXPECT_EQ(file->Section(2), nullptr);
    // The mixed-width vertices have a marshalling record by their type.
    Gr2MemoryReader reader(bytes.data(), bytes.size());
    Gr2Reader::Fixups records;
    ASSERT_TRUE(Gr2Reader::LoadMarshallingArray(reader, *file, 0, records));
    int vertexRecords = 0;
    for (std::size_t at = 0; at < records.size(); at += Gr2Format::MARSHALL_RECORD_SIZE) {
        const u8* record = records.data() + at;
        const auto* type = reinterpret_cast<const DataTypeDefinition*>(file->Section(Gr2Bytes::Load<u32>(record + 8)) +
                                                                        Gr2Bytes::Load<u32>(record + 12));
        if (DataType::DataTypesAreEqualWithNames(type, Gr2TypeTree::PWNT3432VertexType)) {
            ++vertexRecords;
            EXPECT_EQ(Gr2Bytes::Load<u32>(record), 4u);  // the four vertices in one run
        }
    }
    EXPECT_EQ(vertexRecords, 1);
    // The stored bytes have the other layout: a freed section is not read from them again.
    file->FreeFileSection(0);
    const ReportLog log;
    EXPECT_FALSE(Gr2Reader::ReadFileSection(reader, *file, 0));
    EXPECT_EQ(log.NewErrors(), 1);
}

TEST(PointerSizeRoad, EmptyRootTypeIsRefusedAsARawFile) {
    const ReportLog log;
    EXPECT_EQ(Load(Write(Gr2Object::Make(Gr2TypeTree::EmptyType), Layout(32, false))), nullptr);
    EXPECT_NE(log.Text().find("PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)"),
              std::string::npos)
        << log.Text();
}

// A chain of links, each pointing at the next; the last points back at the first when asked.
extern const DataTypeDefinition LinkType[];
const DataTypeDefinition LinkType[] = {
    {Int32Member, "Value"}, {ReferenceMember, "Next", LinkType}, {EndMember}};

Bytes Chain(int links, bool closed) {
    std::vector<Gr2ObjectPtr> chain;
    for (int i = 0; i < links; ++i) {
        chain.push_back(Gr2Object::Make(LinkType));
        chain.back()->Number("Value", i);
    }
    for (int i = 0; i + 1 < links; ++i) {
        chain[i]->Reference("Next", chain[i + 1]);
    }
    if (closed) {
        chain.back()->Reference("Next", chain.front());
    }
    Gr2FileWriter::Options options = Layout(32, false);
    options.typeTag = 0x1234;
    return Write(chain.front(), options);
}

TEST(PointerSizeRoad, ACycleOfReferencesStaysACycle) {
    std::unique_ptr<Gr2File> file = Load(Chain(20, true));
    ASSERT_NE(file, nullptr);
    const Variant root = Gr2Reader::GetDataTreeFromFile(*file);
    const u8* link = static_cast<const u8*>(root.Object);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Gr2Bytes::Load<s32>(link), i);
        link = Gr2Bytes::Load<const u8*>(link + 4);
    }
    EXPECT_EQ(link, root.Object);
}

// A type of one nameless member of no size: its object, and nothing else, goes into the byte
// area, which so receives no byte at all.
extern const DataTypeDefinition NothingType[];
const DataTypeDefinition NothingType[] = {{UnsupportedMemberType_Remove, nullptr}, {EndMember}};

TEST(PointerSizeRoad, ObjectOfNoSizeAloneInItsArea) {
    Gr2FileWriter::Options options = Layout(32, false);
    options.typeTag = 0x1234;
    std::unique_ptr<Gr2File> file = Load(Write(Gr2Object::Make(NothingType), options));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->ExpandedSize(0), 2 * sizeof(DataTypeDefinition));  // the two definitions alone
}

// Offsets in a 32-bit big-endian file of the sample tree.
struct Places {
    Words& w;
    std::size_t Data() const { return w.Get(w.Section(0, 1)); }
    std::uint32_t RootType() const { return w.Get(w.Header(6)); }
    std::uint32_t Root() const { return w.Get(w.Header(8)); }
    std::uint32_t Expanded() const { return w.Get(w.Section(0, 3)); }
    // The file position of the target offset of the fix-up written at `from`.
    std::size_t FixupTarget(std::uint32_t from) const {
        const std::size_t table = w.Get(w.Section(0, 7));
        for (std::uint32_t i = 0; i < w.Get(w.Section(0, 8)); ++i) {
            if (w.Get(table + 12 * i) == from) {
                return table + 12 * i + 8;
            }
        }
        ADD_FAILURE() << "no fix-up at " << from;
        return table;
    }
};

struct RoadDamage {
    const char* name;
    const char* report;
    std::function<void(Bytes&, Places)> apply;
};

TEST(PointerSizeRoad, DamagedFilesAreReportedAndRefused) {
    const RoadDamage damages[] = {
        {"array of references past its section", "an array of references runs past its section",
         [](Bytes&, Places p) { p.w.Set(p.Data() + p.Root() + 12, 100000); }},  // the texture count
        {"negative count", "negative count", [](Bytes&, Places p) { p.w.Set(p.Data() + p.Root() + 12, 0xFFFFFFFF); }},
        {"array past its section", "an array runs past its section",
         [](Bytes&, Places p) {
             // The first skeleton's bone count: Skeletons' pointer array, its first element,
             // the count after the skeleton's name.
             const std::uint32_t skeletons = p.w.Get(p.FixupTarget(p.Root() + 32));
             const std::uint32_t skeleton = p.w.Get(p.FixupTarget(skeletons));
             p.w.Set(p.Data() + skeleton + 4, 1000000);
         }},
        {"type list without its end marker", "a type definition list without its end marker",
         [](Bytes&, Places p) {
             const std::uint32_t last = p.Expanded() - 32;
             p.w.Set(p.w.Header(6), last);
             for (std::uint32_t i = 0; i < 32; i += 4) {
                 p.w.Set(p.Data() + last + i, i == 0 ? 19 : 0);
             }
         }},
        {"unknown member kind", "a member of an unknown kind", [](Bytes&, Places p) { p.w.Set(p.Data() + p.RootType(), 99); }},
        {"member larger than any section", "a member larger than any section",
         [](Bytes&, Places p) {
             p.w.Set(p.Data() + p.RootType(), 10);  // Real32[0x7FFFFFFF]
             p.w.Set(p.Data() + p.RootType() + 12, 0x7FFFFFFF);
         }},
        {"type that contains itself", "a type that contains itself",
         [](Bytes&, Places p) {
             p.w.Set(p.Data() + p.RootType(), 1);  // the first member inline, of the root type itself
             p.w.Set(p.FixupTarget(p.RootType() + 8), p.RootType());
         }},
        {"text past its section", "a text runs past its section",
         [](Bytes& b, Places p) {
             b[p.Data() + p.Expanded() - 1] = 'x';
             p.w.Set(p.FixupTarget(p.Root() + 8), p.Expanded() - 1);  // FromFileName
         }},
        {"object past its section", "an object runs past its section",
         [](Bytes&, Places p) { p.w.Set(p.w.Header(8), p.Expanded() - 8); }},
    };
    for (const RoadDamage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes bytes = Write(SampleTree(), Layout(32, false));
        ASSERT_NE(LoadTree(bytes).info, nullptr);
        Words words(bytes, false);
        damage.apply(bytes, Places{words});
        const ReportLog log;
        EXPECT_EQ(Load(bytes), nullptr);
        EXPECT_NE(log.Text().find(damage.report), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("ReadRestOfFileFromReaderPointerSize: PlatformConversion failed"), std::string::npos);
    }
}

TEST(PointerSizeRoad, ObjectsNestedDeeperThanAnyTreeAreRefused) {
    const ReportLog log;
    EXPECT_EQ(Load(Chain(300, false)), nullptr);
    EXPECT_NE(log.Text().find("objects nested deeper than any real tree"), std::string::npos) << log.Text();
}

// A holder of two arrays of named values, one of a fixed type and one of a variant type. In a
// 32-bit file: the list's count at 0 and pointer at 4; the items' type at 8, count at 12 and
// pointer at 16; a named value is its name's pointer and the value.
extern const DataTypeDefinition NamedType[];
const DataTypeDefinition NamedType[] = {{StringMember, "Name"}, {Int32Member, "Value"}, {EndMember}};
extern const DataTypeDefinition HolderType[];
const DataTypeDefinition HolderType[] = {
    {ReferenceToArrayMember, "List", NamedType}, {ReferenceToVariantArrayMember, "Items"}, {EndMember}};

Bytes Holder() {
    std::vector<Gr2ObjectPtr> named;
    for (const char* name : {"a", "b", "c", "d"}) {
        named.push_back(Gr2Object::Make(NamedType));
        named.back()->Text("Name", name).Number("Value", name[0]);
    }
    Gr2ObjectPtr holder = Gr2Object::Make(HolderType);
    holder->Array("List", {named[0], named[1]}).VariantArray("Items", NamedType, {named[2], named[3]});
    Gr2FileWriter::Options options = Layout(32, false);
    options.typeTag = 0x1234;
    return Write(holder, options);
}

// The text a fix-up points at made one that runs to the end of the section unterminated.
void TextPastTheSection(Bytes& b, Places p, std::uint32_t field) {
    b[p.Data() + p.Expanded() - 1] = 'x';
    p.w.Set(p.FixupTarget(field), p.Expanded() - 1);
}

struct Walked {
    const char* name;
    std::function<void(Bytes&, Places)> apply;
    std::vector<const char*> reports;  // the fault, then each step of the walk that fails by it
};

TEST(PointerSizeRoad, FailuresAreReportedByEveryStepOfTheWalk) {
    const char* const SUB_OBJECTS = "PlatformConversion::TraverseTree: Failed to CopySubObjects";
    const Walked cases[] = {
        {"root object past its section",
         [](Bytes&, Places p) { p.w.Set(p.w.Header(8), p.Expanded() - 4); },
         {"an object runs past its section", "PlatformConversion::TraverseTree: Failed to ObjectData"}},
        {"list past its section",
         [](Bytes&, Places p) { p.w.Set(p.Data() + p.Root(), 1000000); },
         {"an array runs past its section",
          "PlatformConversion::CopySubObjects: Failed to copy ReferenceToArrayMember object data", SUB_OBJECTS}},
        {"a listed name past its section",
         [](Bytes& b, Places p) { TextPastTheSection(b, p, p.w.Get(p.FixupTarget(p.Root() + 4)) + 8); },
         {"a text runs past its section",
          "PlatformConversion::CopySubObjects: Failed to copy ReferenceToArrayMember SubObjects", SUB_OBJECTS}},
        {"items past their section",
         [](Bytes&, Places p) { p.w.Set(p.Data() + p.Root() + 12, 1000000); },
         {"an array runs past its section",
          "PlatformConversion::CopySubObjects: Failed to copy ReferenceToVariantArrayMember object data", SUB_OBJECTS}},
        {"an item's name past its section",
         [](Bytes& b, Places p) { TextPastTheSection(b, p, p.w.Get(p.FixupTarget(p.Root() + 16)) + 8); },
         {"a text runs past its section",
          "PlatformConversion::CopySubObjects: Failed to copy ReferenceToVariantArrayMember SubObjects", SUB_OBJECTS}},
    };
    for (const Walked& walked : cases) {
        SCOPED_TRACE(walked.name);
        Bytes bytes = Holder();
        ASSERT_NE(Load(bytes), nullptr);
        Words words(bytes, false);
        walked.apply(bytes, Places{words});
        const ReportLog log;
        EXPECT_EQ(Load(bytes), nullptr);
        for (const char* report : walked.reports) {
            EXPECT_NE(log.Text().find(report), std::string::npos) << report << "\n" << log.Text();
        }
    }
}

TEST(PointerSizeRoad, RebuiltObjectsArraysAndAreasStartAtTheSectionsAlignment) {
    constexpr std::uint32_t ALIGNMENT = 64;
    Bytes bytes = Write(SampleTree(), Layout(32, false));
    Words words(bytes, false);
    words.Set(words.Section(0, Gr2Format::SECTION_ALIGNMENT), ALIGNMENT);
    const LoadedTree tree = LoadTree(bytes);
    ASSERT_NE(tree.info, nullptr);
    const Gr2File& file = *tree.file;
    const u8* section = file.Section(0);
    const auto offset = [section](const void* p) { return static_cast<std::size_t>(static_cast<const u8*>(p) - section); };
    const Gr2FileInfo& info = *tree.info;
    const Gr2Skeleton* skeleton = info.Skeletons.Items[0];
    const Gr2Mesh* mesh = info.Meshes.Items[0];
    const struct {
        const char* name;
        const void* at;
    } starts[] = {
        {"root", tree.root.Object},
        {"skeleton", skeleton},
        {"bones", skeleton->Bones.Items},
        {"mesh", mesh},
        {"material bindings", mesh->MaterialBindings.Items},
        {"vertices (mixed widths)", mesh->PrimaryVertexData->Vertices.Items},
        {"indices", mesh->PrimaryTopology->Indices.Items},
    };
    for (const auto& start : starts) {
        EXPECT_EQ(offset(start.at) % ALIGNMENT, 0u) << start.name << " at " << offset(start.at);
    }
    EXPECT_EQ(file.SectionWord(0, Gr2Format::SECTION_START_16BIT) % ALIGNMENT, 0u);
    EXPECT_EQ(file.SectionWord(0, Gr2Format::SECTION_START_8BIT) % ALIGNMENT, 0u);
    EXPECT_GT(file.SectionWord(0, Gr2Format::SECTION_START_8BIT), 0u);
    EXPECT_EQ(file.ExpandedSize(0) % ALIGNMENT, 0u);
}

TEST(PointerSizeRoad, TextWithoutAFixupKeepsItsHash) {
    // A big-endian 32-bit file whose FromFileName has no fix-up (its record moved onto the
    // textures' count, where no pointer is looked for): the stored word is a text database's
    // hash and is carried over whole, in this host's order.
    Bytes bytes = Write(SampleTree(), Layout(32, false));
    Words words(bytes, false);
    const Places places{words};
    words.Set(places.FixupTarget(places.Root() + 8) - 8, places.Root() + 12);
    words.Set(places.Data() + places.Root() + 8, 0x12345678);
    std::unique_ptr<Gr2File> file = Load(bytes);
    ASSERT_NE(file, nullptr);
    const Variant root = Gr2Reader::GetDataTreeFromFile(*file);
    ASSERT_NE(root.Object, nullptr);
    EXPECT_EQ(Gr2Bytes::Load<u64>(static_cast<const u8*>(root.Object) + offsetof(Gr2FileInfo, FromFileName)),
              0x12345678u);
}

}  // namespace
