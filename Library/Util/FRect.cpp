/*
 * Finds the overlap of two rectangles by testing their edges and taking the inner corners.
 */
#include "Library/Util/FRect.h"

namespace {

float Larger(float a, float b) { return a > b ? a : b; }
float Smaller(float a, float b) { return a < b ? a : b; }

}  // namespace

FRect FRect::Intersection(const FRect& a, const FRect& b) {
    // The strict < lets touching edges count as overlapping.
    const bool overlapX = !(a.x + a.width < b.x) && !(b.x + b.width < a.x);
    const bool overlapY = !(a.y + a.height < b.y) && !(b.y + b.height < a.y);
    if (!overlapX || !overlapY) {
        return FRect();
    }
    const float x = Larger(a.x, b.x);
    const float y = Larger(a.y, b.y);
    // For example, (0,0,4,4) and (2,1,4,4) give (2,1,2,3).
    return FRect(x, y, Smaller(a.x + a.width, b.x + b.width) - x, Smaller(a.y + a.height, b.y + b.height) - y);
}
