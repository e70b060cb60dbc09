// TPicture: one graphic of any registered kind, chosen by file extension or by the data.
#include "host/rtl/FileUtils.h"
#include "host/rtl/Filer.h"
#include "host/vcl/GraphicsInternal.h"
#include "host/vcl/Jpeg.h"
#include "host/vcl/PngImage.h"

namespace {

struct TFileFormat {
    String Extension;   // lower case, without the dot
    String Description;
    TGraphicClass Class;
};

// The host's graphic kinds are known from the start; units add theirs with RegisterFileFormat.
std::vector<TFileFormat>& Formats() {
    static std::vector<TFileFormat> F = {
        {u"bmp", u"Bitmaps", ClassOf<TBitmap>()},
        {u"ico", u"Icons", ClassOf<TIcon>()},
        {u"emf", u"Enhanced Metafiles", ClassOf<TMetafile>()},
        {u"wmf", u"Metafiles", ClassOf<TMetafile>()},
        {u"jpg", u"JPEG Image File", ClassOf<TJPEGImage>()},
        {u"jpeg", u"JPEG Image File", ClassOf<TJPEGImage>()},
        {u"png", u"Portable Network Graphics", ClassOf<TPngImage>()},
    };
    return F;
}

TGraphic* NewGraphic(TGraphicClass Class) {
    if (!Class) return nullptr;
    TObject* O = Class->Create();
    auto* G = dynamic_cast<TGraphic*>(O);
    if (!G) {
        delete O;
        throw EInvalidGraphic(u"Invalid graphic class");
    }
    return G;
}

String LowerExtension(const String& FileName) {
    String E = ExtractFileExt(FileName);
    if (!E.empty() && E[0] == u'.') E.erase(0, 1);
    return LowerCase(E);
}

// The graphic kind the first bytes belong to, or null.
TGraphicClass Sniff(const uint8_t* B, size_t N) {
    auto U32 = [&](size_t O) { return O + 4 <= N ? uint32_t(B[O]) | (uint32_t(B[O + 1]) << 8) | (uint32_t(B[O + 2]) << 16) | (uint32_t(B[O + 3]) << 24) : 0u; };
    if (N >= 2 && B[0] == 'B' && B[1] == 'M') return ClassOf<TBitmap>();
    if (N >= 4 && B[0] == 0 && B[1] == 0 && (B[2] == 1 || B[2] == 2) && B[3] == 0) return ClassOf<TIcon>();
    if (N >= 44 && U32(0) == 1 && U32(40) == 0x464D4520) return ClassOf<TMetafile>();
    if (N >= 4 && U32(0) == 0x9AC6CDD7) return ClassOf<TMetafile>();
    if (N >= 4 && (B[0] == 1 || B[0] == 2) && B[1] == 0 && B[2] == 9 && B[3] == 0) return ClassOf<TMetafile>();
    if (N >= 3 && B[0] == 0xFF && B[1] == 0xD8 && B[2] == 0xFF) return ClassOf<TJPEGImage>();
    if (N >= 8 && B[0] == 0x89 && B[1] == 'P' && B[2] == 'N' && B[3] == 'G') return ClassOf<TPngImage>();
    return nullptr;
}

}  // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed(TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::Adopt(TGraphic* Graphic) {
    FGraphic.reset(Graphic);
    if (FGraphic) FGraphic->OnChange = [this](TObject* Sender) { Changed(Sender); };
    Changed(this);
}

void TPicture::SetGraphic(TGraphic* Value) {
    Formats();   // the known graphic classes get their class references before ClassType() is asked
    if (!Value) {
        Adopt(nullptr);
        return;
    }
    if (Value == FGraphic.get()) return;
    std::unique_ptr<TGraphic> Copy(NewGraphic(Value->ClassType()));
    Copy->Assign(Value);
    Adopt(Copy.release());
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* P = dynamic_cast<TPicture*>(Source)) {
        if (P != this) SetGraphic(P->Graphic());
        return;
    }
    if (auto* G = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(G);
        return;
    }
    TPersistent::Assign(Source);
}

TBitmap* TPicture::Bitmap() {
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) Adopt(new TBitmap());
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(FGraphic.get())) Adopt(new TIcon());
    return static_cast<TIcon*>(FGraphic.get());
}

TMetafile* TPicture::Metafile() {
    if (!dynamic_cast<TMetafile*>(FGraphic.get())) Adopt(new TMetafile());
    return static_cast<TMetafile*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName) {
    const String Ext = LowerExtension(FileName);
    TGraphicClass Class = nullptr;
    for (const TFileFormat& F : Formats())
        if (F.Extension == Ext) {
            Class = F.Class;
            break;
        }
    if (!Class) throw EInvalidGraphic(u"Unknown picture file extension (.%s)", {Ext});
    std::unique_ptr<TGraphic> G(NewGraphic(Class));
    G->LoadFromFile(FileName);
    Adopt(G.release());
}

void TPicture::SaveToFile(const String& FileName) {
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromStream(TStream& Stream) {
    const int64_t Start = Stream.Position();
    uint8_t Head[48] = {};
    const int64_t Got = Stream.Read(Head, sizeof(Head));
    Stream.SetPosition(Start);
    TGraphicClass Class = Sniff(Head, size_t(std::max<int64_t>(Got, 0)));
    if (!Class) throw EInvalidGraphic(u"Unsupported picture format");
    std::unique_ptr<TGraphic> G(NewGraphic(Class));
    G->LoadFromStream(Stream);
    Adopt(G.release());
}

void TPicture::SaveToStream(TStream& Stream) {
    if (FGraphic) FGraphic->SaveToStream(Stream);
}

void TPicture::ReadData(TStream& Stream) {
    uint8_t Len = 0;
    Stream.ReadBuffer(&Len, 1);
    std::string Name(Len, '\0');
    if (Len) Stream.ReadBuffer(Name.data(), Len);
    if (Name.empty()) {
        SetGraphic(nullptr);
        return;
    }
    const String ClassName = Utf8ToString(Name);
    TGraphicClass Class = nullptr;
    for (const TFileFormat& F : Formats())
        if (SameText(F.Class->ClassName(), ClassName)) {
            Class = F.Class;
            break;
        }
    if (!Class) throw EInvalidGraphic(u"Unknown picture class %s", {ClassName});
    std::unique_ptr<TGraphic> G(NewGraphic(Class));
    G->ReadData(Stream);
    Adopt(G.release());
}

void TPicture::WriteData(TStream& Stream) {
    if (!FGraphic) {
        const uint8_t Zero = 0;
        Stream.WriteBuffer(&Zero, 1);
        return;
    }
    const std::string Name = StringToUtf8(FGraphic->ClassName()).substr(0, 255);
    const uint8_t Len = uint8_t(Name.size());
    Stream.WriteBuffer(&Len, 1);
    Stream.WriteBuffer(Name.data(), Len);
    FGraphic->WriteData(Stream);
}

void TPicture::DefineProperties(TFiler* Filer) {
    TPersistent::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        u"Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, FGraphic != nullptr);
}

void TPicture::RegisterFileFormat(const String& Extension, const String& Description, TGraphicClass GraphicClass) {
    String Ext = LowerCase(Extension);
    if (!Ext.empty() && Ext[0] == u'.') Ext.erase(0, 1);
    for (TFileFormat& F : Formats())
        if (F.Extension == Ext) {
            F.Description = Description;
            F.Class = GraphicClass;
            return;
        }
    Formats().push_back({Ext, Description, GraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass GraphicClass) {
    auto& F = Formats();
    F.erase(std::remove_if(F.begin(), F.end(), [&](const TFileFormat& X) { return X.Class && X.Class->InheritsFrom(GraphicClass); }),
            F.end());
}

String TPicture::GraphicFilter(TGraphicClass GraphicClass) {
    String All, Each;
    for (const TFileFormat& F : Formats()) {
        if (GraphicClass && !F.Class->InheritsFrom(GraphicClass)) continue;
        const String Mask = u"*." + F.Extension;
        if (!All.empty()) All += u";";
        All += Mask;
        Each += u"|" + F.Description + u" (" + Mask + u")|" + Mask;
    }
    return u"All (" + All + u")|" + All + Each;
}

String TPicture::GraphicExtension(TGraphicClass GraphicClass) {
    for (const TFileFormat& F : Formats())
        if (F.Class == GraphicClass) return F.Extension;
    return String();
}
