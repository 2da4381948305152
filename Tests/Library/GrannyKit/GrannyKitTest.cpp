/*
 * Exercises the Granny-style entry points end to end over a small two-bone file. The checks cover
 * track-group lookup, control building and freeing, pose sampling, root-motion accumulation, track
 * masks, clock recentering, skinning, mesh indices, texture format conversion, reading files
 * through an installed opener and log callback, and rebasing pointers in a written image. The
 * fixture loads the file and instantiates its first model for each test; tests that make controls
 * or poses free them before TearDown frees the instance. The file-opening and rebasing tests share
 * the globals kitOpenRecord and kitMessages with the callbacks they install.
 */
#include "Library/GrannyKit/GrannyKit.h"

#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/KitTransform.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/GrannyKit/TrackMask.h"
#include "Library/GrannyKit/WorldPose.h"
#include "Tests/Library/GrannyKit/KitFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

namespace {

// The entry points as the engine strings them together, over the two-bone file.
class GrannyKitCalls : public ::testing::Test {
protected:
    // The first model and animation are taken from the loaded file; a failed ASSERT here ends the
    // test before its body runs.
    void SetUp() override {
        loaded = KitFiles::Load(KitFiles::TwoBoneFile());
        ASSERT_NE(loaded->info, nullptr);
        model = loaded->info->Models.Items[0];
        animation = loaded->info->Animations.Items[0];
        instance = GrannyInstantiateModel(model);
        ASSERT_NE(instance, nullptr);
    }
    void TearDown() override { GrannyFreeModelInstance(instance); }

    // A control on the file's "rig" track group, as the trackers make it.
    Control* Begin(int accumulation, const TrackMask* mask = nullptr) {
        // The lookup is given "RIG" in upper case, so it must ignore case to find the track group.
        int group = -1;
        EXPECT_TRUE(GrannyFindTrackGroupForModel(animation, "RIG", group));
        // The builder steps run in this order: begin, attach the target, set accumulation and
        // mask, then End turns the builder into a control bound to the instance.
        ControlBuilder* builder = GrannyBeginControlledAnimation(0.0f, animation);
        GrannySetTrackGroupTarget(builder, group, instance);
        GrannySetTrackGroupAccumulation(builder, group, accumulation);
        GrannySetTrackGroupTrackMask(builder, group, mask);
        return GrannyEndControlledAnimation(builder);
    }

    // Owns the loaded bytes that model and animation point into, so it must outlive them.
    std::unique_ptr<KitFiles::Loaded> loaded;
    const Gr2Model* model = nullptr;
    const Gr2Animation* animation = nullptr;
    ModelInstance* instance = nullptr;
};

TEST_F(GrannyKitCalls, TrackGroupsAreFoundByModelNameIgnoringCase) {
    // The 7 shows that a hit overwrites group with the found index, 0, and that a miss resets it
    // to -1.
    int group = 7;
    EXPECT_TRUE(GrannyFindTrackGroupForModel(animation, "Rig", group));
    EXPECT_EQ(group, 0);
    EXPECT_FALSE(GrannyFindTrackGroupForModel(animation, "crate", group));
    EXPECT_EQ(group, -1);
    EXPECT_FALSE(GrannyFindTrackGroupForModel(nullptr, "rig", group));
}

TEST_F(GrannyKitCalls, ABuilderWithoutATargetMakesNoControl) {
    // No target is set, so End yields no control and nothing is attached to the instance; End on a
    // null builder also returns null.
    ControlBuilder* builder = GrannyBeginControlledAnimation(0.0f, animation);
    GrannySetTrackGroupAccumulation(builder, 0, GrannyVariableDeltaAccumulation);
    EXPECT_EQ(GrannyEndControlledAnimation(builder), nullptr);
    EXPECT_TRUE(instance->GetControls().empty());
    EXPECT_EQ(GrannyEndControlledAnimation(nullptr), nullptr);
}

TEST_F(GrannyKitCalls, TheControlDrivesItsTargetAndIsFreedFromIt) {
    Control* control = Begin(GrannyNoAccumulation);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(instance->GetControls().size(), 1u);
    LocalPose* pose = GrannyNewLocalPose(instance->GetBoneCount());
    WorldPose* world = GrannyNewWorldPose(instance->GetBoneCount());
    // The root moves 2 units per second along x, so at 0.5 it sits at x 1 and bone 1, one unit
    // above the root, lands at (1, 1).
    GrannySetModelClock(instance, 0.5f);
    GrannySampleModelAnimationsAccelerated(instance, instance->GetBoneCount(), nullptr, pose, world);
    // Root slid to x 1 at half time, the arm above it.
    const Vector3 arm = *GrannyGetWorldPose4x4(world, 1) * Vector3(0, 0, 0);
    EXPECT_NEAR(arm.x, 1.0f, 1e-4f);
    EXPECT_NEAR(arm.y, 1.0f, 1e-4f);
    // Index 3 lies outside the pose, so no matrix comes back.
    EXPECT_EQ(GrannyGetWorldPose4x4(world, 3), nullptr);
    // With the control inactive, sampling leaves the root at its rest x of 0; freeing the control
    // also removes it from the instance.
    GrannySetControlActive(control, false);
    GrannySampleModelAnimations(instance, 0, instance->GetBoneCount(), pose);
    EXPECT_NEAR(GrannyGetLocalPoseTransform(pose, 0)->position[0], 0.0f, 1e-6f);
    GrannyFreeControl(control);
    EXPECT_TRUE(instance->GetControls().empty());
    GrannyFreeWorldPose(world);
    GrannyFreeLocalPose(pose);
}

// Accumulating controls move the model instead of the root bone; others leave the model still.
TEST_F(GrannyKitCalls, AccumulationModeDecidesRootMotion) {
    // The root moves 2 per second, so 0.1 seconds of accumulated motion is 0.2 on x. The last
    // argument of GrannyUpdateModelMatrix set to true gives the inverse, -0.2.
    const struct {
        int mode;
        float motion;
    } cases[] = {{GrannyNoAccumulation, 0.0f}, {GrannyVariableDeltaAccumulation, 0.2f}};
    for (const auto& c : cases) {
        // The clock is reset before each case so that each new control starts at time 0.
        GrannySetModelClock(instance, 0.0f);
        Control* control = Begin(c.mode);
        GrannySetModelClock(instance, 0.1f);
        Matrix4 m;
        GrannyUpdateModelMatrix(instance, 0.1f, Matrix4(), m, false);
        EXPECT_NEAR(m.GetTranslation().x, c.motion, 1e-4f) << "mode " << c.mode;
        Matrix4 back;
        GrannyUpdateModelMatrix(instance, 0.1f, Matrix4(), back, true);
        EXPECT_NEAR(back.GetTranslation().x, -c.motion, 1e-4f) << "mode " << c.mode;
        GrannyFreeControl(control);
    }
}

TEST_F(GrannyKitCalls, AMaskedBoneKeepsItsRestTransform) {
    // A zero weight on bone 1 leaves the arm at its rest orientation, while the unmasked root
    // still slides to x 2 at time 1.
    TrackMask mask(instance->GetBoneCount());
    mask.SetBoneWeight(1, 0.0f);
    Control* control = Begin(GrannyNoAccumulation, &mask);
    LocalPose* pose = GrannyNewLocalPose(instance->GetBoneCount());
    GrannySetModelClock(instance, 1.0f);
    GrannySampleModelAnimations(instance, 0, instance->GetBoneCount(), pose);
    EXPECT_NEAR(GrannyGetLocalPoseTransform(pose, 1)->orientation[2], 0.0f, 1e-5f);
    EXPECT_NEAR(GrannyGetLocalPoseTransform(pose, 0)->position[0], 2.0f, 1e-4f);
    GrannyFreeLocalPose(pose);
    GrannyFreeControl(control);
}

TEST_F(GrannyKitCalls, RecentringShiftsInstanceAndControlTogether) {
    Control* control = Begin(GrannyNoAccumulation);
    GrannySetControlLoopCount(control, 0);
    // After recentering by -3600 the instance clock reads 0.25, and the control's raw local clock
    // must not change, because both shift together.
    GrannySetModelClock(instance, 3600.25f);
    const float raw = GrannyGetControlRawLocalClock(control);
    GrannyRecenterAllControlClocks(-3600.0f);
    EXPECT_FLOAT_EQ(instance->GetClock(), 0.25f);
    EXPECT_NEAR(GrannyGetControlRawLocalClock(control), raw, 1e-3f);
    GrannyFreeControl(control);
}

TEST_F(GrannyKitCalls, SkinningThroughTheEntryPointsMatchesTheStrip) {
    Control* control = Begin(GrannyNoAccumulation);
    LocalPose* pose = GrannyNewLocalPose(instance->GetBoneCount());
    WorldPose* world = GrannyNewWorldPose(instance->GetBoneCount());
    GrannySetModelClock(instance, 1.0f);
    GrannySampleModelAnimations(instance, 0, instance->GetBoneCount(), pose);
    // Only the local pose is sampled here, so the world pose is built explicitly before skinning.
    GrannyBuildWorldPose(instance->GetSkeleton(), 0, instance->GetBoneCount(), pose, nullptr, world);
    const Gr2Mesh* mesh = model->MeshBindings.Items[0].Mesh;
    EXPECT_FALSE(GrannyMeshIsRigid(mesh));
    // The same skeleton serves as source and target of the binding, so the binding's two bones map
    // directly.
    MeshBinding* binding = GrannyNewMeshBinding(mesh, instance->GetSkeleton(), instance->GetSkeleton());
    ASSERT_EQ(GrannyGetMeshBindingBoneCount(binding), 2);
    // The output vertex layout is one three-float position followed by an empty terminating entry.
    static const DataTypeDefinition output[] = {{Real32Member, "Position", nullptr, 3}, {}};
    MeshDeformer* deformer = GrannyNewMeshDeformer(GrannyGetMeshVertexType(mesh), output, GrannyDeformPosition, 0);
    const int count = GrannyGetMeshVertexCount(mesh);
    ASSERT_EQ(count, 6);
    std::vector<float> out(static_cast<unsigned>(count) * 3);
    GrannyDeformVertices(deformer, binding, world, count, GrannyGetMeshVertices(mesh), out.data());
    // Vertex 5: (0.5, 2) on the arm, turned 90 degrees about the joint at (2, 1) (the root slid to x 2).
    EXPECT_NEAR(out[5 * 3 + 0], 1.0f, 1e-4f);
    EXPECT_NEAR(out[5 * 3 + 1], 1.5f, 1e-4f);
    GrannyFreeMeshDeformer(deformer);
    GrannyFreeMeshBinding(binding);
    GrannyFreeWorldPose(world);
    GrannyFreeLocalPose(pose);
    GrannyFreeControl(control);
}

TEST_F(GrannyKitCalls, MeshIndicesAndTriangleGroupsOfTheStrip) {
    const Gr2Mesh* mesh = model->MeshBindings.Items[0].Mesh;
    ASSERT_EQ(GrannyGetMeshIndexCount(mesh), 12);
    const int bytes = GrannyGetMeshBytesPerIndex(mesh);
    ASSERT_TRUE(bytes == 2 || bytes == 4);
    const auto* indices = static_cast<const unsigned char*>(GrannyGetMeshIndices(mesh));
    ASSERT_NE(indices, nullptr);
    const int expected[12] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
    for (int i = 0; i < 12; ++i) {
        // Indices are copied with memcpy in the width the mesh reports, 2 or 4 bytes, so no
        // aligned integer read is needed.
        std::uint32_t index = 0;
        if (bytes == 4) {
            std::memcpy(&index, indices + 4 * i, 4);
        } else {
            std::uint16_t small = 0;
            std::memcpy(&small, indices + 2 * i, 2);
            index = small;
        }
        EXPECT_EQ(index, static_cast<std::uint32_t>(expected[i])) << i;
    }
    ASSERT_EQ(GrannyGetMeshTriangleGroupCount(mesh), 1);
    const Gr2TriMaterialGroup group = GrannyGetMeshTriangleGroups(mesh)[0];
    // Twelve indices make four triangles, all in a single group that starts at triangle 0.
    EXPECT_EQ(group.TriFirst, 0);
    EXPECT_EQ(group.TriCount, 4);
    // A null mesh gives zero indices and no groups.
    EXPECT_EQ(GrannyGetMeshIndexCount(nullptr), 0);
    EXPECT_EQ(GrannyGetMeshTriangleGroups(nullptr), nullptr);
}

// A 2 x 1 texture of 16-bit pixels: red 5 bits, green 6, blue 5, no alpha.
struct Rgb565Texture {
    // Two bytes per pixel, so one row of two pixels is 4 bytes, which matches the stride below.
    std::vector<u8> pixels{0x00, 0xF8, 0xE0, 0x07};  // pure red, pure green
    Gr2TextureMIPLevel level{};
    Gr2TextureImage image{};
    Gr2Texture texture{};
    Rgb565Texture() {
        level.Stride = 4;
        level.PixelBytes.Count = static_cast<int>(pixels.size());
        level.PixelBytes.Items = pixels.data();
        image.MIPLevels.Count = 1;
        image.MIPLevels.Items = &level;
        texture.Width = 2;
        texture.Height = 1;
        // The layout gives 2 bytes per pixel, then per-channel shifts and bit counts; the zero
        // alpha bits are why the texture reports no alpha.
        texture.Layout = Gr2PixelLayout{2, {11, 5, 0, 0}, {5, 6, 5, 0}};
        texture.Images.Count = 1;
        texture.Images.Items = &image;
    }
};

TEST(GrannyKitTextures, CopiesConvertBetweenLayouts) {
    Rgb565Texture t;
    EXPECT_FALSE(GrannyTextureHasAlpha(&t.texture));
    u8 argb[8] = {};
    ASSERT_TRUE(GrannyCopyTextureImage(&t.texture, 0, 0, &GrannyARGB8888PixelFormat, 2, 1, 8, argb));
    const u8 expected[8] = {0, 255, 0, 0, 0, 0, 255, 0};
    EXPECT_EQ(std::memcmp(argb, expected, 8), 0);
    // Back into the stored layout: the same bytes.
    u8 back[4] = {};
    const Gr2PixelLayout rgb565 = t.texture.Layout;
    // The copies of the texture, level and image are rewired to read the ARGB buffer with an
    // 8-byte stride, leaving t intact for the comparison below.
    Gr2Texture converted = t.texture;
    Gr2TextureMIPLevel level = t.level;
    level.Stride = 8;
    level.PixelBytes.Items = argb;
    level.PixelBytes.Count = 8;
    Gr2TextureImage image = t.image;
    image.MIPLevels.Items = &level;
    converted.Images.Items = &image;
    converted.Layout = GrannyARGB8888PixelFormat;
    ASSERT_TRUE(GrannyCopyTextureImage(&converted, 0, 0, &rgb565, 2, 1, 4, back));
    EXPECT_EQ(std::memcmp(back, t.pixels.data(), 4), 0);
}

TEST(GrannyKitTextures, CopiesOutsideTheStoredPixelsAreRefused) {
    Rgb565Texture t;
    u8 argb[16] = {};
    const struct {
        int image;
        int mip;
        int width;
        int stride;
        int storedBytes;
    } cases[] = {{1, 0, 2, 8, 4}, {0, 1, 1, 4, 4}, {0, 0, 3, 12, 4}, {0, 0, 2, 4, 4}, {0, 0, 2, 8, 3}};
    for (const auto& c : cases) {
        t.level.PixelBytes.Count = c.storedBytes;
        EXPECT_FALSE(GrannyCopyTextureImage(&t.texture, c.image, c.mip, &GrannyARGB8888PixelFormat, c.width, 1,
                                            c.stride, argb))
            << c.image << " " << c.mip << " " << c.width << " " << c.stride << " " << c.storedBytes;
    }
}

TEST(GrannyKitFiles, AFileIsReadWithItsRootOrRejected) {
    std::unique_ptr<KitFiles::Loaded> written = KitFiles::Load(KitFiles::TwoBoneFile());
    Gr2MemoryReader reader(written->bytes.data(), written->bytes.size());
    Gr2File* file = GrannyReadEntireFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    const Gr2FileInfo* info = GrannyGetFileInfo(file);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Models.Count, 1);
    GrannyFreeFile(file);
    // The first 16 bytes alone are not a readable file, so the read returns null.
    const std::vector<std::uint8_t> cut(written->bytes.begin(), written->bytes.begin() + 16);
    Gr2MemoryReader cutReader(cut.data(), cut.size());
    EXPECT_EQ(GrannyReadEntireFileFromReader(cutReader), nullptr);
    EXPECT_EQ(GrannyGetFileInfo(nullptr), nullptr);
}

TEST(GrannyKitNullHandles, SettersIgnoreAndGettersAnswerNeutrally) {
    GrannySetControlWeight(nullptr, 1.0f);
    GrannySetModelClock(nullptr, 1.0f);
    EXPECT_FALSE(GrannyControlIsActive(nullptr));
    EXPECT_EQ(GrannyGetControlDurationLeft(nullptr), 0.0f);
    EXPECT_EQ(GrannyGetSourceModel(nullptr), nullptr);
    EXPECT_EQ(GrannyInstantiateModel(nullptr), nullptr);
    EXPECT_TRUE(GrannyMeshIsRigid(nullptr));
    EXPECT_EQ(GrannyGetMeshVertexCount(nullptr), 0);
    float out[3] = {7, 7, 7};
    // With a null deformer nothing is written, so the output keeps its 7.
    GrannyDeformVertices(nullptr, nullptr, nullptr, 1, out, out);
    EXPECT_EQ(out[0], 7.0f);
}


// A reader over bytes in memory that records what the kit opened and whether it closed it.
struct MemoryKitReader {
    // kit is the first member, so the GrannyFileReader pointer given to the kit can be cast back
    // to its MemoryKitReader; moving it breaks the casts in the callbacks.
    GrannyFileReader kit;
    const std::vector<std::uint8_t>* bytes = nullptr;
};

struct KitOpenRecord {
    std::vector<std::string> opened;
    int closed = 0;
    const std::vector<std::uint8_t>* bytes = nullptr;
};
// The open callback takes no user data, so the bytes to serve and the open and close counts live
// in this global.
KitOpenRecord kitOpenRecord;

void CloseMemoryReader(const char*, int, GrannyFileReader* reader) {
    ++kitOpenRecord.closed;
    delete reinterpret_cast<MemoryKitReader*>(reader);
}

u32 ReadMemoryReader(const char*, int, GrannyFileReader* reader, u32 position, u32 count, void* buffer) {
    const std::vector<std::uint8_t>& bytes = *reinterpret_cast<MemoryKitReader*>(reader)->bytes;
    if (position >= bytes.size()) {
        return 0;
    }
    // Clamps to what remains: with 100 bytes, position 90 and count 16, ten bytes are copied and
    // 10 is returned.
    const u32 n = std::min<u32>(count, static_cast<u32>(bytes.size()) - position);
    std::memcpy(buffer, bytes.data() + position, n);
    return n;
}

GrannyFileReader* OpenMemoryReader(const char* sourceFileName, int sourceLineNumber, const char* filename) {
    kitOpenRecord.opened.push_back(filename);
    // Only this name opens; any other yields null, as a missing file would.
    if (std::string(filename) != "present.gr2") {
        return nullptr;
    }
    MemoryKitReader* reader = new MemoryKitReader;
    GrannyInitializeFileReader(sourceFileName, sourceLineNumber, CloseMemoryReader, ReadMemoryReader, &reader->kit);
    // The bytes are taken when the reader opens, so pointing kitOpenRecord.bytes elsewhere affects
    // only later opens.
    reader->bytes = kitOpenRecord.bytes;
    return &reader->kit;
}

struct KitMessage {
    int type;
    int origin;
};
std::vector<KitMessage> kitMessages;

// Installed as the kit's log callback; keeps only type and origin, so the order and count of
// messages can be checked.
void RecordKitMessage(int type, int origin, const char*, int, const char* message, void*) {
    EXPECT_NE(message, nullptr);
    kitMessages.push_back({type, origin});
}

TEST(GrannyKitFiles, FilesOpenedByNameGoThroughTheInstalledOpenerAndMissingOnesAreReported) {
    std::unique_ptr<KitFiles::Loaded> written = KitFiles::Load(KitFiles::TwoBoneFile());
    kitOpenRecord = KitOpenRecord{};
    kitOpenRecord.bytes = &written->bytes;
    kitMessages.clear();
    GrannySetDefaultFileReaderOpenCallback(OpenMemoryReader);
    const GrannyLogCallback log{RecordKitMessage, nullptr};
    GrannySetLogCallback(&log);

    Gr2File* file = GrannyReadEntireFile("present.gr2");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GrannyGetFileInfo(file)->Models.Count, 1);
    GrannyFreeFile(file);
    EXPECT_EQ(kitOpenRecord.closed, 1);
    EXPECT_TRUE(kitMessages.empty());

    // The opener is asked but returns no reader, so nothing is closed and one error is logged with
    // the file-opening origin.
    EXPECT_EQ(GrannyReadEntireFile("missing.gr2"), nullptr);
    EXPECT_EQ(kitOpenRecord.opened, (std::vector<std::string>{"present.gr2", "missing.gr2"}));
    EXPECT_EQ(kitOpenRecord.closed, 1);
    ASSERT_EQ(kitMessages.size(), 1u);
    EXPECT_EQ(kitMessages[0].type, KitLog::TYPE_ERROR);
    EXPECT_EQ(kitMessages[0].origin, KitLog::ORIGIN_FILE_OPENING);

    // A cut file read through a kit reader is refused with a message of its own.
    const std::vector<std::uint8_t> cut(written->bytes.begin(), written->bytes.begin() + 16);
    kitOpenRecord.bytes = &cut;
    // The cut bytes open and are closed again, and this time the message has the file-reading
    // origin.
    EXPECT_EQ(GrannyReadEntireFile("present.gr2"), nullptr);
    EXPECT_EQ(kitOpenRecord.closed, 2);
    ASSERT_EQ(kitMessages.size(), 2u);
    EXPECT_EQ(kitMessages[1].origin, KitLog::ORIGIN_FILE_READING);

    GrannySetLogCallback(nullptr);
    GrannySetDefaultFileReaderOpenCallback(nullptr);
    // With both callbacks removed the read fails, and no message is recorded because no log
    // callback is installed.
    EXPECT_EQ(GrannyReadEntireFile("present.gr2"), nullptr);
    EXPECT_EQ(kitMessages.size(), 2u);
}

TEST(GrannyKitLog, EveryTypeAndOriginHasItsOwnText) {
    std::set<std::string> types;
    for (int type = 0; type < KitLog::TYPE_COUNT; ++type) {
        types.insert(GrannyGetLogMessageTypeString(type));
    }
    std::set<std::string> origins;
    for (int origin = 0; origin < KitLog::ORIGIN_COUNT; ++origin) {
        origins.insert(GrannyGetLogMessageOriginString(origin));
    }
    EXPECT_EQ(types.size(), static_cast<std::size_t>(KitLog::TYPE_COUNT));
    EXPECT_EQ(origins.size(), static_cast<std::size_t>(KitLog::ORIGIN_COUNT));
    // Every type and origin must map to a distinct non-empty text, and indexes out of range map to
    // "Unknown".
    EXPECT_EQ(types.count(""), 0u);
    EXPECT_EQ(origins.count(""), 0u);
    EXPECT_STREQ(GrannyGetLogMessageTypeString(-1), "Unknown");
    EXPECT_STREQ(GrannyGetLogMessageOriginString(KitLog::ORIGIN_COUNT), "Unknown");
}


std::vector<std::uint8_t> TwoBoneImage() {
    std::vector<std::uint8_t> image;
    std::string error;
    // Writes the two-bone file with default options into a byte image; on failure the writer's
    // error text is shown.
    EXPECT_TRUE(Gr2FileWriter(Gr2FileWriter::Options{}).WriteImage(KitFiles::TwoBoneFile(), image, error)) << error;
    return image;
}

TEST(GrannyKitRebase, AWrittenImageRebasesIntoTheTreeTheFileHolds) {
    std::unique_ptr<KitFiles::Loaded> read = KitFiles::Load(KitFiles::TwoBoneFile());
    std::vector<std::uint8_t> image = TwoBoneImage();
    // Rebasing rewrites the image in place, turning its stored offsets into pointers against its
    // own start, where the root file info then sits.
    ASSERT_TRUE(GrannyRebasePointers(GrannyFileInfoType, image.data(), image.size(), image.data(), true));
    const Gr2FileInfo* info = reinterpret_cast<const Gr2FileInfo*>(image.data());
    ASSERT_EQ(info->Models.Count, read->info->Models.Count);
    const Gr2Model* model = info->Models.Items[0];
    const Gr2Model* expected = read->info->Models.Items[0];
    EXPECT_STREQ(model->Name, expected->Name);
    ASSERT_EQ(model->Skeleton->Bones.Count, expected->Skeleton->Bones.Count);
    for (int bone = 0; bone < model->Skeleton->Bones.Count; ++bone) {
        EXPECT_STREQ(model->Skeleton->Bones.Items[bone].Name, expected->Skeleton->Bones.Items[bone].Name);
    }
    // The rebased tree serves the runtime as a read one does.
    ModelInstance* instance = GrannyInstantiateModel(model);
    EXPECT_NE(instance, nullptr);
    GrannyFreeModelInstance(instance);
}

TEST(GrannyKitRebase, DamagedImagesAreRefusedWithAMessage) {
    const std::vector<std::uint8_t> whole = TwoBoneImage();
    // The byte position within the file info of the pointer to the models array.
    const std::size_t modelsSlot = offsetof(Gr2FileInfo, Models) + offsetof(Gr2ReferenceArray<Gr2Model>, Items);
    struct Damage {
        const char* what;
        std::size_t length;
        std::size_t at;
        std::uint64_t value;
    };
    const Damage cases[] = {
        {"cut in half", whole.size() / 2, 0, 0},
        {"an offset past the end", whole.size(), modelsSlot, whole.size() + 8},
        {"an offset to the last byte", whole.size(), modelsSlot, whole.size() - 1},
        {"a text past the end", whole.size(), offsetof(Gr2FileInfo, FromFileName), whole.size() + 4096},
        {"a negative count", whole.size(), offsetof(Gr2FileInfo, Models), 0xFFFFFFFFu},
    };
    kitMessages.clear();
    const GrannyLogCallback log{RecordKitMessage, nullptr};
    GrannySetLogCallback(&log);
    for (const Damage& c : cases) {
        std::vector<std::uint8_t> image(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length));
        if (c.value != 0) {
            const std::size_t bytes = c.at == offsetof(Gr2FileInfo, Models) ? 4 : 8;
            std::memcpy(image.data() + c.at, &c.value, bytes);
        }
        EXPECT_FALSE(GrannyRebasePointers(GrannyFileInfoType, image.data(), image.size(), image.data(), true))
            << c.what;
    }
    GrannySetLogCallback(nullptr);
    // Each refused image logs exactly one message, and each message has the rebasing origin.
    ASSERT_EQ(kitMessages.size(), std::size(cases));
    for (const KitMessage& message : kitMessages) {
        EXPECT_EQ(message.origin, KitLog::ORIGIN_REBASING);
    }
    std::vector<std::uint8_t> image = whole;
    // The undamaged image is still refused when the last argument is false.
    EXPECT_FALSE(GrannyRebasePointers(GrannyFileInfoType, image.data(), image.size(), image.data(), false));
}

}  // namespace
