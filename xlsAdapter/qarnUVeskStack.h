#pragma once
// The small stacks of the formula code: a stack of texts, the formula renderer's stack with its
// pending whitespace, and the parser's stack of pending whitespace.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"

// A stack of texts; the array grows by 10 slots whenever it is full.
class TStringStack {
public:
    virtual ~TStringStack() = default;
    virtual void Push(const String& S);
    // Pop and Peek raise ErrStringStackEmpty on an empty stack.
    String Pop();
    String Peek() const;
    int Count() const { return FListCount; }
    bool AtLeast(int N) const { return FListCount >= N; }

protected:
    std::vector<String> FList;
    int FListCount = 0;
};

// The renderer's stack: whitespace set by a space attribute waits here for the next text pushed,
// and every push clears it.
class TFormulaStack : public TStringStack {
public:
    String FmSpaces;      // before the next operand or operator
    String FmPreSpaces;   // before the next opening parenthesis
    String FmPostSpaces;  // before the next closing parenthesis
    void Push(const String& S) override;
};

// A run of whitespace the parser has read and not yet written: its length (at most 255) and its
// kind (0 before an operand or operator, 2 before an opening and 4 before a closing parenthesis).
struct TWhiteSpace {
    uint8_t Count = 0;
    uint8_t Kind = 0;
};

class TWhiteSpaceStack {
public:
    void Push(const TWhiteSpace& W);
    // Pop and Peek raise ErrWhiteSpaceStackEmpty on an empty stack.
    TWhiteSpace Pop();
    TWhiteSpace Peek() const;
    int Count() const { return FListCount; }
    bool AtLeast(int N) const { return FListCount >= N; }

private:
    std::vector<TWhiteSpace> FList;
    int FListCount = 0;
};
