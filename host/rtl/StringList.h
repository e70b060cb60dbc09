#pragma once
// TStrings, the abstract list of strings with associated objects, and TStringList, the list that
// can keep itself sorted. Index errors raise EStringListError "List index out of bounds (%d)".
#include <functional>
#include <vector>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/Streams.h"

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent {
public:
    ~TStrings() override = default;

    virtual int Add(const String& S);
    virtual int AddObject(const String& S, TObject* AObject);
    // Adds "Name" + NameValueSeparator + "Value".
    int AddPair(const String& Name, const String& Value);
    void Append(const String& S) { Add(S); }
    // Appends every string with its object, inside one update.
    virtual void AddStrings(TStrings* Strings);
    // From another TStrings: its strings, objects and text settings (delimiter, quote character,
    // name-value separator, line break, strict delimiter). Anything else: TPersistent's rules.
    void Assign(TPersistent* Source) override;
    // Update brackets: OnChanging-style notice at the first BeginUpdate, OnChange-style notice
    // at the last EndUpdate, none in between.
    void BeginUpdate();
    void EndUpdate();
    virtual void Clear() = 0;
    virtual void Delete(int Index) = 0;
    virtual void Insert(int Index, const String& S) = 0;
    virtual void InsertObject(int Index, const String& S, TObject* AObject);
    virtual void Exchange(int Index1, int Index2);
    // Moves the string and its object from CurIndex to NewIndex.
    virtual void Move(int CurIndex, int NewIndex);
    // Same count and the same strings (case-sensitive).
    bool Equals(TStrings* Strings) const;
    virtual int IndexOf(const String& S) const;
    virtual int IndexOfName(const String& Name) const;
    int IndexOfObject(TObject* AObject) const;

    // Reads the rest of the stream as text. Without an encoding the byte-order mark decides
    // (UTF-8, UTF-16 LE/BE); text without a mark is UTF-8, or Windows-1252 when it is not valid
    // UTF-8. The encoding found is kept for saving.
    virtual void LoadFromStream(TStream& Stream, const TEncoding* Encoding = nullptr);
    virtual void LoadFromFile(const String& FileName, const TEncoding* Encoding = nullptr);
    // Writes Text in Encoding, else in the encoding the list was loaded with, else UTF-8 without
    // a byte-order mark. A mark is written when the encoding has one and WriteBOM is set.
    virtual void SaveToStream(TStream& Stream, const TEncoding* Encoding = nullptr) const;
    virtual void SaveToFile(const String& FileName, const TEncoding* Encoding = nullptr) const;

    int Count() const { return GetCount(); }
    String Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const String& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }
    // The part before the first NameValueSeparator ("" when there is none).
    String Names(int Index) const;
    // The value of the first line whose name is Name (compared as the list compares strings).
    String Values(const String& Name) const;
    // Replaces the line of Name, adds one, or with an empty Value deletes it.
    void SetValues(const String& Name, const String& Value);
    // The part after the first NameValueSeparator ("" when there is none).
    String ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const String& Value);

    // Every string followed by LineBreak. Setting splits at CR, LF or CR LF (at LineBreak when
    // another line break is set).
    String Text() const { return GetTextStr(); }
    void SetText(const String& Value) { SetTextStr(Value); }
    // DelimitedText with "," and '"' and blanks as separators.
    String CommaText() const;
    void SetCommaText(const String& Value);
    // Strings joined by Delimiter; a string holding the quote character, the delimiter or (unless
    // StrictDelimiter) a blank or control character is quoted with QuoteChar. A single empty
    // string gives two quote characters.
    String DelimitedText() const;
    // Splits at Delimiter and, unless StrictDelimiter, at blanks; quoted items may hold either.
    void SetDelimitedText(const String& Value);

    Char Delimiter() const { return FDelimiter; }
    void SetDelimiter(Char Value) { FDelimiter = Value; }
    Char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(Char Value) { FQuoteChar = Value; }
    Char NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(Char Value) { FNameValueSeparator = Value; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
    const String& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& Value) { FLineBreak = Value; }
    const TEncoding* Encoding() const { return FEncoding; }
    bool WriteBOM() const { return FWriteBOM; }
    void SetWriteBOM(bool Value) { FWriteBOM = Value; }
    virtual int Capacity() const { return GetCount(); }
    virtual void SetCapacity(int NewCapacity) { (void)NewCapacity; }

protected:
    virtual String Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int Index) const { (void)Index; return nullptr; }
    virtual void Put(int Index, const String& S);
    virtual void PutObject(int Index, TObject* AObject) { (void)Index; (void)AObject; }
    virtual String GetTextStr() const;
    virtual void SetTextStr(const String& Value);
    // Called with true by the first BeginUpdate and with false by the last EndUpdate.
    virtual void SetUpdateState(bool Updating) { (void)Updating; }
    // How the list compares strings: AnsiCompareText in the base.
    virtual int CompareStrings(const String& S1, const String& S2) const;
    int UpdateCount() const { return FUpdateCount; }
    [[noreturn]] static void Error(const char16_t* Msg, int Data);

private:
    Char FDelimiter = u',';
    Char FQuoteChar = u'"';
    Char FNameValueSeparator = u'=';
    bool FStrictDelimiter = false;
    bool FWriteBOM = true;
    String FLineBreak = u"\r\n";
    const TEncoding* FEncoding = nullptr;
    int FUpdateCount = 0;
};

class TStringList;
// Compare(List, Index1, Index2): < 0, 0 or > 0.
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
public:
    TStringList() = default;
    // With OwnsObjects the list deletes the object of each string it deletes.
    explicit TStringList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}
    ~TStringList() override;

    // Sorted: at its sorted place, or per Duplicates when an equal string is there (dupIgnore
    // returns the index of the one present; dupError raises EStringListError "String list does
    // not allow duplicates"). Unsorted: at the end.
    int Add(const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;
    void Clear() override;
    void Delete(int Index) override;
    void Exchange(int Index1, int Index2) override;
    // Sorted lists raise EStringListError "Operation not allowed on sorted list".
    void Insert(int Index, const String& S) override;
    void InsertObject(int Index, const String& S, TObject* AObject) override;
    int IndexOf(const String& S) const override;
    // Binary search: true when found; Index is the position of S or where it would go.
    virtual bool Find(const String& S, int& Index) const;
    // Sorts with CompareStrings; nothing happens to a Sorted list (it is in order already).
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& Compare);

    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool Sorted() const { return FSorted; }
    // Setting to true sorts the list.
    void SetSorted(bool Value);
    bool CaseSensitive() const { return FCaseSensitive; }
    // A sorted list sorts itself again under the new rule.
    void SetCaseSensitive(bool Value);
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }
    int Capacity() const override { return static_cast<int>(FList.capacity()); }
    void SetCapacity(int NewCapacity) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    String Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(FList.size()); }
    TObject* GetObject(int Index) const override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;
    // AnsiCompareStr when CaseSensitive, else AnsiCompareText.
    int CompareStrings(const String& S1, const String& S2) const override;
    virtual void Changed();
    virtual void Changing();
    virtual void InsertItem(int Index, const String& S, TObject* AObject);
    void ExchangeItems(int Index1, int Index2);

private:
    struct TStringItem {
        String FString;
        TObject* FObject = nullptr;
    };
    void QuickSort(int L, int R, const TStringListSortCompare& Compare);
    void CheckIndex(int Index) const;

    std::vector<TStringItem> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
};
