#pragma once
#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveMapping.h"
#include "Console/pad/PadLiveSource.h"
#include "Library/Input/wii/WiiInput.h"
#include "Tests/Console/pad/HeldKeys.h"
#include "Tests/Console/pad/VirtualPad.h"

#include <memory>
#include <string>

// Remote 1 played as a player at a PC plays it: the live source with the default mapping (or
// the lines given), the keyboard as the keys a test holds, and a game pad made by SDL itself.
// Each frame runs the remote input as the program's frame does. The keys are held for whole
// frames: a test holds a key over the frames its gesture needs.
class LiveRemote {
public:
    explicit LiveRemote(const std::string& mappingLines = "") {
        HeldKeys::Get().clear();
        PadHost::Get().Reset();
        mapping.Parse(mappingLines);
        source = std::make_unique<PadLiveSource>(mapping);
        source->SetKeyQuery(HeldKeys::Query);
        started = source->Start();
        PadHost::Get().SetSource(source.get());
        WiiInput::Instance()->Init();
        WiiInput::Instance()->SetAllActive(true);
    }
    ~LiveRemote() {
        WiiInput::Instance()->Exit();
        pad.reset();
        PadHost::Get().Reset();
        source.reset();
        HeldKeys::Get().clear();
    }
    LiveRemote(const LiveRemote&) = delete;
    LiveRemote& operator=(const LiveRemote&) = delete;

    // Plugs in game pad 1 (remote 1 with the keyboard); false when SDL cannot make one.
    bool PlugPad() {
        pad = std::make_unique<VirtualPad>();
        if (!started || !pad->IsValid()) {
            return false;
        }
        // The first frame opens the pad; its axes rest where they are then.
        Frames(1);
        return true;
    }
    VirtualPad* Pad() const { return pad.get(); }

    void Hold(PadLiveMapping::Key key, bool down = true) {
        if (down) {
            HeldKeys::Get().insert(mapping.keys[key]);
        } else {
            HeldKeys::Get().erase(mapping.keys[key]);
        }
    }
    void Release(PadLiveMapping::Key key) { Hold(key, false); }
    bool Held(PadLiveMapping::Key key) const { return HeldKeys::Query(mapping.keys[key]); }

    // As the program's frame loop: the pad host learns the frame's time, then the remotes are read.
    static void Frames(int count, float deltaTime = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            PadHost::Get().SetFrameTime(deltaTime);
            WiiInput::Instance()->Update(deltaTime);
        }
    }

    const PadLiveMapping& Mapping() const { return mapping; }
    // The mouse as the test moves it, in place of the window's (a run without a window has none).
    void SetMouseQuery(PadLiveSource::MouseQuery query) { source->SetMouseQuery(query); }

private:
    PadLiveMapping mapping;
    std::unique_ptr<PadLiveSource> source;
    std::unique_ptr<VirtualPad> pad;
    bool started = false;
};
