/*
 * Plays the award ceremony after a career stage or a multiplayer tournament. Init ranks the
 * players, picks one of three cutscenes from the ranking (career, tournament, or tournament with
 * tied ranks), builds one character per position and both trophies into the state's cast, loads
 * the level and its camera, and starts the sound. Restart then binds the characters' placement
 * elements to the cutscene and sets the podium, trophy, commentary and fireworks for the mode.
 * Each frame, Update advances the cutscene, plays each human position's sequence for its rank and
 * turns animation sync points into audience cheers. A continue input or message first jumps to the
 * final scene and then leaves for the next state, and Exit tears down what Init built.
 */
#include "Game/GameStates/CeremonialState.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Trophy.h"
#include "Game/Physics/Physics.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/StateLevel.h"
#include "Game/World/World.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/AnimationSystem/AnimationSyncPoint.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/FirstPersonController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Input/InputController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Random.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/CeremonyAudience.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <cstdlib>
#include <strings.h>

namespace {

constexpr const char* AUDIENCE_MEMBER = "AudienceSound";
constexpr const char* LIGHT_MEMBER = "Light";
constexpr const char* TROPHY_TOURNAMENT_MEMBER = "TrophyTournament";
constexpr const char* TROPHY_CAREER_MEMBER = "TrophyCareer";
constexpr const char* SKY_TROPHY_MEMBER = "Trophy_Sky";
constexpr const char* PODIUM = "Podium";
constexpr const char* PODIUM_LEVEL = "PodiumB";
constexpr const char* FIREWORKS_PREFIX = "firework";
constexpr const char* CAREER_SITUATION = "W%d";
// What the ceremony's elements keep as their own flags: no update by the container and self
// culling, so that only the ceremony updates and draws them where it wants them.
constexpr unsigned int CEREMONY_FLAGS = GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER;
constexpr unsigned int TROPHY_EXTRA_FLAG = GameElement::STATUS_SELF_CULLING;
// The commentator draws one of a situation's numbered lines.
constexpr int COMMENTATOR_FIRST = 1;
constexpr int COMMENTATOR_LAST = 10;
// The spectators are drawn in full detail around the podium.
constexpr float SPECTATOR_DETAIL = 10.0f;
constexpr float FIELD_OF_VIEW = Math::PI * 0.25f;
constexpr float ASPECT = 1.333f;
constexpr float NEAR_CLIP = 2.0f;
constexpr float FAR_CLIP = 2000.0f;
constexpr float VIEW_FIELD_OF_VIEW = Math::PI * 65.0f / 180.0f;
constexpr float VIEW_NEAR_CLIP = 0.1f;
constexpr float VIEW_FAR_CLIP = 3000.0f;
constexpr int CEREMONY_NAME_SIZE = 64;

// Whether the text begins with the prefix, in any case.
bool StartsWithNoCase(const char* text, const char* prefix) {
    // A null text never matches, while an empty prefix matches any non-null text, because zero
    // characters are compared.
    return text != nullptr && strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

String Formatted(const char* pattern, int value) {
    char text[CEREMONY_NAME_SIZE];
    // Writes into 64 bytes; a longer result is cut off.
    std::snprintf(text, sizeof(text), pattern, value);
    return String(text);
}

// The outfit every position wears, from the one draw of the ceremony.
CharacterType OutfitOf(float r) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    const EventLogic* const events = EventLogic::Instance();
    // In career mode, stages from FIREWORKS_STAGE on all dress in biathlon, and earlier stages
    // split the single draw at 0.5.
    if (players->gameMode == GAMEMODE_1P_CAREER) {
        if (events->GetCurrentStage() >= CeremonialState::FIREWORKS_STAGE) {
            return CHARACTER_BIATHLON;
        }
        return r < 0.5f ? CHARACTER_SKIING : CHARACTER_SNOWBOARDING;
    }
    switch (events->GetCurrentTournament()) {
        case 0:
        case 1:
        case 4:
            // Example: a draw of 0.5 lies between 0.333 and 0.666, so tournament 0 dresses
            // everyone for snowboarding.
            return r < 0.333f ? CHARACTER_SKIING : (r < 0.666f ? CHARACTER_SNOWBOARDING : CHARACTER_CURLING);
        case 6:
            return r < 0.333f ? CHARACTER_BIATHLON : (r < 0.666f ? CHARACTER_CURLING : CHARACTER_SNOWBOARDING);
        case 2:
        case 3:
            return r < 0.5f ? CHARACTER_SNOWBOARDING : CHARACTER_CURLING;
        case 5:
            return r < 0.5f ? CHARACTER_BOBSLEDDING : CHARACTER_SNOWBOARDING;
        default:
            return CHARACTER_SNOWBOARDING;
    }
}

// The customisation of the player's current character.
CustomizationOptions& OptionsOf(int player) {
    CharacterManager* const characters = CharacterManager::Instance();
    // Returns a reference into the character manager, so the avatar is built from the live
    // options, not a copy.
    return characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned int>(player)));
}

}  // namespace

const char* const CeremonialState::CUTSCENE_NAMES[3] = {"CutsceneCareer", "CutsceneTournament",
                                                        "CutsceneTournamentEqual"};
const char* const CeremonialState::PLACEMENT_NAMES[POSITIONS] = {"First", "Second", "Third", "Forth"};

float CeremonialState::syncPointClock = 0.0f;

// The program creates the state by its class name.
static FactoryRegister<GameState, CeremonialState> ceremonialStateRegistration(CeremonialState::CLASS_NAME);

CeremonialState::~CeremonialState() = default;

void CeremonialState::SetInitParameters(const std::vector<ParamEntry>& params) {
    BaseState::SetInitParameters(params);
    // The base class receives the parameters too, and this copy stays with the state.
    initParams = params;
}

bool CeremonialState::Init() {
    if (!BaseState::Init()) {
        return false;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const RenderTarget* const current = graphics->GetRenderTarget();
    halfScreenTarget = new RenderTarget();
    // The target takes the size of the current render target, or of the window when none is set;
    // InitLevel shows it on the level's video walls.
    halfScreenTarget->Create(current != nullptr ? current->GetWidth() : graphics->GetWindowWidth(),
                             current != nullptr ? current->GetHeight() : graphics->GetWindowHeight(),
                             FORMAT_A8R8G8B8);
    MenuManager* const menus = MenuManager::Instance();
    menus->LoadMenu(CUTSCENE_MENU, false);
    cutsceneMenu = menus->ShowMenu(CUTSCENE_MENU, 0, false);
    Cursors::Instance()->SetActiveCursor(PlayerLogic::Instance()->GetWiiMote(0));
    cast = CastManager::Instance()->CreateCast(CAST_NAME, String::Create("<CP>\\Settings\\%s.txt", CAST_NAME),
                                               Cast::GROUP_GAMESTATE);
    audience = new CeremonyAudience();
    cast->AddMember(audience, AUDIENCE_MEMBER, false, false);
    light = new Light();
    cast->AddMember(light, LIGHT_MEMBER, false, false);
    light->Enable(true);
    // The order below matters: DecideMode reads equalRanks, which CalculateSortOrder sets;
    // CreateCharacters needs both the mode and the outfit draw; and Restart needs the cast, the
    // characters and the loaded level.
    CalculateSortOrder();
    mode = DecideMode();
    // One draw for the whole ceremony, so every position gets the same outfit.
    randomCharacterSelection = Random::Unit();
    CreateCharacters();
    CreateTrophies();
    SpectatorSettings::Instance()->SetLodSettings(SPECTATOR_DETAIL);
    InitWorld();
    TechniqueManager::Instance()->Init();
    InitDefaultCamera();
    InitLevel();
    SpectatorSettings::Instance()->OnGameStateInit();
    StartSounds();
    Restart(mode);
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Play(MUSIC, true);
    return true;
}

CeremonialState::Mode CeremonialState::DecideMode() const {
    // Every mode other than multiplayer, not only the career, gets the career ceremony.
    if (PlayerLogic::Instance()->gameMode != GAMEMODE_MULTIPLAYER) {
        return MODE_CAREER;
    }
    return equalRanks ? MODE_TOURNAMENT_EQUAL : MODE_TOURNAMENT;
}

void CeremonialState::CreateCharacters() {
    for (int i = 0; i < POSITIONS; ++i) {
        characters[i] = CreateCharacter(i);
        // A position without a character gets no placement element either, so characterMatrix[i]
        // is non-null exactly where characters[i] is.
        if (characters[i] != nullptr) {
            characterMatrix[i] = new PositionElement();
            DressCharacter(i);
        }
    }
}

void CeremonialState::DressCharacter(int position) {
    CharacterModel* const character = characters[position];
    // In the career the player's own look goes on every position; in a tournament each position
    // shows the player ranked there.
    const int player = mode == MODE_CAREER ? 0 : sortOrder[position].index;
    character->UpdateAvatar(OptionsOf(player), false);
    const String library = Formatted(LIBRARY_PATTERN, position);
    AnimationSystem::Instance()->AddLibrary(library.c_str(), library.c_str(), character->GetScene());
    GrannyModel* const model = character->GetBaseModel();
    if (model != nullptr) {
        model->SynchronizeAnimationTrackersWithModelTemplate();
        model->UpdateRenderOrder();
    }
    character->EnableEquipment(false);
    character->EnableHeadGear(false);
    const GrannySkeleton* const skeleton = model != nullptr ? model->GetSkeleton() : nullptr;
    // Set by every character in turn, so the last dressed model with a skeleton decides the bone
    // index; a missing model, skeleton or bone gives -1.
    trophyAttachBoneIndex = skeleton != nullptr ? skeleton->FindBone(TROPHY_BONE, -1) : -1;
}

void CeremonialState::SetFlags(GameElement* element) {
    element->SetStatus(static_cast<GameElement::StatusFlag>(CEREMONY_FLAGS), true);
}

void CeremonialState::CreateTrophies() {
    trophyTournament = new Trophy(Trophy::MODE_TOURNAMENT);
    trophyCareer = new Trophy(Trophy::MODE_CAREER);
    cast->AddMember(trophyTournament, TROPHY_TOURNAMENT_MEMBER, false, false);
    cast->AddMember(trophyCareer, TROPHY_CAREER_MEMBER, false, false);
    for (Trophy* const made : {trophyTournament, trophyCareer}) {
        SetFlags(made);
        // On top of the shared ceremony flags, the trophies also get the self-culling flag.
        made->SetStatus(static_cast<GameElement::StatusFlag>(TROPHY_EXTRA_FLAG), true);
    }
}

void CeremonialState::InitWorld() {
    StateLevel::StartWorld();
}

void CeremonialState::InitLevel() {
    levelPropsCast = StateLevel::Load(String(CAST_NAME), String(CAST_NAME));
    StateLevel::ShowOnVideoWalls(halfScreenTarget->GetTexture());
}

void CeremonialState::InitDefaultCamera() {
    perspectiveController = new PerspectiveController(FIELD_OF_VIEW, ASPECT, NEAR_CLIP, FAR_CLIP);
    perspectiveController->fov = VIEW_FIELD_OF_VIEW;
    perspectiveController->nearClip = VIEW_NEAR_CLIP;
    perspectiveController->farClip = VIEW_FAR_CLIP;
    firstPersonController = new FirstPersonController();
    // The camera's controller starts at the origin; UpdateCamera then has the level move it each
    // frame.
    firstPersonController->SetPosition(Vector3::ZERO);
    defaultCamera = StateLevel::AddActiveCamera(CAMERA_NAME, perspectiveController, firstPersonController);
}

void CeremonialState::StartSounds() {
    cheerLoop = MusicPlayer::Instance()->CreateAudioStream(CHEER_LOOP);
    if (cheerLoop != nullptr) {
        cheerLoop->SetGroup(1);
        cheerLoop->Play(true);
    }
    Cursors::Instance()->ShowAllCursors(false);
    // Created here but played only from Restart, and only when that run shows fireworks.
    fireworksLoop = SoundEngine::Instance()->CreateSfx(FIREWORKS_LOOP);
}

// ---- who stands where ----

void CeremonialState::CalculateSortOrder() {
    const PlayerLogic* const players = PlayerLogic::Instance();
    EventLogic* const events = EventLogic::Instance();
    if (players->gameMode == GAMEMODE_1P_CAREER) {
        CharacterManager* const manager = CharacterManager::Instance();
        const int stageRank = manager->GetCareer(manager->GetCurrentCharacter(0)).GetStageRank(events->GetCurrentStage());
        // A rank without a medal stands on the last place.
        const int place = stageRank < 0 || stageRank >= POSITIONS ? POSITIONS - 1 : stageRank;
        int computer = 1;
        for (int i = 0; i < POSITIONS; ++i) {
            // The player gets index 0 and the computer opponents take 1, 2, 3 in order on the
            // other positions; the ranks are simply the positions plus one.
            sortOrder[i] = RankSortItem{0.0f, i == place ? 0 : computer++, i + 1};
        }
        equalRanks = false;
        return;
    }
    const TournamentEventGroup& tournament = events->GetTournament(events->GetCurrentTournament());
    std::vector<RankSortItem> items;
    const int humans = HumanPositions();
    for (int player = 0; player < humans; ++player) {
        float sum = 0.0f;
        for (unsigned int slot = 0; slot < TournamentEventGroup::EVENT_COUNT; ++slot) {
            // Only slots holding an event count, so the sum is the player's total rank over the
            // tournament's played events; a lower sum places higher.
            if (tournament.eventIndex[slot] != -1) {
                sum += static_cast<float>(tournament.playerRanks[slot].ranks[player]);
            }
        }
        items.push_back(RankSortItem{sum, player, -1});
    }
    // A selection sort: the first of equal sums keeps the earlier place.
    for (size_t place = 0; place < items.size(); ++place) {
        size_t smallest = place;
        for (size_t k = place + 1; k < items.size(); ++k) {
            if (RankSortItem::SmallestWins(items[k], items[smallest])) {
                smallest = k;
            }
        }
        std::swap(items[place], items[smallest]);
    }
    // The sorted items get their ranks from HandleExAequo, whose answer decides whether the
    // tied-ranks cutscene plays.
    equalRanks = RankSortItem::HandleExAequo(items);
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the first HumanPositions entries are written; the positions after them keep the
        // values they had.
        sortOrder[i] = items[i];
    }
}

int CeremonialState::HumanPositions() const {
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    // Example: six human players give 4 positions when POSITIONS is 4, and a negative count gives
    // 0.
    return humans < 0 ? 0 : (humans > POSITIONS ? POSITIONS : humans);
}

CharacterModel* CeremonialState::CreateCharacter(int position) const {
    int limit = HumanPositions();
    // Without a current event, the human count is replaced: one character for the career, a full
    // podium otherwise.
    if (EventLogic::Instance()->GetCurrentEvent() == nullptr) {
        limit = mode == MODE_CAREER ? 1 : POSITIONS;
    }
    if (position >= limit) {
        return nullptr;
    }
    return new CharacterModel(OutfitOf(randomCharacterSelection), false, false);
}

// ---- the cutscene ----

void CeremonialState::Restart(Mode newMode) {
    showFireworks = false;
    mode = newMode;
    // Every sync point of the new run lies ahead of it: the clock of an earlier ceremony would
    // silence the cheers up to where that one ended.
    syncPointClock = 0.0f;
    // The cutscene is found by the mode's name in CUTSCENE_NAMES, so the array order must match
    // the Mode values.
    cutscene = dynamic_cast<Cutscene*>(FindObject(CUTSCENE_NAMES[mode]));
    if (cutscene == nullptr) {
        Warning("CeremonialState: the cast \"%s\" has no cutscene \"%s\"\n", CAST_NAME, CUTSCENE_NAMES[mode]);
    } else {
        // The last action's start time marks the final scene: IsInFinalScene and Continue both
        // compare the cutscene clock against it.
        const CutsceneAction* const last = cutscene->GetAction(cutscene->GetActionCount() - 1);
        lastActionTime = last != nullptr ? last->startTime : 0.0f;
        SetFlags(cutscene);
        for (int i = 0; i < POSITIONS; ++i) {
            // Each placement name is bound to its position's matrix; positions without a character
            // pass null.
            cutscene->Set(String(PLACEMENT_NAMES[i]), characterMatrix[i]);
        }
        cutscene->Stop();
    }
    // Characters and visibility are set up while the cutscene is stopped, and only then does it
    // start from the beginning.
    PlaceCharacters();
    InitVisibility();
    if (cutscene != nullptr) {
        cutscene->Restart();
    }
    // PlayCommentator decides showFireworks, so the fireworks sound and particles below must come
    // after it.
    PlayCommentator();
    if (Trophy* const skyTrophy = dynamic_cast<Trophy*>(FindObject(SKY_TROPHY_MEMBER))) {
        skyTrophy->mode = mode == MODE_CAREER ? Trophy::MODE_CAREER : Trophy::MODE_TOURNAMENT;
        skyTrophy->InitVisibility();
    }
    if (showFireworks && fireworksLoop != nullptr) {
        fireworksLoop->Play();
        fireworksLoop->SetVolume(1.0f);
    }
    SetFireworks();
}

void CeremonialState::PlaceCharacters() {
    AnimationSystem* const animations = AnimationSystem::Instance();
    for (int i = 0; i < POSITIONS; ++i) {
        if (characters[i] == nullptr) {
            continue;
        }
        GrannyModel* const model = characters[i]->GetBaseModel();
        if (model != nullptr && animations->GetActiveSequence(model) != nullptr) {
            animations->StopSequence(model, nullptr, nullptr);
        }
        characterMatrix[i]->SetPosition(Vector3::ZERO);
        characterMatrix[i]->SetRotation(Quaternion::IDENTITY);
    }
}

void CeremonialState::PlayCommentator() {
    const GameMode gameMode = PlayerLogic::Instance()->gameMode;
    VoiceOver* const voice = VoiceOver::Instance();
    if (gameMode == GAMEMODE_1P_CAREER) {
        const unsigned int stage = EventLogic::Instance()->GetCurrentStage();
        voice->PlayNoDiscipline(Formatted(CAREER_SITUATION, static_cast<int>(stage) + 1).c_str(), COMMENTATOR_FIRST,
                                COMMENTATOR_LAST);
        // Fireworks appear in the career only from FIREWORKS_STAGE on, while every tournament
        // ceremony shows them.
        showFireworks = stage >= FIREWORKS_STAGE;
    } else if (gameMode == GAMEMODE_MULTIPLAYER) {
        showFireworks = true;
        for (const char* const line : TOURNAMENT_VOICE_OVERS) {
            // Each call appends the whole TOURNAMENT_VOICE_OVERS list to trophyVoiceOvers before
            // one line is drawn from it.
            trophyVoiceOvers.push_back(String(line));
        }
        voice->PlayNoDiscipline(DrawVoiceOver(trophyVoiceOvers).c_str(), COMMENTATOR_FIRST, COMMENTATOR_LAST);
    }
}

String CeremonialState::DrawVoiceOver(const std::vector<String>& lines) {
    if (lines.empty()) {
        // An empty list gives an empty name instead of an index into nothing.
        return String();
    }
    // The draw's upper end is exclusive: the whole list is in reach, the last line too.
    return lines[static_cast<size_t>(Random::Int(0, static_cast<int>(lines.size())))];
}

void CeremonialState::SetFireworks() {
    if (cast == nullptr) {
        return;
    }
    for (u32 i = 0; i < cast->GetMemberCount(); ++i) {
        CastMember* const member = cast->GetMember(i);
        // Walks every member of the cast and changes only particle systems whose name starts with
        // "firework" in any case; all others are left as they are.
        GeParticleSystem* const fireworks = member != nullptr ? dynamic_cast<GeParticleSystem*>(member->object) : nullptr;
        if (fireworks != nullptr && StartsWithNoCase(fireworks->GetName(), FIREWORKS_PREFIX) &&
            fireworks->GetParticleSystem() != nullptr) {
            fireworks->GetParticleSystem()->autoGenerateParticles = showFireworks;
        }
    }
}

Object* CeremonialState::FindObject(const char* name) const {
    const CastMember* const member = cast != nullptr ? cast->FindMember(name, 0) : nullptr;
    // Null when there is no cast, no member of that name, or a member without an object.
    return member != nullptr ? member->object : nullptr;
}

Prop* CeremonialState::FindProp(const String& name) const {
    return dynamic_cast<Prop*>(FindObject(name.c_str()));
}

void CeremonialState::InitVisibility() {
    if (Prop* const podium = FindProp(String(PODIUM))) {
        // The podium stands only for a plain tournament; PodiumB serves both the career and tied
        // ranks.
        podium->SetVisible(mode == MODE_TOURNAMENT);
    }
    if (Prop* const level = FindProp(String(PODIUM_LEVEL))) {
        level->SetVisible(mode == MODE_CAREER || mode == MODE_TOURNAMENT_EQUAL);
    }
    const bool tournament = mode != MODE_CAREER;
    trophyTournament->SetVisible(tournament);
    trophyCareer->SetVisible(!tournament);
    // The visible trophy becomes the current one and gets the ceremony flags again.
    trophy = tournament ? trophyTournament : trophyCareer;
    SetFlags(trophy);
}

// ---- the frame ----

bool CeremonialState::Update(float deltaTime) {
    if (!BaseState::Update(deltaTime)) {
        return false;
    }
    audience->Update(deltaTime);
    light->Update(deltaTime);
    UpdateCamera(deltaTime);
    SpectatorSettings::Instance()->Update(deltaTime);
    if (cutscene != nullptr) {
        cutscene->Update(deltaTime);
    }
    const bool finalScene = IsInFinalScene();
    bool syncPointHandled = false;
    AnimationSystem* const animations = AnimationSystem::Instance();
    // Only human positions are posed and animated here; UpdateCharacters below still updates every
    // character that exists.
    for (int i = 0; i < HumanPositions(); ++i) {
        const int rank = sortOrder[i].rank;
        if (equalRanks && characterMatrix[i] != nullptr) {
            Vector3 at = characterMatrix[i]->GetPosition();
            // With tied ranks the characters line up in depth by rank, each rank one
            // TIED_DEPTH_STEP lower on z than the one before.
            at.z = TIED_DEPTH - TIED_DEPTH_STEP * static_cast<float>(rank);
            characterMatrix[i]->SetPosition(at);
        }
        GrannyModel* const model = characters[i] != nullptr ? characters[i]->GetBaseModel() : nullptr;
        if (model == nullptr) {
            continue;
        }
        animations->PlaySequence(Formatted(LIBRARY_PATTERN, i).c_str(), Formatted(SEQUENCE_PATTERN, rank).c_str(),
                                 model);
        AnimationSequence* const active = animations->GetActiveSequence(model);
        // Cheers come only from the first position playing "ceremony01", and stop once the final
        // scene begins, so a sync point cannot fire twice in one frame.
        if (active != nullptr && active->HasName("ceremony01") && !finalScene && !syncPointHandled) {
            UpdateSyncPoint(active);
            syncPointHandled = true;
        }
    }
    UpdateCharacters(deltaTime);
    if (IsEndRequested()) {
        Continue(true);
    }
    return true;
}

bool CeremonialState::IsInFinalScene() const {
    return cutscene != nullptr && cutscene->GetCurrentTime() > lastActionTime;
}

void CeremonialState::UpdateCharacters(float deltaTime) {
    for (int i = 0; i < POSITIONS; ++i) {
        if (characters[i] != nullptr) {
            // Drawn with the placement's matrix as the world matrix: the model itself stays
            // at the origin.
            characters[i]->Update(deltaTime);
        }
    }
}

bool CeremonialState::IsEndRequested() const {
    // The ceremony ends either when the cutscene stops by itself or on the continue action from
    // the first controller.
    return (cutscene != nullptr && cutscene->IsStopped()) ||
           InputController::Instance()->ReadInput(CONTINUE_ACTION, 0) != 0.0f;
}

void CeremonialState::Continue(bool fadeBeforeJump) {
    ScreenFader* const fader = ScreenFader::Instance();
    // The first request jumps ahead to the final scene, optionally behind a fully faded screen;
    // only a request during the final scene, or one without any cutscene, leaves for NEXT_STATE.
    if (cutscene != nullptr && cutscene->GetCurrentTime() < lastActionTime) {
        cutscene->Stop();
        if (fadeBeforeJump) {
            fader->SetAlpha(1.0f);
        }
        cutscene->StartAt(lastActionTime);
        return;
    }
    fader->SetAlpha(1.0f);
    MainProgram::Instance()->Switch(NEXT_STATE, {});
}

bool CeremonialState::OnMessage(int message, void* data) {
    if (message == MessageServer::Instance()->GetMessageId(CONTINUE_MESSAGE)) {
        // A continue message jumps ahead without fading first.
        Continue(false);
        return true;
    }
    return BaseState::OnMessage(message, data);
}

void CeremonialState::UpdateSyncPoint(AnimationSequence* animation) {
    const float clock = animation->GetClock();
    for (unsigned int i = 0; i < animation->GetSyncPointCount(); ++i) {
        const AnimationSyncPoint* const point = animation->GetSyncPoint(i);
        if (point != nullptr && point->GetType() == AnimationSyncPoint::ASPT_SOUND_EVENT &&
            point->GetTime() > syncPointClock && point->GetTime() <= clock) {
            audience->TriggerCheer();
        }
    }
    syncPointClock = clock;
}

void CeremonialState::UpdateCamera(float deltaTime) {
    StateLevel::FollowCamera(deltaTime);
}

// ---- leaving ----

bool CeremonialState::Exit() {
    TechniqueManager::Instance()->Exit();
    // The world's elements go before the collision world they are registered in.
    World::Instance()->Exit();
    DeleteCameras();
    delete halfScreenTarget;
    halfScreenTarget = nullptr;
    // The members are taken out of the cast before they are deleted, so the cast keeps no pointer
    // to them.
    if (cast != nullptr) {
        cast->RemoveMember(trophyTournament);
        cast->RemoveMember(trophyCareer);
        cast->RemoveMember(audience);
        cast->RemoveMember(light);
    }
    delete trophyTournament;
    trophyTournament = nullptr;
    delete trophyCareer;
    trophyCareer = nullptr;
    trophy = nullptr;
    delete audience;
    audience = nullptr;
    delete light;
    light = nullptr;
    MusicPlayer::Instance()->DestroyAudioStream(cheerLoop);
    if (fireworksLoop != nullptr) {
        // The fireworks sound is stopped before its effect is released.
        fireworksLoop->Stop();
    }
    SoundEngine::Instance()->ReleaseSfx(fireworksLoop);
    DeleteCharacters();
    // Physics shuts down only after the world and the characters are gone.
    Physics::Instance()->Exit();
    cast = nullptr;
    levelPropsCast = nullptr;
    cutscene = nullptr;
    MenuManager::Instance()->CloseMenu(CUTSCENE_MENU, MenuManager::CLOSE_IMMEDIATELY, false);
    cutsceneMenu = nullptr;
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
    VoiceOver::Instance()->Stop();
    return BaseState::Exit();
}

void CeremonialState::DeleteCameras() {
    // The camera leaves the level before its two controllers are deleted.
    StateLevel::RemoveCamera(defaultCamera);
    delete perspectiveController;
    perspectiveController = nullptr;
    delete firstPersonController;
    firstPersonController = nullptr;
}

// Each position's library goes with its model, so that the animation system holds nothing of
// the ceremony once it has left.
void CeremonialState::DeleteCharacters() {
    AnimationSystem* const animations = AnimationSystem::Instance();
    for (int i = 0; i < POSITIONS; ++i) {
        if (characters[i] != nullptr) {
            GrannyModel* const model = characters[i]->GetBaseModel();
            // Any running sequence is stopped before its library is removed; positions without a
            // character skip this, and deleting their null pointers does nothing.
            if (model != nullptr && animations->GetActiveSequence(model) != nullptr) {
                animations->StopSequence(model, nullptr, nullptr);
            }
            animations->RemoveLibrary(Formatted(LIBRARY_PATTERN, i).c_str());
        }
        delete characters[i];
        characters[i] = nullptr;
        delete characterMatrix[i];
        characterMatrix[i] = nullptr;
    }
}
