/*
 * Loads a technique type and its parameters through the technique manager, then fetches that
 * type's technique and recomputes the grouping key, so both follow whatever was loaded.
 */
#include "Library/Graphics/BaseAttributes.h"

BaseAttributes::BaseAttributes() : parameters(PARAMETER_COUNT) {}

void BaseAttributes::Serialize(Serializer* serializer, const char*) {
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &parameters);
    SetTechnique(techniqueType);
    UpdateHashKey();
}

void BaseAttributes::SetTechnique(TechniqueManager::TechniqueType type) {
    techniqueType = type;
    technique = TechniqueManager::Instance()->GetTechnique(type);
}

void BaseAttributes::UpdateHashKey() {
    // Opacity 0.5 gives 128 and 1.0 gives 256; with type 2 that term is XORed with 514.
    const u32 opacityTerm = u32(s32(opacity * 256.0f));
    hashKey = opacityTerm ^ (u32(techniqueType) * 257u) ^ parameters.GetHashCode();
}
