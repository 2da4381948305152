/*
 * A test screen for the character customisation options. Init creates the customisation cast,
 * makes the display its "Settings" member, loads the settings, applies selectedOptions, loads the
 * background and shows the menu with each option's current label. OnMessage looks each message up
 * in the OPTIONS table and steps the matching option through a member pointer, then pushes the
 * change to the display and relabels the buttons. Render paints the viewport cyan, draws the
 * background over the full screen, and then draws the display. Exit undoes what Init set up.
 */
#include "Game/GameStates/CharacterTestState.h"

#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Util/Color.h"

// The program creates the state by its class name.
static FactoryRegister<GameState, CharacterTestState> characterTestStateRegistration(CharacterTestState::CLASS_NAME);

// Each row holds the message name, the button name, the text id of value 0, the number of values
// and the member it steps. A button shows firstText + value, so a hair style value of 2 shows text
// 70203. A new option therefore needs a run of consecutive text ids, one for each value.
const CharacterTestState::Option CharacterTestState::OPTIONS[] = {
    {"Gender", "GenderButton", 70101, CustomizationOptions::GENDER_COUNT, &CustomizationOptions::gender},
    {"HairStyle", "HairStyleButton", 70201, CustomizationOptions::HAIRSTYLE_COUNT, &CustomizationOptions::hairStyle},
    {"EyeShape", "EyeShapeButton", 70301, CustomizationOptions::EYE_SHAPE_COUNT, &CustomizationOptions::eyeShape},
    {"MouthShape", "MouthShapeButton", 70401, CustomizationOptions::MOUTH_SHAPE_COUNT,
     &CustomizationOptions::mouthShape},
    {"HairColor", "HairColorButton", 70501, CustomizationOptions::HAIR_COLOR_COUNT, &CustomizationOptions::hairColor},
    {"SkinColor", "SkinColorButton", 70601, CustomizationOptions::SKIN_COLOR_COUNT, &CustomizationOptions::skinColor},
    {"OutfitColor", "OutfitColorButton", 70701, CustomizationOptions::OUTFIT_COLOR_COUNT,
     &CustomizationOptions::outfitColor},
};

CharacterTestState::~CharacterTestState() {
    // ReleaseBackground nulls the pointer, so a destructor that runs after Exit drops the texture
    // reference only once.
    ReleaseBackground();
}

bool CharacterTestState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    CastManager* const casts = CastManager::Instance();
    customizationCast = casts->CreateCast(CAST, SETTINGS_FILE, Cast::GROUP_GAMESTATE);
    if (customizationCast != nullptr) {
        // When the cast cannot be created, the display is still initialised, with a null cast, and
        // the settings load without it.
        customizationCast->AddMember(&display, SETTINGS_MEMBER, false, false);
    }
    display.fieldOfView = FIELD_OF_VIEW;
    display.Init(customizationCast);
    // The display joins the cast before LoadAllSettings runs.
    casts->LoadAllSettings(Cast::GROUP_GAMESTATE);
    display.SetCurrentOptions(selectedOptions);
    display.Activate(true);
    bgTexture = TextureManager::Instance()->Load(BACKGROUND, 1, true, true);
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    ShowOptions();
    return true;
}

bool CharacterTestState::Exit() {
    // The display is shut down and detached in the reverse order of Init. The menu pointer is only
    // forgotten, not closed here.
    display.Exit();
    if (customizationCast != nullptr) {
        customizationCast->RemoveMember(&display);
        customizationCast = nullptr;
    }
    ReleaseBackground();
    menu = nullptr;
    return BaseState::Exit();
}

void CharacterTestState::ReleaseBackground() {
    if (bgTexture != nullptr) {
        bgTexture->RemoveReference();
        bgTexture = nullptr;
    }
}

void CharacterTestState::ShowOptions() {
    for (const Option& option : OPTIONS) {
        // Each button's label is derived from its option's current value.
        ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(menu, option.button),
                               option.firstText + selectedOptions.*option.value);
    }
}

bool CharacterTestState::OnMessage(int message, void* data) {
    MessageServer* const server = MessageServer::Instance();
    for (const Option& option : OPTIONS) {
        if (message == server->GetMessageId(option.message)) {
            int& value = selectedOptions.*option.value;
            // The value wraps around, so with a count of 3 a value of 2 steps back to 0.
            value = (value + 1) % option.count;
            display.SetCurrentOptions(selectedOptions);
            ShowOptions();
            return true;
        }
    }
    // The two camera messages only switch a flag on the display.
    if (message == server->GetMessageId("FaceCamera")) {
        display.isFaceCamera = true;
        return true;
    }
    if (message == server->GetMessageId("CharacterCamera")) {
        display.isFaceCamera = false;
        return true;
    }
    return BaseState::OnMessage(message, data);
}

bool CharacterTestState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    display.Update(deltaTime);
    return true;
}

bool CharacterTestState::Render() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The cyan fill shows wherever the background quad leaves gaps. The base pass and the
    // character are drawn after it so they appear on top.
    graphics->ColorRegion(graphics->GetViewPort(), Color::CYAN);
    ::Render2d* const render2d = ::Render2d::Instance();
    render2d->Begin(true, true);
    render2d->RenderQuad(Align2d::fullscreenRect, bgTexture, Color::WHITE, FRect(0.0f, 0.0f, 1.0f, 1.0f), true);
    render2d->End();
    BaseState::Render();
    display.Render();
    return true;
}

bool CharacterTestState::Render2d() {
    BaseState::Render2d();
    // Image-space effects are drawn after the base state's 2D pass.
    VisualFxImageSpace::Instance()->Render2d();
    return true;
}
