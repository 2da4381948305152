/*
 * Connects the game's techniques to the technique manager in two ways. Register hands the manager
 * Build as its shader builder and enters classes by name in the Technique and Object factories.
 * Build makes a technique for a TechniqueType, with fixed constructor arguments. Several types
 * that Build makes, such as the fade-tree, ground and gate-marker techniques, are not entered by
 * name here, while FaceShader and EnvironmentBlendShader are reachable both ways.
 */
#include "Game/VisualFx/GameTechniques.h"

#include "Game/VisualFx/CharacterOverlayTechnique.h"
#include "Game/VisualFx/DecalShader.h"
#include "Game/VisualFx/EnvironmentBlendShader.h"
#include "Game/VisualFx/FaceShader.h"
#include "Game/VisualFx/FadeTreeTechnique.h"
#include "Game/VisualFx/GateMarkerTechnique.h"
#include "Game/VisualFx/GroundTechnique.h"
#include "Game/VisualFx/HairTechnique.h"
#include "Game/VisualFx/SnowBlendTechnique.h"
#include "Library/Graphics/3d/MeshAttributes.h"
#include "Library/Graphics/3d/ModelAttributes.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Techniques/AlphaBlendTechnique.h"
#include "Library/Graphics/Techniques/AlphaTestTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/FlatShadingTechnique.h"
#include "Library/Graphics/Techniques/RefractionTechnique.h"
#include "Library/Graphics/Techniques/SphericalEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/UVScrollEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/UVScrollingTechnique.h"
#include "Library/Base/FactoryRegister.h"

namespace {

using TM = TechniqueManager;

// Registers T under className in the factory whose base is Base, so each line below names both the
// base and the class.
template <typename Base, typename T>
void Enter(const char* className) {
    FactoryRegister<Base, T>::RegisterOnce(className);
}

}  // namespace

void GameTechniques::Register() {
    // Build only calls new on each technique, so it does not depend on the factory entries that
    // follow.
    TM::Instance()->SetShaderBuilder(&Build);
    Enter<Technique, AlphaBlendTechnique>("AlphaBlendTechnique");
    Enter<Technique, AlphaTestTechnique>("AlphaTestTechnique");
    Enter<Technique, DecalShader>("DecalShader");
    Enter<Technique, EnvironmentBlendShader>("EnvironmentBlendShader");
    Enter<Technique, FaceShader>("FaceShader");
    Enter<Technique, ColorTechnique>("ColorTechnique");
    Enter<Technique, FlatShadingTechnique>("FlatShadingTechnique");
    Enter<Technique, RefractionTechnique>("RefractionTechnique");
    Enter<Technique, SphericalEnvMappingTechnique>("SphericalEnvMappingTechnique");
    Enter<Technique, UVScrollingTechnique>("UVScrollingTechnique");
    Enter<Technique, UVScrollEnvMappingTechnique>("UVScrollEnvMappingTechnique");
    // The attribute classes go into the Object factory, not the Technique one.
    Enter<Object, MaterialAttributes>("MaterialAttributes");
    Enter<Object, MeshAttributes>("MeshAttributes");
    Enter<Object, ModelAttributes>("ModelAttributes");
}

Technique* GameTechniques::Build(TM::TechniqueType type) {
    switch (type) {
        // Each case passes fixed arguments; for techniques that read parameters, ApplyParameters
        // can still change those settings afterwards.
        case TM::TT_FADETREES: return new FadeTreeTechnique();
        case TM::TT_CHARACTER_OVERLAY:
            return new CharacterOverlayTechnique(Color::BLACK, Color::WHITE, false, false, false);
        // The ground starts with no light map, no doubling and no shadow map, so its Begin
        // programs stages 0 to 2 and disables stages 3 and 4.
        case TM::TT_GROUND: return new GroundTechnique(false, false, false);
        case TM::TT_SNOW_PROP: return new SnowBlendTechnique(false, true, true, false, false);
        case TM::TT_TVA: return new EnvironmentBlendShader(EnvironmentBlendShader::EBST_TVA);
        case TM::TT_TVC: return new EnvironmentBlendShader(EnvironmentBlendShader::EBST_TVC);
        case TM::TT_HAIR: return new HairTechnique(Color::BLACK, Color::WHITE, false, false, false);
        case TM::TT_FACE: return new FaceShader();
        case TM::TT_GATEMARKER: return new GateMarkerTechnique();
        // Any type not listed gets null.
        default: return nullptr;
    }
}
