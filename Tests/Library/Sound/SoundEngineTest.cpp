/*
 * Tests the sound engine singleton: master and group volumes, muting until the next update, events
 * played through voices into the loopback mix, random variants, and event lists stacked and
 * unloaded. Most tests use SoundFixture, which starts the engine and sample manager over an
 * archive it generates. AddGroup then pushes an event list whose events the engine finds by name.
 * The tests expect a sound queued by PlaySfx or Voice::Play to take a sample slot only at the next
 * Update. They read the result from the slots or by rendering frames of the mix. The engine is one
 * shared instance, so every test ends in Exit, directly or through the fixture's TearDown, so that
 * no state carries into the next test.
 */
#include "Library/Sound/SoundEngine.h"

#include "Library/Platform/MemoryLayer.h"
#include "Library/Sound/Voice.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Before Init, SetMasterVolume is expected to have no effect, so the volume stays at 1; only after
// Init does the new value hold.
TEST(SoundEngine, TheMasterVolumeNeedsARunningEngine) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Exit();
    sound->SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 1.0f);
    sound->Init();
    EXPECT_TRUE(sound->isInitalised);
    sound->SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.3f);
    // Puts the master volume back to 1 before Exit, so the next test on the shared engine starts
    // from full volume.
    sound->SetMasterVolume(1.0f);
    sound->Exit();
    EXPECT_FALSE(sound->isInitalised);
}

// GetGroupSettings hands back a reference, which the tests below also assign through, so this
// reads the live value.
float Volume(SoundEngine::SoundGroup group) {
    return SoundEngine::Instance()->GetGroupSettings(group).volume;
}

TEST(SoundEngine, GroupVolumesAtStartUpForANewProfileAndFromASavedOne) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.7f);
    for (SoundEngine::SoundGroup group : {SoundEngine::SG_SFX, SoundEngine::SG_VOICE_OVERS,
                                          SoundEngine::SG_MENU, SoundEngine::SG_LEVEL_SFX}) {
        EXPECT_FLOAT_EQ(Volume(group), 0.8f) << group;
    }
    sound->ResetSoundEngine();
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.7f);
    for (SoundEngine::SoundGroup group : {SoundEngine::SG_SFX, SoundEngine::SG_VOICE_OVERS,
                                          SoundEngine::SG_MENU, SoundEngine::SG_LEVEL_SFX}) {
        EXPECT_FLOAT_EQ(Volume(group), 1.0f) << group;
    }
    // Init runs again so the level effects are back at 0.8 before the saved volumes are applied
    // over them.
    sound->Init();
    // Pitch and pan are set on the effects so the menu checks below can show it copies all of
    // them, not just the volume.
    sound->GetGroupSettings(SoundEngine::SG_SFX).pitch = 1.5f;
    sound->GetGroupSettings(SoundEngine::SG_SFX).pan = -0.25f;
    // The three values go to effects, music and voice-overs in that order, as the checks below
    // read them.
    sound->ApplySavedVolumes(0.25f, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.25f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.5f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.75f);
    // The menu takes the effects' whole settings; the level effects are not kept in a profile.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetGroupSettings(SoundEngine::SG_MENU).pitch, 1.5f);
    EXPECT_FLOAT_EQ(sound->GetGroupSettings(SoundEngine::SG_MENU).pan, -0.25f);
    // The level effects keep the 0.8 that Init gave them.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_LEVEL_SFX), 0.8f);
    sound->Exit();
}

// DisableUntilUpdate sets the flag and zeroes the master volume, and the next Update clears the
// flag, brings the volume back to 1 and advances the engine's time by its step of 0.25.
TEST(SoundEngine, AMutedEngineComesBackAtTheNextUpdate) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    sound->DisableUntilUpdate();
    EXPECT_TRUE(sound->disableUntilUpdate);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.0f);
    sound->Update(0.25f);
    EXPECT_FALSE(sound->disableUntilUpdate);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->GetCurrentTime(), 0.25f);
    sound->Exit();
}

using SoundEvents = SoundFixture;

// The mix should carry the ramp scaled by four factors: the 0.5 passed to PlaySfx, the event's
// 0.5, the effects group's 0.8 and the master 0.5, so 0.1 in all. A ramp value of 10000 should
// reach the mix as about 0.0305.
TEST_F(SoundEvents, ASampleReachesTheMixAtEventTimesGroupTimesMasterVolume) {
    StartSound({"WSD_BELL"});
    AudioEventList* const list = AddGroup({"WSD_BELL"});
    list->GetAudioEvent("WSD_BELL")->volume = 0.5f;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->GetGroupSettings(SoundEngine::SG_SFX).volume = 0.8f;
    engine->SetMasterVolume(0.5f);
    engine->PlaySfx("WSD_BELL", 0.5f, 0.0f);
    // Nothing sounds before the update that takes a slot.
    EXPECT_FLOAT_EQ(Peak(16), 0.0f);
    engine->Update(1.0f / 60.0f);
    // A start of 500 matches the ramp StartSound gives its first one-shot label, so each mixed
    // frame can be checked against its source frame.
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(SAMPLE_FRAMES, 500);
    // 2400 frames is 50 ms at 48 kHz, well inside the 9600-frame sample.
    const std::vector<float> first = sound->Render(2400);
    for (uint32_t i = 0; i < 2400; ++i) {
        ASSERT_NEAR(first[i], SoundTestDisc::Level(pcm[i]) * 0.5f * 0.5f * 0.8f * 0.5f, 1e-5f) << i;
    }
    // A group level changed and re-applied reaches the playing sound.
    engine->GetGroupSettings(SoundEngine::SG_SFX).volume = 0.4f;
    // UpdateVolumes pushes the changed group level into the sample that is already playing,
    // without waiting for a new play.
    engine->UpdateVolumes();
    // While the gain glides to the new level the frames match neither level, so they are skipped.
    Glide();
    const std::vector<float> second = sound->Render(2400);
    for (uint32_t i = 0; i < 2400; ++i) {
        // The index skips the glide: 2400 + 1024 + 2400 = 5824 frames in, still short of the
        // sample's 9600, so the one-shot has not ended.
        ASSERT_NEAR(second[i], SoundTestDisc::Level(pcm[2400 + GLIDE_FRAMES + i]) * 0.5f * 0.5f * 0.4f * 0.5f, 1e-5f)
            << i;
    }
    // Restores the shared engine's master volume for later tests.
    engine->SetMasterVolume(1.0f);
}

// The menu group should scale volume 1 by 0.5 and pitch 1 by 2, and add 0.75 to the pan of 0.5.
// The wind stays in the effects group, so only Init's 0.8 volume applies to it.
TEST_F(SoundEvents, GroupsScaleVolumeAndPitchAndShiftThePan) {
    StartSound({"WSD_MENU_CLICK", "WSD_LEVEL_WIND"});
    AddGroup({"WSD_MENU_CLICK", "WSD_LEVEL_WIND"});
    SoundEngine* const engine = SoundEngine::Instance();
    ASSERT_TRUE(engine->SetSoundGroup("WSD_MENU_CLICK", SoundEngine::SG_MENU));
    // SetSoundGroup reports false for a name that no loaded list defines.
    EXPECT_FALSE(engine->SetSoundGroup("WSD_UNKNOWN", SoundEngine::SG_MENU));
    EXPECT_EQ(engine->GetSoundGroup("WSD_MENU_CLICK"), SoundEngine::SG_MENU);
    // An event keeps the group of its list, which AddGroup sets to SG_SFX by default.
    EXPECT_EQ(engine->GetSoundGroup("WSD_LEVEL_WIND"), SoundEngine::SG_SFX);
    SoundEngine::GroupSettings& menu = engine->GetGroupSettings(SoundEngine::SG_MENU);
    menu.volume = 0.5f;
    menu.pitch = 2.0f;
    menu.pan = 0.75f;
    engine->PlaySfx("WSD_MENU_CLICK", 1.0f, 0.5f);
    engine->PlaySfx("WSD_LEVEL_WIND", 1.0f, 0.5f);
    engine->Update(0.0f);
    ASSERT_EQ(SlotsPlaying("WSD_MENU_CLICK").size(), 1u);
    ASSERT_EQ(SlotsPlaying("WSD_LEVEL_WIND").size(), 1u);
    Sample* const click = SlotsPlaying("WSD_MENU_CLICK")[0];
    Sample* const wind = SlotsPlaying("WSD_LEVEL_WIND")[0];
    EXPECT_FLOAT_EQ(click->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(click->GetPitch(), 2.0f);
    // 0.5 + 0.75 is held at the right edge.
    EXPECT_FLOAT_EQ(click->GetPan(), 1.0f);
    EXPECT_FLOAT_EQ(wind->GetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(wind->GetPitch(), 1.0f);
    EXPECT_FLOAT_EQ(wind->GetPan(), 0.5f);
}

// A flag at namespace scope can be read by the hook's lambda without capturing anything. The
// fixture's TearDown clears the hook again.
bool overlayShown = false;

// The overlay is checked in Update: one update after it shows, plus the glide, the looping sample
// is silent; one update after it hides, the sample sounds again.
TEST_F(SoundEvents, AShownOverlayMutesEverySampleWithinOneUpdate) {
    StartSound({}, {"WSD_LOOP"});
    AudioEventList* const list = AddGroup({"WSD_LOOP"});
    // Both the sample and its event loop, so the sound never ends by itself during the test.
    list->GetAudioEvent("WSD_LOOP")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->PlaySfx("WSD_LOOP", 1.0f, 0.0f);
    engine->Update(0.0f);
    EXPECT_GT(Peak(480), 0.1f);
    SoundOverlay::SetTest([] { return overlayShown; });
    overlayShown = true;
    engine->Update(1.0f / 60.0f);
    Glide();
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    overlayShown = false;
    engine->Update(1.0f / 60.0f);
    Glide();
    EXPECT_GT(Peak(480), 0.1f);
}

// Every slot is filled first. With 11 loops and 1 one-shot, the new sound takes the one-shot's
// slot. With 12 loops no slot may be taken, so the new sound is dropped.
TEST_F(SoundEvents, ANewSoundCutsAOneShotButNeverALoop) {
    StartSound({"WSD_SHOT", "WSD_NEW"}, {"WSD_LOOP"});
    AudioEventList* const list = AddGroup({"WSD_LOOP", "WSD_SHOT", "WSD_NEW"});
    list->GetAudioEvent("WSD_LOOP")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    struct Case {
        size_t loops;
        bool newSounds;
    };
    for (const Case& test : {Case{11, true}, Case{12, false}}) {
        for (size_t index = 0; index < test.loops; ++index) {
            engine->PlaySfx("WSD_LOOP", 1.0f, 0.0f);
        }
        for (size_t index = test.loops; index < WiiSound::SAMPLE_COUNT; ++index) {
            engine->PlaySfx("WSD_SHOT", 1.0f, 0.0f);
        }
        engine->Update(0.0f);
        // All twelve slots are taken before the new sound is queued.
        ASSERT_EQ(SlotsPlaying(), 12) << test.loops;
        engine->PlaySfx("WSD_NEW", 1.0f, 0.0f);
        engine->Update(0.0f);
        EXPECT_EQ(SlotsPlaying("WSD_NEW").size(), test.newSounds ? 1u : 0u) << test.loops;
        // No loop lost its slot in either case.
        EXPECT_EQ(SlotsPlaying("WSD_LOOP").size(), test.loops);
        EXPECT_EQ(SlotsPlaying(), 12) << test.loops;
        // Every slot silent for the next case; the tidy-up takes the voices.
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            WiiSound::Instance()->GetSample(index)->Stop();
        }
        engine->Update(0.0f);
        // The update after the slots stop lets the engine drop every voice, so the next case
        // starts with none.
        EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
    }
}

}  // namespace

namespace {

using SoundEventPlay = SoundFixture;

// A voice played and stopped before any update should never take a slot or reach the mix.
TEST_F(SoundEventPlay, AVoiceStoppedBeforeTheNextUpdateNeverStarts) {
    StartSound({"WSD_HORN"});
    AddGroup({"WSD_HORN"});
    SoundEngine* const engine = SoundEngine::Instance();
    Voice* voice = engine->CreateSfx("WSD_HORN");
    ASSERT_NE(voice, nullptr);
    voice->Play();
    voice->Stop();
    engine->Update(0.0f);
    EXPECT_EQ(SlotsPlaying(), 0);
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    EXPECT_FALSE(voice->IsPlaying());
    // ReleaseSfx nulls the caller's pointer, as the next check shows.
    engine->ReleaseSfx(voice);
    EXPECT_EQ(voice, nullptr);
    // The update after the release leaves no live voice.
    engine->Update(0.0f);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
}

TEST_F(SoundEventPlay, AReleasedLoopPlaysOnUntilStoppedAndAnUnknownNameLeavesNothing) {
    StartSound({}, {"WSD_ENGINE"});
    AudioEventList* const list = AddGroup({"WSD_ENGINE"});
    list->GetAudioEvent("WSD_ENGINE")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    // An unknown name neither sounds nor leaves a voice behind, and CreateSfx returns null for it.
    engine->PlaySfx("WSD_NOWHERE", 1.0f, 0.0f);
    EXPECT_EQ(engine->CreateSfx("WSD_NOWHERE"), nullptr);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
    Voice* voice = engine->CreateSfx("WSD_ENGINE");
    // A copy is kept because ReleaseSfx nulls the pointer it is passed, and the loop still has to
    // be stopped after the release.
    Voice* const kept = voice;
    voice->Play();
    engine->Update(0.0f);
    // A looping voice released while playing keeps sounding through the following updates.
    engine->ReleaseSfx(voice);
    for (int frame = 0; frame < 3; ++frame) {
        engine->Update(1.0f / 60.0f);
        EXPECT_GT(Peak(SAMPLE_FRAMES), 0.1f) << frame;
    }
    // Stopping through the kept pointer ends the loop, and the update after it leaves no live
    // voice.
    kept->Stop();
    engine->Update(0.0f);
    Glide();
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
}

// The third argument, 0.2, is the least time between two plays of the same base name. The engine's
// time comes from the sum of the Update steps.
TEST_F(SoundEventPlay, RandomVariantsAreRateLimitedAndAvoidTheLastOne) {
    StartSound({"WSD_CHEER_01", "WSD_CHEER_02", "WSD_CHEER_03", "WSD_SOLO_01"});
    AddGroup({"WSD_CHEER_01", "WSD_CHEER_02", "WSD_CHEER_03", "WSD_SOLO_01"});
    SoundEngine* const engine = SoundEngine::Instance();
    // A name not played before counts as played at time 0.
    engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
    EXPECT_TRUE(engine->GetLastRandomSfx().IsEmpty());
    // At 0.25 s the gap of 0.25 passes the 0.2 limit, so the next call plays a variant.
    engine->Update(0.25f);
    engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
    const String first = engine->GetLastRandomSfx();
    EXPECT_FALSE(first.IsEmpty());
    // Within 0.2 s of the last play: nothing.
    engine->Update(0.1f);
    engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
    EXPECT_TRUE(engine->GetLastRandomSfx() == first);
    std::set<std::string> seen;
    // With a step of 0.25 every call plays, each pick differs from the one before, and 30 picks
    // are expected to cover all three variants.
    for (int play = 0; play < 30; ++play) {
        engine->Update(0.25f);
        const String before = engine->GetLastRandomSfx();
        engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
        EXPECT_FALSE(engine->GetLastRandomSfx() == before) << play;
        seen.insert(engine->GetLastRandomSfx().c_str());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"WSD_CHEER_01", "WSD_CHEER_02", "WSD_CHEER_03"}));
    // One variant only: after sixteen draws equal to the last it is played again.
    for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
        WiiSound::Instance()->GetSample(index)->Stop();
    }
    for (int play = 0; play < 2; ++play) {
        engine->Update(0.25f);
        engine->PlaySfxRandom("WSD_SOLO", 1, 0.2f, 1.0f);
        EXPECT_STREQ(engine->GetLastRandomSfx().c_str(), "WSD_SOLO_01");
    }
    engine->Update(0.0f);
    // Both plays of the lone variant still sound, one slot each.
    EXPECT_EQ(SlotsPlaying("WSD_SOLO_01").size(), 2u);
}

// The slot's loop flag holds the sound each update, so a looping event over a sample made as a
// one-shot starts it again at its end instead of falling silent while it reports playing.
TEST_F(SoundEventPlay, ALoopingEventOverAOneShotSampleSoundsOnPastItsEnd) {
    StartSound({"WSD_HORN"});
    AudioEventList* const list = AddGroup({"WSD_HORN"});
    list->GetAudioEvent("WSD_HORN")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    Voice* voice = engine->CreateSfx("WSD_HORN");
    voice->Play();
    engine->Update(0.0f);
    // Three lengths of the sample, in frames of the game's update.
    constexpr uint32_t FRAME = SoundTestDisc::RATE / 60;
    for (int length = 0; length < 3; ++length) {
        float peak = 0.0f;
        for (uint32_t done = 0; done < SAMPLE_FRAMES; done += FRAME) {
            peak = std::max(peak, Peak(FRAME));
            engine->Update(1.0f / 60.0f);
            // The voice still reports playing past each end of the one-shot sample, and the peak
            // shows it still sounds.
            EXPECT_TRUE(voice->IsPlaying()) << length;
        }
        EXPECT_GT(peak, 0.1f) << length;
    }
    voice->Stop();
    engine->ReleaseSfx(voice);
}

// Each case sets the event's volume and pitch and checks the voice's base values: volume is held
// to 0..1 and pitch only raised to 0, so 1.5 becomes 1, −0.5 becomes 0, and a pitch of 3 is kept.
TEST_F(SoundEventPlay, TheBaseVolumeIsHeldToOneAndThePitchRaisedToZero) {
    StartSound({"WSD_HORN"});
    AudioEvent* const event = AddGroup({"WSD_HORN"})->GetAudioEvent("WSD_HORN");
    struct Case {
        float volume;
        float pitch;
        float baseVolume;
        float basePitch;
    };
    const Case cases[] = {
        {1.5f, -0.5f, 1.0f, 0.0f},
        {-0.5f, 3.0f, 0.0f, 3.0f},  // a pitch has no upper bound
        {0.25f, 0.5f, 0.25f, 0.5f},
    };
    SoundEngine* const engine = SoundEngine::Instance();
    for (const Case& c : cases) {
        event->volume = c.volume;
        event->pitch = c.pitch;
        Voice* voice = engine->CreateSfx("WSD_HORN");
        ASSERT_NE(voice, nullptr);
        EXPECT_FLOAT_EQ(voice->GetBaseVolume(), c.baseVolume) << c.volume;
        EXPECT_FLOAT_EQ(voice->GetBasePitch(), c.basePitch) << c.pitch;
        engine->ReleaseSfx(voice);
    }
}

// A pooled voice takes another sound each time it plays, and the sound's name with it: once
// each voice has held the longest name, starting and ending sounds of other names, one after
// the other as a race frame does, takes nothing from the program heaps.
TEST_F(SoundEventPlay, VoicesTakingOtherSoundsTakeNothingFromTheHeaps) {
    // The first name is the longest, at 25 characters, so once a voice has held it every later
    // name fits.
    const char* const names[] = {"WSD_CROWD_CHEERING_LOUDLY", "WSD_HORN", "WSD_SHOT_FIRED"};
    StartSound({names[0], names[1], names[2]});
    AddGroup({names[0], names[1], names[2]});
    SoundEngine* const engine = SoundEngine::Instance();
    const auto playEach = [&] {
        for (const char* name : names) {
            Voice* voice = engine->CreateSfx(name);
            ASSERT_NE(voice, nullptr);
            voice->Play();
            engine->Update(0.0f);
            EXPECT_STREQ(voice->GetSoundName(), name);
            EXPECT_NE(voice->GetSample(), nullptr) << name;
            voice->Stop();
            engine->ReleaseSfx(voice);
            engine->Update(0.0f);
        }
    };
    // The first round lets each pooled voice hold the longest name. Only the four rounds after it
    // are counted.
    playEach();
    const u64 before = GetHeapAllocationCount();
    for (int round = 0; round < 4; ++round) {
        playEach();
    }
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
}

// An event defined by two loaded groups is the older group's.
TEST_F(SoundEventPlay, EventListsAreSearchedOldestFirst) {
    StartSound({"WSD_TWICE"});
    AddGroup({"WSD_TWICE"})->GetAudioEvent("WSD_TWICE")->volume = 0.25f;
    AddGroup({"WSD_TWICE"})->GetAudioEvent("WSD_TWICE")->volume = 0.75f;
    SoundEngine* const engine = SoundEngine::Instance();
    Voice* voice = engine->CreateSfx("WSD_TWICE");
    ASSERT_NE(voice, nullptr);
    // The event comes from the list added first, with volume 0.25, not from the later one with
    // 0.75.
    EXPECT_FLOAT_EQ(voice->GetEvent().volume, 0.25f);
    engine->ReleaseSfx(voice);
    ASSERT_TRUE(engine->SetSoundGroup("WSD_TWICE", SoundEngine::SG_MENU));
    EXPECT_EQ(engine->GetSoundGroup("WSD_TWICE"), SoundEngine::SG_MENU);
    // Unloading the top list leaves the older list's event, which still reports the menu group set
    // before.
    engine->UnloadGroup();
    EXPECT_EQ(engine->GetSoundGroup("WSD_TWICE"), SoundEngine::SG_MENU);
}

TEST_F(SoundEventPlay, ClearForgetsTheLastRandomVariant) {
    StartSound({"WSD_SOLO_01"});
    AddGroup({"WSD_SOLO_01"});
    SoundEngine* const engine = SoundEngine::Instance();
    engine->Update(0.25f);
    engine->PlaySfxRandom("WSD_SOLO", 1, 0.2f, 1.0f);
    ASSERT_STREQ(engine->GetLastRandomSfx().c_str(), "WSD_SOLO_01");
    // Clear empties the name of the last random variant.
    engine->Clear();
    EXPECT_TRUE(engine->GetLastRandomSfx().IsEmpty());
}

TEST_F(SoundEventPlay, UnloadingTheTopGroupStopsItsVoicesAndFreesItsSamples) {
    StartSound({"WSD_SHARED"}, {"WSD_LEVEL"});
    SoundEngine* const engine = SoundEngine::Instance();
    AddGroup({"WSD_SHARED"});
    // Each engine LoadGroup adds a heap level over the one StartSound left, giving 3 after both.
    engine->LoadGroup("Test");
    // The level event is listed twice and the shared one once more, so the shared sample is
    // referenced by both lists.
    AudioEventList* const level = AddGroup({"WSD_LEVEL", "WSD_LEVEL", "WSD_SHARED"});
    level->GetAudioEvent("WSD_LEVEL")->isLooping = true;
    engine->LoadGroup("Test");
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 3);
    Voice* held = engine->CreateSfx("WSD_LEVEL");
    held->Play();
    engine->Update(0.0f);
    ASSERT_EQ(SlotsPlaying(), 1);
    // Unloading the top list stops its playing voice and drops one heap level.
    engine->UnloadGroup();
    engine->Update(0.0f);
    EXPECT_EQ(SlotsPlaying(), 0);
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 2);
    // Two references of the level went, one of the shared event's two stays.
    EXPECT_FALSE(SampleManager::Instance()->IsMapped("WSD_LEVEL"));
    EXPECT_TRUE(SampleManager::Instance()->IsMapped("WSD_SHARED"));
    // The held voice is no longer updated: Play never starts it.
    held->Play();
    engine->Update(0.0f);
    EXPECT_EQ(SlotsPlaying(), 0);
    engine->ReleaseSfx(held);
    // The two remaining unloads take the heap back to 1, the level before the engine's two loads,
    // and unmap the shared sample.
    engine->UnloadGroup();
    engine->UnloadGroup();
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 1);
    EXPECT_FALSE(SampleManager::Instance()->IsMapped("WSD_SHARED"));
}

}  // namespace
