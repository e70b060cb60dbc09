// The MD5 stream, computed by OpenSSL's libcrypto.
#include "xlsAdapter/qarnUXlsMD5.h"

#include <openssl/evp.h>

struct TMd5Stream::TContext {
    EVP_MD_CTX* Ctx = nullptr;
    TContext() : Ctx(EVP_MD_CTX_new()) {}
    ~TContext() { EVP_MD_CTX_free(Ctx); }
    TContext(const TContext&) = delete;
    TContext& operator=(const TContext&) = delete;
};

namespace {

[[noreturn]] void RaiseDigestError() { throw Exception(u"MD5 digest failed"); }

void StartDigest(EVP_MD_CTX* Ctx) {
    if (!Ctx || EVP_DigestInit_ex(Ctx, EVP_md5(), nullptr) != 1) RaiseDigestError();
}

}  // namespace

TMd5Stream::TMd5Stream() : FContext(std::make_unique<TContext>()) { StartDigest(FContext->Ctx); }

TMd5Stream::~TMd5Stream() = default;

int64_t TMd5Stream::Read(void* Buffer, int64_t Count) {
    (void)Buffer;
    (void)Count;
    return 0;
}

int64_t TMd5Stream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    if (EVP_DigestUpdate(FContext->Ctx, Buffer, static_cast<size_t>(Count)) != 1) RaiseDigestError();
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
    unsigned int Length = 0;
    if (EVP_DigestFinal_ex(FContext->Ctx, Result.data(), &Length) != 1 || Length != Result.size()) RaiseDigestError();
    StartDigest(FContext->Ctx);
    FCount = 0;
    return Result;
}

TMd5Digest Md5Of(const uint8_t* Data, int64_t Count) {
    TMd5Stream Stream;
    Stream.Write(Data, Count);
    return Stream.GetDigest();
}
