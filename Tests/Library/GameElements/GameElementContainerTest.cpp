/*
 * Checks GameElementContainer, the list every GameElement joins on construction and leaves on
 * destruction. It covers the render order (opaque elements before transparent ones, each by
 * priority, with transparent runs drawn back to front from the active camera), the update and
 * culling pass and the status flags that gate it, lookup by name, and elements removed or created
 * while a pass runs. The container updates and culls only when a level frustum hook is installed,
 * which ActivateLevel does; ActivateCamera makes the fixture camera active so distance sorting has
 * a point to measure from. TestElement counts updates, draws and culling calls, and appends its id
 * to the shared drawn list.
 */
#include "ElementTestSupport.h"

#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Math/Frustum.h"
#include "Library/ParticleSystem/MeshEmitter.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using SF = GameElement::StatusFlag;

class GameElementContainerTest : public ElementTestBase {
protected:
    // The level's frustum is the cube from -1 to 1.
    void ActivateLevel() {
        // The hook returns the fixture's frustum; without a hook the container neither updates nor
        // culls (see WithoutALevelNothingIsUpdatedOrCulled).
        ElementHooks::Instance()->activeLevelFrustum = [this] { return &levelFrustum; };
    }
    void ActivateCamera(const Vector3& position) {
        camera.position = position;
        CameraManager* const cameras = CameraManager::Instance();
        // Init comes before AddCamera and SetActiveCamera, and the base fixture's Exit undoes all
        // three after the test.
        cameras->Init();
        cameras->AddCamera(&camera, "ContainerCamera", 0);
        cameras->SetActiveCamera(&camera, false, 0.0f, 0);
    }
    void RenderBoth() {
        container->RenderOpaque();
        container->RenderTransparent();
    }

    Frustum levelFrustum;
    Camera camera;
    std::vector<int> drawn;
};

TEST_F(GameElementContainerTest, OpaqueComeFirstThenTransparentEachByPriority) {
    TestElement a(20, 20, &drawn);
    TestElement b(10, 10, &drawn);
    TestElement c(5, 5, &drawn);
    b.SetStatus(GameElement::STATUS_TRANSPARENT, true);
    RenderBoth();
    // The opaque pass draws c (priority 5) and then a (priority 20); the transparent pass then
    // draws b.
    EXPECT_EQ(drawn, (std::vector<int>{5, 20, 10}));
    EXPECT_EQ(container->GetNumOpaque(), 2u);
    // The list is kept as the opaque elements by priority followed by the transparent ones, with
    // GetNumOpaque marking where the transparent ones start.
    EXPECT_EQ(container->GetElements(), (std::vector<GameElement*>{&c, &a, &b}));
}

TEST_F(GameElementContainerTest, WithoutOpaqueElementsTheOpaquePassDrawsNothing) {
    TestElement transparent(1, 15, &drawn);
    transparent.SetStatus(GameElement::STATUS_TRANSPARENT, true);
    {
        TestElement opaque1(2, 15, &drawn);
        TestElement opaque2(3, 3, &drawn);
        container->RenderOpaque();
        EXPECT_EQ(container->GetNumOpaque(), 2u);
    }
    drawn.clear();
    container->RenderOpaque();
    // With no opaque elements left, the count must fall to 0 and the opaque pass must draw
    // nothing, while the transparent element still draws.
    EXPECT_EQ(container->GetNumOpaque(), 0u);
    EXPECT_TRUE(drawn.empty());
    container->RenderTransparent();
    EXPECT_EQ(drawn, (std::vector<int>{1}));
}

TEST_F(GameElementContainerTest, FlagsAndCullingDecideUpdatesAndDraws) {
    struct Case {
        const char* what;
        int flags;
        bool outside;
        bool updated;
        bool drawnAfter;
    };
    // Each mask is the default 0x4063 with one bit added or taken away, and the description names
    // what the test expects from that change. With radius 0.25, the centre (0,0,5) lies outside
    // the cube and (0,0,0.5) inside.
    const Case cases[] = {
        {"default, inside", 0x4063, false, true, true},
        {"default, culled", 0x4063, true, true, false},
        {"culled, not updated when culled", 0x4063 | 0x1000, true, false, false},
        {"inside, not updated when culled", 0x4063 | 0x1000, false, true, true},
        {"culled but shown", 0x0063 | 0x1000, true, true, true},
        {"never updated", 0x4063 | 0x8, false, false, true},
        {"never drawn", 0x4063 | 0x2000, false, true, false},
        {"disabled", 0x4062, false, false, false},
        {"invisible", 0x4061, false, true, false},
    };
    ActivateLevel();
    for (const Case& c : cases) {
        TestElement element;
        element.statusFlags = c.flags;
        element.SetPosition(c.outside ? Vector3(0.0f, 0.0f, 5.0f) : Vector3(0.0f, 0.0f, 0.5f));
        element.boundingSphere.radius = 0.25f;
        container->Update(0.1f);
        RenderBoth();
        EXPECT_EQ(element.updates, c.updated ? 1 : 0) << c.what;
        EXPECT_EQ(element.draws, c.drawnAfter ? 1 : 0) << c.what;
        // isCulled is checked only when bit 0x1 is set; in the disabled case it is clear, and no
        // culling result is expected.
        if (c.flags & 0x1) {
            EXPECT_EQ(element.isCulled, c.outside) << c.what;
        }
    }
}

TEST_F(GameElementContainerTest, TheBoundingSphereIsTestedWhereTheMatrixPutsIt) {
    ActivateLevel();
    TestElement element;
    element.SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    // The sphere's centre is an offset from the position: (3,0,0) + (-3,0,0) is the origin, inside
    // the cube. With a zero offset the sphere sits at x=3, beyond the cube's edge at 1 plus the
    // radius of 0.5, so it is culled.
    element.boundingSphere.Set(Vector3(-3.0f, 0.0f, 0.0f), 0.5f);
    container->Update(0.0f);
    EXPECT_FALSE(element.isCulled);
    element.boundingSphere.Set(Vector3::ZERO, 0.5f);
    container->Update(0.0f);
    EXPECT_TRUE(element.isCulled);
}

TEST_F(GameElementContainerTest, SelfCullingElementsDecideForThemselves) {
    ActivateLevel();
    TestElement element;
    element.SetStatus(GameElement::STATUS_SELF_CULLING, true);
    element.SetPosition(Vector3(0.0f, 0.0f, 50.0f));
    // The container asks UpdateCulling instead of testing the sphere: far away at z=50 the element
    // stays unculled because cullSelf is false, and at the origin it is culled because cullSelf is
    // true.
    container->Update(0.0f);
    EXPECT_EQ(element.cullingCalls, 1);
    EXPECT_FALSE(element.isCulled);
    element.cullSelf = true;
    element.SetPosition(Vector3::ZERO);
    container->Update(0.0f);
    EXPECT_TRUE(element.isCulled);
}

TEST_F(GameElementContainerTest, WithoutALevelNothingIsUpdatedOrCulled) {
    TestElement inside;
    TestElement outside;
    outside.SetPosition(Vector3(0.0f, 0.0f, 9.0f));
    inside.isCulled = true;
    container->Update(0.1f);
    EXPECT_EQ(inside.updates + outside.updates, 0);
    // isCulled keeps whatever value it had before.
    EXPECT_TRUE(inside.isCulled);
    EXPECT_FALSE(outside.isCulled);
}

TEST_F(GameElementContainerTest, TransparentRunsAreDrawnBackToFront) {
    ActivateCamera(Vector3(0.0f, 0.0f, -10.0f));
    TestElement near(1, 15, &drawn);
    TestElement far(3, 15, &drawn);
    TestElement middle(2, 15, &drawn);
    TestElement later(16, 16, &drawn);
    TestElement opaque(0, 99, &drawn);
    near.SetPosition(Vector3(0.0f, 0.0f, -9.0f));
    far.SetPosition(Vector3(0.0f, 0.0f, -7.0f));
    // The reference point is the position plus the bounding sphere's centre.
    middle.boundingSphere.position = Vector3(0.0f, 0.0f, -8.0f);
    later.SetPosition(Vector3(0.0f, 0.0f, 500.0f));
    for (TestElement* e : {&near, &far, &middle, &later}) {
        e->SetStatus(GameElement::STATUS_TRANSPARENT, true);
    }
    RenderBoth();
    // With the camera at z=-10, near is 1 away, middle 2 (through its sphere's centre) and far 3,
    // so priority 15 draws 3, 2, 1. Priority 16 comes after all of them although it is farthest,
    // and the opaque element 0 comes first.
    EXPECT_EQ(drawn, (std::vector<int>{0, 3, 2, 1, 16}));

    // Every frame re-sorts from where the camera is now.
    drawn.clear();
    // From z=10 the distances become 19, 18 and 17, so the order turns round.
    ActivateCamera(Vector3(0.0f, 0.0f, 10.0f));
    container->RenderTransparent();
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 16}));
    // DistanceSort(a, b) holds when a is farther from the camera: near is 19 away and far 17.
    EXPECT_TRUE(GameElementContainer::DistanceSort(&near, &far));
}

TEST_F(GameElementContainerTest, WithoutACameraTheTransparentOrderIsKept) {
    TestElement a(1, 15, &drawn);
    TestElement b(2, 15, &drawn);
    a.SetStatus(GameElement::STATUS_TRANSPARENT, true);
    b.SetStatus(GameElement::STATUS_TRANSPARENT, true);
    container->RenderTransparent();
    const std::vector<int> first = drawn;
    a.SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    drawn.clear();
    container->RenderTransparent();
    // With no active camera the order is not re-sorted, even after a moves.
    EXPECT_EQ(drawn, first);
}

TEST_F(GameElementContainerTest, PositionsThatAreNoNumberSortWithoutHarm) {
    ActivateCamera(Vector3::ZERO);
    std::vector<std::unique_ptr<TestElement>> elements;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 64; ++i) {
        elements.push_back(std::make_unique<TestElement>(i, 15, &drawn));
        elements.back()->SetStatus(GameElement::STATUS_TRANSPARENT, true);
        // Every third element gets a NaN x, and the rest sit at x = i.
        elements.back()->SetPosition(i % 3 == 0 ? Vector3(nan, 0.0f, 0.0f) : Vector3(float(i), 0.0f, 0.0f));
    }
    container->RenderTransparent();
    ASSERT_EQ(drawn.size(), 64u);
    // Farthest first; the ones without a distance last.
    EXPECT_EQ(drawn.front(), 62);
    EXPECT_EQ(drawn.back() % 3, 0);
}

TEST_F(GameElementContainerTest, FindMatchesTheWholeNameWithCase) {
    TestElement a;
    TestElement b;
    TestElement nameless;
    a.SetName("Gate");
    b.SetName("Gate|Left");
    EXPECT_EQ(container->Find("Gate"), &a);
    EXPECT_EQ(container->Find("Gate|Left"), &b);
    EXPECT_EQ(container->Find("gate"), nullptr);
    EXPECT_EQ(container->Find("Left"), nullptr);
    // Find wants the exact name with matching case: "gate" and the part after the bar find
    // nothing, and null gives null.
    EXPECT_EQ(container->Find(nullptr), nullptr);
}

// A mesh emitter named after a character draws from that element's model.
TEST_F(GameElementContainerTest, MeshEmittersFindTheirCharactersModelThroughTheContainer) {
    struct Rider : TestElement {
        GrannyModel* GetModel() override { return model; }
        GrannyModel* model = nullptr;
    };
    int modelStandIn = 0;
    Rider rider;
    rider.SetName("Rider");
    rider.model = reinterpret_cast<GrannyModel*>(&modelStandIn);
    // FindModel finds the element by name in the container and returns its model; an unknown name
    // gives null.
    EXPECT_EQ(MeshEmitter::FindModel("Rider"), rider.model);
    EXPECT_EQ(MeshEmitter::FindModel("Nobody"), nullptr);
}

TEST_F(GameElementContainerTest, DeleteRemovesOnlyWhatIsThere) {
    TestElement a;
    TestElement b;
    container->Delete(nullptr);
    container->Delete(&a);
    // Deleting null, or an element already removed, does nothing; a is removed once and still
    // exists afterwards.
    container->Delete(&a);
    EXPECT_EQ(container->GetElements(), (std::vector<GameElement*>{&b}));
    // Add puts a back, so Destroy has two entries to clear, and it must reset the opaque count as
    // well.
    container->Add(&a);
    container->Destroy();
    EXPECT_TRUE(container->GetElements().empty());
    EXPECT_EQ(container->GetNumOpaque(), 0u);
}

// An element's Update may destroy elements, itself included, or create new ones: every other
// element is still updated exactly once in that pass.
TEST_F(GameElementContainerTest, ElementsComingAndGoingDuringAPassAreHandled) {
    ActivateLevel();
    std::vector<std::unique_ptr<TestElement>> elements;
    for (int i = 0; i < 6; ++i) {
        elements.push_back(std::make_unique<TestElement>(i, i, &drawn));
    }
    std::unique_ptr<TestElement> created;
    // Element 2 destroys element 0 (already updated) and element 4 (not yet updated), and creates
    // element 9 with priority 0.
    elements[2]->onUpdate = [&] {
        elements[0].reset();  // already updated
        elements[4].reset();  // not yet updated
        created = std::make_unique<TestElement>(9, 0, &drawn);
    };
    // Element 3 destroys itself from inside its own Update.
    elements[3]->onUpdate = [&] { elements[3].reset(); };
    container->Update(0.0f);
    for (int i : {1, 2, 5}) {
        EXPECT_EQ(elements[i]->updates, 1) << i;
    }
    // An element created during the pass is not updated in that pass.
    EXPECT_EQ(created->updates, 0);
    RenderBoth();
    // Drawn by priority: 9 (priority 0) first, then the survivors 1, 2 and 5.
    EXPECT_EQ(drawn, (std::vector<int>{9, 1, 2, 5}));
}

}  // namespace
