/*
 * Runs the console's home-button menu library for the game. Init reserves the menu's work memory,
 * reads its layout, speaker, message and config files from the disc into the set-up record, builds
 * the menu and loads its sounds; every buffer comes from Allocate and Exit frees them together.
 * Show stops rumble and video and rebuilds the menu with fresh texts. While isShown holds, Update
 * passes the remotes to the menu and turns its choice into an exit code, and Render draws the menu
 * under its own projection, then forces every render state to be sent again.
 */
#include "Library/Main/HomeButton.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/StdFile.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/GameHooks.h"
#include "Library/Math/Matrix4.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Text/TextManager.h"

#include <cstring>
#include <string>

namespace {

// MenuRegion passes languages 0 to 6 to the menu as its region; any other falls back to 0.
constexpr int CONSOLE_LANGUAGES = 7;
// The layout's horizontal stretch on a 16:9 picture.
constexpr float WIDE_ADJUST = 1.3684211f;
// The menu's frame delta when the render device runs in NTSC mode; 1 otherwise.
constexpr float NTSC_FRAME_DELTA = 1.2f;
// The probe results of a remote that is there (0) or busy with its extension (-2, -3).
constexpr s32 PROBE_CONNECTED = 0;
constexpr s32 PROBE_BUSY = -2;
constexpr s32 PROBE_UNKNOWN = -3;
// Buffers for disc files are rounded up to a multiple of this.
constexpr u32 FILE_ALIGNMENT = 32;

// The folder plus a name that starts with a slash: "/config.txt" gives
// "wii/homebutton/config.txt".
std::string DataPath(const char* name) {
    return std::string(HomeButton::DATA_FOLDER) + name;
}

// The text of the id, or null when the database has none (the menu keeps its own then).
const char* TextOrNull(int id) {
    TextManager* const texts = TextManager::Instance();
    return texts->HasText(id, 0) ? texts->GetText(id, 0) : nullptr;
}

}  // namespace

const char* HomeButton::LayoutFileName(int consoleLanguage) {
    switch (consoleLanguage) {
        case SC_LANG_ENGLISH:
            return "/homeBtn_ENG.arc";
        case SC_LANG_GERMAN:
            return "/homeBtn_GER.arc";
        case SC_LANG_FRENCH:
            return "/homeBtn_FRA.arc";
        case SC_LANG_SPANISH:
            return "/homeBtn_SPA.arc";
        case SC_LANG_ITALIAN:
            return "/homeBtn_ITA.arc";
        case SC_LANG_DUTCH:
            return "/homeBtn_NED.arc";
        // Any other language gets the archive without a language suffix.
        default:
            return "/homeBtn.arc";
    }
}

// Answers 0 to every sound event of the menu, whatever its event and number.
s32 HomeButton::SoundCallback(s32 /*event*/, s32 /*num*/) {
    return 0;
}

unsigned char* HomeButton::Allocate(unsigned long size, HeapHint hint) {
    // The hint and the 32-byte alignment hold for the MemoryAlloc below while the scope lives.
    const AllocScope scope({.hint = hint, .alignment = HEAPALIGNMENT_32});
    unsigned char* const buffer = static_cast<unsigned char*>(MemoryAlloc(static_cast<u32>(size)));
    // Every buffer is recorded, so Exit can free all of them at once.
    tidyUp.push_back(buffer);
    return buffer;
}

unsigned char* HomeButton::ReadDvdFile(const char* path, HeapHint hint, unsigned long& size, u32* length) {
    // size stays 0 unless a buffer is filled, so a missing file leaves it 0.
    size = 0;
    FileSystem* const files = FileSystem::Instance();
    File* const file = files->Open(path, "r", FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        return nullptr;
    }
    // A length of 100 rounds up to 128, and the last 28 bytes are zeroed below.
    const unsigned long rounded = File::RoundUpToAlignment(file->Length(), FILE_ALIGNMENT);
    unsigned char* const buffer = Allocate(rounded, hint);
    if (buffer != nullptr) {
        // The rounding and a short read leave bytes the file did not fill: zeros, not whatever
        // the heap held.
        const unsigned int read = file->Read(buffer, file->Length());
        std::memset(buffer + read, 0, rounded - read);
        size = rounded;
        // length is written only when a buffer was made, so callers set it to 0 beforehand for the
        // missing-file case.
        if (length != nullptr) {
            *length = read;
        }
    }
    files->Close(file);
    return buffer;
}

void HomeButton::InitHomeButtonInfo(HBMDataInfo* info) {
    // Spins until the console settings report ready, before the language is read from them.
    while (SCCheckStatus() != SC_STATUS_READY) {
    }
    const int language = SCGetLanguage();
    unsigned long size = 0;
    layoutPath = DataPath(LayoutFileName(language));
    // The layout is checked against the bytes the file holds: a page cut short must not be
    // completed by the rounding.
    info->layoutBufSize = 0;
    info->layoutBuf = ReadDvdFile(layoutPath.c_str(), HEAPHINT_MEM2, size, &info->layoutBufSize);
    info->spkSeBuf = ReadDvdFile(DataPath("/SpeakerSe.arc").c_str(), HEAPHINT_MEM2, size);
    info->msgBuf = ReadDvdFile(DataPath("/home_nosave.csv").c_str(), HEAPHINT_MEM2, size);
    info->configBuf = ReadDvdFile(DataPath("/config.txt").c_str(), HEAPHINT_MEM2, size);
    // size now holds the config file's rounded size, because each read above overwrote it.
    info->configBufSize = static_cast<u32>(size);
    info->region = MenuRegion(language);
    info->sound_callback = SoundCallback;
    info->backFlag = 1;
    info->cursor = 0;
    info->messageFlag = -1;
    info->mem = hbmBuffer;
    info->memSize = WORK_MEMORY_SIZE;
    info->pAllocator = nullptr;
    // The 16:9 stretch depends on drawModeFlag, which Init sets before calling this.
    info->adjust = drawModeFlag ? Vec2{WIDE_ADJUST, 1.0f} : Vec2{1.0f, 1.0f};
    const RenderDevice* const device = GraphicsManager::Instance()->GetRenderDevice();
    // Without a render device the mode counts as not NTSC.
    info->frameDelta = device != nullptr && device->IsNtscMode() ? NTSC_FRAME_DELTA : 1.0f;
}

s32 HomeButton::MenuRegion(int consoleLanguage) {
    // Language 3 stays 3; 7 or -1 becomes 0.
    return consoleLanguage >= 0 && consoleLanguage < CONSOLE_LANGUAGES ? consoleLanguage : 0;
}

// The menu is laid out for the console's video picture, whose visible part differs between
// PAL and NTSC and between the 4:3 and the widescreen layout.
Vec2 HomeButton::MenuUnits(f32 viWidth, f32 viHeight, bool pal, bool widescreen) {
    // On PAL a 542-line picture gives 228 and on NTSC a 456-line picture gives 228 as well; a
    // widescreen PAL picture 682 wide gives 416 across.
    const f32 vertical = 228.0f * viHeight / (pal ? 542.0f : 456.0f);
    const f32 horizontal = widescreen ? 416.0f * viWidth / (pal ? 682.0f : 686.0f)
                                      : 304.0f * viWidth / (pal ? 666.0f : 670.0f);
    return Vec2{horizontal, vertical};
}

void HomeButton::LoadSound() {
    unsigned long size = 0;
    // The menu's sound effects, plus a fixed-size work buffer handed to the sound library with
    // them.
    sound_data = ReadDvdFile(DataPath("/HomeButtonSe.arc").c_str(), HEAPHINT_MEM2, size);
    sound_buf = Allocate(SOUND_MEMORY_SIZE, HEAPHINT_MEM2);
    HBMCreateSound(sound_data, sound_buf, SOUND_MEMORY_SIZE);
}

void HomeButton::InitCursorPos(HBMControllerData* data) {
    // Every remote's cursor starts at 0,0, which the projection in Render puts at the picture's
    // centre.
    for (HBMKPadData& pad : data->wiiCon) {
        pad.pos = Vec2{0.0f, 0.0f};
    }
}

void HomeButton::Init() {
    isShown = false;
    exitCode = EXIT_NONE;
    // Read before the set-up record is filled, because its horizontal stretch depends on this
    // flag.
    drawModeFlag = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    // The work memory first: the set-up record names it.
    hbmBuffer = Allocate(WORK_MEMORY_SIZE, HEAPHINT_MEM2);
    InitHomeButtonInfo(&hbmInfo);
    CreateMenu();
    // The stretch flag is set once the menu exists; Show sets it again after each rebuild.
    HBMSetAdjustFlag(drawModeFlag ? TRUE : FALSE);
    InitCursorPos(&conData);
    LoadSound();
}

void HomeButton::CreateMenu() {
    HBMCreate(&hbmInfo);
    // A refused layout only draws a warning naming the file; the menu is still used.
    if (HBMIsLayoutRefused() != FALSE) {
        Warning("HomeButton: the home menu's layout <%s> is damaged; the menu keeps its built-in look\n",
                layoutPath.c_str());
    }
}

void HomeButton::Exit() {
    // The menu and its sound are deleted before the buffers they were given are freed.
    HBMDelete();
    HBMDeleteSound();
    for (unsigned char* buffer : tidyUp) {
        MemoryFree(buffer);
    }
    tidyUp.clear();
    // The pointers are cleared so that none is left pointing into freed memory.
    hbmBuffer = nullptr;
    sound_buf = nullptr;
    sound_data = nullptr;
    isShown = false;
}

void HomeButton::GiveTexts() {
    // The four labels are looked up at each opening, so they follow the text database's current
    // language.
    HBMLabels labels;
    labels.title = TextOrNull(TEXT_TITLE);
    labels.back = TextOrNull(TEXT_BACK);
    labels.menu = TextOrNull(TEXT_MENU);
    labels.reset = TextOrNull(TEXT_RESET);
    HBMSetLabels(&labels);
    HBMSetFont(FatalErrorScreen::Instance()->GetFont());
}

void HomeButton::Show() {
    // A second HOME press while the menu is open changes nothing.
    if (isShown) {
        return;
    }
    // Rumble and video stop before the menu appears; Close restarts them only on the HOME choice.
    ForceFeedback::Instance()->EnableMasterFlag(false);
    const GameHooks* const hooks = GameHooks::Instance();
    hooks->PauseVideo(true);
    hooks->MuteVideo(true);
    isShown = true;
    GiveTexts();
    // The menu is rebuilt from the set-up record at each opening, after its texts were handed
    // over.
    HBMDelete();
    CreateMenu();
    HBMInit();
    HBMSetAdjustFlag(drawModeFlag ? TRUE : FALSE);
}

void HomeButton::FadeOut() {
    if (isShown) {
        // Nothing happens while the menu is closed.
        HBMStartBlackOut();
    }
}

void HomeButton::ReadRemotes() {
    WiiInput* const input = WiiInput::Instance();
    // Only channels that both the input and the menu know are filled.
    for (int i = 0; i < input->GetMaxControllers() && i < HBM_CONTROLLERS; ++i) {
        HBMKPadData& pad = conData.wiiCon[i];
        pad.use_devtype = 0;
        pad.kpad = input->GetKPADStatusRaw(i, 0);
        const s32 probe = input->GetProbeResultRaw(i);
        // A remote that is busy or unknown keeps its sample; any other result drops it.
        if (probe == PROBE_CONNECTED) {
            // The pointer is copied only while it is valid, so the cursor holds still when the
            // remote points away.
            if (pad.kpad->dpd_valid_fg > 0) {
                pad.pos = pad.kpad->pos;
            }
        } else if (probe != PROBE_BUSY && probe != PROBE_UNKNOWN) {
            // No remote: nothing passes to the menu, and its cursor stays where it was.
            pad.kpad = nullptr;
        }
    }
}

void HomeButton::Close(int button) {
    switch (button) {
        // Back to the game: everything Show stopped is restarted.
        case HBM_SELECT_HOMEBTN: {
            ForceFeedback::Instance()->EnableMasterFlag(true);
            const GameHooks* const hooks = GameHooks::Instance();
            hooks->PauseVideo(false);
            hooks->MuteVideo(false);
            isShown = false;
            // The disc may have gone while the menu was open.
            StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, true);
            break;
        }
        // Leaving or resetting keeps rumble and video stopped, because the frame loop ends the run
        // on the exit code.
        case HBM_SELECT_BTN1:
            exitCode = EXIT_MENU;
            isShown = false;
            break;
        case HBM_SELECT_BTN2:
            exitCode = EXIT_RESET;
            isShown = false;
            break;
        // Any other number leaves the menu open.
        default:
            break;
    }
}

void HomeButton::Update(float /*dt*/) {
    if (!isShown) {
        return;
    }
    ReadRemotes();
    HBMUpdateSound();
    // A result of 0 or more is taken as the menu's choice; Close turns its button number into the
    // outcome.
    if (HBMCalc(&conData) >= 0) {
        Close(HBMGetSelectBtnNum());
    }
}

void HomeButton::Render() {
    if (!isShown) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    RenderDevice* const device = graphics->GetRenderDevice();
    if (device == nullptr) {
        return;
    }
    // World and view are saved and set to identity, so the menu's coordinates go straight to the
    // projection.
    for (const MatrixStack stack : {MATRIXSTACK_WORLD, MATRIXSTACK_VIEW}) {
        graphics->PushMatrix(stack);
        graphics->SetMatrix(Matrix4::IDENTITY, stack);
    }
    // Depth is neither tested nor written, so the menu lies over the game picture.
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_PROJECTION);

    const GXRenderModeObj& mode = device->GetRenderMode();
    // Copy, viewport and scissor cover the whole frame buffer of the current render mode.
    GXSetDispCopySrc(0, 0, mode.fbWidth, mode.efbHeight);
    GXSetDispCopyYScale(GXGetYScaleFactor(mode.efbHeight, mode.xfbHeight));
    GXSetViewport(0.0f, 0.0f, f32(mode.fbWidth), f32(mode.efbHeight), 0.0f, 1.0f);
    GXSetScissor(0, 0, mode.fbWidth, mode.efbHeight);

    // The menu's units onto the video picture, as the console's menu lays itself out.
    const Vec2 units = MenuUnits(f32(mode.viWidth), f32(mode.viHeight), VIGetTvFormat() == VI_PAL, drawModeFlag);
    const f32 horizontal = units.x;
    const f32 vertical = units.y;
    const f32 nearZ = 0.0f;
    const f32 farZ = 500.0f;
    // Orthographic: x from -horizontal to horizontal and y from -vertical to vertical map onto the
    // picture's edges.
    GXMtx44 projection = {{1.0f / horizontal, 0.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f / vertical, 0.0f, 0.0f},
                          {0.0f, 0.0f, -1.0f / (farZ - nearZ), -farZ / (farZ - nearZ)},
                          {0.0f, 0.0f, 0.0f, 1.0f}};
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    // The menu's vertices use position matrix 0, loaded as identity.
    GXMtx identity = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);

    HBMDraw();
    GXFlush();

    // The stacks are popped in the reverse order of their pushes.
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    graphics->PopMatrix(MATRIXSTACK_VIEW);
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    // The menu drew behind the render states' cache: everything is sent again.
    device->SetLost(true);
    graphics->ForceStates();
    // After the menu's drawing, the constant colour and alpha selections of the first four TEV
    // stages are set again.
    for (int stage = 0; stage < 4; ++stage) {
        GXSetTevKColorSel(GXTevStageID(stage), GXTevKColorSel(12 + stage));
        GXSetTevKAlphaSel(GXTevStageID(stage), GXTevKAlphaSel(28 + stage));
    }
}
