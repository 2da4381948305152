#include "Game/VisualFx/ShaderStates.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"

using RS = RenderStates;

namespace {

// A combiner's operation and its arguments; the argument states follow the operation's in
// the state list.
void SetCombiner(RenderStatesBuffer* buffer, RS::State operation, unsigned char stage, int op,
                 std::initializer_list<RS::CombinerArgument> arguments) {
    buffer->Set(operation, op, stage);
    int next = operation + 1;
    for (RS::CombinerArgument argument : arguments) {
        if (next > operation + 2) {
            break;
        }
        buffer->Set(RS::State(next++), int(argument), stage);
    }
}

}  // namespace

void ShaderStates::ColorOp(RenderStatesBuffer* buffer, unsigned char stage, Operation op,
                           std::initializer_list<Argument> arguments) {
    SetCombiner(buffer, RS::COMBINER_COLOROP, stage, op, arguments);
}

void ShaderStates::AlphaOp(RenderStatesBuffer* buffer, unsigned char stage, Operation op,
                           std::initializer_list<Argument> arguments) {
    SetCombiner(buffer, RS::COMBINER_ALPHAOP, stage, op, arguments);
}

void ShaderStates::BothOps(RenderStatesBuffer* buffer, unsigned char stage, Operation op,
                           std::initializer_list<Argument> arguments) {
    ColorOp(buffer, stage, op, arguments);
    AlphaOp(buffer, stage, op, arguments);
}

void ShaderStates::LinearFilters(RenderStatesBuffer* buffer, unsigned char unit) {
    buffer->Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), unit);
    buffer->Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), unit);
    buffer->Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_LINEAR), unit);
}

void ShaderStates::Addressing(RenderStatesBuffer* buffer, unsigned char unit, RS::Address u, RS::Address v) {
    buffer->Set(RS::SAMPLER_ADDRESSU, int(u), unit);
    buffer->Set(RS::SAMPLER_ADDRESSV, int(v), unit);
}

void ShaderStates::AlphaBlending(RenderStatesBuffer* buffer, bool on) {
    buffer->Set(RS::ALPHA_BLENDING, on ? 1 : 0);
    if (on) {
        buffer->Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
        buffer->Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
    }
}

void ShaderStates::SolidSurface(RenderStatesBuffer* buffer, bool fading, bool lighting) {
    AlphaBlending(buffer, fading);
    buffer->Set(RS::ZWRITE, 1);
    buffer->Set(RS::ZTEST, 1);
    buffer->Set(RS::CULLING, 2);
    buffer->Set(RS::LIGHTING, lighting ? 1 : 0);
    buffer->Set(RS::ALPHA_TEST, 0);
    buffer->Set(RS::ALPHA_COMPARE, int(RS::COMPARE_GREATEREQUAL));
    buffer->Set(RS::ALPHA_REFERENCE, 128);
}

ShaderStates::Operation ShaderStates::Modulate(bool doubled) {
    return doubled ? RS::COMBINEROP_MODULATE_2X : RS::COMBINEROP_MODULATE;
}
