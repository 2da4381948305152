/*
 * Checks how animation library files are read. Each test writes XML onto the fixture's disc and
 * has the animation system load it as a library. It then compares the sequence and transition
 * counts with the rise in the global Debug warning and error counters. Those counters keep
 * growing, so each check reads them first and compares the difference. Libraries are removed by
 * name after use, so the same name can be registered again.
 */
#include "Library/AnimationSystem/AnimationLibrary.h"

#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationTransitionChain.h"
#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Memory/Heap.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Library/AnimationSystem/AnimationTestSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AnimationLibraryTest : public AnimationTestSetup {};

// One library body: the root element's name, the elements inside it, the warnings and errors its
// load should add, and the sequences and transitions it should leave registered.
struct LibraryCase {
    const char* what;
    const char* root;
    const char* elements;
    int warnings;
    int errors;
    unsigned int sequences;
    unsigned int transitions;
};

TEST_F(AnimationLibraryTest, ElementsAreReadWithTheirWarnings) {
    const char* idle = R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"/>)";
    const std::string withIdle = idle;
    // A root not named AnimationLibrary still loads Idle but warns once. A group and its
    // later-defined part count as two sequences, with one warning for the unknown Layer child and
    // one error. The start list "A;B;C" makes three transitions, one per name. A chain with no
    // parts adds an error and registers nothing.
    const LibraryCase cases[] = {
        {"plain animation", "AnimationLibrary", idle, 0, 0, 1, 0},
        {"root of another name", "Library", idle, 1, 0, 1, 0},
        {"unknown element", "AnimationLibrary", "<Sound name='x'/>", 1, 0, 0, 0},
        {"unknown animation child", "AnimationLibrary",
         R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"><Marker/></Animation>)", 1, 0, 1, 0},
        {"unknown sync point type", "AnimationLibrary",
         R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2">
              <AnimationSyncPoint time="0.1" type="jump" parameter="p"/></Animation>)", 1, 0, 1, 0},
        {"unknown group child and a part defined later", "AnimationLibrary",
         R"(<AnimationGroup name="G"><AnimationGroupPart sequenceName="Idle"/><Layer/></AnimationGroup>
            <Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"/>)", 1, 1, 2, 0},
        {"three start names", "AnimationLibrary",
         R"(<AnimationTransitionCrossfade startSequenceName="A;B;C" endSequenceName="D" duration="0.2"/>)", 0, 0, 0, 3},
        {"unknown crossfade child", "AnimationLibrary",
         R"(<AnimationTransitionCrossfade startSequenceName="A" endSequenceName="D">
              <AnimationTransitionPath syncPoint="s"/><Other/></AnimationTransitionCrossfade>)", 1, 0, 0, 1},
        {"unknown chain child", "AnimationLibrary",
         R"(<AnimationTransitionChain startSequenceName="A" endSequenceName="D">
              <AnimationChainPart sequenceName="B"/><Other/></AnimationTransitionChain>)", 1, 0, 0, 1},
        {"chain without parts", "AnimationLibrary",
         R"(<AnimationTransitionChain startSequenceName="A" endSequenceName="D"/>)", 0, 1, 0, 0},
    };
    for (const LibraryCase& c : cases) {
        const int warnings = Warnings();
        const int errors = Errors();
        AnimationLibrary* library = LoadLibrary(c.elements, c.root);
        ASSERT_NE(library, nullptr) << c.what;
        EXPECT_EQ(Warnings() - warnings, c.warnings) << c.what;
        EXPECT_EQ(Errors() - errors, c.errors) << c.what;
        EXPECT_EQ(library->GetSequenceCount(), c.sequences) << c.what;
        EXPECT_EQ(library->GetTransitionCount(), c.transitions) << c.what;
        // Removing "Test" lets the next case register the name again; adding a name already
        // present would add a warning of its own.
        system->RemoveLibrary("Test");
    }
}

TEST_F(AnimationLibraryTest, AttributesTakeTheirDefaultsAndNamesAreMade) {
    AnimationLibrary* library = LoadLibrary(
        R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2" mode="3"/>
           <AnimationGroup name="G"><AnimationGroupPart sequenceName="Idle" weight="0.4"/></AnimationGroup>
           <AnimationTransitionCrossfade startSequenceName="Idle;G" endSequenceName="Move"/>
           <AnimationTransitionChain startSequenceName="Idle" endSequenceName="Move">
             <AnimationChainPart sequenceName="G"/></AnimationTransitionChain>)");
    Animation* idle = library->GetSequence<Animation>("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->GetPlaybackMode(), Animation::PBM_BACKWARD_LOOP);
    EXPECT_FLOAT_EQ(idle->GetTotalTime(), 1.0f);
    EXPECT_FLOAT_EQ(idle->GetScaledTotalTime(), 1.0f) << "no speed: stands still, unscaled length";
    EXPECT_STREQ(idle->GetTrackerName().c_str(), "Idle");
    EXPECT_EQ(library->GetSequence<AnimationGroup>("Idle"), nullptr) << "of another kind";
    AnimationGroup* group = library->GetSequence<AnimationGroup>("G");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetAnimationPart(0), idle);
    EXPECT_NE(library->GetTransition("Idle", "Move"), nullptr);
    // The "Idle;G" start list also made a crossfade starting at G, named from its start and end
    // sequences.
    EXPECT_STREQ(library->GetTransition("G", "Move")->GetName(), "crossfade_G_Move");
    // The two crossfades made from "Idle;G" take indices 0 and 1, so the chain, read after them,
    // is at index 2.
    EXPECT_STREQ(library->GetTransition(2)->GetName(), "chain_Idle_Move");
    // No transition was defined from Idle to itself.
    EXPECT_EQ(library->GetTransition("Idle", "Idle"), nullptr);
    const int errors = Errors();
    EXPECT_EQ(library->GetSequence<AnimationSequence>("idle"), nullptr) << "names are exact";
    EXPECT_EQ(Errors(), errors + 1);
}

TEST_F(AnimationLibraryTest, TheElementTreeIsParsedIntoTheTemporaryHeap) {
    // A 256 KB temporary heap gives the parse somewhere to allocate; at size 0 its buffer is null,
    // as the end of the test checks.
    SetTempMemSize(256 * 1024);
    Heap* const temp = GetHeapTemp();
    ASSERT_NE(temp->GetBufferPtr(), nullptr);
    // Reading the file takes a block or two of the temporary heap whatever the parse does; a
    // hundred elements take at least a hundred more.
    std::string elements = R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"/>
        <AnimationGroup name="G"><AnimationGroupPart sequenceName="Idle"/></AnimationGroup>)";
    // A hundred unknown elements need at least a hundred tree nodes, so the rise in allocations
    // cannot come from reading the file alone.
    for (int i = 0; i < 100; ++i) {
        elements += "<Unused/>";
    }
    const u64 before = GetTempHeapAllocationCount();
    AnimationLibrary* library = LoadLibrary(elements);
    EXPECT_GT(GetTempHeapAllocationCount(), before + 100) << "the tree goes to the temporary heap";
    EXPECT_FALSE(temp->HasLiveBlocks()) << "and is gone when the load returns";
    ASSERT_EQ(library->GetSequenceCount(), 2u);
    // The sequences the library keeps must live outside the temporary heap, which has no live
    // blocks once the load returns.
    EXPECT_FALSE(temp->Contains(library->GetSequence<AnimationSequence>(0u))) << "what stays is not in it";
    system->RemoveLibrary("Test");
    SetTempMemSize(0);
    EXPECT_EQ(GetHeapTemp()->GetBufferPtr(), nullptr);
}

// A library file damaged on the disc: what could be read is loaded, and the damage is reported,
// since the sequences past it would otherwise be missing without a word.
TEST_F(AnimationLibraryTest, DamagedFileIsReportedAndWhatCouldBeReadIsLoaded) {
    const std::string whole = R"(<AnimationLibrary><Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"/>
        <Animation name="Move" fileName="<CP>/Animations/Move.gr2"/></AnimationLibrary>)";
    struct Case {
        const char* what;
        std::string bytes;
        int errors;
        unsigned int sequences;
    };
    // Cut after Idle, one sequence loads and one error is reported. Cut at the first "fileName",
    // the text ends inside Idle's tag, yet one sequence is still expected. A second top-level
    // element becomes the root, so no sequence loads.
    const Case cases[] = {
        {"whole", whole, 0, 2},
        {"cut after the first animation", whole.substr(0, whole.find("<Animation name=\"Move\"")), 1, 1},
        {"cut inside the first animation", whole.substr(0, whole.find("fileName")), 1, 1},
        // The parser keeps the last of two top-level elements.
        {"a stray element after the library", whole + "<Animation name=\"Wave\"/>", 1, 0},
    };
    for (const Case& c : cases) {
        Put("common/Characters/Libraries/Damaged.xml", Text(c.bytes));
        const int errors = Errors();
        system->AddLibrary("<CP>/Characters/Libraries/Damaged.xml", "Damaged", granny);
        EXPECT_EQ(Errors() - errors, c.errors) << c.what;
        // The library stays registered even when its file is damaged, so this is asserted before
        // its count is read.
        ASSERT_TRUE(system->ContainsLibrary("Damaged")) << c.what;
        EXPECT_EQ(system->GetLibrary("Damaged")->GetSequenceCount(), c.sequences) << c.what;
        system->RemoveLibrary("Damaged");
    }
}

// Each character shown in the menus reads its library again: the damage is told once, naming
// the file as it lies on the disc, and each reading still loads what could be read.
TEST_F(AnimationLibraryTest, ADamagedFileReadForEachCharacterShownIsReportedOnce) {
    const std::string whole = R"(<AnimationLibrary><Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"/>
        <Animation name="Move" fileName="<CP>/Animations/Move.gr2"/></AnimationLibrary>)";
    // The file is cut after Idle, so each of the five readings loads one sequence and meets the
    // same damage.
    Put("common/Characters/Libraries/Shown.xml", Text(whole.substr(0, whole.find("<Animation name=\"Move\""))));
    const int errors = Errors();
    // Standard error is captured and the report echo turned on so the test can see which path the
    // report names.
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    for (int shown = 0; shown < 5; ++shown) {
        system->AddLibrary("<CP>/Characters/Libraries/Shown.xml", "Shown", granny);
        EXPECT_EQ(system->GetLibrary("Shown")->GetSequenceCount(), 1u);
        system->RemoveLibrary("Shown");
    }
    ReportEcho::SetStandardError(false);
    const std::string written = testing::internal::GetCapturedStderr();
    // Five readings of the same damaged file add one error, not five.
    EXPECT_EQ(Errors() - errors, 1) << written;
    // The report names the file with "<CP>" resolved to the common folder where it was put.
    EXPECT_NE(written.find("<common/Characters/Libraries/Shown.xml>"), std::string::npos) << written;
}

// None.xml was never written: the load reports at least one error yet leaves an empty library
// registered under the name.
TEST_F(AnimationLibraryTest, MissingFileIsReportedAndLeavesAnEmptyLibrary) {
    const int errors = Errors();
    system->AddLibrary("<CP>/Characters/Libraries/None.xml", "None", granny);
    EXPECT_GT(Errors(), errors);
    ASSERT_TRUE(system->ContainsLibrary("None"));
    EXPECT_EQ(system->GetLibrary("None")->GetSequenceCount(), 0u);
    system->RemoveLibrary("None");
}

// A damaged library lost a sequence and a sync point the race asks for every frame: each is
// reported the first time only, not once a frame.
TEST_F(AnimationLibraryTest, WhatADamagedLibraryLostIsReportedOnceOverManyFrames) {
    AnimationLibrary* library = LoadLibrary(R"(<Animation name="Idle" fileName="<CP>/Animations/Idle.gr2"/>)");
    Animation* idle = library->GetSequence<Animation>("Idle");
    ASSERT_NE(idle, nullptr);
    const int errors = Errors();
    // 150 frames of asking for the lost sequence and the lost sync point must add only two errors,
    // one per name.
    for (int frame = 0; frame < 150; ++frame) {
        EXPECT_EQ(library->GetSequence<Animation>("Lost"), nullptr);
        EXPECT_EQ(idle->GetSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, "start"), nullptr);
    }
    EXPECT_EQ(Errors(), errors + 2);
    EXPECT_EQ(library->GetSequence<Animation>("Also lost"), nullptr);
    EXPECT_EQ(Errors(), errors + 3) << "another name is reported too";
}

}  // namespace
