#pragma once
// The pictures markup text refers to: THTMLPicture keeps a picture file's bytes and decodes them
// (bitmap, icon, metafiles, JPEG, PNG, GIF, with GIF animation frame by frame); TPictureContainer
// holds named pictures that IMG tags reach by name; THTMLPictureCache keeps the pictures IMG and
// BODY tags loaded from "RES://" and "FILE://" sources, by source.
//
// Markup comes from outside data (cells of imported workbooks, pasted and dropped text), so a
// picture reads a local file for a "FILE://" source only where the application allows it
// (AllowFileURL, or a cache's AllowFileURLs for the pictures it makes). Other URLs load nothing:
// pictures are never fetched from a network.
#include <functional>
#include <memory>
#include "host/rtl/Classes.h"
#include "host/vcl/Graphics.h"

using TDownloadProgressEvent = std::function<void(TObject* Sender, uint32_t dwSize, uint32_t dwTotSize)>;
using TDownloadCancelEvent = std::function<void(TObject* Sender, bool& Cancel)>;
using TDownloadCompleteEvent = std::function<void(TObject* Sender)>;
using TDownloadErrorEvent = std::function<void(TObject* Sender, const String& err)>;

class THTMLPicture : public TGraphic {
public:
    THTMLPicture();
    ~THTMLPicture() override;
    void Assign(TPersistent* Source) override;

    // Decoding failures raise "Could not load image. Invalid format" (and the other decoding
    // messages); LoadFromFile swallows them and leaves an empty picture.
    void LoadFromFile(const String& FileName) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) override;
    // The program's own RCDATA resources.
    void LoadFromResourceName(HINSTANCE Instance, const String& ResName);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);
    // "RES://name" loads a resource of the program; "FILE://path" a file when AllowFileURL is set;
    // any other URL only becomes the ID (nothing is fetched).
    void LoadFromURL(const String& URL);
    void LoadFromClipboardFormat() {}
    void SaveToClipboardFormat() {}

    bool Stretch() const { return FStretched; }
    void SetStretch(bool Value) { FStretched = Value; }
    int Frame() const { return FFrame; }
    void SetFrame(int Value);
    bool Busy() const { return FThreadBusy; }
    bool Asynch() const { return FAsynch; }
    void SetAsynch(bool Value) { FAsynch = Value; }
    const String& ID() const { return FID; }
    void SetID(const String& Value) { FID = Value; }
    bool IsDB() const { return FIsDB; }
    void SetIsDB(bool Value) { FIsDB = Value; }
    bool AllowFileURL() const { return FAllowFileURL; }
    void SetAllowFileURL(bool Value) { FAllowFileURL = Value; }
    bool IsGIF() const;
    int FrameCount();
    int MaxWidth() const;
    int MaxHeight() const;
    int FrameXPos() const { return FFrameXPos; }
    int FrameYPos() const { return FFrameYPos; }
    // Delay of frame Index in hundredths of a second; -1 when there is no such frame.
    int GetFrameTime(int Index);
    void FrameNext();
    void FramePrev();
    // One tick (10 ms) of the animation clock; true when the shown frame changed.
    bool Step();

    TNotifyEvent OnFrameChange;
    TDownloadErrorEvent OnDownLoadError;
    TDownloadCompleteEvent OnDownLoadComplete;
    TDownloadCancelEvent OnDownLoadCancel;
    TDownloadProgressEvent OnDownLoadProgress;

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FIsEmpty; }
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidthImpl(int) override {}
    void SetHeightImpl(int) override {}

private:
    void Decode();
    void Release();
    std::vector<size_t> FrameStarts() const;
    std::unique_ptr<TMemoryStream> FDatastream;
    bool FIsEmpty = true;
    bool FStretched = false;
    std::unique_ptr<TPicture> gpPicture;   // the decoded picture
    int FLogPixX = 96, FLogPixY = 96;
    String FURL;
    String FID;
    bool FIsDB = false;
    bool FAsynch = true;
    bool FThreadBusy = false;
    bool FAllowFileURL = false;
    int FFrame = 1;
    int FFrameCount = -1;
    uint16_t FFrameXPos = 0, FFrameYPos = 0, FFrameXSize = 0, FFrameYSize = 0;
    bool FFrameTransp = false;
    uint16_t FFrameDisposal = 0;
    uint16_t FAnimMaxX = 0, FAnimMaxY = 0;
    int FNextCount = -1;
    int FTimerCount = -1;
};

// Pictures keyed by the source they were loaded from; owns them.
class THTMLPictureCache {
public:
    THTMLPictureCache() = default;
    ~THTMLPictureCache();
    THTMLPictureCache(const THTMLPictureCache&) = delete;
    THTMLPictureCache& operator=(const THTMLPictureCache&) = delete;

    THTMLPicture* AddPicture();
    // The first picture whose ID equals ID exactly; null when none.
    THTMLPicture* FindPicture(const String& ID) const;
    void ClearPictures();
    int Count() const { return static_cast<int>(FItems.size()); }
    THTMLPicture* GetPicture(int Index) const;
    // Replaces (and frees) the entry; the cache owns the new picture.
    void SetPicture(int Index, THTMLPicture* Picture);
    bool Animate();
    // Whether markup drawn with this cache may load "FILE://" sources (off by default).
    bool AllowFileURLs() const { return FAllowFileURLs; }
    void SetAllowFileURLs(bool Value) { FAllowFileURLs = Value; }

private:
    std::vector<std::unique_ptr<THTMLPicture>> FItems;
    bool FAllowFileURLs = false;
};

class TPictureItem : public TCollectionItem {
public:
    explicit TPictureItem(TCollection* Collection);
    ~TPictureItem() override;
    void Assign(TPersistent* Source) override;
    THTMLPicture* Picture() const { return FPicture.get(); }
    void SetPicture(THTMLPicture* Value) { FPicture->Assign(Value); }
    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

private:
    std::unique_ptr<THTMLPicture> FPicture;
    int FTag = 0;
    String FName;
};

class TPictureContainer;

class TPictureCollection : public TCollection {
public:
    explicit TPictureCollection(TComponent* Owner);
    TPictureItem* Add() { return static_cast<TPictureItem*>(TCollection::Add()); }
    TPictureItem* Insert(int Index) { return static_cast<TPictureItem*>(TCollection::Insert(Index)); }
    TPictureItem* GetItem(int Index) const { return static_cast<TPictureItem*>(Items(Index)); }
    void SetItem(int Index, TPictureItem* Value) { SetItems(Index, Value); }
    bool Animate();

protected:
    TPersistent* GetOwner() const override;

private:
    TComponent* FOwner;
};

class TPictureContainer : public TComponent {
public:
    explicit TPictureContainer(TComponent* AOwner);
    ~TPictureContainer() override;
    // The picture of the first item whose name equals Name without case; null when none.
    virtual THTMLPicture* FindPicture(const String& Name);
    TPictureCollection* Items() const { return FItems; }
    void SetItems(TPictureCollection* Value) { FItems = Value; }
    String Version() const;
    void SetVersion(const String&) {}

private:
    std::unique_ptr<TPictureCollection> FOwnedItems;
    TPictureCollection* FItems;
};
