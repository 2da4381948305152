/*
 * Checks that each game technique leaves the render-state cache as it found it once the drawer
 * resets the outer, pass and item buffers. Each technique is built in several configurations and
 * drawn at blend weights 1 and 0.5. RequestedStates snapshots every state before and after a
 * single quad is drawn with four solid textures on the first stages, and the two snapshots must
 * match exactly.
 */
#include "Game/VisualFx/CharacterOverlayTechnique.h"
#include "Game/VisualFx/DecalShader.h"
#include "Game/VisualFx/EnvironmentBlendShader.h"
#include "Game/VisualFx/FaceShader.h"
#include "Game/VisualFx/FadeTreeTechnique.h"
#include "Game/VisualFx/GateMarkerTechnique.h"
#include "Game/VisualFx/GroundTechnique.h"
#include "Game/VisualFx/HairTechnique.h"
#include "Game/VisualFx/SnowBlendTechnique.h"

#include "ShaderPictureTest.h"

#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Serialization/Parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using RS = RenderStates;

// Every requested render state, simple ones and each stage's.
std::vector<uint32_t> RequestedStates() {
    std::vector<uint32_t> values;
    for (int state = 0; state < RS::STATE_COUNT; ++state) {
        // Complex states hold a value per texture stage, so each stage is read separately; simple
        // ones are read only at stage 0.
        const int stages = RS::IsComplex(state) ? RS::STAGE_COUNT : 1;
        for (int stage = 0; stage < stages; ++stage) {
            // asDWORD flattens each value so whole snapshots compare as plain integer vectors.
            values.push_back(StatesCache::Get(RS::State(state), static_cast<unsigned char>(stage)).asDWORD);
        }
    }
    return values;
}

class ShaderStateBufferTest : public ShaderPictureTest {};

// Each shader, in each of its modes and faded or not, sets render states only through the
// buffers it is handed: once the drawer has reset them, every state is as before.
TEST_F(ShaderStateBufferTest, EveryStateIsBackOnceTheBuffersAreReset) {
    // Returns a maker rather than a shader, so each weight gets a freshly built FaceShader with
    // EnhancedLighting applied as given.
    const auto enhanced = [](bool on) {
        return [on] {
            auto face = std::make_unique<FaceShader>();
            Parameters parameters(4);
            parameters.AddParameter("EnhancedLighting", on);
            face->ApplyParameters(parameters);
            return std::unique_ptr<Technique>(std::move(face));
        };
    };
    const std::vector<std::function<std::unique_ptr<Technique>()>> makers = {
        [] { return std::make_unique<CharacterOverlayTechnique>(Color::BLACK, Color::WHITE, true, true, true); },
        [] { return std::make_unique<HairTechnique>(Color::BLACK, Color(1.0f, 1.0f, 1.0f, 0.5f), false, false, false); },
        enhanced(false),
        enhanced(true),
        [] { return std::make_unique<EnvironmentBlendShader>(EnvironmentBlendShader::EBST_TVA); },
        [] { return std::make_unique<EnvironmentBlendShader>(EnvironmentBlendShader::EBST_TVC); },
        [] { return std::make_unique<GroundTechnique>(true, true, true); },
        [] { return std::make_unique<SnowBlendTechnique>(true, true, true, true, true); },
        [] { return std::make_unique<SnowBlendTechnique>(true, false, false, false, false); },
        [] { return std::make_unique<FadeTreeTechnique>(); },
        [] { return std::make_unique<GateMarkerTechnique>(); },
        [] { return std::make_unique<DecalShader>(); },
    };
    // Four textures with differing colours and alphas fill stages 0 to 3; Draw leaves every later
    // stage empty.
    std::vector<Texture*> maps{Solid(0xFFFFFFFF), Solid(0x80808080), Solid(0xFF404040), Solid(0xFF202020)};
    Quad* quad = MakeQuad({-0.5f, -0.5f, 0.5f, 0.5f}, 0.5f, 0xFFFFFFFF);
    for (size_t i = 0; i < makers.size(); ++i) {
        for (float weight : {1.0f, 0.5f}) {
            // A new technique for each weight, so nothing kept from the previous draw carries
            // over.
            std::unique_ptr<Technique> technique = makers[i]();
            BeginFrame(0x000000);
            // Taken after BeginFrame has forced its states, so only the technique's draw can make
            // the snapshots differ.
            const std::vector<uint32_t> before = RequestedStates();
            Draw(*technique, maps, {quad}, weight);
            // i is the maker's position in the list above, which names the failing shader.
            EXPECT_EQ(RequestedStates(), before) << "shader " << i << ", weight " << weight;
            EndFrame();
        }
    }
}

}  // namespace
