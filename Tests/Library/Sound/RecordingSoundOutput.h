/*
 * Implements SoundOutput in memory so tests can see what reaches the sound library. StartSound
 * files a Sound record under a handle counted up from 1. The setters change a record only while it
 * is attached, and the public containers let a test read back the started ids, the loaded groups,
 * the pause frame counts and the heap level. HoldSound reuses an attached handle or starts a new
 * sound, and marks it holdable. Update then detaches each holdable sound not held since the
 * previous Update, so a test must call HoldSound before every Update to keep a loop going. Stopped
 * sounds stay in the map, detached.
 */
#pragma once
#include "Library/Sound/SoundOutput.h"

#include <map>
#include <string>
#include <vector>

// A sound library that records what reaches it: the labels it knows, the sounds started with
// their last volume, pitch, pan, output line and pause, and the heap levels. A sound that was
// held once stops at an Update in whose frame nobody held it, like the library's looping sounds.
class RecordingSoundOutput : public SoundOutput {
public:
    // One record per handle. In the code shown, attached only ever goes from true to false, and
    // handles come only from nextHandle++, so a detached record is never revived or reused.
    struct Sound {
        unsigned long id = NO_ID;
        bool attached = true;
        bool holdable = false;
        bool heldThisFrame = false;
        int priority = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        int line = 0;
        bool paused = false;
    };

    // The label becomes known with the next id.
    unsigned long AddLabel(const std::string& label) {
        // The id is the number of labels known before this one, so the first label gets 0 and the
        // second gets 1.
        const unsigned long id = static_cast<unsigned long>(labels.size());
        labels[label] = id;
        return id;
    }

    unsigned long FindSoundId(const char* label) override {
        const auto found = labels.find(label);
        // An unknown label gives NO_ID, which StartSound and HoldSound turn into NO_HANDLE.
        return found == labels.end() ? NO_ID : found->second;
    }
    bool LoadGroup(const char* label) override {
        groupsLoaded.push_back(label);
        return true;
    }
    // Pre-increments, so the first save from level 0 reports 1. SetHeapLevel lets the caller roll
    // the level back down.
    int SaveHeap() override { return ++level; }
    void SetHeapLevel(int newLevel) override { level = newLevel; }

    int StartSound(unsigned long id, int priority) override {
        // A NO_ID start records nothing, not even in started.
        if (id == NO_ID) {
            return NO_HANDLE;
        }
        Sound sound;
        sound.id = id;
        sound.priority = priority;
        sounds[nextHandle] = sound;
        started.push_back(id);
        return nextHandle++;
    }
    int HoldSound(int handle, unsigned long id) override {
        // An attached handle keeps its sound. A stopped, detached or unknown handle starts a fresh
        // one at priority 50, under a new handle.
        const int held = IsAttached(handle) ? handle : StartSound(id, 50);
        // Marks both holdable, which makes Update watch it from now on, and heldThisFrame, which
        // keeps it alive through the next Update.
        if (held != NO_HANDLE) {
            sounds[held].holdable = true;
            sounds[held].heldThisFrame = true;
        }
        return held;
    }
    bool IsAttached(int handle) override {
        const auto found = sounds.find(handle);
        return found != sounds.end() && found->second.attached;
    }
    void Stop(int handle) override {
        // Stopping an unknown or already detached handle does nothing.
        if (IsAttached(handle)) {
            sounds[handle].attached = false;
        }
    }
    void SetVolume(int handle, float value) override {
        if (IsAttached(handle)) {
            sounds[handle].volume = value;
        }
    }
    void SetPitch(int handle, float value) override {
        if (IsAttached(handle)) {
            sounds[handle].pitch = value;
        }
    }
    void SetPan(int handle, float value) override {
        if (IsAttached(handle)) {
            sounds[handle].pan = value;
        }
    }
    void SetOutputLine(int handle, int value) override {
        if (IsAttached(handle)) {
            sounds[handle].line = value;
        }
    }
    void Pause(int handle, bool pause, int frames) override {
        // Frame counts are recorded only for attached sounds, so pauseFrames skips pauses that
        // reached nothing.
        if (IsAttached(handle)) {
            sounds[handle].paused = pause;
            pauseFrames.push_back(frames);
        }
    }
    // The short-circuit keeps operator[] from adding a record for an unknown handle.
    bool IsPaused(int handle) override { return IsAttached(handle) && sounds[handle].paused; }
    void Update() override {
        for (auto& [handle, sound] : sounds) {
            // Example: HoldSound, Update, Update. The first Update sees the mark and keeps the
            // sound; the second finds it unmarked and detaches it.
            if (sound.holdable && !sound.heldThisFrame) {
                sound.attached = false;
            }
            // Every mark is cleared, so each frame needs a fresh hold.
            sound.heldThisFrame = false;
        }
    }

    // A one-shot that reached its end.
    void Finish(int handle) { Stop(handle); }
    // The sounds still attached.
    std::vector<const Sound*> Playing() const {
        // The pointers point into sounds, in handle order.
        std::vector<const Sound*> playing;
        for (const auto& [handle, sound] : sounds) {
            if (sound.attached) {
                playing.push_back(&sound);
            }
        }
        return playing;
    }
    // The attached sound of that id; null when none.
    const Sound* Find(unsigned long id) const {
        // The map is ordered by handle, so this gives the earliest-started attached sound of that
        // id.
        for (const auto& [handle, sound] : sounds) {
            if (sound.attached && sound.id == id) {
                return &sound;
            }
        }
        return nullptr;
    }
    // Same search as Find, giving the handle instead of the record.
    int HandleOf(unsigned long id) const {
        for (const auto& [handle, sound] : sounds) {
            if (sound.attached && sound.id == id) {
                return handle;
            }
        }
        return NO_HANDLE;
    }

    std::map<std::string, unsigned long> labels;
    // Keyed by handle. Detached records stay here.
    std::map<int, Sound> sounds;
    // Every id started, in order, including those held into life by HoldSound.
    std::vector<unsigned long> started;
    std::vector<std::string> groupsLoaded;
    std::vector<int> pauseFrames;
    int level = 0;
    // Starts at 1, and each StartSound that gets past the NO_ID check takes the next one.
    int nextHandle = 1;
};
