#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Util/FRect.h"

class Serializer;

// 2D layout is authored for one reference screen (1024 x 576 units) and converted here to the
// target it is drawn into. The conversion state is class-wide: the graphics manager sets it at
// start-up and on every resize, and the menu system re-sets the reference and current sizes
// while it lays out nested items, which changes the conversion of everything drawn afterwards.
//
// Besides the reference-to-current scaling there is the ratio correction: the frame buffer's
// pixels are not square on the display, so points are stretched about the frame buffer's
// centre by framebufferSize / windowSize.
class Align2d {
public:
    enum Dimension : int {
        DIM_LEFT_WIDTH = 0,
        DIM_TOP_HEIGHT = 1,
        DIM_COUNT = 2,
    };

    // How one coordinate follows the target: where the edge stays fixed and whether it scales.
    enum CoordAlign : int {
        COORD_ALIGN_TOPLEFT_FIXED = 0,
        COORD_ALIGN_BOTTOMRIGHT_FIXED = 1,
        COORD_ALIGN_TOPLEFT_SCALE = 2,
        COORD_ALIGN_BOTTOMRIGHT_SCALE = 3,
        COORD_ALIGN_CENTER = 4,
        COORD_ALIGN_FULLSCREEN = 5,
        COORD_ALIGN_COUNT = 6,
    };

    enum SizeAlign : int {
        SIZE_FIXED = 0,
        SIZE_SCALE_UNIFORM = 1,
        SIZE_SCALE = 2,
        SIZE_ALIGN_FULLSCREEN = 3,
        SIZE_FIXED_WITH_RATIO = 4,
        SIZE_FIXED_WITH_RATIO_INVERSE = 5,
        SIZE_ALIGN_COUNT = 6,
    };

    // Points of the title-safe area a rectangle can hang from.
    enum Anchor : int {
        ANCHOR_NONE = 0,    // the rectangle uses the edge alignments instead
        ANCHOR_PARENT = 1,  // the menu system adds the parent's position itself
        ANCHOR_TOP_LEFT = 2,
        ANCHOR_TOP_CENTER = 3,
        ANCHOR_TOP_RIGHT = 4,
        ANCHOR_MIDDLE_LEFT = 5,
        ANCHOR_MIDDLE_CENTER = 6,
        ANCHOR_MIDDLE_RIGHT = 7,
        ANCHOR_BOTTOM_LEFT = 8,
        ANCHOR_BOTTOM_CENTER = 9,
        ANCHOR_BOTTOM_RIGHT = 10,
        ANCHOR_COUNT = 11,
    };

    // The texts editors list the values by.
    static const char* const coordAlignNames[COORD_ALIGN_COUNT];
    static const char* const sizeAlignNames[SIZE_ALIGN_COUNT];
    static const char* const anchorNames[ANCHOR_COUNT];

    // How a menu item's rectangle is placed; read from and written to the item's settings.
    class Specifier {
    public:
        Anchor anchor = ANCHOR_NONE;
        bool positionScaled = true;
        bool sizeScaled = true;
        CoordAlign leftAlign = COORD_ALIGN_TOPLEFT_FIXED;
        CoordAlign topAlign = COORD_ALIGN_TOPLEFT_FIXED;
        SizeAlign widthAlign = SIZE_SCALE_UNIFORM;
        SizeAlign heightAlign = SIZE_SCALE_UNIFORM;

        Specifier() = default;

        // The rectangle as this specifier places it (Align2d::ConvertRect).
        FRect Apply(const FRect& rect) const;
        // An anchor read from a file that names none of the eleven is reported and taken as
        // ANCHOR_NONE, so a bad file never picks an anchor point outside the table.
        void Serialize(Serializer* serializer, const char* name);
    };

    // The conversion state (index 0 of a Vector2 is x, 1 is y). Zero until the graphics
    // manager's initialisation.
    static Vector2 referenceSize;
    static Vector2 currentSize;
    static Vector2 referenceToCurrentScale;
    static Vector2 referenceToCurrentScaleUniform;
    static Vector2 framebufferSize;
    static Vector2 windowSize;
    static Vector2 correctionRatio;
    static Vector2 halfFramebuffer;
    static FRect fullscreenRect;
    static FRect safeArea;             // title-safe area in frame-buffer pixels
    static FRect safeAreaUncorrected;  // the same with the ratio correction undone
    static Vector2 anchorPositions[ANCHOR_COUNT];

    // Sizes from the graphics manager: its render target (frame buffer) and window.
    static void SetReferenceScreen(float refWidth, float refHeight, float curWidth, float curHeight);
    // The same with the frame-buffer and window sizes given, for callers (and tests) that
    // know them. A reference or window side that is not positive would make every
    // conversion infinite: it is reported and its axis left unscaled.
    static void SetReferenceScreen(float refWidth, float refHeight, float curWidth, float curHeight,
                                   const Vector2& framebuffer, const Vector2& window);

    // From the graphics manager's render target and the console's aspect setting.
    static void CalcSafeArea();
    static void CalcSafeArea(const Vector2& targetSize, bool wideScreen);

    // bottomRightValue is the far edge (x + width or y + height) and sizeAlign the extent's
    // alignment; both are only read by the alignments that need the extent.
    static float ConvertCoord(float refValue, Dimension dimension, CoordAlign align, float* bottomRightValue,
                              SizeAlign* sizeAlign);
    static float ConvertSize(float from, float to, Dimension dimension, SizeAlign align);

    static FRect ConvertRect(const FRect& rect, CoordAlign left, CoordAlign top, SizeAlign width, SizeAlign height);
    // The position is always scaled; positionScaled is kept for the specifier's sake only.
    static FRect ConvertRect(const FRect& rect, Anchor anchor, bool positionScaled, bool sizeScaled);
    static FRect ConvertRect(const FRect& rect, const Specifier& specifier);
    static Vector2 ConvertPosition(const Vector2& position, Anchor anchor, bool scaled);

    static void CorrectRatio(Vector2* points, unsigned int count);
    static FRect CorrectRatio(const FRect& rect);
    // For sizes and offsets, which do not move about the centre.
    static Vector2 CorrectRatioCentered(const Vector2& vector);
    static Vector2 InvCorrectRatio(const Vector2& point);
    static FRect InvCorrectRatio(const FRect& rect);
    // The pointer position on the display to the layout space of the frame buffer (the space
    // CorrectRatio draws from).
    static Vector2 ScreenToFramebuffer(const Vector2& point);

private:
    static int Axis(Dimension dimension) { return dimension == DIM_TOP_HEIGHT ? 1 : 0; }
    static bool IsAnchor(int anchor) { return anchor >= 0 && anchor < ANCHOR_COUNT; }
};
