/*
 * Holds the freestyle tuning: per-pose and per-trick values, sound fades, audience thresholds and
 * input timing. Serialize reads and writes them as named sections nested in the class section.
 * After a read, RepairDivisors turns each divided value that is zero or negative into its minimum
 * and warns. The getters clamp their indexes, and TickPoints scores a single pose tick.
 */
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"

#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstdio>

// These are section-name suffixes, indexed by pose and then by POSE_COUNT plus the trick. They are
// keys in the data, so renaming one changes which section is read.
const char* const FreeStyleSettings::TRICK_SHORTCUTS[SHORTCUT_COUNT] = {
    "(Left)",   "(Right)",  "(Up)",     "(Down)",   "(2+Left)", "(2+Right)",
    "(2+Up)",   "(2+Down)", "(1+Left)", "(1+Right)", "(1+Up)",  "(1+Down)"};

namespace {

// A divided value read as 0 or less (or NaN) becomes the smallest sound one, reported.
void Repair(float& value, float smallest, const char* what, const char* section) {
    // The test is written as value > 0, so NaN fails it and is repaired too.
    if (value > 0.0f) {
        return;
    }
    Warning("FreeStyleSettings: %s of %s is %g; %g is used\n", what, section, static_cast<double>(value),
            static_cast<double>(smallest));
    value = smallest;
}

}  // namespace

FreeStyleSettings::FreeStyleSettings() {
    // These are the ranges before any data is read; until then GetHighestThreshold returns their
    // largest value, 1000.
    audienceThresholds[0] = Vector2(0.0f, 500.0f);
    audienceThresholds[1] = Vector2(500.0f, 1000.0f);
}

FreeStyleSettings::~FreeStyleSettings() = default;

void FreeStyleSettings::Serialize(Serializer* serializer, const char* name) {
    // Every Section is closed by a SectionEnd; the outer class section is closed last, after Misc.
    serializer->Section(CLASS_NAME, name);
    for (int i = 0; i < POSE_COUNT; ++i) {
        SerializePose(serializer, name, i);
    }
    for (int i = 0; i < TRICK_COUNT; ++i) {
        SerializeTrick(serializer, name, i);
    }
    serializer->Section("Sound Config", name);
    serializer->Update("DriveLoop Start", &driveLoopStart);
    serializer->Update("DriveLoop Fade", &driveLoopFade);
    serializer->SectionEnd();
    serializer->Section("Audience", name);
    // The longest key, "Audience Sounds" with a number, fits in the 32 bytes.
    char key[32];
    for (int i = 0; i < AUDIENCE_LEVELS; ++i) {
        std::snprintf(key, sizeof(key), "Audience Sounds %i", i + 1);
        serializer->Update(key, &audienceThresholds[i]);
    }
    serializer->SectionEnd();
    serializer->Section("Misc", name);
    serializer->Update("Min Input Time", &minInputTime);
    serializer->Update("CheerThreshold", &cheerThreshold);
    serializer->Update("PrewindMulti", &prewindMulitplicator);
    serializer->SectionEnd();
    serializer->SectionEnd();
    // Repair runs only after a read, so writing stores the values as they are.
    if (serializer->IsReading()) {
        RepairDivisors();
    }
}

void FreeStyleSettings::SerializePose(Serializer* serializer, const char* name, int pose) {
    // A name such as "Pose (2+Right)" fits the 32-byte buffer.
    char section[32];
    std::snprintf(section, sizeof(section), "Pose %s", TRICK_SHORTCUTS[pose]);
    PoseInfo& info = poses[pose];
    serializer->Section(section, name);
    serializer->Update("Points/Unit", &info.pointsPerUnit);
    serializer->Update("Fulltime", &info.fullTime);
    serializer->Update("Drop/Unit", &info.dropPerUnit);
    serializer->Update("Text ID", &info.textId);
    serializer->Update("Animation Speed", &info.speed);
    serializer->Update("Pose Unit", &info.tick);
    serializer->SectionEnd();
}

void FreeStyleSettings::SerializeTrick(Serializer* serializer, const char* name, int trick) {
    char section[32];
    std::snprintf(section, sizeof(section), "Trick %s", TRICK_SHORTCUTS[POSE_COUNT + trick]);
    TrickInfo& info = tricks[trick];
    serializer->Section(section, name);
    serializer->Update("Trick Points", &info.trickPoints);
    serializer->Update("Text ID", &info.textId);
    serializer->Update("Animation Speed", &info.speed);
    serializer->Update("Lead In", &info.leadin);
    serializer->Update("Lead Out", &info.leadout);
    // One value for all tricks: every section carries it, the last one read stays.
    serializer->Update("FadeBack Time", &fadeBackTime);
    serializer->Update("Blend Lead In", &info.blendLeadin);
    serializer->Update("Blend Lead Out", &info.blendLeadout);
    serializer->SectionEnd();
}

// The section names are rebuilt the same way as in serialization so the warnings name the section
// they came from.
void FreeStyleSettings::RepairDivisors() {
    char section[32];
    for (int i = 0; i < POSE_COUNT; ++i) {
        std::snprintf(section, sizeof(section), "Pose %s", TRICK_SHORTCUTS[i]);
        Repair(poses[i].fullTime, MIN_TIME, "Fulltime", section);
        Repair(poses[i].tick, MIN_TIME, "Pose Unit", section);
    }
    for (int i = 0; i < TRICK_COUNT; ++i) {
        std::snprintf(section, sizeof(section), "Trick %s", TRICK_SHORTCUTS[POSE_COUNT + i]);
        Repair(tricks[i].blendLeadin, MIN_TIME, "Blend Lead In", section);
        Repair(tricks[i].blendLeadout, MIN_TIME, "Blend Lead Out", section);
    }
    Repair(fadeBackTime, MIN_TIME, "FadeBack Time", "the tricks");
    Repair(driveLoopFade, MIN_TIME, "DriveLoop Fade", "Sound Config");
    // The repair works on a copy, so it only warns. The thresholds stay as read, and
    // GetHighestThreshold applies the minimum itself.
    float highest = LargestThreshold();
    Repair(highest, MIN_REFERENCE_POINTS, "the highest threshold", "Audience");
}

// An out-of-range index is clamped to the nearest pose; for example TRICK_NONE (-1) reads pose 0.
const FreeStyleSettings::PoseInfo& FreeStyleSettings::GetPoseInfo(int trick) const {
    return poses[std::clamp(trick, 0, POSE_COUNT - 1)];
}

const FreeStyleSettings::TrickInfo& FreeStyleSettings::GetTrickInfo(int trick) const {
    // Trick numbers count from POSE_COUNT, so POSE_COUNT + 2 reads tricks[2]. A pose number clamps
    // to tricks[0].
    return tricks[std::clamp(trick - POSE_COUNT, 0, TRICK_COUNT - 1)];
}

float FreeStyleSettings::GetAnmiationSpeed(int trick) const {
    // The number picks the table: below POSE_COUNT the pose table, otherwise the trick table.
    return trick >= POSE_COUNT ? GetTrickInfo(trick).speed : GetPoseInfo(trick).speed;
}

float FreeStyleSettings::LargestThreshold() const {
    // Starting at -1 means the result is never below -1, even when every threshold is.
    float highest = -1.0f;
    for (const Vector2& range : audienceThresholds) {
        highest = std::max({highest, range.x, range.y});
    }
    return highest;
}

float FreeStyleSettings::GetHighestThreshold() const {
    const float highest = LargestThreshold();
    // The crowd's excitement divides by it.
    return highest >= MIN_REFERENCE_POINTS ? highest : MIN_REFERENCE_POINTS;
}

// A tick earns the full pointsPerUnit until heldTime reaches fullTime. After that the gain falls
// by dropPerUnit for each further fullTime, down to 0, and drop reports the loss, capped at
// pointsPerUnit. Example: with points 10, fullTime 2, drop 4 and heldTime 3, over is 0.5, so the
// gain is 8 and the drop 2. A factor of 1.5 then yields 12 and 3, since the int cast truncates.
FreeStyleSettings::PoseTick FreeStyleSettings::TickPoints(const PoseInfo& info, float heldTime, float factor) {
    float gain = info.pointsPerUnit;
    float drop = 0.0f;
    if (heldTime >= info.fullTime) {
        // The max keeps the division away from 0 even for a fullTime that was never repaired.
        const float over = (heldTime - info.fullTime) / std::max(info.fullTime, MIN_TIME);
        gain = std::max(info.pointsPerUnit - over * info.dropPerUnit, 0.0f);
        drop = std::min(over * info.dropPerUnit, info.pointsPerUnit);
    }
    return {static_cast<int>(gain * factor), static_cast<int>(drop * factor)};
}
