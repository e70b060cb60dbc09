#pragma once
// The class library's graphics: colours, fonts, pens, brushes, the canvas, and the graphic
// classes (bitmaps, icons, metafiles) with the picture that holds any of them.
#include <functional>
#include <memory>
#include <vector>
#include "host/rtl/Classes.h"
#include "host/win/Windows.h"

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------
// An RGB value 0x00BBGGRR, a system colour 0xFF0000nn (COLOR_nn), or clNone / clDefault.
using TColor = int32_t;

constexpr TColor clSystemColor = TColor(0xFF000000);
constexpr TColor clScrollBar = TColor(0xFF000000);
constexpr TColor clBackground = TColor(0xFF000001);
constexpr TColor clActiveCaption = TColor(0xFF000002);
constexpr TColor clInactiveCaption = TColor(0xFF000003);
constexpr TColor clMenu = TColor(0xFF000004);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clWindowFrame = TColor(0xFF000006);
constexpr TColor clMenuText = TColor(0xFF000007);
constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clCaptionText = TColor(0xFF000009);
constexpr TColor clActiveBorder = TColor(0xFF00000A);
constexpr TColor clInactiveBorder = TColor(0xFF00000B);
constexpr TColor clAppWorkSpace = TColor(0xFF00000C);
constexpr TColor clHighlight = TColor(0xFF00000D);
constexpr TColor clHighlightText = TColor(0xFF00000E);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clBtnShadow = TColor(0xFF000010);
constexpr TColor clGrayText = TColor(0xFF000011);
constexpr TColor clBtnText = TColor(0xFF000012);
constexpr TColor clInactiveCaptionText = TColor(0xFF000013);
constexpr TColor clBtnHighlight = TColor(0xFF000014);
constexpr TColor cl3DDkShadow = TColor(0xFF000015);
constexpr TColor cl3DLight = TColor(0xFF000016);
constexpr TColor clInfoText = TColor(0xFF000017);
constexpr TColor clInfoBk = TColor(0xFF000018);
constexpr TColor clHotLight = TColor(0xFF00001A);
constexpr TColor clGradientActiveCaption = TColor(0xFF00001B);
constexpr TColor clGradientInactiveCaption = TColor(0xFF00001C);
constexpr TColor clMenuHighlight = TColor(0xFF00001D);
constexpr TColor clMenuBar = TColor(0xFF00001E);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour: system colours through GetSysColor, others unchanged.
TColor ColorToRGB(TColor Color);
// The standard colour names ("clBlack" ... "clWindowText") both ways; false for other values/names.
bool ColorToIdent(TColor Color, String& Ident);
bool IdentToColor(const String& Ident, TColor& Color);
// A name when the colour has one, else "$00BBGGRR"; and back (names, "$hex" or decimal text).
String ColorToString(TColor Color);
TColor StringToColor(const String& S);   // EConvertError for text that is neither
// Calls Proc with every standard colour name.
void GetColorValues(const std::function<void(const String&)>& Proc);

RTL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
RTL_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);
RTL_DECLARE_EXCEPTION(EOutOfResources, Exception);

// ---------------------------------------------------------------------------------------------
// Fonts, pens, brushes
// ---------------------------------------------------------------------------------------------
class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;
    // Resource sharing is not needed here; Lock and Unlock only count.
    void Lock() { ++FLockCount; }
    void Unlock() { --FLockCount; }

protected:
    virtual void Changed();

private:
    int FLockCount = 0;
};

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
enum TFontQuality : uint8_t { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
using TFontCharset = uint8_t;
using TFontName = String;

class TFont : public TGraphicsObject {
public:
    TFont();
    ~TFont() override;
    void Assign(TPersistent* Source) override;

    // The font's handle, made on first use and remade after every change. Setting a handle takes
    // the font's description from it; the font then owns the handle.
    HFONT Handle();
    void SetHandle(HFONT Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    const String& Name() const { return FName; }
    void SetName(const String& Value);
    // Points at PixelsPerInch (96): Size = -Height * 72 / 96.
    int Size() const;
    void SetSize(int Value);
    // Pixels; negative for the character height, positive for the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int Orientation() const { return FOrientation; }   // tenths of a degree
    void SetOrientation(int Value);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value > 0 ? Value : 96; }

protected:
    void Changed() override;

private:
    void FreeHandle();
    HFONT FHandle = nullptr;
    String FName;
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FOrientation = 0;
    TFontQuality FQuality = fqDefault;
    int FPixelsPerInch = 96;
};

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode : uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen, pmMaskNotPen,
    pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
public:
    TPen();
    ~TPen() override;
    void Assign(TPersistent* Source) override;
    HPEN Handle();
    void SetHandle(HPEN Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

protected:
    void Changed() override;

private:
    void FreeHandle();
    HPEN FHandle = nullptr;
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBitmap;

class TBrush : public TGraphicsObject {
public:
    TBrush();
    ~TBrush() override;
    void Assign(TPersistent* Source) override;
    HBRUSH Handle();
    void SetHandle(HBRUSH Value);
    // Setting a colour makes a clear brush solid.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);
    // A pattern brush made from the bitmap (not owned; it must outlive its use).
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* Value);

protected:
    void Changed() override;

private:
    void FreeHandle();
    HBRUSH FHandle = nullptr;
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Canvas
// ---------------------------------------------------------------------------------------------
enum TCanvasStates : uint8_t { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = Set<TCanvasStates>;
enum TFillStyle : uint8_t { fsSurface, fsBorder };
using TCopyMode = int32_t;
constexpr TCopyMode cmBlackness = BLACKNESS;
constexpr TCopyMode cmDstInvert = DSTINVERT;
constexpr TCopyMode cmMergeCopy = MERGECOPY;
constexpr TCopyMode cmMergePaint = MERGEPAINT;
constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
constexpr TCopyMode cmPatCopy = PATCOPY;
constexpr TCopyMode cmPatInvert = PATINVERT;
constexpr TCopyMode cmPatPaint = PATPAINT;
constexpr TCopyMode cmSrcAnd = SRCAND;
constexpr TCopyMode cmSrcCopy = SRCCOPY;
constexpr TCopyMode cmSrcErase = SRCERASE;
constexpr TCopyMode cmSrcInvert = SRCINVERT;
constexpr TCopyMode cmSrcPaint = SRCPAINT;
constexpr TCopyMode cmWhiteness = WHITENESS;

enum TTextFormats : uint8_t {
    tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis, tfExpandTabs, tfExternalLeading,
    tfLeft, tfModifyString, tfNoClip, tfNoPrefix, tfRight, tfRtlReading, tfSingleLine, tfTop, tfVerticalCenter,
    tfWordBreak, tfHidePrefix, tfNoFullWidthCharBreak, tfPrefixOnly, tfTabStop, tfWordEllipsis, tfComposited
};
using TTextFormat = Set<TTextFormats>;
// The DrawText flags of a text format.
UINT TextFormatFlags(TTextFormat Format);

class TGraphic;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;

    // The device context; asking for it makes one (CreateHandle). Setting it selects the
    // canvas's font, pen and brush into it on the next drawing.
    HDC Handle();
    void SetHandle(HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TPoint PenPos();
    void SetPenPos(const TPoint& Value) { MoveTo(Value.X, Value.Y); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
    // DrawText flags TextRect and TextOut add (ETO_ options for TextOut).
    int TextFlags() const { return FTextFlags; }
    void SetTextFlags(int Value) { FTextFlags = Value; }
    // The clip box in logical coordinates.
    TRect ClipRect();
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);
    int LockCount() const { return FLockCount; }

    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void RoundRect(const TRect& R, int CX, int CY) { RoundRect(R.Left, R.Top, R.Right, R.Bottom, CX, CY); }
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polygon(const std::vector<TPoint>& Points);
    void Polyline(const std::vector<TPoint>& Points);
    void PolyBezier(const std::vector<TPoint>& Points);
    void FillRect(const TRect& Rect);
    void FrameRect(const TRect& Rect);
    void DrawFocusRect(const TRect& Rect);
    void FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle);
    void Draw(int X, int Y, TGraphic* Graphic);
    void Draw(int X, int Y, TGraphic* Graphic, uint8_t Opacity);
    void StretchDraw(const TRect& Rect, TGraphic* Graphic);
    // Copies Source's rectangle onto this canvas's rectangle with CopyMode.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    // Copies Source's rectangle with the pixels of colour Color replaced by this canvas's brush.
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);

    void TextOut(int X, int Y, const String& Text);
    // Draws Text at (X, Y) clipped to Rect (the brush fills Rect unless it is clear).
    void TextRect(const TRect& Rect, int X, int Y, const String& Text);
    // DrawText with a format; with tfCalcRect Rect receives the measured box, with
    // tfModifyString Text the ellipsised text.
    void TextRect(TRect& Rect, String& Text, TTextFormat Format);
    TSize TextExtent(const String& Text);
    int TextWidth(const String& Text) { return TextExtent(Text).cx; }
    int TextHeight(const String& Text) { return TextExtent(Text).cy; }

    void Refresh();
    void Lock() { ++FLockCount; }
    void Unlock() { --FLockCount; }
    bool TryLock() { ++FLockCount; return true; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changed();
    virtual void Changing();
    // Makes a device context; the plain canvas has no way to get one and raises
    // EInvalidOperation "Canvas does not allow drawing".
    virtual void CreateHandle();
    // Makes sure the handle exists and the objects are selected.
    void RequiredState(TCanvasState ReqState);
    TCanvasState State() const { return FState; }

private:
    void CreateFont();
    void CreatePen();
    void CreateBrush();
    void DeselectHandles();
    void FontChanged(TObject* Sender);
    void PenChanged(TObject* Sender);
    void BrushChanged(TObject* Sender);

    HDC FHandle = nullptr;
    TCanvasState FState;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TPoint FPenPos;
    TCopyMode FCopyMode = cmSrcCopy;
    int FTextFlags = 0;
    int FLockCount = 0;
};

// ---------------------------------------------------------------------------------------------
// Graphics
// ---------------------------------------------------------------------------------------------
// A picture that can be loaded, saved, drawn and sized: the base of bitmaps, icons, metafiles
// and the compressed image formats.
class TGraphic : public TPersistent {
public:
    TGraphic();
    ~TGraphic() override;

    virtual void LoadFromFile(const String& FileName);
    virtual void SaveToFile(const String& FileName);
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    // The form property (Data): the graphic's bytes as the stream of a form or record writes them.
    virtual void ReadData(TStream& Stream);
    virtual void WriteData(TStream& Stream);
    virtual void SetSize(int AWidth, int AHeight);

    bool Empty() const { return GetEmpty(); }
    int Width() const { return GetWidth(); }
    void SetWidth(int Value) { SetWidthImpl(Value); }
    int Height() const { return GetHeight(); }
    void SetHeight(int Value) { SetHeightImpl(Value); }
    bool Transparent() const { return GetTransparent(); }
    void SetTransparent(bool Value) { SetTransparentImpl(Value); }
    bool Modified() const { return FModified; }
    void SetModified(bool Value);
    virtual bool Equals(TGraphic* Graphic);

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    friend class TPicture;
    virtual void Changed(TObject* Sender);
    virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
    // Draws with a constant opacity; the base draws into a copy of the destination and blends.
    virtual void DrawTransparent(TCanvas* ACanvas, const TRect& Rect, uint8_t Opacity);
    virtual bool GetEmpty() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void SetWidthImpl(int Value) = 0;
    virtual void SetHeightImpl(int Value) = 0;
    virtual bool GetTransparent() const { return FTransparent; }
    virtual void SetTransparentImpl(bool Value);
    // "Data": the bytes of ReadData/WriteData, stored unless the graphic is empty.
    void DefineProperties(TFiler* Filer) override;

private:
    bool FModified = false;
    bool FTransparent = false;
};

using TGraphicClass = TClass;

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TBitmapHandleType : uint8_t { bmDIB, bmDDB };
enum TTransparentMode : uint8_t { tmAuto, tmFixed };
enum TAlphaFormat : uint8_t { afIgnored, afDefined, afPremultiplied };

// A bitmap of device-independent pixels. Its pixels are a DIB section the canvas draws on and
// ScanLine reaches directly (rows bottom-up in memory, so ScanLine(0) is the top row).
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int AWidth, int AHeight);
    ~TBitmap() override;
    void Assign(TPersistent* Source) override;

    TCanvas* Canvas();
    // The bitmap handle; the canvas's DC lets go of it, so it can be selected elsewhere.
    HBITMAP Handle();
    // Takes the bitmap (any kind) as the image; the bitmap then belongs to this object.
    void SetHandle(HBITMAP Value);
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Gives the handle away: the caller deletes it.
    HBITMAP ReleaseHandle();
    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType Value);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat Value);
    bool Monochrome() const { return FPixelFormat == pf1bit; }
    void SetMonochrome(bool Value);
    // The first byte of pixel row Row (0 = top); ERangeError "Scan line index out of range".
    void* ScanLine(int Row);
    TColor TransparentColor();
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);
    // A monochrome mask: 1 where the bitmap has TransparentColor.
    HBITMAP MaskHandle();
    void Mask(TColor TransparentColor);
    void FreeImage();
    void Dormant() {}
    bool IgnorePalette() const { return true; }

    void SetSize(int AWidth, int AHeight) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) override;
    // A bitmap resource of the program (resources/bitmap/<name>.bmp): EResNotFound when missing.
    void LoadFromResourceName(HINSTANCE Instance, const String& ResName);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);

protected:
    void Changed(TObject* Sender) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    void SetWidthImpl(int Value) override { SetSize(Value, FHeight); }
    void SetHeightImpl(int Value) override { SetSize(FWidth, Value); }

private:
    friend class TBitmapCanvas;
    void NewImage(int AWidth, int AHeight, TPixelFormat Format, bool KeepPixels);
    void FreeCanvasHandle();
    void FreeMask();
    HBITMAP FHandle = nullptr;
    HBITMAP FMaskHandle = nullptr;
    TColor FMaskColor = clNone;
    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TBitmapHandleType FHandleType = bmDIB;
    TAlphaFormat FAlphaFormat = afIgnored;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
    std::unique_ptr<TCanvas> FCanvas;
};

// An icon: the images of an .ico file, drawn through their masks (or their alpha).
class TIcon : public TGraphic {
public:
    TIcon();
    ~TIcon() override;
    void Assign(TPersistent* Source) override;
    // The icon handle of the image closest to 32 x 32 (made on first use).
    HICON Handle();
    // Takes the icon handle; it then belongs to this object.
    void SetHandle(HICON Value);
    bool HandleAllocated() const { return FHandle != nullptr; }
    HICON ReleaseHandle();
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) override;
    void LoadFromResourceName(HINSTANCE Instance, const String& ResName);
    void SetSize(int AWidth, int AHeight) override;

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidthImpl(int Value) override;
    void SetHeightImpl(int Value) override;
    bool GetTransparent() const override { return true; }

private:
    void Clear();
    void MakeHandle();
    HICON FHandle = nullptr;
    std::vector<uint8_t> FData;   // the .ico file the icon came from, when it came from one
    int FWidth = 0;
    int FHeight = 0;
    int FRequestedWidth = 0;
    int FRequestedHeight = 0;
};

// A Windows metafile (WMF, with or without the placeable header) or enhanced metafile (EMF):
// the bytes are kept as loaded, the size comes from the header, and Draw plays the records.
class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;
    void Assign(TPersistent* Source) override;
    void Clear();
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) override;
    bool Enhanced() const { return FEnhanced; }
    void SetEnhanced(bool Value) { FEnhanced = Value; }
    // The picture's size in 0.01 mm.
    int MMWidth() const { return FMMWidth; }
    void SetMMWidth(int Value);
    int MMHeight() const { return FMMHeight; }
    void SetMMHeight(int Value);
    // Units per inch of a Windows metafile's placeable header.
    int Inch() const { return FInch; }
    void SetInch(int Value) { FInch = Value; }
    String CreatedBy() const { return FCreatedBy; }
    String Description() const { return FDescription; }
    const std::vector<uint8_t>& Data() const { return FData; }

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FData.empty(); }
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidthImpl(int Value) override;
    void SetHeightImpl(int Value) override;
    bool GetTransparent() const override { return true; }

private:
    std::vector<uint8_t> FData;
    bool FEnhanced = true;
    int FMMWidth = 0;
    int FMMHeight = 0;
    int FInch = 0;
    String FCreatedBy;
    String FDescription;
};

// Holds one graphic of any registered kind.
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    void Assign(TPersistent* Source) override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* Value);   // a copy of Value (nullptr empties the picture)
    // The graphic as a bitmap, icon or metafile; the picture's graphic is replaced by an empty
    // one of that kind when it holds another kind.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
    TIcon* Icon();
    void SetIcon(TIcon* Value) { SetGraphic(Value); }
    TMetafile* Metafile();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // By the file's extension among the registered formats; EInvalidGraphic "Unknown picture
    // file extension (.%s)" for others.
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName);
    // By the data's signature (bitmap, icon, metafiles, JPEG, PNG); EInvalidGraphic otherwise.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream);
    // The form property (Data): the graphic's class name as a short string, then its data.
    void ReadData(TStream& Stream);
    void WriteData(TStream& Stream);

    static void RegisterFileFormat(const String& Extension, const String& Description, TGraphicClass GraphicClass);
    static void UnregisterGraphicClass(TGraphicClass GraphicClass);
    // "All (*.bmp;*.ico...)|...|Bitmaps (*.bmp)|*.bmp|..." for open and save dialogs.
    static String GraphicFilter(TGraphicClass GraphicClass = nullptr);
    static String GraphicExtension(TGraphicClass GraphicClass);

    TNotifyEvent OnChange;

protected:
    virtual void Changed(TObject* Sender);
    // "Data": ReadData/WriteData, stored while the picture holds a graphic.
    void DefineProperties(TFiler* Filer) override;

private:
    void Adopt(TGraphic* Graphic);
    std::unique_ptr<TGraphic> FGraphic;
};
