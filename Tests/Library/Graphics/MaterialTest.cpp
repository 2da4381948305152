/*
 * Materials and techniques are checked here against the texture set-up. Material mirrors its
 * textures into per-stage render-state entries, and alpha sorting is read when a texture changes.
 * The tests also cover reservations and reference counts, the eight-texture limit, observers told
 * of deletion, and textures applied through a RenderStatesBuffer. A technique's Begin, Pass,
 * PreRender and End run with nested buffers. The fixture makes three 4x4 textures before each test
 * and drops its reference after, so each count starts at 1.
 */
#include "TextureTestSetup.h"

#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/MaterialObserver.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/Technique.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MaterialTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        for (Texture*& texture : made) {
            texture = manager->Create(4, 4, FORMAT_A8R8G8B8, 1);
        }
    }
    void TearDown() override {
        for (Texture* texture : made) {
            texture->RemoveReference();
        }
        TextureTestSetup::TearDown();
    }

    // The texture entry of a stage, or -1 as a pointer when the stage has no entry, so that a
    // missing entry differs from an entry holding null.
    static Texture* StageTexture(const Material& material, unsigned stage) {
        const RsValue* value =
            const_cast<Material&>(material).GetRenderStates()->Find(RenderStates::TEXTURE, u8(stage));
        return value != nullptr ? value->asTexture : reinterpret_cast<Texture*>(-1);
    }

    Texture* made[3] = {};
};

// All eight stages have an entry from the start, holding null. Each added texture fills the next
// stage's entry.
TEST_F(MaterialTest, CollectionFollowsTheTextures) {
    Material material;
    for (unsigned stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(StageTexture(material, stage), nullptr) << stage;
    }
    material.AddTexture(made[0], true);
    material.AddTexture(made[1], true);
    EXPECT_EQ(StageTexture(material, 0), made[0]);
    EXPECT_EQ(StageTexture(material, 1), made[1]);
    for (unsigned stage = 2; stage < 8; ++stage) {
        EXPECT_EQ(StageTexture(material, stage), nullptr) << stage;
    }
    const size_t entries = material.GetRenderStates()->GetCount();
    material.AddTexture(made[2], true);
    EXPECT_EQ(StageTexture(material, 2), made[2]);
    EXPECT_EQ(material.GetRenderStates()->GetCount(), entries);  // replaced, not added
    // A null texture empties stage 0's entry but leaves the entry in place.
    material.SetTexture(0, nullptr, false);
    EXPECT_EQ(StageTexture(material, 0), nullptr);
}

// Turning alpha blending on in the states alone changes nothing. GetAlphaSorting follows it only
// after the next AddTexture or SetTexture.
TEST_F(MaterialTest, AlphaSortingIsReadAtTheNextTextureChange) {
    Material material;
    EXPECT_FALSE(material.GetAlphaSorting());
    material.GetRenderStates()->Set(RenderStates::ALPHA_BLENDING, 1, 0);
    EXPECT_FALSE(material.GetAlphaSorting());
    material.AddTexture(made[0], true);
    EXPECT_TRUE(material.GetAlphaSorting());
    material.GetRenderStates()->Set(RenderStates::ALPHA_BLENDING, 0, 0);
    material.SetTexture(0, made[1], true);
    EXPECT_FALSE(material.GetAlphaSorting());
}

// Two reserved stages count as available only after two AddTexture calls, even though the second
// adds null. made[0] then counts 2: the fixture's reference and the material's.
TEST_F(MaterialTest, ReservationsAndReferences) {
    {
        BaseMaterial material;
        EXPECT_TRUE(material.AllReservedTexturesAvailable());
        material.ReserveTextures(2);
        material.AddTexture(made[0], true);
        EXPECT_FALSE(material.AllReservedTexturesAvailable());
        material.AddTexture(nullptr, true);
        EXPECT_TRUE(material.AllReservedTexturesAvailable());
        EXPECT_EQ(made[0]->GetReferenceCount(), 2);

        // The same texture again: the new reference comes first, so it survives.
        material.SetTexture(0, made[0], true);
        EXPECT_EQ(made[0]->GetReferenceCount(), 2);
        material.SetTexture(1, made[1], false);  // the material takes over the caller's reference
        // Gives the fixture back its own reference, since the material took the one passed in.
        made[1]->AddReference();
        EXPECT_EQ(made[1]->GetReferenceCount(), 2);

        const int errors = Errors();
        // Stage 5 is past the two textures held: an error is reported and made[2] gains no
        // reference.
        material.SetTexture(5, made[2], true);
        EXPECT_GT(Errors(), errors);
        EXPECT_EQ(made[2]->GetReferenceCount(), 1);
    }
    // Destroying the material released the one reference it held on each texture.
    EXPECT_EQ(made[0]->GetReferenceCount(), 1);
    EXPECT_EQ(made[1]->GetReferenceCount(), 1);
}

// Eight calls cycle through the three textures, putting made[0] at stages 0, 3 and 6. The ninth
// call is refused with an error, so made[0] holds 1 + 3 references.
TEST_F(MaterialTest, AtMostEightTextures) {
    BaseMaterial material;
    for (int i = 0; i < 8; ++i) {
        material.AddTexture(made[i % 3], true);
    }
    const int errors = Errors();
    material.AddTexture(made[0], true);
    EXPECT_GT(Errors(), errors);
    EXPECT_EQ(material.GetTextureCount(), 8u);
    EXPECT_EQ(made[0]->GetReferenceCount(), 1 + 3);
}

// An observer removed before the deletion, even twice over, hears nothing. The one left is told
// once, with the material's address.
TEST_F(MaterialTest, ObserversHearOfTheEnd) {
    struct Recorder : MaterialObserver {
        void OnDestroy(BaseMaterial* material) override { seen.push_back(material); }
        std::vector<BaseMaterial*> seen;
    } first, second;
    BaseMaterial* material = new Material();
    material->AddObserver(&first);
    material->AddObserver(&second);
    material->RemoveObserver(&second);
    material->RemoveObserver(&second);
    delete material;
    EXPECT_EQ(first.seen, std::vector<BaseMaterial*>{material});
    EXPECT_TRUE(second.seen.empty());
}

// ApplyTextures puts the plain material's two textures on stages 0 and 1, and resetting the buffer
// clears them. A Material's render states do the same through SetBuffer.
TEST_F(MaterialTest, TexturesGoOnTheirStagesUntilTheBufferResets) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    BaseMaterial plain;
    plain.AddTexture(made[0], true);
    plain.AddTexture(made[1], true);
    Material withStates;
    withStates.AddTexture(made[2], true);

    RenderStatesBuffer buffer;
    plain.ApplyTextures(buffer);
    EXPECT_EQ(graphics->GetActiveTexture(0), made[0]);
    EXPECT_EQ(graphics->GetActiveTexture(1), made[1]);
    EXPECT_EQ(graphics->GetActiveTexture(2), nullptr);
    buffer.Reset();
    EXPECT_EQ(graphics->GetActiveTexture(0), nullptr);

    withStates.GetRenderStates()->SetBuffer(buffer);
    EXPECT_EQ(graphics->GetActiveTexture(0), made[2]);
    EXPECT_EQ(graphics->GetActiveTexture(1), nullptr);
    buffer.Reset();
    EXPECT_EQ(graphics->GetActiveTexture(0), nullptr);
}

// A two-pass technique that sets one state in each of the protocol's buffers.
class LayeredTechnique : public Technique {
public:
    LayeredTechnique() : Technique(2) {}
    bool Begin(RenderStatesBuffer* buffer) override {
        buffer->Set(RenderStates::ZWRITE, 0);
        return true;
    }
    bool Pass(unsigned int pass, RenderStatesBuffer* buffer) override {
        // Blending takes the pass number, 0 then 1, so the test can tell which pass's buffer is
        // active.
        buffer->Set(RenderStates::ALPHA_BLENDING, int(pass));
        return true;
    }
    void PreRender(RenderStatesBuffer* buffer) override { buffer->Set(RenderStates::CULLING, 0); }
    // Counts End calls so that the test can check for exactly one.
    void End() override { ++ends; }
    int ends = 0;
};

// The drawer's side of the protocol for a list of items sharing one technique: states for
// every pass in Begin, per pass in Pass, per item (the material's, then the technique's) in
// PreRender; each buffer is reset by the drawer, innermost first, and afterwards every state
// is back where it was.
TEST_F(MaterialTest, TechniqueProtocolLayersAndRestoresStates) {
    using Cache = StatesCache;
    Material material;
    material.AddTexture(made[0], true);
    material.GetRenderStates()->Set(RenderStates::ZTEST, 0, 0);
    // The cached values before the protocol, which the resets must restore.
    const int zwrite = Cache::GetInt(RenderStates::ZWRITE, 0);
    const int blending = Cache::GetInt(RenderStates::ALPHA_BLENDING, 0);
    const int culling = Cache::GetInt(RenderStates::CULLING, 0);
    const int ztest = Cache::GetInt(RenderStates::ZTEST, 0);

    LayeredTechnique technique;
    technique.SetBlendWeight(1.0f);
    RenderStatesBuffer outer;
    ASSERT_TRUE(technique.Begin(&outer));
    for (int pass = 0; pass < technique.GetPassCount(); ++pass) {
        RenderStatesBuffer passBuffer;
        technique.Pass(unsigned(pass), &passBuffer);
        for (int item = 0; item < 2; ++item) {
            RenderStatesBuffer itemBuffer;
            material.GetRenderStates()->SetBuffer(itemBuffer);
            technique.PreRender(&itemBuffer);
            EXPECT_EQ(Cache::GetInt(RenderStates::ZWRITE, 0), 0);
            EXPECT_EQ(Cache::GetInt(RenderStates::ALPHA_BLENDING, 0), pass);
            EXPECT_EQ(Cache::GetInt(RenderStates::CULLING, 0), 0);
            EXPECT_EQ(Cache::GetInt(RenderStates::ZTEST, 0), 0);
            EXPECT_EQ(GraphicsManager::Instance()->GetActiveTexture(0), made[0]);
            // PostRender runs while the item's states are still set, before its buffer is reset.
            technique.PostRender();
            itemBuffer.Reset();
            EXPECT_EQ(Cache::GetInt(RenderStates::ZTEST, 0), ztest);
            EXPECT_EQ(Cache::GetInt(RenderStates::CULLING, 0), culling);
        }
        passBuffer.Reset();
        EXPECT_EQ(Cache::GetInt(RenderStates::ALPHA_BLENDING, 0), blending);
    }
    technique.End();
    outer.Reset();
    EXPECT_EQ(technique.ends, 1);
    EXPECT_EQ(Cache::GetInt(RenderStates::ZWRITE, 0), zwrite);
    EXPECT_EQ(GraphicsManager::Instance()->GetActiveTexture(0), nullptr);
}

// Records each pass asked for and succeeds only for pass 0.
class CountingTechnique : public Technique {
public:
    CountingTechnique() : Technique(2) {}
    bool Pass(unsigned int pass, RenderStatesBuffer*) override {
        passes.push_back(pass);
        return pass == 0;
    }
    std::vector<unsigned> passes;
};

TEST(TechniqueTest, BlendWeightDecidesAlphaSorting) {
    const struct {
        float weight;
        bool sorted;
    } cases[] = {{1.0f, false}, {0.999f, false}, {0.998f, true}, {0.0f, true}};
    CountingTechnique technique;
    EXPECT_EQ(technique.GetBlendWeight(), 1.0f);
    for (const auto& c : cases) {
        technique.SetBlendWeight(c.weight);
        EXPECT_EQ(technique.NeedsAlphaSorting(), c.sorted) << c.weight;
    }
}

// Two passes are declared, yet BeginSinglePass runs pass 0 alone, with a null buffer, and returns
// that pass's success.
TEST(TechniqueTest, BeginSinglePassRunsTheFirstPass) {
    CountingTechnique technique;
    EXPECT_EQ(technique.GetPassCount(), 2);
    EXPECT_TRUE(technique.IsSupported());
    EXPECT_TRUE(technique.BeginSinglePass(nullptr));
    EXPECT_EQ(technique.passes, std::vector<unsigned>{0});
}

// The offset goes in row 2, which a coordinate's third component of 1 multiplies: (0.5, 0.75)
// moves by (0.25, -0.5) to (0.75, 0.25).
TEST(TechniqueTest, TranslationMatrixMovesTextureCoordinates) {
    CountingTechnique technique;
    Matrix4 m;
    technique.CalcTranslationMatrix(Vector2(0.25f, -0.5f), m);
    const float expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0.25f, -0.5f, 1, 0}, {0, 0, 0, 1}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(m[row][column], expected[row][column]) << row << ", " << column;
        }
    }
    // A coordinate (s, t, 1, 0) times the matrix moves by the offset.
    const float s = 0.5f, t = 0.75f;
    EXPECT_FLOAT_EQ(s * m[0][0] + t * m[1][0] + m[2][0], 0.75f);
    EXPECT_FLOAT_EQ(s * m[0][1] + t * m[1][1] + m[2][1], 0.25f);
}

}  // namespace
