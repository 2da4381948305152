/*
 * Tests menu items inside menus built by the shared menu fixture: children laid out relative to
 * their parent, screen anchors, hit testing against drawn positions and click margins, the order
 * of cursor events, selection, draw order by layer and effect tints, heap use on a late first
 * draw, very deep trees, name lookup and fade effects. Probe items record what reaches them:
 * events, whether the pointer was inside on the last update, where and with which tint they were
 * drawn, and counts of updates and renders. Most tests run an update pass with scripted pointer
 * input, then a render pass through a traversal state, and read the probes. Several tests save and
 * restore the global anchors and safe areas they change.
 */
#include "Library/Debug/Debug.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using menutest::MenuTest;
using menutest::ProbeItem;
using menutest::TimedEffect;

using MenuItemTest = MenuTest;

// An update pass of the menu's tree with the pointer at a screen position.
void UpdateAt(Menu* menu, menutest::ScriptedInput& input, float x, float y) {
    // The point is set before inputs are enabled, so the update pass reads this position.
    input.Point(x, y);
    menu->SetInputsEnabled(true);
    // A zero time step runs one pass without advancing any timer.
    menu->Update(0.0f);
}

TEST_F(MenuItemTest, ChildrenAreLaidOutInsideTheirParentAsIfItWereTheScreen) {
    Menu* const menu = MakeMenu("Layout");
    ProbeItem* const panel = AddProbe(menu, "Panel", FRect(100.0f, 50.0f, 200.0f, 100.0f));
    // Twice the design size: the panel's children scale with it.
    panel->alignment.widthAlign = Align2d::SIZE_SCALE;
    panel->alignment.heightAlign = Align2d::SIZE_SCALE;
    ProbeItem* const child = AddProbe(menu, "Panel|Child", FRect(10.0f, 20.0f, 50.0f, 40.0f), panel);
    child->alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    child->alignment.topAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    // Reference 1024 by 576 and current 2048 by 1152: a scale of 2 in each direction.
    Align2d::SetReferenceScreen(1024.0f, 576.0f, 2048.0f, 1152.0f, Vector2(2048.0f, 1152.0f),
                                Vector2(2048.0f, 1152.0f));
    menu->Update(0.0f);
    EXPECT_FLOAT_EQ(panel->alignedRect.rect.width, 400.0f);
    // The child is scaled against the panel treated as a screen: x 10 becomes 20 and width 50
    // becomes 100.
    EXPECT_FLOAT_EQ(child->alignedRect.rect.x, 20.0f);
    EXPECT_FLOAT_EQ(child->alignedRect.rect.width, 100.0f);
    // The screen is the screen again after the pass.
    EXPECT_FLOAT_EQ(Align2d::referenceSize.x, 1024.0f);
    EXPECT_FLOAT_EQ(Align2d::currentSize.x, 2048.0f);

    MenuTraversalState render(0.0f, false);
    menu->GetRootItem()->Render(&render);
    // The drawn origin adds the panel's origin (100, 50) to the child's scaled offset (20, 40).
    EXPECT_FLOAT_EQ(child->drawnOrigin.x, 100.0f + 20.0f);
    EXPECT_FLOAT_EQ(child->drawnOrigin.y, 50.0f + 40.0f);
}

TEST_F(MenuItemTest, AnItemAnchoredToTheScreenStaysThereInsideAMovedParent) {
    const Vector2 savedAnchor = Align2d::anchorPositions[Align2d::ANCHOR_TOP_LEFT];
    // With the top-left anchor at (50, 30), the corner item's offset (10, 10) puts it at (60, 40)
    // on the screen whatever its parent's position.
    Align2d::anchorPositions[Align2d::ANCHOR_TOP_LEFT] = Vector2(50.0f, 30.0f);
    Menu* const menu = MakeMenu("Anchored");
    ProbeItem* const panel = AddProbe(menu, "Panel", FRect(300.0f, 200.0f, 400.0f, 300.0f));
    ProbeItem* const corner = AddProbe(menu, "Panel|Corner", FRect(10.0f, 10.0f, 40.0f, 20.0f), panel);
    corner->alignment.anchor = Align2d::ANCHOR_TOP_LEFT;
    // (70, 45) lies inside 60..100 by 40..60, the anchored place.
    UpdateAt(menu, input, 70.0f, 45.0f);
    EXPECT_TRUE(corner->inputInsideLastUpdate);
    // (370, 245) is where the item would be if it were offset from the panel at (300, 200), and it
    // must miss.
    UpdateAt(menu, input, 370.0f, 245.0f);
    EXPECT_FALSE(corner->inputInsideLastUpdate);
    MenuTraversalState render(0.0f, false);
    menu->GetRootItem()->Render(&render);
    EXPECT_FLOAT_EQ(corner->drawnOrigin.x, 60.0f);
    EXPECT_FLOAT_EQ(corner->drawnOrigin.y, 40.0f);
    // Restored because the anchor table is shared by every test.
    Align2d::anchorPositions[Align2d::ANCHOR_TOP_LEFT] = savedAnchor;
}

// A screen's items in a group anchored at the screen's middle, the way the sample screens are
// centred, on the console's frame buffers shown in windows of either shape: where the pixels
// are not square, the menu's full-screen root does not start at the frame buffer's corner.
TEST_F(MenuItemTest, AnItemInAnAnchoredGroupIsHitWhereItIsDrawn) {
    struct Case {
        const char* screen;
        Vector2 framebuffer;
        Vector2 window;
        bool wide;
    };
    // Only the first case has square pixels: the second stretches 456 lines to 480, the third
    // shows a 640 by 456 buffer 823 wide, the fourth a 640 by 480 buffer at 1280 by 720.
    const Case cases[] = {
        {"4:3, square pixels", Vector2(640.0f, 480.0f), Vector2(640.0f, 480.0f), false},
        {"4:3, interlaced lines", Vector2(640.0f, 456.0f), Vector2(640.0f, 480.0f), false},
        {"wide, the default window", Vector2(640.0f, 456.0f), Vector2(823.0f, 456.0f), true},
        {"wide, a large window", Vector2(640.0f, 480.0f), Vector2(1280.0f, 720.0f), true},
    };
    // Anchors and safe areas are global, so they are copied here and written back after all cases.
    Vector2 savedAnchors[Align2d::ANCHOR_COUNT];
    std::copy(std::begin(Align2d::anchorPositions), std::end(Align2d::anchorPositions), savedAnchors);
    const FRect savedSafeAreas[2] = {Align2d::safeArea, Align2d::safeAreaUncorrected};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Align2d::SetReferenceScreen(1024.0f, 576.0f, c.framebuffer.x, c.framebuffer.y, c.framebuffer, c.window);
        // The safe area is recalculated for each buffer and window shape.
        Align2d::CalcSafeArea(c.framebuffer, c.wide);
        Menu* const menu = MakeMenu(c.screen);
        menu->SetInputsEnabled(true);
        // A 1024 by 576 group whose origin at minus half its size centres it on the middle anchor.
        ProbeItem* const screen = AddProbe(menu, "Screen", FRect(-512.0f, -288.0f, 1024.0f, 576.0f));
        screen->alignment.anchor = Align2d::ANCHOR_MIDDLE_CENTER;
        // The button is placed in design units inside the group and scaled with it.
        ProbeItem* const back = AddProbe(menu, "Screen|Back", FRect(20.0f, 378.0f, 160.0f, 42.0f), screen);
        back->alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        back->alignment.topAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        // Each pass pushes one pointer position into a fresh update state and runs the tree from
        // its root.
        const auto updateAt = [menu](const Vector2& pointer) {
            MenuTraversalState update(0.0f, true);
            update.PushInput(pointer);
            menu->GetRootItem()->Update(&update);
        };
        // A pointer far off screen gives a first pass that lays out the tree without hitting
        // anything, so the render below can record where the button is drawn.
        updateAt(Vector2(-1000.0f, -1000.0f));
        MenuTraversalState render(0.0f, false);
        menu->GetRootItem()->Render(&render);
        const Vector2 size(back->alignedRect.rect.width, back->alignedRect.rect.height);
        // The hit point is the middle of the drawn button, not of its design rectangle, so the
        // test checks that hit testing and drawing agree.
        const Vector2 middle = back->drawnOrigin + size * 0.5f;

        // Cleared so the group's events from the first pass don't count; a pointer over the button
        // must give the group none.
        screen->events.clear();
        updateAt(middle);
        EXPECT_TRUE(back->inputInsideLastUpdate);
        EXPECT_EQ(back->events, (std::vector<std::string>{"move", "enter"}));
        EXPECT_TRUE(screen->events.empty());
        // Up to its drawn edges, a pixel and a half inside each corner.
        const Vector2 inset = size * 0.5f - Vector2(1.5f, 1.5f);
        // Each sign pair moves the point toward one corner, to half the size minus 1.5 from the
        // middle on each axis.
        for (const Vector2& corner : {Vector2(-1.0f, -1.0f), Vector2(1.0f, -1.0f), Vector2(1.0f, 1.0f), Vector2(-1.0f, 1.0f)}) {
            updateAt(middle + inset * corner);
            EXPECT_TRUE(back->inputInsideLastUpdate) << corner.x << ", " << corner.y;
        }
        // Just beside the button: the group's, not the button's.
        updateAt(middle + Vector2(size.x * 0.5f + 4.0f, 0.0f));
        EXPECT_FALSE(back->inputInsideLastUpdate);
        EXPECT_TRUE(screen->inputInsideLastUpdate);
        // Unloaded at the end of each case so the next case builds its menu afresh.
        manager->UnloadAllMenus();
    }
    std::copy(std::begin(savedAnchors), std::end(savedAnchors), Align2d::anchorPositions);
    Align2d::safeArea = savedSafeAreas[0];
    Align2d::safeAreaUncorrected = savedSafeAreas[1];
}

TEST_F(MenuItemTest, TheClickMarginBoundsTheHitArea) {
    Menu* const menu = MakeMenu("Margins");
    ProbeItem* const button = AddProbe(menu, "Button", FRect(100.0f, 100.0f, 200.0f, 50.0f));
    // The margin is read as left, top, right and bottom fractions of the item: 0.25 to 0.75 of the
    // 200 width is x 150 to 250, so 120 and 260 miss.
    button->clickMargin = FRect(0.25f, 0.0f, 0.75f, 1.0f);
    struct Case {
        float x;
        bool inside;
    };
    const Case cases[] = {{120.0f, false}, {150.0f, true}, {200.0f, true}, {250.0f, true}, {260.0f, false}};
    for (const Case& c : cases) {
        UpdateAt(menu, input, c.x, 120.0f);
        EXPECT_EQ(button->inputInsideLastUpdate, c.inside) << c.x;
    }
}

TEST_F(MenuItemTest, CursorEventsComeInTheOrderMoveDownOrClickThenEnter) {
    Menu* const menu = MakeMenu("Events");
    ProbeItem* const button = AddProbe(menu, "Button", FRect(100.0f, 100.0f, 200.0f, 50.0f));
    // A held action on the first pass over the button gives move, down and enter, in that order,
    // and selects it.
    input.Set(MenuItem::ACTION_HELD, 1.0f);
    UpdateAt(menu, input, 150.0f, 120.0f);
    EXPECT_EQ(button->events, (std::vector<std::string>{"move", "down", "enter"}));
    EXPECT_EQ(menu->GetSelectedItem(), button);

    button->events.clear();
    // A click while already inside gives move and click but no second enter.
    input.Set(MenuItem::ACTION_CLICK, 1.0f);
    UpdateAt(menu, input, 160.0f, 120.0f);
    EXPECT_EQ(button->events, (std::vector<std::string>{"move", "click"}));

    // Leaving sends nothing and keeps the selection.
    button->events.clear();
    input.Release();
    // Far outside the button's 100..300 by 100..150.
    UpdateAt(menu, input, 600.0f, 400.0f);
    EXPECT_TRUE(button->events.empty());
    EXPECT_EQ(menu->GetSelectedItem(), button);
}

TEST_F(MenuItemTest, APointerOverAChildGivesTheParentNoEvents) {
    Menu* const menu = MakeMenu("Nested");
    ProbeItem* const panel = AddProbe(menu, "Panel", FRect(100.0f, 100.0f, 400.0f, 300.0f));
    ProbeItem* const child = AddProbe(menu, "Panel|Child", FRect(10.0f, 10.0f, 50.0f, 50.0f), panel);
    // (120, 120) is inside both items, and only the innermost item under the pointer gets events.
    UpdateAt(menu, input, 120.0f, 120.0f);
    EXPECT_TRUE(panel->events.empty());
    EXPECT_EQ(child->events, (std::vector<std::string>{"move", "enter"}));
}

TEST_F(MenuItemTest, WithoutAnActiveCursorNoPointerOrClickIsRead) {
    Menu* const menu = MakeMenu("NoCursor");
    ProbeItem* const button = AddProbe(menu, "Button", FRect(0.0f, 0.0f, 200.0f, 50.0f));
    // The cursors are shut down so no pointer is active; reads counts how often the scripted input
    // was asked.
    Cursors::Instance()->Exit();
    input.reads = 0;
    input.Set(MenuItem::ACTION_CLICK, 1.0f);
    UpdateAt(menu, input, 10.0f, 10.0f);
    EXPECT_EQ(input.reads, 0);
    // No remote points: the button at the origin, where a pointer read as zero would lie, is
    // neither under the pointer nor clicked.
    EXPECT_TRUE(button->events.empty());
}

TEST_F(MenuItemTest, SelectionFollowsVisibilityAndSendsEachEventOnce) {
    Menu* const menu = MakeMenu("Selection");
    ProbeItem* const button = AddProbe(menu, "Button", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    // Messages go to the recording logic each time the state really changes.
    button->SetEventMessage(MenuItem::ET_SELECTED, "Hello on");
    button->SetEventMessage(MenuItem::ET_DESELECTED, "Hello off");
    input.Point(900.0f, 500.0f);
    // The pointer at (900, 500) is away from the button, so showing the menu does not select it by
    // pointer.
    manager->ShowMenu("Selection", MenuManager::OPEN_IMMEDIATELY, false);
    button->SetBoolState(MenuItem::STATE_SELECTED, true, false);
    // Setting the same state twice gives a single message, as the log below shows.
    button->SetBoolState(MenuItem::STATE_SELECTED, true, false);
    // Hiding a selected item deselects it.
    button->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
    EXPECT_FALSE(button->GetBoolState(MenuItem::STATE_SELECTED));
    EXPECT_EQ(menutest::RecordingLogic::log, (std::vector<std::string>{"Hello on", "Hello off"}));
}

TEST_F(MenuItemTest, ChildrenAreDrawnLowestLayerFirstAndTintedByEffects) {
    Menu* const menu = MakeMenu("Layers");
    ProbeItem* const top = AddProbe(menu, "Top", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    ProbeItem* const bottom = AddProbe(menu, "Bottom", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    ProbeItem* const middle = AddProbe(menu, "Middle", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    // With top at 2 and bottom at -1, the unset middle layer falls between them, so draw order
    // follows layers, not the order items were added.
    top->zLayer = 2;
    bottom->zLayer = -1;
    TimedEffect* const fade = AddEffect(menu, "Fade", 1.0f);
    // An effect value of 0.5 gives the middle item half alpha; top, without the effect, stays at
    // 1.
    fade->value = 0.5f;
    middle->AddEffect(fade);
    MenuTraversalState render(0.0f, false);
    menu->GetRootItem()->Render(&render);
    EXPECT_EQ(ProbeItem::drawOrder, (std::vector<const ProbeItem*>{bottom, middle, top}));
    EXPECT_FLOAT_EQ(middle->drawnTint.alpha, 0.5f);
    EXPECT_FLOAT_EQ(top->drawnTint.alpha, 1.0f);
    // Every tint pushed while rendering is popped again by the end of the pass.
    EXPECT_TRUE(render.colorTint.empty());
}

// An item hidden until the middle of a race (a panel shown on an event) takes nothing from the
// heaps the first time its children are drawn: their sorted copy's room came with them.
TEST_F(MenuItemTest, ChildrenFirstDrawnLateTakeNothingFromTheHeaps) {
    Menu* const menu = MakeMenu("Late");
    ProbeItem* const panel = AddProbe(menu, "Panel", FRect(0.0f, 0.0f, 100.0f, 100.0f));
    // Twelve children plus the panel make the 13 draws counted below.
    for (int i = 0; i < 12; ++i) {
        AddProbe(menu, ("Panel|Child" + std::to_string(i)).c_str(), FRect(0.0f, 0.0f, 10.0f, 10.0f), panel);
    }
    panel->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
    // Room is reserved up front so the test's own record of draws adds no heap allocation.
    ProbeItem::drawOrder.reserve(32);
    MenuTraversalState hidden(0.0f, false);
    // The first render runs while the panel is hidden, so its children are never drawn in it.
    menu->GetRootItem()->Render(&hidden);
    panel->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    MenuTraversalState shown(0.0f, false);
    // Counted around the first render that draws the children.
    const u64 before = GetHeapAllocationCount();
    menu->GetRootItem()->Render(&shown);
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_EQ(ProbeItem::drawOrder.size(), 13u);
}

TEST_F(MenuItemTest, ATreeDeeperThanTheTransformStackIsReportedAndStillPassed) {
    Menu* const menu = MakeMenu("Deep");
    MenuItem* parent = menu->GetRootItem();
    ProbeItem* leaf = nullptr;
    // Forty nested levels, each offset by 1, go deeper than the transform stack holds.
    for (int depth = 0; depth < 40; ++depth) {
        leaf = AddProbe(menu, ("Level" + std::to_string(depth)).c_str(), FRect(1.0f, 0.0f, 10.0f, 10.0f), parent);
        parent = leaf;
    }
    const int errors = Debug::Instance()->GetErrorCount();
    menu->Update(0.0f);
    MenuTraversalState render(0.0f, false);
    menu->GetRootItem()->Render(&render);
    // The excess depth is reported as an error, yet the leaf is still updated and rendered once.
    EXPECT_GT(Debug::Instance()->GetErrorCount(), errors);
    EXPECT_EQ(leaf->updates, 1);
    EXPECT_EQ(leaf->renders, 1);
    // The stack ends empty with no skipped pushes left over, so every push in the pass was matched
    // by a pop.
    EXPECT_EQ(render.menuRectStack.GetSize(), 0u);
    EXPECT_EQ(render.menuRectStack.GetSkippedPushes(), 0u);
}

TEST_F(MenuItemTest, NamesAreFoundByThemselvesOrByTheirLastPathComponents) {
    Menu* const menu = MakeMenu("Names");
    ProbeItem* const panel = AddProbe(menu, "Names|Panel", FRect());
    ProbeItem* const label = AddProbe(menu, "Names|Panel|Label", FRect(), panel);
    // A bare name matches the last component of a full path; a partial component or a different
    // case does not.
    EXPECT_EQ(menu->GetItem("Label"), label);
    EXPECT_EQ(menu->GetItem("Panel|Label"), label);
    EXPECT_EQ(menu->GetItem("Names|Panel"), panel);
    EXPECT_EQ(menu->GetItem("abel"), nullptr);
    EXPECT_EQ(menu->GetItem("label"), nullptr);
}

TEST_F(MenuItemTest, FadeEffectsArePerItemCopiesThatRunWithTheMenu) {
    Menu* const menu = MakeMenu("Fades");
    AddEffect(menu, "Fade", 0.5f);
    ProbeItem* const image = AddProbe(menu, "Image", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    ProbeItem* const missing = AddProbe(menu, "Missing", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    image->SetEventEffect(MenuItem::ET_FADE_IN, "Fade");
    // An unknown effect name leaves the item with no fade effect instead of failing the load.
    missing->SetEventEffect(MenuItem::ET_FADE_IN, "Nowhere");
    // Effects are resolved into per-item copies when assets load.
    menu->LoadAssets();
    ASSERT_NE(image->GetFadeEffect(), nullptr);
    EXPECT_EQ(missing->GetFadeEffect(), nullptr);
    EXPECT_STREQ(image->GetFadeEffect()->GetName(), "Fade");
    // Showing the menu starts the fade-in on each item that has one.
    manager->ShowMenu("Fades", 0, false);
    EXPECT_TRUE(image->IsFading(false));
    EXPECT_FALSE(missing->IsFading(false));
    // Two steps of 0.3 pass the effect's 0.5 duration: still fading after the first, done after
    // the second.
    Frame(0.3f);
    EXPECT_TRUE(menu->GetRootItem()->IsFading(true));
    Frame(0.3f);
    EXPECT_FALSE(menu->GetRootItem()->IsFading(true));
    // An invisible item never fades.
    image->GetFadeEffect()->End();
    image->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
    EXPECT_FALSE(image->IsFading(false));
}

}  // namespace
