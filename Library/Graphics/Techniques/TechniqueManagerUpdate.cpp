// How an object that draws with a technique type serialises the type and its parameters.
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Serialization/Serializer.h"

void TechniqueManager::Update(Serializer* serializer, TechniqueType* type, Parameters* parameters) {
    serializer->Hint(comboHint.c_str(), "");
    int stored = int(*type);
    serializer->Update("TechniqueType", &stored);
    if (parameters != nullptr) {
        // A type from a later table falls back to plain texturing, so that its parameters
        // still reach a technique. A negative one has no technique: its parameters are kept
        // as read, undeclared, and the type becomes "None" below.
        if (stored > TT_COUNT - 1) {
            stored = TT_TEXTURE;
        }
        Technique* technique = GetTechnique(TechniqueType(stored));
        if (serializer->IsReading()) {
            parameters->CopyStartToDynamicValues();
            if (technique != nullptr) {
                technique->InitParameters(*parameters);
            }
        } else if (serializer->IsBinary() && parameters->GetNumParameters() == 0 && technique != nullptr) {
            // The binary settings file always receives the technique's parameters.
            technique->InitParameters(*parameters);
        }
        parameters->SerializeAllParameters(serializer);
    }
    *type = IsInTable(stored) ? TechniqueType(stored) : TT_NONE;
}
