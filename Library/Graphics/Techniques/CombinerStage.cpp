/*
 * Each helper translates one kind of texture-stage setting into RenderStatesBuffer writes, tagged
 * with the stage. The combiner overloads chain, so a call writes the operation first and then only
 * the arguments it names.
 */
#include "Library/Graphics/Techniques/CombinerStage.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"

namespace {

using RS = RenderStates;

// The buffer takes the stage as an unsigned char; the techniques shown use stages 0 to 2.
unsigned char StageOf(int stage) {
    return static_cast<unsigned char>(stage);
}

}  // namespace

void CombinerStage::Color(RenderStatesBuffer* rs, int stage, Op op) {
    rs->Set(RS::COMBINER_COLOROP, int(op), StageOf(stage));
}

// Reuses the one-argument form, so the operation is written before arg1.
void CombinerStage::Color(RenderStatesBuffer* rs, int stage, Op op, Arg arg1) {
    Color(rs, stage, op);
    rs->Set(RS::COMBINER_COLORARG1, int(arg1), StageOf(stage));
}

void CombinerStage::Color(RenderStatesBuffer* rs, int stage, Op op, Arg arg1, Arg arg2) {
    Color(rs, stage, op, arg1);
    rs->Set(RS::COMBINER_COLORARG2, int(arg2), StageOf(stage));
}

void CombinerStage::Alpha(RenderStatesBuffer* rs, int stage, Op op) {
    rs->Set(RS::COMBINER_ALPHAOP, int(op), StageOf(stage));
}

void CombinerStage::Alpha(RenderStatesBuffer* rs, int stage, Op op, Arg arg1) {
    Alpha(rs, stage, op);
    rs->Set(RS::COMBINER_ALPHAARG1, int(arg1), StageOf(stage));
}

void CombinerStage::Alpha(RenderStatesBuffer* rs, int stage, Op op, Arg arg1, Arg arg2) {
    Alpha(rs, stage, op, arg1);
    rs->Set(RS::COMBINER_ALPHAARG2, int(arg2), StageOf(stage));
}

// Writes only the two operations; the stage's arguments keep their earlier values.
void CombinerStage::Off(RenderStatesBuffer* rs, int stage) {
    Color(rs, stage, RS::COMBINEROP_DISABLE);
    Alpha(rs, stage, RS::COMBINEROP_DISABLE);
}

void CombinerStage::LinearFilters(RenderStatesBuffer* rs, int stage) {
    rs->Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), StageOf(stage));
    rs->Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), StageOf(stage));
    rs->Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_LINEAR), StageOf(stage));
}

// The same mode is applied to both U and V.
void CombinerStage::Address(RenderStatesBuffer* rs, int stage, RenderStates::Address address) {
    rs->Set(RS::SAMPLER_ADDRESSU, int(address), StageOf(stage));
    rs->Set(RS::SAMPLER_ADDRESSV, int(address), StageOf(stage));
}

// Writes no stage; these are global blend states.
void CombinerStage::StandardBlending(RenderStatesBuffer* rs) {
    rs->Set(RS::ALPHA_BLENDING, 1);
    rs->Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    rs->Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
}
