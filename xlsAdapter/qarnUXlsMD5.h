#pragma once
// The MD5 digest (RFC 1321) of everything written to a stream. Picture data is identified in the
// drawing group by this digest.
#include <array>
#include <cstdint>
#include <memory>
#include "host/rtl/Streams.h"

using TMd5Digest = std::array<uint8_t, 16>;

// A write-only stream: Write feeds the digest, Read gives nothing.
class TMd5Stream : public TStream {
public:
    TMd5Stream();
    ~TMd5Stream() override;

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    // The number of bytes fed since the last digest; the stream cannot move.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;

    // Finishes the digest of the bytes written since the last one, and starts a new one.
    TMd5Digest GetDigest();

private:
    struct TContext;
    std::unique_ptr<TContext> FContext;
    int64_t FCount = 0;
};

// The digest of Count bytes.
TMd5Digest Md5Of(const uint8_t* Data, int64_t Count);
