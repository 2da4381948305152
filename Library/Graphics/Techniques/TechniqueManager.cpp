/*
 * Holds one technique object per type in a table indexed by the type's value. Begin records the
 * type as current and starts its technique. Pass and End then look up that same recorded type, so
 * Begin must come first. Exit deletes every slot and leaves it null.
 */
#include "Library/Graphics/Techniques/TechniqueManager.h"

#include "Library/Graphics/Technique.h"

namespace {

// GetTechniqueName and the editor's hint index this table by type value, so it must keep the
// enum's order and hold exactly TT_COUNT names.
const char* const TECHNIQUE_NAMES[TechniqueManager::TT_COUNT] = {
    "None",          "White",         "Texture",     "VertexColor",      "TennisNet",         "Sand",
    "Character",     "Skydome",       "Trees",       "TextureLightmap",  "Water",             "Environment",
    "AlphaBlend",    "AlphaTest",     "VertexColorAlpha", "WaterBeach",  "WaterFall",         "AlphaFade",
    "UVScroll",      "Surge",         "Sunray",      "FadeTrees",        "DynamicTrees",      "CharacterOverlay",
    "Ground",        "Silhouette",    "Black",       "Indicator",        "BouleBall",         "IndicatorTennis",
    "SnowProp",      "2TextureVertAlpha", "3TextureVertRGB", "Hair",     "Face",              "GateMarker",
    "EnvironmentMapping", "UVScrollEnvMapping"};

}  // namespace

TechniqueManager::TechniqueManager() = default;

TechniqueManager::~TechniqueManager() = default;

void TechniqueManager::Exit() {
    for (Technique*& technique : techniques) {
        delete technique;
        // Nulling each slot lets Init's leading Exit, or a second Exit, run without deleting
        // twice.
        technique = nullptr;
    }
}

const char* TechniqueManager::GetTechniqueName(TechniqueType type) {
    return IsInTable(type) ? TECHNIQUE_NAMES[type] : "Unknown";
}

Technique* TechniqueManager::GetTechnique(TechniqueType type) const {
    return IsInTable(type) ? techniques[type] : nullptr;
}

int TechniqueManager::Begin(TechniqueType type, RenderStatesBuffer* rs, const Parameters* parameters) {
    // An empty type is still recorded, so Pass and End do nothing for it and End still resets to
    // "None".
    currentTechnique = type;
    Technique* technique = GetTechnique(type);
    if (technique == nullptr) {
        return 0;
    }
    if (parameters != nullptr) {
        technique->ApplyParameters(*parameters);
    }
    // The technique's bool answer becomes 1 or 0.
    return technique->Begin(rs) ? 1 : 0;
}

void TechniqueManager::Pass(int pass, RenderStatesBuffer* rs) {
    if (Technique* technique = GetTechnique(currentTechnique)) {
        technique->Pass(unsigned(pass), rs);
    }
}

void TechniqueManager::End() {
    if (Technique* technique = GetTechnique(currentTechnique)) {
        technique->End();
    }
    currentTechnique = TT_NONE;
}

void TechniqueManager::BuildComboHint() {
    comboHint = "combobox ";
    // This gives "combobox [None][White][Texture]…" through all 38 names, in type order.
    for (const char* name : TECHNIQUE_NAMES) {
        comboHint += "[";
        comboHint += name;
        comboHint += "]";
    }
}
