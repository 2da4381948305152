#pragma once
#include "Library/Menu/MenuContainer.h"
#include "Library/Util/String.h"

class MenuText;

// The common frame of the front-end pages: a container of the menu "MasterMenu" whose text
// item "Title" shows the page title of titleId, kept up to date every frame.
class MenuMasterTemplate : public MenuContainer {
public:
    static constexpr const char* CLASS_NAME = "MenuMasterTemplate";
    static constexpr const char* MASTER_MENU = "MasterMenu";
    static constexpr const char* TITLE_ITEM = "Title";
    // A title id that leaves the title as it is.
    static constexpr int KEEP_TITLE = -1;

    MenuMasterTemplate();

    void Serialize(Serializer* serializer, const char* section) override;
    void DoUpdate(MenuTraversalState* state) override;
    void OnEmbeddedMenuChanged() override;

    MenuText* GetTitleItem() const { return titleItem; }

    int titleId = 0;
    // The page's actions; kept for the screens, nothing here reads them.
    String backEvent;
    String forwardEvent;
    String middleEvent;

private:
    MenuText* titleItem = nullptr;
};
