/*
 * Pairs a decoder model with a value-to-slot map and reproduces the decoder's rebuilds. Only
 * values already in the table at the last rebuild can be coded directly through their slot. Values
 * learned since then, and new values, go through the escape, followed by a flag and then either an
 * index among the recent values or the value itself.
 */
#include "Tools/SectionCompression/Oodle1ModelEncoder.h"

void Oodle1ModelEncoder::Open(u32 largestValue, u32 alphabetSize) {
    model.Open(largestValue, alphabetSize);
    slots.Clear();
}

bool Oodle1ModelEncoder::Encode(Oodle1RangeEncoder& coder, u32 value, u32 newValueBound) {
    // The rebuild is done before the lookup, as the decoder does it, and the map is then refreshed
    // to the rebuilt slots.
    if (model.RebuildDue()) {
        model.Rebuild();
        slots.Record(model);
    }
    const u32 known = slots.Find(value, model);
    const u32 tableSeen = model.TableSeen();
    // Slots above tableSeen hold values learned since the rebuild. The table cannot code them yet,
    // so they take the escape.
    const u32 slot = known != 0 && known <= tableSeen ? known : Oodle1Model::ESCAPE;
    if (model.TableSize(slot) == 0) {
        return false;
    }
    coder.EncodeBits(model.TableStart(slot), model.TableSize(slot), Oodle1Model::TABLE_BITS);
    model.Coded(slot);
    if (slot != Oodle1Model::ESCAPE) {
        return true;
    }
    // For example, with tableSeen 5 and Seen 8 there are three recent values. A known slot of 7 is
    // then coded as index 1.
    const u32 recent = model.Seen() - tableSeen;
    if (recent != 0) {
        // The flag is 1 for a recent value and 0 for a new one. When there are no recent values,
        // the flag is left out and the value is coded as new.
        coder.EncodeUniformBits(known != 0 ? 1 : 0, 1, 2);
        if (known != 0) {
            coder.EncodeUniform(known - tableSeen - 1, recent);
            model.RecentTaken(known);
            return true;
        }
    }
    u32 newSlot = 0;
    if (value >= newValueBound || !model.AddSlot(newSlot)) {
        return false;
    }
    coder.EncodeUniform(value, newValueBound);
    model.SetValue(newSlot, value);
    slots.Set(value, newSlot);
    return true;
}
