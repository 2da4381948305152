/*
 * Turns the alpha test on with a greater-or-equal compare against referenceValue, which a
 * parameter set can offer and later change under the key "ReferenceValue".
 */
#include "Library/Graphics/Techniques/AlphaTestTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"

namespace {

constexpr const char* REFERENCE_VALUE = "ReferenceValue";

}  // namespace

bool AlphaTestTechnique::Begin(RenderStatesBuffer* rs) {
    // The compare function is fixed here; only the reference comes from settings.
    rs->Set(RenderStates::ALPHA_TEST, 1);
    rs->Set(RenderStates::ALPHA_COMPARE, int(RenderStates::COMPARE_GREATEREQUAL));
    rs->Set(RenderStates::ALPHA_REFERENCE, referenceValue);
    return Technique::Begin(rs);
}

void AlphaTestTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    // Offers the current referenceValue, 128 unless already changed, as the key's value.
    parameters.AddParameter(REFERENCE_VALUE, referenceValue);
}

void AlphaTestTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, REFERENCE_VALUE, referenceValue);
}
