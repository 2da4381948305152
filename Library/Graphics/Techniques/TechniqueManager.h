#pragma once
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

class Parameters;
class Serializer;
class Technique;

// One technique object for each rendering style the game names by number (a technique type):
// objects that draw with a technique store only the type and its parameter set, and draw by
// beginning the type's technique here. The objects exist between Init and Exit, which each
// state that draws 3D calls as it starts and ends.
//
// The library builds the types made of its own techniques; the game's own shaders (ground,
// snow, environment blends, fading trees, gate markers, the character shaders) sit above the
// library, so their types are built by the builder the game registers at start-up. A type
// whose builder is missing stays empty, like "None", "Sand" and "Water".
class TechniqueManager : public Singleton<TechniqueManager> {
public:
    // The value is the slot's index. Stored values come from settings files, so every int is a
    // value of the type (those outside the table name no technique).
    enum TechniqueType : int {
        TT_NONE = 0,
        TT_WHITE = 1,
        TT_TEXTURE = 2,
        TT_VERTEX_COLOR = 3,
        TT_TENNIS_NET = 4,
        TT_SAND = 5,
        TT_CHARACTER = 6,
        TT_SKYDOME = 7,
        TT_TREES = 8,
        TT_LIGHTMAP = 9,
        TT_WATER = 10,
        TT_ENVIRONMENT = 11,
        TT_ALPHABLEND = 12,
        TT_ALPHATEST = 13,
        TT_VERTEX_COLOR_ALPHA = 14,
        TT_WATER_BEACH = 15,
        TT_WATERFALL = 16,
        TT_ALPHAFADE = 17,
        TT_UVSCROLL = 18,
        TT_SURGE = 19,
        TT_SUNRAY = 20,
        TT_FADETREES = 21,
        TT_DYNAMICTREES = 22,
        TT_CHARACTER_OVERLAY = 23,
        TT_GROUND = 24,
        TT_SILHOUETTE = 25,
        TT_BLACK = 26,
        TT_INDICATOR = 27,
        TT_BOULEBALL = 28,
        TT_INDICATOR_TENNIS = 29,
        TT_SNOW_PROP = 30,
        TT_TVA = 31,
        TT_TVC = 32,
        TT_HAIR = 33,
        TT_FACE = 34,
        TT_GATEMARKER = 35,
        TT_ENVIRONMENT_MAPPING = 36,
        TT_UVSCROLL_ENV_MAPPING = 37,
        TT_COUNT = 38,
    };

    // Makes the technique of one of the game's types, or null when it has none for it.
    using ShaderBuilder = Technique* (*)(TechniqueType type);

    ~TechniqueManager() override;

    // The game's builder, kept across Init and Exit.
    void SetShaderBuilder(ShaderBuilder builder) { shaderBuilder = builder; }

    // Builds every type's technique, in type order, and the editor's hint; techniques still
    // held from an earlier Init are destroyed first.
    void Init();
    // Destroys every technique and empties the slots.
    void Exit();

    // "Unknown" for a value outside the table.
    static const char* GetTechniqueName(TechniqueType type);
    // Null for an empty slot and for a value outside the table.
    Technique* GetTechnique(TechniqueType type) const;

    // Makes the type current (also an empty one); with a technique, applies the parameters
    // when given and answers its Begin, else 0.
    int Begin(TechniqueType type, RenderStatesBuffer* rs, const Parameters* parameters);
    void Pass(int pass, RenderStatesBuffer* rs);
    // Ends the current technique and makes "None" current.
    void End();
    TechniqueType GetCurrentTechnique() const { return currentTechnique; }

    // Serialises a type ("TechniqueType") and, when given, its parameter set, declaring the
    // technique's parameters on reading. A stored type above the table becomes "Texture" when
    // a set comes with it; any type still outside the table ends as "None".
    void Update(Serializer* serializer, TechniqueType* type, Parameters* parameters);

    // "combobox " and every type's name in brackets, for the settings editor; empty before
    // Init.
    const char* GetComboHint() const { return comboHint.c_str(); }

private:
    friend class Singleton<TechniqueManager>;
    TechniqueManager();

    static bool IsInTable(int type) { return type >= 0 && type < TT_COUNT; }
    // The library's technique of the type, or null for a type it does not build.
    static Technique* BuildLibraryTechnique(TechniqueType type);
    Technique* Build(TechniqueType type) const;
    void BuildComboHint();

    TechniqueType currentTechnique = TT_NONE;
    Technique* techniques[TT_COUNT] = {};
    String comboHint;
    ShaderBuilder shaderBuilder = nullptr;
};
