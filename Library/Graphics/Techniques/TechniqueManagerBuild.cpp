// The technique of every type, as Init builds them.
#include "Library/Graphics/Techniques/AlphaBlendTechnique.h"
#include "Library/Graphics/Techniques/AlphaTestTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/CompositeTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"
#include "Library/Graphics/Techniques/SphericalEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"
#include "Library/Graphics/Techniques/UVScrollEnvMappingTechnique.h"
#include "Library/Graphics/Techniques/UVScrollingTechnique.h"
#include "Library/Graphics/Techniques/ZTechnique.h"

#include <initializer_list>

namespace {

// BlendTechnique's switches by name; those not named are off.
enum BlendSwitch { USE_COLOR = 1, USE_TEXTURE = 2, USE_LIGHT_MAP = 4 };

// For example, Blend(USE_TEXTURE | USE_LIGHT_MAP) = Blend(6) gives (false, true, true, false,
// false). The last two arguments are false for every type built here.
Technique* Blend(int switches) {
    return new BlendTechnique((switches & USE_COLOR) != 0, (switches & USE_TEXTURE) != 0,
                              (switches & USE_LIGHT_MAP) != 0, false, false);
}

// A composite owning its members, added in the order given.
CompositeTechnique* Composite(std::initializer_list<Technique*> members) {
    auto* composite = new CompositeTechnique();
    for (Technique* member : members) {
        composite->Add(member, true);
    }
    return composite;
}

Technique* TextureFade() {
    // Unlike FadedOverlay, the fade does not take the vertex colour. It starts fully opaque until
    // its blend weight changes.
    auto* fade = new TextureFadeTechnique(false);
    fade->SetOpacity(1.0f);
    return fade;
}

Technique* FadedOverlay(bool zWrite) {
    // The members are the depth states, then blending, then the texture fade, in that order.
    // Sunray and the plain indicator pass false, and the tennis indicator passes true.
    return Composite({new ZTechnique(true, zWrite), new AlphaBlendTechnique(), new TextureFadeTechnique(false)});
}

Technique* LitVertexColors(bool blendAlways) {
    // The vertex colour is white, so its constant is opaque. Blending then depends only on
    // blendAlways and the blend weight: the character passes true, and the boule ball passes false
    // but adds its own alpha blend.
    return new LitVertexColorsTechnique(Color::BLACK, Color::WHITE, false, false, false, blendAlways);
}

}  // namespace

Technique* TechniqueManager::BuildLibraryTechnique(TechniqueType type) {
    // Types not listed fall to the default and get null here: None, Sand, Water, FadeTrees,
    // CharacterOverlay, Ground, SnowProp, the two- and three-texture types, Hair, Face and
    // GateMarker. Build then asks the game's builder for these.
    switch (type) {
        case TT_WHITE: return new ColorTechnique(Color::WHITE, false);
        case TT_TEXTURE: return new ColorTechnique(Color::WHITE, true);
        case TT_VERTEX_COLOR: return Blend(USE_COLOR);
        case TT_TENNIS_NET: return new AlphaBlendTechnique();
        case TT_CHARACTER: return LitVertexColors(true);
        case TT_SKYDOME:
            return Composite({Blend(USE_TEXTURE), new ZTechnique(true, false),
                              new FogTechnique(8000.0f, 8000.0f, Color::BLACK, false)});
        case TT_TREES: return Composite({Blend(USE_TEXTURE | USE_LIGHT_MAP), new AlphaTestTechnique()});
        case TT_LIGHTMAP: return Blend(USE_TEXTURE | USE_LIGHT_MAP);
        case TT_ENVIRONMENT: return Blend(USE_TEXTURE);
        case TT_ALPHABLEND: return Composite({Blend(USE_TEXTURE), new AlphaBlendTechnique()});
        case TT_ALPHATEST: return Composite({Blend(USE_TEXTURE), new AlphaTestTechnique()});
        case TT_VERTEX_COLOR_ALPHA:
        // Shared cases share only the recipe. Each Build call makes a new object, so each slot
        // owns its own technique and Exit deletes it once.
        case TT_WATER_BEACH: return Composite({Blend(USE_COLOR), new AlphaBlendTechnique()});
        case TT_WATERFALL: {
            CompositeTechnique* waterfall = Composite({new ZTechnique(true, false), new AlphaBlendTechnique(),
                                                       Blend(USE_TEXTURE), new UVScrollingTechnique()});
            // Falling water is always drawn after the opaque world, back to front.
            waterfall->forceAlphaSorting = true;
            return waterfall;
        }
        case TT_ALPHAFADE: return TextureFade();
        case TT_UVSCROLL: return Composite({Blend(USE_TEXTURE), new UVScrollingTechnique()});
        case TT_SURGE:
            return Composite({Blend(USE_COLOR | USE_TEXTURE), new UVScrollingTechnique(), new AlphaBlendTechnique()});
        case TT_SUNRAY:
        // As above, Sunray and Indicator each get their own composite.
        case TT_INDICATOR: return FadedOverlay(false);
        case TT_DYNAMICTREES: return Composite({new ColorTechnique(Color::WHITE, true), new AlphaTestTechnique()});
        case TT_SILHOUETTE:
            return Composite({new ColorTechnique(Color(50, 50, 50), false), new ZTechnique(false, false)});
        case TT_BLACK: return new ColorTechnique(Color::BLACK, true);
        case TT_BOULEBALL: return Composite({new AlphaBlendTechnique(), LitVertexColors(false)});
        case TT_INDICATOR_TENNIS: return FadedOverlay(true);
        case TT_ENVIRONMENT_MAPPING: return new SphericalEnvMappingTechnique();
        case TT_UVSCROLL_ENV_MAPPING: return new UVScrollEnvMappingTechnique();
        default: return nullptr;
    }
}

Technique* TechniqueManager::Build(TechniqueType type) const {
    Technique* technique = BuildLibraryTechnique(type);
    // The library's technique always wins. The game's builder is asked only for the types the
    // library leaves null, and without a builder those slots stay empty.
    if (technique == nullptr && shaderBuilder != nullptr) {
        technique = shaderBuilder(type);
    }
    return technique;
}

// In type order, except that the character overlay follows the ground. Techniques a missed
// Exit left behind are destroyed first rather than lost.
void TechniqueManager::Init() {
    // Exit is called first so that techniques left from an earlier Init are deleted rather than
    // overwritten and lost.
    Exit();
    // The loop starts at White, so the "None" slot stays null after Exit.
    for (int type = TT_WHITE; type < TT_COUNT; ++type) {
        // Order of building: 22, then 24 Ground, then 23 CharacterOverlay built inside Ground's
        // iteration, then 25. Skipping it here stops it being built twice.
        if (type == TT_CHARACTER_OVERLAY) {
            continue;
        }
        techniques[type] = Build(TechniqueType(type));
        if (type == TT_GROUND) {
            techniques[TT_CHARACTER_OVERLAY] = Build(TT_CHARACTER_OVERLAY);
        }
    }
    // The hint depends only on the names table, not on which slots were built.
    BuildComboHint();
}
