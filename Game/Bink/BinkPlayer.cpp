/*
 * Drives the video codec. OpenBinkFile expands the path, opens it through BinkOpenRetry with a
 * disc probe between attempts, gives it frame planes and textures, and adds its handle to
 * activeHandles. Each frame, Update decodes every open video and Render draws the first one with a
 * decoded frame. A read error found while decoding closes and reopens that video in place and
 * moves its handle to the end of the list. Volume, mute and pause are player-wide and are pushed
 * to the open handles when they change.
 */
#include "Game/Bink/BinkPlayer.h"

#include "Console/bink/BinkAXOutput.h"
#include "Console/sc/SC.h"
#include "Game/Bink/BinkHandle.h"
#include "Game/Bink/BinkOpenRetry.h"
#include "Game/Bink/Wii/wiitextures.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/File/StdFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>

namespace {

// Bytes the disc probe reads; asyncSeekBuffer is allocated at exactly this size.
constexpr unsigned int PROBE_BYTES = 32;
// The second heap serves the codec while its largest free block exceeds a request by this.
constexpr u32 MEM2_RESERVE = 1024;

// Hint and alignment are pushed and then popped in reverse order, so the heap settings are
// restored for later allocations.
void* AllocateFrom(HeapHint hint, unsigned int numBytes) {
    PushHint(hint, false);
    PushHeapAlignment(HEAPALIGNMENT_32);
    void* const memory = MemoryAlloc(numBytes);
    PopHeapAlignment();
    PopHint();
    return memory;
}

void* CodecAlloc(u32 bytes) {
    return BinkPlayer::MemAlloc(bytes);
}

void CodecFree(void* pointer) {
    BinkPlayer::MemFree(pointer);
}

}  // namespace

BinkPlayer::BinkPlayer() : soundOutput(BinkAXOutput::Get()) {
    // Allocated once for the player's lifetime and freed in the destructor.
    asyncSeekBuffer = AllocateFrom(HEAPHINT_MEM2, PROBE_BYTES);
}

BinkPlayer::~BinkPlayer() {
    // Deleting a handle closes its video and frees its texture block.
    for (BinkHandle* handle : activeHandles) {
        delete handle;
    }
    MemoryFree(asyncSeekBuffer);
}

void* BinkPlayer::MemAlloc(unsigned int numBytes) {
    u32 count = 0;
    u32 totalFree = 0;
    u32 biggestBlock = 0;
    GetMemoryStatistics(HEAPHINT_MEM2, count, totalFree, biggestBlock);
    // Widened to 64 bits so that a request near the u32 limit plus the reserve cannot wrap.
    // Example: with a largest block of 2000, a request of 975 goes to the second heap (2000 >
    // 1999), but 976 falls back to the first.
    const bool fitsMem2 = u64(biggestBlock) > u64(numBytes) + MEM2_RESERVE;
    return AllocateFrom(fitsMem2 ? HEAPHINT_MEM2 : HEAPHINT_MEM1, numBytes);
}

void BinkPlayer::MemFree(void* pointer) {
    if (pointer != nullptr) {
        MemoryFree(pointer);
    }
}

void BinkPlayer::Init() {
    // OpenBinkFile relies on these codec settings, so Init has to come first.
    BinkSetMemory(&CodecAlloc, &CodecFree);
    BinkSetIOSize(INPUT_BUFFER_SIZE);
    BinkSoundUseAX(soundOutput);
    isInitialized = true;
    hasRendered = false;
    isPlaying = false;
}

void BinkPlayer::Exit() {
    isInitialized = false;
    hasRendered = false;
    isPlaying = false;
}

BinkHandle* BinkPlayer::OpenBinkFile(const char* filename) {
    const String path = FileSystem::Instance()->DecodePath(filename);
    HBINK bink = OpenBinkFileInternal(path.c_str());
    if (bink == nullptr) {
        Error("Opening bink file %s failed\n", filename);
        return nullptr;
    }
    BINKTEXTURESET* textures = new BINKTEXTURESET();
    BinkGetFrameBuffersInfo(bink, &textures->bink_buffers);
    // A failed texture build is only reported; the handle is still made, and Draw_Bink_textures
    // draws nothing while base_ptr is null.
    if (!Create_Bink_textures(textures)) {
        Error("creating textures failed\n");
    }
    // Points the codec at the plane buffers Create_Bink_textures laid out, so frames decode
    // straight into texture memory.
    BinkRegisterFrameBuffers(bink, &textures->bink_buffers);
    BinkHandle* handle = new BinkHandle(bink, textures, path);
    activeHandles.push_back(handle);
    RefreshPlaying();
    SetVolume();
    return handle;
}

HBINK BinkPlayer::OpenBinkFileInternal(const char* path) {
    // Track, volume and read size are set again before every attempt, so each retry opens the same
    // way.
    const auto open = [this, path]() -> HBINK {
        const u32 track = u32(GetTrackIdForLanguage());
        BinkSetSoundTrack(1, &track);
        SetVolume();
        BinkSetIOSize(OPEN_IO_SIZE);
        return BinkOpen(path, OPEN_FLAGS);
    };
    const auto probe = [this, path](bool& sawDiscError) { return ProbeDisc(path, sawDiscError); };
    HBINK bink = BinkOpenRetry::Run(open, probe, MAX_OPEN_RETRIES);
    if (bink != nullptr) {
        // The new video is not in activeHandles yet (it is added by the caller or re-added after a
        // reopen), so it gets its volume directly.
        SetVolume();
        DoSetVolume(bink);
    }
    return bink;
}

bool BinkPlayer::ProbeDisc(const char* path, bool& sawDiscError) {
    // If the error screen's render count changes during the read, the error screen was shown,
    // which counts as a disc error as well.
    const u32 errorScreens = FatalErrorScreen::Instance()->GetRenderCount();
    sawDiscError = !StdFile::CheckDvdDrive(false);
    File* file = FileSystem::Instance()->Open(path, "r", FileSystem::OPEN_DIRECT);
    if (file == nullptr) {
        return false;
    }
    file->Read(asyncSeekBuffer, PROBE_BYTES);
    FileSystem::Instance()->Close(file);
    sawDiscError = sawDiscError || FatalErrorScreen::Instance()->GetRenderCount() != errorScreens;
    return true;
}

bool BinkPlayer::ReleaseBinkFile(BinkHandle*& handle) {
    const auto found = std::find(activeHandles.begin(), activeHandles.end(), handle);
    // For an unknown handle nothing is deleted and the caller's pointer is left as it is.
    if (found == activeHandles.end()) {
        RefreshPlaying();
        return false;
    }
    activeHandles.erase(found);
    delete handle;
    handle = nullptr;
    RefreshPlaying();
    return true;
}

void BinkPlayer::Update(float /*deltaTime*/) {
    // A reopen after a disc error moves its handle to the end of the list: walk a copy, so
    // every video open now is decoded once.
    const std::vector<BinkHandle*> handles = activeHandles;
    for (BinkHandle* handle : handles) {
        DecompressFrame(handle);
    }
    if (soundOutput != nullptr) {
        soundOutput->Update();
    }
}

bool BinkPlayer::DecompressFrame(BinkHandle* handle) {
    HBINK bink = handle->binkHandle;
    if (bink == nullptr) {
        return false;
    }
    // A nonzero wait means the next frame is not due yet; nothing is decoded and the call still
    // counts as handled.
    if (BinkWait(bink) != 0) {
        return true;
    }
    // Sync comes before BinkDoFrame, which writes into the planes the textures read from.
    GraphicsManager::Instance()->Sync();
    BinkDoFrame(bink);
    // While the codec reports lagging, frames are decoded and skipped up to the last one. Each
    // advance may reopen the video, and a failed reopen leaves binkHandle null.
    while (BinkShouldSkip(bink) != 0 && bink->FrameNum < bink->Frames) {
        BinkNextFrame(bink);
        HandleBinkDvdErrors(handle);
        bink = handle->binkHandle;
        if (bink == nullptr) {
            return true;
        }
        BinkDoFrame(bink);
    }
    if (bink->FrameNum < bink->Frames) {
        BinkNextFrame(bink);
        HandleBinkDvdErrors(handle);
        // ready stays set from the first decoded frame on.
        handle->ready = true;
    }
    return true;
}

void BinkPlayer::HandleBinkDvdErrors(BinkHandle* handle) {
    HBINK bink = handle->binkHandle;
    if (bink == nullptr || bink->ReadError == 0) {
        // Audio is unmuted only once the fatal error screen no longer flags an error.
        if (!FatalErrorScreen::Instance()->wasError.load()) {
            MuteAllAudio(false);
        }
        return;
    }
    MuteAllAudio(true);
    StdFile::CheckDvdDriveWithDummyIO(StdFile::DUMMY_IO_FILENAME, false, false);
    // The frame number is saved before closing so the reopened video resumes one frame back; an
    // error at frame 120 resumes at 119, and at frame 0 it stays at 0.
    const u32 frame = bink->FrameNum;
    BinkClose(bink);
    handle->binkHandle = nullptr;
    activeHandles.erase(std::find(activeHandles.begin(), activeHandles.end(), handle));
    bink = OpenBinkFileInternal(handle->filePath.c_str());
    handle->binkHandle = bink;
    activeHandles.push_back(handle);
    // After a failed reopen the handle stays in the list with a null video, which DecompressFrame
    // and ShowNextFrame skip.
    if (bink == nullptr) {
        return;
    }
    BinkRegisterFrameBuffers(bink, &handle->texture_set->bink_buffers);
    BinkGoto(bink, frame > 0 ? frame - 1 : 0, 1);
}

void BinkPlayer::Render() {
    hasRendered = false;
    for (BinkHandle* handle : activeHandles) {
        // Only one video is drawn per pass, and hasRendered reports whether one was.
        if (ShowNextFrame(handle)) {
            hasRendered = true;
            return;
        }
    }
}

bool BinkPlayer::ShowNextFrame(BinkHandle* handle) {
    const HBINK bink = handle->binkHandle;
    if (bink == nullptr || !handle->ready) {
        return false;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->Sync();
    const RenderTarget* target = graphics->GetRenderTarget();
    const float targetWidth = target != nullptr ? float(target->GetWidth()) : 640.0f;
    const float targetHeight = target != nullptr ? float(target->GetHeight()) : 480.0f;
    const float width = float(bink->Width);
    const float height = float(bink->Height);
    // Example: a 640x360 video on a 640x480 target gives xOffset 0. On 4:3 output yOffset is 60,
    // with 60-pixel bars above and below. On 16:9 yOffset is 0 and the y scale is 480/360 ≈ 1.33,
    // filling the height; the width is never scaled.
    const float xOffset = 0.5f * (targetWidth - width);
    const bool wideScreen = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    const float yOffset = wideScreen ? 0.0f : 0.5f * (targetHeight - height);
    Draw_Bink_textures(handle->texture_set, bink->Width, bink->Height, xOffset, yOffset, 1.0f,
                       wideScreen ? targetHeight / height : 1.0f, 0, handle->alpha);
    graphics->Sync();
    graphics->ForceStates();
    if (!wideScreen) {
        DrawLetterboxBars(yOffset, handle->alpha);
    }
    return true;
}

void BinkPlayer::DrawLetterboxBars(float height, float alpha) const {
    // A video as tall as the target or taller gets no bars.
    if (height <= 0.0f) {
        return;
    }
    const FRect& screen = Align2d::fullscreenRect;
    const Color black(0.0f, 0.0f, 0.0f, alpha);
    Render2d* render = Render2d::Instance();
    render->RenderQuad(FRect(screen.x, screen.y, screen.width, height), black);
    render->RenderQuad(FRect(screen.x, screen.y + screen.height - height, screen.width, height), black);
}

void BinkPlayer::Pause(bool pause) {
    paused = pause;
    for (BinkHandle* handle : activeHandles) {
        BinkPause(handle->binkHandle, pause ? 1 : 0);
    }
}

void BinkPlayer::SetVolume(float value) {
    // Values outside [0, 1] are clamped; for example, 1.5 becomes 1.
    volume = std::clamp(value, 0.0f, 1.0f);
    SetVolume();
}

void BinkPlayer::SetVolume() {
    for (BinkHandle* handle : activeHandles) {
        DoSetVolume(handle->binkHandle);
    }
}

void BinkPlayer::DoSetVolume(HBINK bink) const {
    // The codec's volume scale: 0.5 gives 16384 and 1.0 gives 32768; muted forces 0. This applies
    // to track 0.
    BinkSetVolume(bink, 0, muted ? 0 : s32(32768.0f * volume));
}

void BinkPlayer::MuteAllAudio(bool mute) {
    // Before Init, or when the value is repeated, nothing changes; this keeps the per-frame unmute
    // in HandleBinkDvdErrors cheap.
    if (!isInitialized || mute == muted) {
        return;
    }
    muted = mute;
    SetVolume();
}
