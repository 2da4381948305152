/*
 * Keeps the recorder's log as two flat vectors: each entry names a call and the slice of one
 * shared argument vector that holds its arguments, so arguments stay in call order without a
 * vector per record. StartRecord opens an entry and every AppendArg after it adds to that entry,
 * so a record's arguments must be appended before the next record starts. The readers index
 * entries: ArgsAt and Describe answer empty or "(none)" past the end, while CallAt throws through
 * std::vector::at. Matrix arguments are flattened to four floats per row.
 */
#include "Console/gx/GXRecorder.h"

#include "Console/os/HostAllocScope.h"

#include <algorithm>

namespace {

// A record: its arguments are args[firstArg, firstArg + argCount).
struct Entry {
    GXCall call;
    uint32_t firstArg;
    uint32_t argCount;
};

// Host memory, so that a recording game's heaps look as they would without it.
struct Log {
    std::vector<Entry> entries;
    std::vector<GXRecordArg> args;
};

// The static log is built on the first call, inside the host scope, so its own construction stays
// out of the game's heaps.
Log& TheLog() {
    HostAllocScope host;
    static Log log;
    return log;
}

constexpr const char* kNames[] = {
#define GX_CALL_NAME(name) #name,
    GX_RECORDED_CALLS(GX_CALL_NAME)
#undef GX_CALL_NAME
};

}  // namespace

size_t GXRecorder::Count() {
    return TheLog().entries.size();
}

GXCall GXRecorder::CallAt(size_t index) {
    return TheLog().entries.at(index).call;
}

std::span<const GXRecordArg> GXRecorder::ArgsAt(size_t index) {
    const Log& log = TheLog();
    if (index >= log.entries.size()) {
        return {};
    }
    const Entry& entry = log.entries[index];
    return {log.args.data() + entry.firstArg, entry.argCount};
}

bool GXRecorder::Matches(size_t index, GXCall call, std::initializer_list<GXRecordArg> args) {
    // The index is checked first, so CallAt's at() never throws here.
    if (index >= Count() || CallAt(index) != call) {
        return false;
    }
    const std::span<const GXRecordArg> got = ArgsAt(index);
    return got.size() == args.size() && std::equal(got.begin(), got.end(), args.begin());
}

void GXRecorder::Clear() {
    HostAllocScope host;
    Log& log = TheLog();
    log.entries.clear();
    log.args.clear();
}

const char* GXRecorder::Name(GXCall call) {
    const size_t index = size_t(call);
    return index < std::size(kNames) ? kNames[index] : "?";
}

std::string GXRecorder::Describe(size_t index) {
    if (index >= Count()) {
        return "(none)";
    }
    std::string text = Name(CallAt(index));
    text += '(';
    bool first = true;
    for (const GXRecordArg& arg : ArgsAt(index)) {
        text += first ? "" : ", ";
        text += arg.isFloat ? std::to_string(arg.Float()) : std::to_string(arg.Int());
        first = false;
    }
    return text + ')';
}

void GXRecorder::StartRecord(GXCall call) {
    HostAllocScope host;
    Log& log = TheLog();
    // The new entry's arguments start at the current end of args, e.g. firstArg 5 when five
    // arguments are logged; argCount starts at 0 and AppendArg raises it.
    log.entries.push_back({call, uint32_t(log.args.size()), 0});
}

void GXRecorder::AppendArg(GXRecordArg arg) {
    HostAllocScope host;
    Log& log = TheLog();
    log.args.push_back(arg);
    // back() is the entry StartRecord opened last, so a StartRecord must come before any
    // AppendArg.
    ++log.entries.back().argCount;
}

void GXRecorder::Append(GXRecordRows matrix) {
    // A null matrix adds no arguments to the record.
    if (matrix.rows == nullptr) {
        return;
    }
    // Row by row, four columns each: a 3-row matrix adds 12 floats.
    for (int row = 0; row < matrix.count; ++row) {
        for (int column = 0; column < 4; ++column) {
            AppendArg(GXRecordArg(matrix.rows[row][column]));
        }
    }
}
