/*
 * The default Begin writes nothing, and BeginSinglePass ignores what Begin answers and returns
 * only what Pass answers.
 */
#include "Library/Graphics/TechniqueBase.h"

bool TechniqueBase::Begin(RenderStatesBuffer*) {
    return true;
}

bool TechniqueBase::BeginSinglePass(RenderStatesBuffer* buffer) {
    Begin(buffer);
    return Pass(0, buffer);
}
