/*
 * Reads and writes the skiing controller's tuning values through a Serializer. Serialize opens a
 * "Settings" section and writes the single values and the per-terrain arrays. It then calls
 * SerializeKick, SerializeExhaustion and SerializeBalancing, so their sections open inside
 * "Settings" before its closing SectionEnd. Per-terrain arrays go through UpdateByTerrain, which
 * turns one prefix into three keys and binds each key to the array slot of its terrain kind. Every
 * Section call in the file is matched by a SectionEnd in the same method.
 */
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"

#include "Library/Serialization/Serializer.h"

#include <algorithm>

namespace {

// The file names the terrains even, uphill, downhill; the arrays keep them by kind.
constexpr int FILE_ORDER[3] = {BiathlonTrigger::TYPE_EVEN, BiathlonTrigger::TYPE_UPHILL,
                               BiathlonTrigger::TYPE_DOWNHILL};
// Parallel to FILE_ORDER: entry i is the key suffix whose value lands at index FILE_ORDER[i] of
// the array.
constexpr const char* TERRAIN_SUFFIX[3] = {"Even", "Uphill", "Downhill"};

// One key for each terrain, "<prefix><terrain>", each after the hint when there is one.
void UpdateByTerrain(Serializer* serializer, const char* prefix, const char* hint, float* values) {
    // Example: prefix "Slope" with i = 1 builds the key "SlopeUphill" and binds it to
    // slope[BiathlonTrigger::TYPE_UPHILL], so each array must hold an entry at all three type
    // indices.
    for (int i = 0; i < 3; ++i) {
        // The hint is repeated before each of the three keys, so all three carry it; a null hint
        // writes none.
        if (hint != nullptr) {
            serializer->Hint(hint, "");
        }
        const String key = String(prefix) + TERRAIN_SUFFIX[i];
        serializer->Update(key.c_str(), &values[FILE_ORDER[i]]);
    }
}

}  // namespace

BiathlonSkiingCharacterController::Settings::Settings() {
    // std::begin and std::end cover each whole array whatever its length, so every terrain slot
    // holds a default before Serialize binds it.
    std::fill(std::begin(slope), std::end(slope), 1.0f);
    std::fill(std::begin(speedLimit), std::end(speedLimit), 1.0f);
    std::fill(std::begin(speedLimitStrength), std::end(speedLimitStrength), 1.0f);
    std::fill(std::begin(minSpeed), std::end(minSpeed), 0.0f);
    std::fill(std::begin(minRythm), std::end(minRythm), 1.0f);
    std::fill(std::begin(recoveryExhaution), std::end(recoveryExhaution), 0.1f);
}

void BiathlonSkiingCharacterController::Settings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Settings", name);
    serializer->Hint("tooltip friction slows down the player", "");
    serializer->Update("Friction", &friction);
    UpdateByTerrain(serializer, "Slope", "tooltip 0 slope in terrain has no influence on player speed", slope);
    serializer->Update("MinSlope", &minSlope);
    UpdateByTerrain(serializer, "SpeedLimit", "tooltip above this speed player is reduced", speedLimit);
    UpdateByTerrain(serializer, "SpeedLimitStrength", "tooltip how strong is the speed limit enforced",
                    speedLimitStrength);
    UpdateByTerrain(serializer, "MinSpeed", "tooltip min speed", minSpeed);
    serializer->Hint("Slow down factor when unbalance during downhill", "");
    serializer->Update("UnbalanceSlowDown", &unbalanceSlowDown);
    SerializeKick(serializer, name);
    SerializeExhaustion(serializer, name);
    SerializeBalancing(serializer, name);
    serializer->SectionEnd();
}

void BiathlonSkiingCharacterController::Settings::SerializeKick(Serializer* serializer, const char* name) {
    serializer->Section("Kick", name);
    serializer->Hint("tooltip speed boost if kicked [0-1]", "");
    serializer->Update("speedKick", &speedKick);
    serializer->Hint("tooltip speed boost if kicked [0-1] while sprinting", "");
    serializer->Update("sprintSpeedKick", &sprintSpeedKick);
    serializer->Hint("tooltip speed boost applied every frame while sprinting", "");
    serializer->Update("sprintSpeedBoost", &sprintSpeedBoost);
    UpdateByTerrain(serializer, "MinRythm", "tooltip if player is faster then minRythm he gets exhausted", minRythm);
    serializer->SectionEnd();
}

// Writes two sibling sections: "Exhaustion penalties" is closed before "Recovery" opens, and both
// stay nested in the caller's "Settings" section.
void BiathlonSkiingCharacterController::Settings::SerializeExhaustion(Serializer* serializer, const char* name) {
    serializer->Section("Exhaustion penalties", name);
    serializer->Hint("tooltip penalty when to fast [0-1]", "");
    serializer->Update("exhaustionToFast", &exhaustionToFast);
    serializer->Hint("tooltip penalty for going up [0-1]", "");
    serializer->Update("exhaustionSlopeUp", &exhaustionSlopeUp);
    serializer->Hint("tooltip threshold when exhausted player is recovering", "");
    serializer->Update("exhaustionRecovered", &exhaustionRecovered);
    serializer->SectionEnd();
    serializer->Section("Recovery", name);
    UpdateByTerrain(serializer, "recoveryExhaution", "tooltip recovery of the exhaustion", recoveryExhaution);
    serializer->SectionEnd();
}

// Only the time-out carries a hint; the three weights are written without one.
void BiathlonSkiingCharacterController::Settings::SerializeBalancing(Serializer* serializer, const char* name) {
    serializer->Section("Balancing", name);
    serializer->Update("inputWeight", &inputWeight);
    serializer->Update("slopeWeight", &slopeWeight);
    serializer->Update("unBalancedWeight", &unBalancedWeight);
    serializer->Hint("tooltip how long can the player be unbalanced till crash in sec", "");
    serializer->Update("unBalancedTimeOut", &unBalancedTimeOut);
    serializer->SectionEnd();
}
