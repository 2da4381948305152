/*
 * One templated search serves all three knot widths; each entry point only picks the knot type and
 * narrows the key to it.
 */
#include "Library/Gr2Reader/KnotSearch.h"

#include "Library/Gr2Reader/Gr2Bytes.h"

namespace {

template <typename T, typename Key>
int Find(int count, const void* knots, Key t) {
    // No knots gives 0 rather than count - 1, which would be -1.
    if (count <= 0) {
        return 0;
    }
    const u8* base = static_cast<const u8*>(knots);
    auto knot = [base](int i) { return Gr2Bytes::Load<T>(base + static_cast<long>(i) * sizeof(T)); };
    int p = 0;
    int n = count;
    // Halving leaves p at or before the first knot above t, and the linear step then moves past
    // any knots not above t. For knots {0,1,2,3} and t = 1.5, p ends at 1 and 2 is returned; for t
    // = 5, p walks to 4 and count - 1 = 3 is returned.
    while (n > 1) {
        const int probe = p + n / 2;
        if (n % 2 == 0) {
            if (t < knot(probe)) {
                n /= 2;
            } else if (probe + 1 >= count || t < knot(probe + 1)) {
                p = probe;
                break;
            } else {
                p = probe + 1;
                n = n / 2 - 1;
            }
        } else {
            if (!(t < knot(probe))) {
                p = probe;
            }
            n = n / 2 + 1;
        }
    }
    while (p < count && knot(p) <= t) {
        ++p;
    }
    return p < count ? p : count - 1;
}

}  // namespace

int KnotSearch::FindKnot(int count, const void* knots, f32 t) { return Find<f32>(count, knots, t); }

int KnotSearch::FindKnotUInt16(int count, const void* knots, u32 key) {
    // Only the key's low 16 bits take part in the comparison.
    return Find<u16>(count, knots, static_cast<u16>(key));
}

int KnotSearch::FindKnotUInt8(int count, const void* knots, u32 key) {
    return Find<u8>(count, knots, static_cast<u8>(key));
}
