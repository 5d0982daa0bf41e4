/*
 * Builds and splits length-prefixed frames: frame() writes the payload size as four big-endian
 * bytes and then the payload, and FrameDecoder::next() reads that prefix from the bytes fed so far
 * and hands out one whole payload per call.
 */
#include "frame.h"

namespace protocol {

QByteArray frame(const QByteArray& payload)
{
    QByteArray out;
    out.reserve(payload.size() + 4);
    const quint32 n = quint32(payload.size());
    out.append(char((n >> 24) & 0xff));
    out.append(char((n >> 16) & 0xff));
    out.append(char((n >> 8) & 0xff));
    out.append(char(n & 0xff));
    out.append(payload);
    return out;
}

std::optional<QByteArray> FrameDecoder::next()
{
    if (tooLarge_ || buf_.size() < 4) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(buf_.constData());
    // Example: the bytes 00 00 01 00 claim a 256-byte payload.
    claimed_ = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    if (claimed_ > max_) {
        tooLarge_ = true;
        buf_.clear();
        return std::nullopt;
    }
    if (quint64(buf_.size()) < quint64(claimed_) + 4) return std::nullopt;
    QByteArray payload;
    // The extra kJsonDolgu bytes of capacity are room the JSON reader may read into past the
    // payload's end.
    payload.reserve(qsizetype(claimed_) + kJsonDolgu);
    payload.append(buf_.constData() + 4, qsizetype(claimed_));
    buf_.remove(0, qsizetype(claimed_) + 4);
    if (buf_.isEmpty()) buf_ = QByteArray();   // an idle connection keeps no room a large frame needed
    return payload;
}

} // namespace protocol
