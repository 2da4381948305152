/*
 * Wraps zlib. Compress makes one best-compression stream in a single call. Inflate grows its
 * output buffer step by step and insists on exactly the recorded length. The inflate stream is
 * owned by a small guard, so it is ended on every return.
 */
#include "Tools/Archive/ZlibCodec.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// The first output size. Later sizes double until they reach the limit.
constexpr std::size_t INFLATE_STEP = 64 * 1024;

// zlib's own message when it gives one, otherwise the numeric result code.
std::string ZlibMessage(const z_stream& stream, int result) {
    return stream.msg != nullptr ? std::string(stream.msg) : std::to_string(result);
}

// Owns an inflate stream so that it is ended on every way out.
class InflateStream {
public:
    // The stream is zeroed before inflateInit runs, because it is declared before ready. A zeroed
    // stream has null allocator fields, which makes zlib use its default allocators.
    InflateStream() : ready(inflateInit(&stream) == Z_OK) {}
    ~InflateStream() {
        if (ready) {
            inflateEnd(&stream);
        }
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    z_stream stream{};
    const bool ready;
};

}  // namespace

bool ZlibCodec::Compress(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
                         std::string& error) {
    // compressBound is the worst case, so one call always has room. compress2 then sets length to
    // the real size, and the buffer is trimmed to that.
    uLongf length = compressBound(static_cast<uLong>(input.size()));
    output.resize(length);
    const int result = compress2(output.data(), &length, input.data(),
                                 static_cast<uLong>(input.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) {
        error = "compression failed (zlib error " + std::to_string(result) + ")";
        output.clear();
        return false;
    }
    output.resize(length);
    return true;
}

bool ZlibCodec::Inflate(std::span<const std::uint8_t> input, std::uint32_t expectedLength,
                        std::vector<std::uint8_t>& output, std::string& error) {
    output.clear();
    // avail_in is a uInt, so the whole input has to fit in one pass.
    if (input.size() > std::numeric_limits<uInt>::max()) {
        error = "the stored stream is too long";
        return false;
    }
    InflateStream inflater;
    if (!inflater.ready) {
        error = "zlib could not be initialised";
        return false;
    }
    z_stream& stream = inflater.stream;
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    // One byte of room beyond the expected length reveals a stream that delivers more.
    const std::size_t limit = std::size_t{expectedLength} + 1;
    std::size_t produced = 0;
    for (;;) {
        // For example, an expected length of 100000 gives a limit of 100001, a first size of 65536
        // and then 100001. If the stream fills all of that without ending, it is longer than
        // recorded. With an expected length of 0, the buffer is a single byte.
        if (produced == output.size()) {
            if (output.size() == limit) {
                error = "the stream inflates to more than the recorded " +
                        std::to_string(expectedLength) + " bytes";
                return false;
            }
            output.resize(std::min(limit, std::max(output.size() * 2, INFLATE_STEP)));
        }
        stream.next_out = output.data() + produced;
        // Capped because avail_out is a uInt.
        stream.avail_out = static_cast<uInt>(
            std::min<std::size_t>(output.size() - produced, std::numeric_limits<uInt>::max()));
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced = static_cast<std::size_t>(stream.next_out - output.data());
        if (result == Z_STREAM_END) {
            break;
        }
        // All input used up, room left and no end of stream means the stream is cut short.
        // Z_BUF_ERROR means inflate could make no progress at all.
        const bool starved = stream.avail_in == 0 && stream.avail_out != 0;
        if (result == Z_BUF_ERROR || (result == Z_OK && starved)) {
            error = "the stream ends early";
            return false;
        }
        if (result != Z_OK) {
            error = "the stream is damaged (" + ZlibMessage(stream, result) + ")";
            return false;
        }
    }
    // A stream that ends before the recorded length is caught here.
    output.resize(produced);
    if (produced != expectedLength) {
        error = "the stream inflates to " + std::to_string(produced) + " bytes, the record says " +
                std::to_string(expectedLength);
        return false;
    }
    return true;
}
