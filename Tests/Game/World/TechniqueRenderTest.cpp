/*
 * Tests DisciplineHelper::TechniqueRender. A shader builder is installed that builds a technique
 * only for TT_GROUND, so the manager has a technique for that type alone. The two-pass
 * JournalTechnique, the mesh and the models all append to one shared journal. Each test then
 * compares the exact order of begin, pass, draw and end calls, and checks that no technique stays
 * current afterwards. SetUp clears the journal before Init. TearDown calls Exit and then removes
 * the builder.
 */
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/Model.h"
#include "Library/Graphics/Technique.h"
#include "Library/Serialization/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TM = TechniqueManager;

// What the technique and the geometry were asked to do, in order.
std::vector<std::string> journal;

// The game's ground technique as two passes that write into the journal.
class JournalTechnique : public Technique {
public:
    // Two passes, so each draw is expected twice, after "pass 0" and after "pass 1".
    JournalTechnique() : Technique(2) {}
    bool Begin(RenderStatesBuffer* /*buffer*/) override {
        // blendWeight carries the opacity given to TechniqueRender; std::to_string prints 0.5 as
        // "0.500000".
        journal.push_back("begin at " + std::to_string(blendWeight));
        return true;
    }
    bool Pass(unsigned int pass, RenderStatesBuffer* /*buffer*/) override {
        journal.push_back("pass " + std::to_string(pass));
        return true;
    }
    void End() override { journal.push_back("end"); }
};

// Every other type gets nullptr, which is how TT_SAND ends up without a technique.
Technique* BuildGroundOnly(TM::TechniqueType type) {
    return type == TM::TT_GROUND ? new JournalTechnique() : nullptr;
}

std::string DrawnWith(const char* what, const Technique* technique) {
    return std::string(what) + (technique != nullptr ? " drawn" : " drawn without technique");
}

class JournalMesh : public Mesh {
public:
    // The mesh has no underlying data; its Render override only writes to the journal.
    JournalMesh() : Mesh(nullptr, nullptr) {}
    void Render(Technique* technique) const override { journal.push_back(DrawnWith("mesh", technique)); }
};

class JournalModel : public Model {
public:
    // Only the pointer is kept, so the name must outlive the model; the tests pass string
    // literals.
    explicit JournalModel(const char* name) : Model(nullptr), name(name) {}
    void Render(Technique* technique) override { journal.push_back(DrawnWith(name, technique)); }
    using Model::Render;

private:
    const char* name;
};

class TechniqueRenderTest : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        manager->SetShaderBuilder(BuildGroundOnly);
        manager->Init();
    }
    void TearDown() override {
        manager->Exit();
        manager->SetShaderBuilder(nullptr);
        journal.clear();
    }

    TM* const manager = TM::Instance();
    Parameters parameters{0};
};

TEST_F(TechniqueRenderTest, EveryPassDrawsTheGeometryAtTheGivenOpacity) {
    JournalMesh mesh;
    DisciplineHelper::TechniqueRender(&mesh, TM::TT_GROUND, parameters, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin at 0.500000", "pass 0", "mesh drawn", "pass 1",
                                                 "mesh drawn", "end"}));
    // After End the manager is expected to have no current technique again.
    EXPECT_EQ(manager->GetCurrentTechnique(), TM::TT_NONE);
}

TEST_F(TechniqueRenderTest, SeveralModelsAreDrawnInOrderWithinEachPass) {
    JournalModel first("first");
    JournalModel second("second");
    DisciplineHelper::TechniqueRender(std::vector<Model*>{&first, &second}, TM::TT_GROUND, parameters, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin at 1.000000", "pass 0", "first drawn", "second drawn",
                                                 "pass 1", "first drawn", "second drawn", "end"}));

    journal.clear();
    // The cast selects the single-model overload rather than the mesh or vector one.
    DisciplineHelper::TechniqueRender(static_cast<Model*>(&first), TM::TT_GROUND, parameters, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin at 1.000000", "pass 0", "first drawn", "pass 1",
                                                 "first drawn", "end"}));
}

TEST_F(TechniqueRenderTest, ATypeWithoutATechniqueDrawsNothing) {
    // This guards the test's premise that the builder gave TT_SAND no technique.
    ASSERT_EQ(manager->GetTechnique(TM::TT_SAND), nullptr);
    JournalMesh mesh;
    JournalModel model("model");
    DisciplineHelper::TechniqueRender(&mesh, TM::TT_SAND, parameters, 1.0f);
    DisciplineHelper::TechniqueRender(std::vector<Model*>{&model}, TM::TT_SAND, parameters, 1.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->GetCurrentTechnique(), TM::TT_NONE);
}

} // namespace
