/*
 * Converts 2D layout from a reference screen to the current target through class-wide state.
 * SetReferenceScreen derives the per-axis and uniform reference-to-current scales and the ratio
 * correction, frame buffer over window, applied about the frame buffer's centre. CalcSafeArea
 * reads that correction to place the title-safe area and the eleven anchor points, so it has to
 * run after SetReferenceScreen to see current values. The Convert methods read the stored state to
 * place coordinates, sizes and rectangles, and CorrectRatio and InvCorrectRatio map between layout
 * space and frame-buffer pixels. Specifier stores one item's choice of method and serialises it.
 */
#include "Library/Graphics/2d/Align2d.h"

#include "Console/sc/SC.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Serialization/Serializer.h"

// Indexed by the enum values, so the order must follow the enums.
const char* const Align2d::coordAlignNames[COORD_ALIGN_COUNT] = {
    "TopLeft Fixed", "BottomRight Fixed", "TopLeft Scale", "BottomRight Scale", "Center", "Fullscreen",
};

const char* const Align2d::sizeAlignNames[SIZE_ALIGN_COUNT] = {
    "Fixed", "Uniform Scale", "Scale", "Fullscreen", "Fixed With Ratio", "Fixed With Ratio Inverse",
};

const char* const Align2d::anchorNames[ANCHOR_COUNT] = {
    "None",        "Parent",       "Top Left",    "Top Center",    "Top Right",    "Middle Left",
    "Middle Center", "Middle Right", "Bottom Left", "Bottom Center", "Bottom Right",
};

Vector2 Align2d::referenceSize;
Vector2 Align2d::currentSize;
Vector2 Align2d::referenceToCurrentScale;
Vector2 Align2d::referenceToCurrentScaleUniform;
Vector2 Align2d::framebufferSize;
Vector2 Align2d::windowSize;
Vector2 Align2d::correctionRatio;
Vector2 Align2d::halfFramebuffer;
FRect Align2d::fullscreenRect;
FRect Align2d::safeArea;
FRect Align2d::safeAreaUncorrected;
Vector2 Align2d::anchorPositions[ANCHOR_COUNT];

namespace {

// Title-safe fractions of the target: the width depends on the console's aspect setting.
constexpr float SAFE_WIDTH_WIDE = 0.87f;
constexpr float SAFE_WIDTH_NARROW = 0.844f;
constexpr float SAFE_HEIGHT = 0.808f;

// numerator / denominator, or 1 (no scaling) when the denominator is not positive.
float RatioOrOne(float numerator, float denominator) {
    // RatioOrOne(640, 1024) is 0.625; a denominator of 0, a negative one or NaN gives 1.
    return denominator > 0.0f ? numerator / denominator : 1.0f;
}

// Undoes a correction factor; before the first set-up the factor is 0 and nothing is undone.
float Uncorrect(float value, float ratio) {
    return ratio != 0.0f ? value / ratio : value;
}

FRect RectFromCorners(const Vector2& topLeft, const Vector2& bottomRight) {
    return FRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

// The size of the graphics manager's render target, or `fallback` when it has none.
Vector2 RenderTargetSize(const Vector2& fallback) {
    const RenderTarget* target = GraphicsManager::Instance()->GetRenderTarget();
    return target != nullptr ? Vector2(float(target->GetWidth()), float(target->GetHeight())) : fallback;
}

}  // namespace

void Align2d::SetReferenceScreen(float refWidth, float refHeight, float curWidth, float curHeight) {
    const GraphicsManager* graphics = GraphicsManager::Instance();
    // Without a render target, the frame buffer is taken to be the current size.
    const Vector2 framebuffer = RenderTargetSize(Vector2(curWidth, curHeight));
    const Vector2 window(float(graphics->GetWindowWidth()), float(graphics->GetWindowHeight()));
    SetReferenceScreen(refWidth, refHeight, curWidth, curHeight, framebuffer, window);
}

void Align2d::SetReferenceScreen(float refWidth, float refHeight, float curWidth, float curHeight,
                                 const Vector2& framebuffer, const Vector2& window) {
    // Written as !(x > 0) so that a NaN side is reported too; RatioOrOne then leaves that axis at
    // 1, and the values are still stored.
    if (!(refWidth > 0.0f) || !(refHeight > 0.0f)) {
        Warning("Align2d: reference screen %g x %g is empty; that axis is not scaled\n", refWidth, refHeight);
    }
    if (!(window.x > 0.0f) || !(window.y > 0.0f)) {
        Warning("Align2d: window %g x %g is empty; no ratio correction on that axis\n", window.x, window.y);
    }
    referenceSize.Set(refWidth, refHeight);
    currentSize.Set(curWidth, curHeight);
    // A 1024 x 576 reference on a 640 x 480 current size gives scales (0.625, 0.833). The uniform
    // scale takes the smaller, 0.625, so uniformly scaled layout fits inside both axes.
    referenceToCurrentScale.Set(RatioOrOne(curWidth, refWidth), RatioOrOne(curHeight, refHeight));
    const float uniform = referenceToCurrentScale.x > referenceToCurrentScale.y ? referenceToCurrentScale.y
                                                                                : referenceToCurrentScale.x;
    referenceToCurrentScaleUniform.Set(uniform, uniform);

    framebufferSize = framebuffer;
    windowSize = window;

    // Only the extent is set; the rectangle's position stays as it was.
    fullscreenRect.width = curWidth;
    fullscreenRect.height = curHeight;
    // A 640 x 480 frame buffer shown in an 854 x 480 window gives (0.749, 1), so offsets from the
    // centre shrink to 0.749 of themselves on x.
    correctionRatio.Set(RatioOrOne(framebuffer.x, window.x), RatioOrOne(framebuffer.y, window.y));
    halfFramebuffer = framebuffer * 0.5f;
}

void Align2d::CalcSafeArea() {
    CalcSafeArea(RenderTargetSize(framebufferSize), SCGetAspectRatio() == SC_ASPECT_RATIO_16x9);
}

void Align2d::CalcSafeArea(const Vector2& targetSize, bool wideScreen) {
    // For a 640 x 480 wide target, this gives width 556.8 at x 41.6 and height 387.84 at y 46.08.
    const float width = (wideScreen ? SAFE_WIDTH_WIDE : SAFE_WIDTH_NARROW) * targetSize.x;
    const float height = SAFE_HEIGHT * targetSize.y;
    safeArea = FRect((targetSize.x - width) * 0.5f, (targetSize.y - height) * 0.5f, width, height);
    // The anchors are placed in uncorrected layout space, so a point drawn through CorrectRatio
    // lands back on the safe area in frame-buffer pixels.
    safeAreaUncorrected = InvCorrectRatio(safeArea);

    const FRect& s = safeAreaUncorrected;
    const float left = s.x;
    const float center = s.x + s.width * 0.5f;
    const float right = s.x + s.width;
    const float top = s.y;
    const float middle = s.y + s.height * 0.5f;
    const float bottom = s.y + s.height;
    // Zero so that ConvertPosition adds nothing for these two.
    anchorPositions[ANCHOR_NONE] = Vector2::ZERO;
    anchorPositions[ANCHOR_PARENT] = Vector2::ZERO;
    anchorPositions[ANCHOR_TOP_LEFT].Set(left, top);
    anchorPositions[ANCHOR_TOP_CENTER].Set(center, top);
    anchorPositions[ANCHOR_TOP_RIGHT].Set(right, top);
    anchorPositions[ANCHOR_MIDDLE_LEFT].Set(left, middle);
    anchorPositions[ANCHOR_MIDDLE_CENTER].Set(center, middle);
    anchorPositions[ANCHOR_MIDDLE_RIGHT].Set(right, middle);
    anchorPositions[ANCHOR_BOTTOM_LEFT].Set(left, bottom);
    anchorPositions[ANCHOR_BOTTOM_CENTER].Set(center, bottom);
    anchorPositions[ANCHOR_BOTTOM_RIGHT].Set(right, bottom);
}

// d is the authored extent. The ratio alignments scale both axes by one axis's factor: WITH_RATIO
// by x, INVERSE by y. Fullscreen ignores d and returns the frame buffer's extent with the
// correction undone; 640 with ratio 0.749 gives 854, the window's width in layout space. Values
// outside the enum return d unchanged.
float Align2d::ConvertSize(float from, float to, Dimension dimension, SizeAlign align) {
    const int axis = Axis(dimension);
    const float d = to - from;
    switch (align) {
    case SIZE_FIXED:
        return d;
    case SIZE_SCALE_UNIFORM:
        return d * referenceToCurrentScaleUniform.tuple[axis];
    case SIZE_SCALE:
        return d * referenceToCurrentScale.tuple[axis];
    case SIZE_ALIGN_FULLSCREEN:
        return Uncorrect(2.0f * halfFramebuffer.tuple[axis], correctionRatio.tuple[axis]);
    case SIZE_FIXED_WITH_RATIO:
        return d * referenceToCurrentScale.x;
    case SIZE_FIXED_WITH_RATIO_INVERSE:
        return d * referenceToCurrentScale.y;
    default:
        return d;
    }
}

float Align2d::ConvertCoord(float refValue, Dimension dimension, CoordAlign align, float* bottomRightValue,
                            SizeAlign* sizeAlign) {
    const int axis = Axis(dimension);
    // Without a far edge, the extent is 0.
    const float farEdge = bottomRightValue != nullptr ? *bottomRightValue : refValue;
    const float size = ConvertSize(refValue, farEdge, dimension, sizeAlign != nullptr ? *sizeAlign : SIZE_FIXED);
    const float reference = referenceSize.tuple[axis];
    const float current = currentSize.tuple[axis];
    switch (align) {
    case COORD_ALIGN_TOPLEFT_FIXED:
        return refValue;
    case COORD_ALIGN_BOTTOMRIGHT_FIXED:
        // Keeps the authored gap to the reference's far side. With reference width 1024, current
        // width 640, x 900 and a fixed width of 100, this gives 640 - 24 - 100 = 516, so the right
        // edge stays 24 from the right.
        return current - (reference - farEdge) - size;
    case COORD_ALIGN_TOPLEFT_SCALE:
        return refValue * referenceToCurrentScaleUniform.tuple[axis];
    case COORD_ALIGN_BOTTOMRIGHT_SCALE:
        // Works like the case above, but the gap scales with the per-axis factor, not the uniform
        // one used for TOPLEFT_SCALE.
        return current - (reference - farEdge) * referenceToCurrentScale.tuple[axis] - size;
    case COORD_ALIGN_CENTER:
        return 0.5f * current - 0.5f * size;
    case COORD_ALIGN_FULLSCREEN:
        // With half 320 and ratio 0.749, this is 320 - 427.2 = -107.2. Paired with the fullscreen
        // extent of 854, CorrectRatio maps the span back to 0 … 640.
        return halfFramebuffer.tuple[axis] - Uncorrect(halfFramebuffer.tuple[axis], correctionRatio.tuple[axis]);
    default:
        return refValue;
    }
}

// The far edges are computed once and shared by the position and extent conversions of each axis.
FRect Align2d::ConvertRect(const FRect& rect, CoordAlign left, CoordAlign top, SizeAlign width, SizeAlign height) {
    float right = rect.x + rect.width;
    float bottom = rect.y + rect.height;
    return FRect(ConvertCoord(rect.x, DIM_LEFT_WIDTH, left, &right, &width),
                 ConvertCoord(rect.y, DIM_TOP_HEIGHT, top, &bottom, &height),
                 ConvertSize(rect.x, right, DIM_LEFT_WIDTH, width), ConvertSize(rect.y, bottom, DIM_TOP_HEIGHT, height));
}

FRect Align2d::ConvertRect(const FRect& rect, Anchor anchor, bool /*positionScaled*/, bool sizeScaled) {
    const Vector2 position = ConvertPosition(Vector2(rect.x, rect.y), anchor, true);
    const Vector2 size = sizeScaled ? Vector2(rect.width, rect.height) * referenceToCurrentScaleUniform
                                    : Vector2(rect.width, rect.height);
    return FRect(position.x, position.y, size.x, size.y);
}

FRect Align2d::ConvertRect(const FRect& rect, const Specifier& specifier) {
    // ANCHOR_PARENT also takes this path; its anchor offset is zero.
    if (specifier.anchor != ANCHOR_NONE) {
        return ConvertRect(rect, specifier.anchor, specifier.positionScaled, specifier.sizeScaled);
    }
    return ConvertRect(rect, specifier.leftAlign, specifier.topAlign, specifier.widthAlign, specifier.heightAlign);
}

Vector2 Align2d::ConvertPosition(const Vector2& position, Anchor anchor, bool scaled) {
    // Values outside the anchor table get no offset instead of reading past anchorPositions.
    const Vector2 offset = IsAnchor(anchor) ? anchorPositions[anchor] : Vector2::ZERO;
    return (scaled ? position * referenceToCurrentScaleUniform : position) + offset;
}

void Align2d::CorrectRatio(Vector2* points, unsigned int count) {
    if (points == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        // p' = centre + ratio × (p − centre). With centre 320 and ratio 0.749, x 0 becomes 80.3
        // and x 640 becomes 559.7.
        points[i] = halfFramebuffer + correctionRatio * (points[i] - halfFramebuffer);
    }
}

FRect Align2d::CorrectRatio(const FRect& rect) {
    // Only the two opposite corners are mapped; the correction is linear per axis, so the
    // rectangle stays axis-aligned.
    Vector2 corners[2] = {Vector2(rect.x, rect.y), Vector2(rect.x + rect.width, rect.y + rect.height)};
    CorrectRatio(corners, 2);
    return RectFromCorners(corners[0], corners[1]);
}

Vector2 Align2d::CorrectRatioCentered(const Vector2& vector) {
    // No centre is involved: a width of 100 becomes 74.9 with ratio 0.749.
    return vector * correctionRatio;
}

Vector2 Align2d::InvCorrectRatio(const Vector2& point) {
    const Vector2 offset = point - halfFramebuffer;
    // Before the first set-up, both the centre and the ratio are 0, and the point comes back
    // unchanged.
    return halfFramebuffer + Vector2(Uncorrect(offset.x, correctionRatio.x), Uncorrect(offset.y, correctionRatio.y));
}

FRect Align2d::InvCorrectRatio(const FRect& rect) {
    return RectFromCorners(InvCorrectRatio(Vector2(rect.x, rect.y)),
                           InvCorrectRatio(Vector2(rect.x + rect.width, rect.y + rect.height)));
}

Vector2 Align2d::ScreenToFramebuffer(const Vector2& point) {
    // Display pixels to frame-buffer pixels first, then into the uncorrected layout space the
    // menus hit-test in: drawn back through CorrectRatio, the point lands on the very pixel the
    // display showed it at (the middle of the display on the middle of the frame buffer).
    return InvCorrectRatio(point * correctionRatio);
}

FRect Align2d::Specifier::Apply(const FRect& rect) const {
    return ConvertRect(rect, *this);
}

void Align2d::Specifier::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Alignment", name);
    // The enum goes through an int because Update is given an int; the value read is range-checked
    // before it becomes an Anchor again.
    int anchorValue = anchor;
    serializer->Update("Anchor", &anchorValue);
    if (!IsAnchor(anchorValue)) {
        Warning("Alignment: anchor %d is not one of the %d anchors; using \"None\"\n", anchorValue, int(ANCHOR_COUNT));
        anchorValue = ANCHOR_NONE;
    }
    anchor = Anchor(anchorValue);
    // Only the keys of the chosen placement are read or written; the other fields keep their
    // current values.
    if (anchor != ANCHOR_NONE) {
        // The keys are spelled so in every settings file.
        serializer->Update("PositionSaled", &positionScaled);
        serializer->Update("SizeSaled", &sizeScaled);
    } else {
        int left = leftAlign;
        int top = topAlign;
        int width = widthAlign;
        int height = heightAlign;
        serializer->Update("Left", &left);
        serializer->Update("Top", &top);
        serializer->Update("Width", &width);
        serializer->Update("Height", &height);
        // Values outside the tables convert as the identity, so they are kept as read.
        leftAlign = CoordAlign(left);
        topAlign = CoordAlign(top);
        widthAlign = SizeAlign(width);
        heightAlign = SizeAlign(height);
    }
    serializer->SectionEnd();
}
