/*
 * Checks which allocation group and heap hint the Granny runtime's allocations land in. The
 * fixture loads the rig files, saves the installed allocator pair, resets the tally and installs
 * Recording's pair, then puts the saved pair back on teardown. Recording notes the group and hint
 * in force at each allocation and forwards it to GrannyAllocator, so the runtime still gets real
 * memory. Tests compare the CountIn tallies with Recording::count.
 */
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/Granny/GrannyAllocator.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the heap hint and allocation group in force at each of the runtime's allocations.
struct Recording {
    static constexpr int CAPACITY = 4096;
    static inline AllocGroup groups[CAPACITY];
    static inline HeapHint hints[CAPACITY];
    static inline int count = 0;

    // Past CAPACITY allocations nothing more is noted and count stays at 4096, but the memory is
    // still handed out, so the tallies then cover only the first 4096.
    static void* Allocate(const char*, int, std::size_t alignment, std::size_t size) {
        if (count < CAPACITY) {
            groups[count] = GetCurrentAllocGroup();
            hints[count] = GetCurrentHint();
            ++count;
        }
        return GrannyAllocator::Allocate(alignment, size);
    }
    static void Free(const char*, int, void* memory) { GrannyAllocator::Free(memory); }
    static int CountIn(AllocGroup group, HeapHint hint) {
        int n = 0;
        for (int i = 0; i < count && i < CAPACITY; ++i) {
            n += groups[i] == group && hints[i] == hint ? 1 : 0;
        }
        return n;
    }
    static int CountIn(AllocGroup group) {
        int n = 0;
        for (int i = 0; i < count && i < CAPACITY; ++i) {
            n += groups[i] == group ? 1 : 0;
        }
        return n;
    }
};

class GrannyMemoryTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        PutRig();
        // Read before Recording's pair replaces it, so TearDown can reinstate whatever the fixture
        // setup left in place.
        KitMemory::GetCallbacks(installedAllocate, installedFree);
        // Zeroed after PutRig, so only the test body's allocations are tallied.
        Recording::count = 0;
        GrannySetAllocator(Recording::Allocate, Recording::Free);
    }
    void TearDown() override {
        GrannySetAllocator(installedAllocate, installedFree);
        GrannyFileSetup::TearDown();
    }

    KitMemory::AllocateCallback installedAllocate = nullptr;
    KitMemory::FreeCallback installedFree = nullptr;
};

TEST_F(GrannyMemoryTest, InitInstallsTheProgramHeapsAllocator) {
    // Cleared first, so that the pair read after Init is the one Init installed.
    GrannySetAllocator(nullptr, nullptr);
    granny->Exit();
    granny->Init();
    KitMemory::AllocateCallback allocate = nullptr;
    KitMemory::FreeCallback free = nullptr;
    KitMemory::GetCallbacks(allocate, free);
    KitMemory::AllocateCallback defaults = nullptr;
    KitMemory::FreeCallback defaultFree = nullptr;
    // Clearing again shows what GetCallbacks reports with no pair set, the baseline the installed
    // pair must differ from.
    GrannySetAllocator(nullptr, nullptr);
    KitMemory::GetCallbacks(defaults, defaultFree);
    EXPECT_NE(allocate, defaults);
    EXPECT_NE(free, defaultFree);
    // The installed pair serves from the program heaps.
    const u64 before = GetHeapAllocationCount();
    // One 32-byte allocation at alignment 16, freed at once; the heap's count must still rise.
    free(__FILE__, __LINE__, allocate(__FILE__, __LINE__, 16, 32));
    EXPECT_GT(GetHeapAllocationCount(), before);
}

TEST_F(GrannyMemoryTest, LoadsAndInstancesAllocateInTheGeometryGroupOnTheSecondArena) {
    ASSERT_NE(granny->Load("<CP>/Models/Rig.gr2", nullptr, 0), nullptr);
    const int afterLoad = Recording::count;
    EXPECT_GT(afterLoad, 0);
    // Every allocation made by the load must carry this group and the second-arena hint.
    EXPECT_EQ(Recording::CountIn(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES, HEAPHINT_MEM2), afterLoad);
    std::unique_ptr<GrannyModel> model(granny->GetModelTemplate("rig")->InstantiateModel());
    ASSERT_NE(model, nullptr);
    EXPECT_GT(Recording::count, afterLoad);
    // The skinned mesh's deformer and binding are the characters' geometry; the rest, the
    // instance and its pose, stay with the loaded geometry.
    EXPECT_GT(Recording::CountIn(ALLOCGROUP_NPC_GEOMETRY), 0);
    // The two tallies must add up to count, so no allocation falls into any other group or hint.
    EXPECT_EQ(Recording::CountIn(ALLOCGROUP_NPC_GEOMETRY) +
                  Recording::CountIn(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES, HEAPHINT_MEM2),
              Recording::count);
}

}  // namespace
