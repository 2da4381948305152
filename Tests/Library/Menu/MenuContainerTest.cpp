/*
 * Checks how a MenuContainer embeds another menu by name, and how MenuMasterTemplate builds on it
 * to keep a shared title up to date. Containers are created on a host menu with requestedMenu set.
 * ChangeMenu looks that menu up, hangs its root item below the container and records the link on
 * both sides. Unless copyEffects is off, it also clones the page's effects into the host under the
 * host's name. The tests cover repeated requests, cycles, moving a menu between containers,
 * unloading either side and reading the keys from files, with CountingContainer counting each
 * change notification.
 */
#include "Library/Debug/Debug.h"
#include "Library/Menu/MenuContainer.h"
#include "Library/Menu/MenuMasterTemplate.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <cstring>
#include <string>

namespace menutest {
namespace {

// A container that counts the changes of its embedded menu.
class CountingContainer : public MenuContainer {
public:
    using MenuContainer::MenuContainer;
    // Counts every notification, for embedding and for dropping alike, so the tests can tell a
    // no-op from a real change.
    void OnEmbeddedMenuChanged() override { ++changes; }
    int changes = 0;
};

class MenuContainerTest : public MenuTest {
protected:
    // Names the container and sets its menu before adding it to host, then sets the menu it will
    // ask for; the returned pointer is used only for inspection.
    template <class T>
    T* AddContainer(Menu* host, const char* name, const char* requested) {
        T* const container = new T();
        container->SetName(name);
        container->SetMenu(host);
        container->requestedMenu = requested;
        host->AddItem(container);
        return container;
    }

    // Counts the effects whose name matches exactly; unnamed effects are skipped instead of being
    // passed to strcmp.
    static int CountEffectsNamed(const Menu& menu, const char* name) {
        int count = 0;
        for (const MenuEffect* effect : menu.GetAllEffects()) {
            count += effect->GetName() != nullptr && std::strcmp(effect->GetName(), name) == 0 ? 1 : 0;
        }
        return count;
    }
};

// After one ChangeMenu the page's root is the container's only child, each side points at the
// other, and one change is counted.
TEST_F(MenuContainerTest, ChangeMenuHangsTheRequestedMenuBelowTheContainer) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "PageMenu");

    container->ChangeMenu();

    EXPECT_EQ(container->GetEmbeddedMenu(), page);
    EXPECT_EQ(page->GetEmbeddingContainer(), container);
    EXPECT_EQ(page->GetRootItem()->GetParent(), container);
    EXPECT_STREQ(container->GetMenuName().c_str(), "PageMenu");
    EXPECT_EQ(container->changes, 1);

    // The same name again changes nothing.
    container->ChangeMenu();
    // A second request for the same name adds no second root and sends no notification.
    EXPECT_EQ(container->changes, 1);
    EXPECT_EQ(container->GetChildCount(), 1u);
}

// OnMenuLoaded on the host's root reaches the container, which embeds the page without an explicit
// ChangeMenu.
TEST_F(MenuContainerTest, TheHostMenuLoadingEmbedsTheRequestedMenu) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "PageMenu");

    host->GetRootItem()->OnMenuLoaded();

    EXPECT_EQ(container->GetEmbeddedMenu(), page);
}

// An empty requested name embeds nothing, adds no child and sends no notification.
TEST_F(MenuContainerTest, WithoutARequestedMenuTheContainerStaysEmpty) {
    Menu* const host = MakeMenu("MainMenu");
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "");

    container->ChangeMenu();

    EXPECT_EQ(container->GetEmbeddedMenu(), nullptr);
    EXPECT_EQ(container->GetChildCount(), 0u);
    EXPECT_EQ(container->changes, 0);
}

// A file naming the container's own menu, or a menu that shows it, would hang a menu below
// itself: it is reported and left empty.
TEST_F(MenuContainerTest, AMenuIsNeverShownInsideItself) {
    // outer first shows PageMenu inside MainMenu. own then names its own host, and inner, inside
    // that page, names MainMenu, which through outer would put MainMenu inside itself.
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    CountingContainer* const outer = AddContainer<CountingContainer>(host, "Page", "PageMenu");
    outer->ChangeMenu();
    CountingContainer* const own = AddContainer<CountingContainer>(host, "Own", "MainMenu");
    CountingContainer* const inner = AddContainer<CountingContainer>(page, "Inner", "MainMenu");
    const int warnings = Debug::Instance()->GetWarningCount();

    own->ChangeMenu();
    inner->ChangeMenu();

    // Each refused request raises exactly one warning, so the count rises by 2.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
    EXPECT_EQ(own->GetEmbeddedMenu(), nullptr);
    EXPECT_EQ(inner->GetEmbeddedMenu(), nullptr);
    EXPECT_EQ(host->GetEmbeddingContainer(), nullptr);
    // The refused requests leave the existing outer link intact.
    EXPECT_EQ(outer->GetEmbeddedMenu(), page);
}

// Second asks for the page that first already holds, so the page moves.
TEST_F(MenuContainerTest, GrabbingAMenuEmbeddedElsewhereMovesItAndTellsTheOtherContainer) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    CountingContainer* const first = AddContainer<CountingContainer>(host, "First", "PageMenu");
    CountingContainer* const second = AddContainer<CountingContainer>(host, "Second", "PageMenu");
    first->ChangeMenu();

    second->ChangeMenu();

    EXPECT_EQ(second->GetEmbeddedMenu(), page);
    EXPECT_EQ(page->GetRootItem()->GetParent(), second);
    EXPECT_EQ(page->GetEmbeddingContainer(), second);
    EXPECT_EQ(first->GetEmbeddedMenu(), nullptr);
    EXPECT_EQ(first->GetChildCount(), 0u);
    EXPECT_STREQ(first->GetMenuName().c_str(), "");
    // first counts two changes, one when it embedded the page and one when it lost it.
    EXPECT_EQ(first->changes, 2);
}

TEST_F(MenuContainerTest, EffectsAreCopiedUnderTheHostMenusName) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    TimedEffect* const source = AddEffect(page, "Slide", 1.0f);
    // The source is started before embedding, to show that the copy does not take over its running
    // state.
    source->Start();
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "PageMenu");

    container->ChangeMenu();

    bool start = false;
    // The host finds the copy by the short name "Slide", though its full name carries the host's
    // prefix.
    MenuEffect* const copy = host->GetEffect("Slide", start);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_STREQ(copy->GetName(), "MainMenu|Slide");
    EXPECT_TRUE(copy->isDynamic);
    // The copy starts from rest, whatever the source was doing.
    EXPECT_TRUE(copy->IsFinished());
    // The page keeps its own effect under its own name.
    EXPECT_EQ(CountEffectsNamed(*page, "PageMenu|Slide"), 1);

    // The page coming back after another one does not copy its effects again.
    Menu* const other = MakeMenu("OtherMenu");
    (void)other;
    // OtherMenu only has to exist for ChangeMenu to find it.
    container->requestedMenu = "OtherMenu";
    container->ChangeMenu();
    container->requestedMenu = "PageMenu";
    container->ChangeMenu();
    EXPECT_EQ(CountEffectsNamed(*host, "MainMenu|Slide"), 1);
}

// With copyEffects false the host's effect list stays empty, although the page has an effect.
TEST_F(MenuContainerTest, WithoutCopyEffectsTheHostGetsNoEffects) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    AddEffect(page, "Slide", 1.0f);
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "PageMenu");
    container->copyEffects = false;

    container->ChangeMenu();

    EXPECT_TRUE(host->GetAllEffects().empty());
}

// Dropping the page counts as the second change and clears both links, but the manager still holds
// the page and the host keeps its copied effect.
TEST_F(MenuContainerTest, DroppingLeavesTheMenuLoadedAndItsCopiedEffectsInTheHost) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    AddEffect(page, "Slide", 1.0f);
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "PageMenu");
    container->ChangeMenu();

    container->UnloadAssets();

    EXPECT_EQ(container->GetEmbeddedMenu(), nullptr);
    EXPECT_EQ(container->changes, 2);
    EXPECT_EQ(page->GetEmbeddingContainer(), nullptr);
    EXPECT_EQ(page->GetRootItem()->GetParent(), nullptr);
    EXPECT_EQ(manager->GetMenu("PageMenu", false), page);
    EXPECT_EQ(CountEffectsNamed(*host, "MainMenu|Slide"), 1);
}

// Unloading the page through the manager must reach the container, which loses its child and is
// notified a second time.
TEST_F(MenuContainerTest, AnEmbeddedMenuUnloadedByTheManagerLeavesTheContainerEmpty) {
    Menu* const host = MakeMenu("MainMenu");
    MakeMenu("PageMenu");
    CountingContainer* const container = AddContainer<CountingContainer>(host, "Page", "PageMenu");
    container->ChangeMenu();

    manager->UnloadMenu("PageMenu", false);

    EXPECT_EQ(container->GetEmbeddedMenu(), nullptr);
    EXPECT_EQ(container->GetChildCount(), 0u);
    EXPECT_EQ(container->changes, 2);
}

// Unloading the host must leave the page registered, with its container link and its root's parent
// both cleared.
TEST_F(MenuContainerTest, DestroyingTheHostLeavesTheEmbeddedMenuWhole) {
    Menu* const host = MakeMenu("MainMenu");
    Menu* const page = MakeMenu("PageMenu");
    AddContainer<CountingContainer>(host, "Page", "PageMenu")->ChangeMenu();

    manager->UnloadMenu("MainMenu", false);

    EXPECT_EQ(manager->GetMenu("PageMenu", false), page);
    EXPECT_EQ(page->GetEmbeddingContainer(), nullptr);
    EXPECT_EQ(page->GetRootItem()->GetParent(), nullptr);
}

// The container reads its own keys alongside the MenuItem key Visible; a container built from a
// String starts with that name requested.
TEST_F(MenuContainerTest, FilesNameTheMenuAndTheEffectCopying) {
    MenuContainer container;
    ReadKeys(container, {{"menuName", "PageMenu"}, {"copyEffects", "false"}, {"Visible", "false"}});

    EXPECT_STREQ(container.requestedMenu.c_str(), "PageMenu");
    EXPECT_FALSE(container.copyEffects);
    EXPECT_FALSE(container.GetBoolState(MenuItem::STATE_VISIBLE));
    EXPECT_STREQ(MenuContainer(String("Named")).requestedMenu.c_str(), "Named");
}

class MenuMasterTemplateTest : public MenuContainerTest {
protected:
    // Texts 700 and 701 are the titles the tests switch between.
    void SetUp() override {
        MenuContainerTest::SetUp();
        const std::string texts = "700;Options\n701;Highscores\n";
        TextManager::Instance()->AddText(texts.data(), texts.size());
    }
    // The texts live in a process-wide TextManager, so it is exited before the base teardown runs.
    void TearDown() override {
        TextManager::Instance()->Exit();
        MenuContainerTest::TearDown();
    }

    // The master menu with an item "Title" of the class T.
    template <class T>
    T* MakeMaster() {
        // The item's name has the master menu's prefix, which lets the template find it as its
        // title; whether the template accepts it depends on T.
        Menu* const master = MakeMenu(MenuMasterTemplate::MASTER_MENU);
        T* const title = new T();
        title->SetName("MasterMenu|Title");
        title->SetMenu(master);
        master->AddItem(title);
        return title;
    }

    // A template on a fresh OptionsMenu host; it starts with MASTER_MENU requested, as the first
    // test checks.
    MenuMasterTemplate* AddTemplate() {
        Menu* const host = MakeMenu("OptionsMenu");
        MenuMasterTemplate* const frame = new MenuMasterTemplate();
        frame->SetMenu(host);
        host->AddItem(frame);
        return frame;
    }

    // A single update pass of 0.1 s is what copies titleId's text into the title.
    static void UpdateOnce(MenuItem& item) {
        MenuTraversalState state(0.1f, true);
        item.DoUpdate(&state);
    }
};

// Each update rewrites the title from titleId, so changing the id between updates changes the
// text.
TEST_F(MenuMasterTemplateTest, TheTitleFollowsTheTitleIdEveryFrame) {
    MenuText* const title = MakeMaster<MenuText>();
    MenuMasterTemplate* const frame = AddTemplate();
    EXPECT_STREQ(frame->requestedMenu.c_str(), "MasterMenu");
    frame->ChangeMenu();
    ASSERT_EQ(frame->GetTitleItem(), title);

    frame->titleId = 700;
    UpdateOnce(*frame);
    EXPECT_STREQ(title->text.c_str(), "Options");

    frame->titleId = 701;
    UpdateOnce(*frame);
    EXPECT_STREQ(title->text.c_str(), "Highscores");

    // -1 leaves the title as it is.
    frame->titleId = MenuMasterTemplate::KEEP_TITLE;
    title->text = "Own";
    UpdateOnce(*frame);
    EXPECT_STREQ(title->text.c_str(), "Own");
}

// A plain MenuItem is not taken as the title, so GetTitleItem stays null and the update has
// nothing to write.
TEST_F(MenuMasterTemplateTest, ATitleOfAnotherClassShowsNoTitle) {
    MakeMaster<MenuItem>();
    MenuMasterTemplate* const frame = AddTemplate();
    frame->ChangeMenu();
    frame->titleId = 700;

    UpdateOnce(*frame);

    EXPECT_EQ(frame->GetTitleItem(), nullptr);
}

// Unloading the master menu clears the template's title pointer; the update afterwards must run
// without it.
TEST_F(MenuMasterTemplateTest, LosingTheMasterMenuForgetsTheTitle) {
    MakeMaster<MenuText>();
    MenuMasterTemplate* const frame = AddTemplate();
    frame->ChangeMenu();

    manager->UnloadMenu(MenuMasterTemplate::MASTER_MENU, false);

    EXPECT_EQ(frame->GetTitleItem(), nullptr);
    UpdateOnce(*frame);
}

// The template reads titleId and still accepts the container's keys.
TEST_F(MenuMasterTemplateTest, FilesSetTheTitleIdAndTheContainersKeys) {
    MenuMasterTemplate frame;
    ReadKeys(frame, {{"titleId", "701"}, {"menuName", "OtherMaster"}, {"copyEffects", "false"}});

    EXPECT_EQ(frame.titleId, 701);
    EXPECT_STREQ(frame.requestedMenu.c_str(), "OtherMaster");
    EXPECT_FALSE(frame.copyEffects);
}

}  // namespace
}  // namespace menutest
