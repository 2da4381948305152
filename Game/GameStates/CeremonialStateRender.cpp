/*
 * Draws the ceremony in two passes. The 3D pass renders the spectators and the scene, then each
 * standing character at its placement matrix, then the trophy in the hands of each first-placed
 * character, and it waits with GXDrawDone until the GPU has finished each stage before the next
 * one starts. The 2D pass copies the half-screen target to the screen, runs the base state's 2D
 * drawing, and writes a caption built from the game mode and the sorted ranks. Characters,
 * placements, sortOrder and the trophy bone are set up elsewhere in the state, and rendering only
 * reads them.
 */
#include "Game/GameStates/CeremonialState.h"

#include "Console/gx/GX.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Trophy.h"
#include "Game/Hud/Hud.h"
#include "Game/World/World.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Math/Vector2.h"
#include "Library/Text/TextManager.h"
#include "Library/Util/IRect.h"

namespace {

constexpr float CAPTION_Y = 25.0f;
// The caption of a shared place stands lower.
constexpr float SHARED_CAPTION_Y = 50.0f;
constexpr const char* NAME_SEPARATOR = ", ";
constexpr const char* LAST_NAME_PATTERN = " %s ";

// The texts come from the disc: their one place for a name is filled in as text, so that a
// text with other conversions cannot make the formatting read arguments it was not given.
String WithName(const char* text, const char* name) {
    // A null text or a null name counts as empty, so the result is always a valid string.
    String result(text != nullptr ? text : "");
    result.Replace("%s", name != nullptr ? name : "", 0, false);
    return result;
}

// The name stored in the customisation of the character that the given player index currently
// uses, as held in sortOrder's index.
String NameOfPlayer(int player) {
    CharacterManager* const characters = CharacterManager::Instance();
    return String(characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned int>(player)))
                      .GetName());
}

void DrawCaption(const String& caption, float y) {
    Hud::RenderHudText(caption, Vector2(0.0f, y), Align2d::ANCHOR_TOP_CENTER, Hud::TC_POSITIVE, 1.0f, 1.0f);
}

}  // namespace

// If the base render fails, the whole pass stops. Trophies are drawn last, after the characters
// whose bones place them.
bool CeremonialState::Render() {
    if (!BaseState::Render()) {
        return false;
    }
    SpectatorSettings::Instance()->Render();
    GXDrawDone();
    RenderScene();
    GXDrawDone();
    RenderCharacters();
    GXDrawDone();
    RenderTrophies();
    GXDrawDone();
    return true;
}

void CeremonialState::RenderScene() {
    RenderStatesBuffer buffer;
    GraphicsManager::Instance()->SetActiveLight(0, light);
    World* const world = World::Instance();
    world->Render();
    // The world's opaque geometry and the state's own opaque pass come before both transparent
    // passes, so transparent surfaces blend over finished opaque ones. The cutscene draws after
    // all of them.
    RenderOpaque();
    world->RenderTransparent();
    RenderTransparent();
    if (cutscene != nullptr) {
        cutscene->Render();
    }
    buffer.Reset();
}

void CeremonialState::RenderCharacters() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    for (int i = 0; i < POSITIONS; ++i) {
        if (characters[i] == nullptr) {
            continue;
        }
        graphics->PushMatrix(MATRIXSTACK_WORLD);
        // Each character is drawn in its own placement's world matrix, so characterMatrix[i] must
        // be set whenever characters[i] is. The push and pop leave the stack unchanged for the
        // next character.
        graphics->SetMatrix(characterMatrix[i]->GetMatrix(), MATRIXSTACK_WORLD);
        graphics->ApplyMatrices();
        characters[i]->Render();
        graphics->PopMatrix(MATRIXSTACK_WORLD);
    }
}

// Every winner of a shared first place holds a trophy.
void CeremonialState::RenderTrophies() {
    if (trophy == nullptr || trophyAttachBoneIndex == -1) {
        return;
    }
    // The loop stops at the first entry not ranked 1, so ranks 1, 1, 2, 3 give trophies to the
    // first two positions. It relies on the rank-1 entries coming first in sortOrder.
    for (int k = 0; k < POSITIONS && sortOrder[k].rank == 1; ++k) {
        GrannyModel* const model = characters[k] != nullptr ? characters[k]->GetBaseModel() : nullptr;
        if (model == nullptr) {
            continue;
        }
        Matrix4 bone;
        model->GetPosedBoneMatrix(trophyAttachBoneIndex, bone);
        // The posed bone matrix combined with the placement matrix puts the trophy at that
        // character's bone in world space.
        trophy->SetMatrix(bone * characterMatrix[k]->GetMatrix());
        trophy->Update(0.0f);
        trophy->Render();
    }
}

bool CeremonialState::Render2d() {
    if (halfScreenTarget != nullptr) {
        // The region covers the whole target and is copied to the screen origin, under the base 2D
        // pass and the caption.
        const IRect region(0, 0, halfScreenTarget->GetWidth(), halfScreenTarget->GetHeight());
        GraphicsManager::Instance()->CopyToRenderTarget(halfScreenTarget, region, Vector2(0.0f, 0.0f), false, false,
                                                        Color::WHITE);
    }
    BaseState::Render2d();
    const String caption = GetCaption();
    if (!caption.IsEmpty()) {
        // A shared place outside the career is captioned at 50 instead of 25.
        DrawCaption(caption, equalRanks && mode != MODE_CAREER ? SHARED_CAPTION_Y : CAPTION_Y);
    }
    return true;
}

String CeremonialState::GetCaption() const {
    TextManager* const texts = TextManager::Instance();
    const GameMode gameMode = PlayerLogic::Instance()->gameMode;
    // The career shows a fixed text, modes other than multiplayer show nothing, and multiplayer
    // names the winner or winners.
    if (gameMode == GAMEMODE_1P_CAREER) {
        return String(texts->GetText(TEXT_CAREER, 0));
    }
    if (gameMode != GAMEMODE_MULTIPLAYER) {
        return String();
    }
    if (!equalRanks) {
        return WithName(texts->GetText(TEXT_WINNER, 0), NameOfPlayer(sortOrder[0].index).c_str());
    }
    int winners = 0;
    const int humans = HumanPositions();
    // This counts the leading rank-1 entries, capped by HumanPositions() and POSITIONS. For
    // example, ranks 1, 1, 1, 2 with two human positions give two winners.
    while (winners < humans && winners < POSITIONS && sortOrder[winners].rank == 1) {
        ++winners;
    }
    String names;
    // The first name stands alone, middle names follow ", ", and the last one follows the "and"
    // text between spaces. Three winners A, B and C become "A, B and C", and two become "A and B".
    for (int k = 0; k < winners; ++k) {
        const String name = NameOfPlayer(sortOrder[k].index);
        if (k == 0) {
            names = name;
        } else if (k < winners - 1) {
            names = String::Create("%s%s%s", names.c_str(), NAME_SEPARATOR, name.c_str());
        } else {
            const String last = WithName(LAST_NAME_PATTERN, texts->GetText(TEXT_AND, 0));
            names = String::Create("%s%s%s", names.c_str(), last.c_str(), name.c_str());
        }
    }
    // Two or more names take the plural text. Otherwise the singular text gets the one name, or an
    // empty name when no position qualifies.
    return WithName(texts->GetText(winners >= 2 ? TEXT_WINNERS : TEXT_WINNER, 0), names.c_str());
}
