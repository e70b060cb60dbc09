#include <gtest/gtest.h>
#include <string>
#include "host/rtl/Resources.h"

namespace {

std::string Text(const TEmbeddedResource* R) { return std::string(reinterpret_cast<const char*>(R->Data), R->Size); }

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return std::string(E.ClassName()) + ": " + StringToUtf8(E.Message());
    }
    return "no error";
}

}  // namespace

TEST(ResourcesTest, FilesUnderResourcesAreFoundByNameAndType) {
    struct Case {
        const char16_t *Name, *Type;
        const char* Expected;
    } Cases[] = {
        {u"hello", u"TEST", "Hello, resources.\n"},
        {u"HELLO", u"test", "Hello, resources.\n"},
        {u"42", u"Test", "forty-two\n"},
        {u"#42", u"TEST", "forty-two\n"},   // a numbered name
    };
    for (const Case& C : Cases) {
        const TEmbeddedResource* R = FindEmbeddedResource(C.Name, C.Type);
        ASSERT_NE(R, nullptr) << StringToUtf8(C.Name);
        EXPECT_EQ(Text(R), C.Expected);
    }
    EXPECT_EQ(FindEmbeddedResource(u"hello", u"BITMAP"), nullptr);
    EXPECT_EQ(FindEmbeddedResource(u"hello.txt", u"TEST"), nullptr);   // names drop the extension
    EXPECT_EQ(FindEmbeddedResource(u"embed_resources", u"TOOLS"), nullptr);   // the build tool is no resource
    bool Listed = false;
    for (const TEmbeddedResource* R : EmbeddedResources())
        Listed |= String(R->Name) == u"hello" && String(R->Type) == u"TEST";
    EXPECT_TRUE(Listed);
}

TEST(ResourcesTest, NumberedTypes) {
    EXPECT_EQ(ResourceTypeName(2), u"BITMAP");
    EXPECT_EQ(ResourceTypeName(10), u"RCDATA");
    EXPECT_EQ(ResourceTypeName(12), u"GROUP_CURSOR");
    EXPECT_EQ(ResourceTypeName(99), u"#99");
}

TEST(ResourcesTest, ResourceStreamReadsAndRefusesWrites) {
    TResourceStream S(nullptr, u"Hello", u"Test");
    EXPECT_EQ(S.Size(), 18);
    char Buf[32] = {};
    S.ReadBuffer(Buf, 5);
    EXPECT_EQ(std::string(Buf, 5), "Hello");
    EXPECT_EQ(S.Position(), 5);
    EXPECT_EQ(S.Seek(-2, soEnd), 16);
    EXPECT_EQ(S.Read(Buf, 10), 2);
    EXPECT_EQ(ErrorOf([&] { S.ReadBuffer(Buf, 1); }), "EReadError: Stream read error");
    EXPECT_EQ(ErrorOf([&] { S.WriteBuffer("x", 1); }), "EStreamError: Can't write to a read-only resource stream");
    EXPECT_THROW(S.SetSize(0), EStreamError);
    TMemoryStream M;
    M.CopyFrom(S, 0);
    EXPECT_EQ(M.Size(), 18);
}

TEST(ResourcesTest, AMissingResourceRaisesResNotFound) {
    EXPECT_EQ(ErrorOf([] { TResourceStream S(nullptr, u"NOPE", u"TEST"); }), "EResNotFound: Resource NOPE not found");
    EXPECT_EQ(ErrorOf([] { TResourceStream S(nullptr, u"hello", 10); }), "EResNotFound: Resource hello not found");
}
