// The MD5 stream, computed by libmd (a small library: the engine needs no other digest).
#include "xlsAdapter/qarnUXlsMD5.h"

#include <md5.h>

struct TMd5Stream::TContext {
    MD5_CTX Ctx;
    TContext() { MD5Init(&Ctx); }
};

TMd5Stream::TMd5Stream() : FContext(std::make_unique<TContext>()) {}

TMd5Stream::~TMd5Stream() = default;

int64_t TMd5Stream::Read(void* Buffer, int64_t Count) {
    (void)Buffer;
    (void)Count;
    return 0;
}

int64_t TMd5Stream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    MD5Update(&FContext->Ctx, static_cast<const uint8_t*>(Buffer), static_cast<size_t>(Count));
    FCount += Count;
    return Count;
}

int64_t TMd5Stream::Seek(int64_t Offset, TSeekOrigin Origin) {
    (void)Offset;
    (void)Origin;
    return FCount;
}

TMd5Digest TMd5Stream::GetDigest() {
    TMd5Digest Result{};
    static_assert(std::tuple_size_v<TMd5Digest> == MD5_DIGEST_LENGTH);
    MD5Final(Result.data(), &FContext->Ctx);
    MD5Init(&FContext->Ctx);
    FCount = 0;
    return Result;
}

TMd5Digest Md5Of(const uint8_t* Data, int64_t Count) {
    TMd5Stream Stream;
    Stream.Write(Data, Count);
    return Stream.GetDigest();
}
