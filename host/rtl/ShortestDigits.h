#pragma once
// The shortest decimal digits that read back as exactly the same double, as std::to_chars finds
// them, with a quick way for whole numbers and numbers with few decimals (most values of a
// sheet): such a value is tried as an integer over 1, 10, 100, ... until the quotient is the value.

// Writes the shortest digits of Value (finite, above zero) to Digits, at most 17 and without
// trailing zeros, and returns their count; Value is 0.Digits * 10^Exponent.
int ShortestDigits(double Value, char (&Digits)[17], int& Exponent);

// Writes Value as std::to_chars(First, Last, Value) does (the shortest digits, fixed or
// scientific notation whichever is shorter, fixed on a tie, whole numbers in fixed notation with
// their exact digits) and returns the end. Room for 32
// characters is enough for every double.
char* ShortestToChars(char* First, double Value);
