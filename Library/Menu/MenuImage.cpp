/*
 * Draws a textured quad per frame and keeps a counted reference to each frame's texture, with
 * every drop going through DropTexture. Serialize reads the frame count before the numbered
 * texture keys, so the keys match the resized list. DoUpdate advances the timer and the frame for
 * every animated mode. DoRender uses the same timer to blink, cross-fade or draw still, inside
 * render states set for this image and reset after it.
 */
#include "Library/Menu/MenuImage.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame count as the serializer's mode has it: kept when updating, read and applied when
// reading, written when writing.
void UpdateFrameCount(Serializer* serializer, MenuImage& image) {
    // Skipping the update pass leaves the list as it is, so the texture loop in Serialize walks
    // the existing frames.
    if (serializer->IsUpdating()) {
        return;
    }
    int count = image.GetFrameCount();
    MenuKeys::Update(serializer, "FrameCount", &count, 0, MenuImage::MAX_FRAMES);
    if (serializer->IsReading()) {
        // Resizing here, before Serialize's loop, is what lets a file with three frames read
        // Texture1 to Texture3.
        image.SetFrameCount(count);
    }
}

Texture* LoadTexture(const String& fileName) {
    return TextureManager::Instance()->Load(fileName.c_str(), 1, true, true);
}

}  // namespace

// Starts with one empty frame and an opaque white tint, so a fresh image has a frame 0 to draw
// from.
MenuImage::MenuImage() : color(1.0f, 1.0f, 1.0f, 1.0f), frames(1) {}

MenuImage::~MenuImage() {
    for (Frame& frame : frames) {
        DropTexture(frame);
    }
}

void MenuImage::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    UpdateFrameCount(serializer, *this);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Keys count from 1: frame 0 is Texture1 and TextureRect1.
        const String number(static_cast<int>(i) + 1);
        MenuKeys::Update(serializer, (String("Texture") + number).c_str(), frames[i].textureName);
        MenuKeys::Update(serializer, (String("TextureRect") + number).c_str(), &frames[i].uvRect);
    }
    serializer->Update("Animation", &animation);
    MenuKeys::Update(serializer, "AnimationTime", &animationTime);
    MenuKeys::Update(serializer, "AnimationFadeTime", &animationFadeTime);
    serializer->Update("BilinearFiltering", &bilinearFiltering);
    serializer->Update("TextureClamping", &textureClamping);
    MenuKeys::Update(serializer, "Color", &color);
    MenuItem::Serialize(serializer, "MenuItem");
    serializer->SectionEnd();
    // A freshly read image restarts its frame time and pulls its current frame into the list: with
    // 3 frames, 5 becomes 2; with none, max(0, -1) keeps it at 0.
    animationTimer = 0.0f;
    currentFrame = std::clamp(currentFrame, 0, std::max(0, GetFrameCount() - 1));
}

void MenuImage::DropTexture(Frame& frame) {
    if (frame.texture != nullptr) {
        frame.texture->RemoveReference();
        frame.texture = nullptr;
    }
}

MenuImage::Frame* MenuImage::FrameAt(int frame, const char* operation) {
    // SetFrame stores any index, so a -1 can resolve to an index outside the list and be reported
    // here like any other.
    const int index = frame == -1 ? currentFrame : frame;
    if (index < 0 || index >= GetFrameCount()) {
        Warning("MenuImage %s: %s of frame %d, which the image does not have (%d frames)",
                GetName() != nullptr ? GetName() : "", operation, index, GetFrameCount());
        return nullptr;
    }
    return &frames[static_cast<std::size_t>(index)];
}

const MenuImage::Frame* MenuImage::GetFrame(int frame) const {
    return frame >= 0 && frame < GetFrameCount() ? &frames[static_cast<std::size_t>(frame)] : nullptr;
}

void MenuImage::ChangeTexture(Texture* texture, int frame) {
    Frame* const target = FrameAt(frame, "texture change");
    if (target == nullptr) {
        return;
    }
    // The new reference first, so that installing the texture already held keeps it alive.
    if (texture != nullptr) {
        texture->AddReference();
    }
    DropTexture(*target);
    target->texture = texture;
}

void MenuImage::ChangeTexture(const String& fileName, int frame) {
    Frame* const target = FrameAt(frame, "texture change");
    if (target == nullptr) {
        return;
    }
    // The name is stored even when loading fails, so the frame keeps its file with no texture and
    // the next LoadAssets tries it again.
    Texture* const loaded = LoadTexture(fileName);
    target->textureName = fileName;
    ChangeTexture(loaded, frame);
    // ChangeTexture has taken the frame's own reference, so the one the loader handed over is
    // given back here.
    if (loaded != nullptr) {
        loaded->RemoveReference();
    }
}

void MenuImage::SetEmptyTexture(int frame) {
    Frame* const target = FrameAt(frame, "emptying");
    if (target != nullptr) {
        DropTexture(*target);
        // The name goes too, so LoadAssets leaves the frame empty.
        target->textureName = "";
    }
}

void MenuImage::ChangeTextureFile(const String& fileName, int frame) {
    Frame* const target = FrameAt(frame, "file change");
    if (target != nullptr) {
        target->textureName = fileName;
    }
}

void MenuImage::SetTextureRect(const FRect& uvRect, int frame) {
    Frame* const target = FrameAt(frame, "rectangle change");
    if (target != nullptr) {
        target->uvRect = uvRect;
    }
}

void MenuImage::SetFrameCount(int count) {
    // Example: 300 keeps 256 frames and -4 keeps none; growing appends default frames with no
    // texture.
    const std::size_t kept = static_cast<std::size_t>(std::clamp(count, 0, MAX_FRAMES));
    // Dropped frames take their textures with them.
    for (std::size_t i = kept; i < frames.size(); ++i) {
        DropTexture(frames[i]);
    }
    // currentFrame is left alone; outside the list it makes GetTexture return null and
    // RenderTexture draw nothing until Serialize clamps it.
    frames.resize(kept);
}

void MenuImage::AddFrame() {
    if (GetFrameCount() < MAX_FRAMES) {
        frames.emplace_back();
    }
}

Texture* MenuImage::GetTexture() const {
    const Frame* const frame = GetFrame(currentFrame);
    return frame != nullptr ? frame->texture : nullptr;
}

float MenuImage::CrossFadeFactor() const {
    if (animation != IA_SLIDESHOW || GetFrameCount() < 2) {
        return 0.0f;
    }
    // Example: a frame time of 3 and a fade time of 1 give a fade from 2 to 3, so a timer of 2.5
    // yields 0.5. A fade as long as the frame or longer starts at 0 and spans the whole frame, as
    // the defaults of 1.5 and 1.5 do.
    const float fadeStart = std::max(0.0f, animationTime - animationFadeTime);
    const float fadeLength = animationTime - fadeStart;
    // A frame time of 0 has no fade to run through.
    if (animationTimer <= fadeStart || fadeLength <= 0.0f) {
        return 0.0f;
    }
    return std::min(1.0f, (animationTimer - fadeStart) / fadeLength);
}

bool MenuImage::IsFullImageVisible() const {
    return CrossFadeFactor() <= 0.0f;
}

void MenuImage::LoadAssets() {
    for (Frame& frame : frames) {
        // Dropping first lets a second LoadAssets reload without holding two references; a frame
        // without a name ends with no texture.
        DropTexture(frame);
        if (!frame.textureName.IsEmpty()) {
            frame.texture = LoadTexture(frame.textureName);
        }
    }
    MenuItem::LoadAssets();
}

void MenuImage::UnloadAssets() {
    MenuItem::UnloadAssets();
    for (Frame& frame : frames) {
        DropTexture(frame);
    }
}

void MenuImage::DoUpdate(MenuTraversalState* state) {
    // Every other mode advances, so blinking and IA_SLIDESHOW_NO_ANIM step through the frames too;
    // the timer's restart gives a blink its period.
    if (animation == IA_NONE) {
        return;
    }
    animationTimer += state->deltaTime;
    if (animationTimer >= animationTime) {
        // Without frames there is nothing to advance to.
        currentFrame = GetFrameCount() > 0 ? (currentFrame + 1) % GetFrameCount() : 0;
        // Example: with 3 frames, frame 2 moves on to 0. The timer restarts at 0, dropping
        // whatever time ran past animationTime.
        animationTimer = 0.0f;
    }
}

void MenuImage::GetCorners(MenuTraversalState* state, Vector2* corners) const {
    state->menuRectStack.Transform(alignedRect, corners);
    Align2d::CorrectRatio(corners, 4);
}

void MenuImage::DoRender(MenuTraversalState* state) {
    Vector2 corners[4];
    GetCorners(state, corners);
    Color colors[4];
    FillColors(colors, color, state);

    RenderStatesBuffer states;
    SetFilteringRenderStates(bilinearFiltering, &states);
    const int address = textureClamping ? int(RenderStates::ADDRESS_CLAMP) : int(RenderStates::ADDRESS_WRAP);
    states.Set(RenderStates::SAMPLER_ADDRESSU, address);
    states.Set(RenderStates::SAMPLER_ADDRESSV, address);
    GraphicsManager::Instance()->FlushRenderStates();

    switch (animation) {
        case IA_NONE:
        case IA_SLIDESHOW_NO_ANIM:
            RenderTexture(currentFrame, corners, colors, bilinearFiltering);
            break;
        case IA_BLINKING: {
            // A period of 0 would divide by zero; such an image simply stays on.
            const float blink = animationTime > 0.0f
                                    ? 0.5f * std::cos(Math::DOUBLE_PI * animationTimer / animationTime) + 0.5f
                                    : 1.0f;
            for (Color& corner : colors) {
                corner.alpha *= blink;
            }
            RenderTexture(currentFrame, corners, colors, bilinearFiltering);
            break;
        }
        case IA_SLIDESHOW: {
            RenderTexture(currentFrame, corners, colors, bilinearFiltering);
            // The next frame is drawn over the current one with its alpha scaled by the fade. The
            // fade is above 0 only with two or more frames, so the modulo never divides by zero.
            // With 4 frames, frame 3 fades into frame 0.
            const float fade = CrossFadeFactor();
            if (fade > 0.0f) {
                for (Color& corner : colors) {
                    corner.alpha *= fade;
                }
                RenderTexture((currentFrame + 1) % GetFrameCount(), corners, colors, bilinearFiltering);
            }
            break;
        }
        // IA_COUNT or any other value read from a file draws nothing.
        default:
            break;
    }
    states.Reset();
}

void MenuImage::RenderTexture(int frame, const Vector2* corners, const Color* colors, bool bilinear) const {
    const Frame* const shown = GetFrame(frame);
    if (shown == nullptr || shown->texture == nullptr) {
        return;
    }
    Vector2 uvs[4];
    FillUVs(uvs, shown->uvRect, shown->texture);
    Render2d::Instance()->RenderQuad(corners, shown->texture, colors, uvs, bilinear, nullptr);
}
