#pragma once
// The dropdowns in form streams: one component record per dropdown, holding its class name and its
// published properties, written and read through the class library's component-stream encoding
// and checked against the class's property table before anything is taken from it.
#include "dropdowns/KivDropDown.h"
#include "host/rtl/Streams.h"

// The record's class name: the dropdown's own class (TKivTrackBarDropDown, TKivMemoDropDown) or
// TKivCustomDropDown for any other dropdown.
String DropDownStreamClassName(TKivCustomDropDown* DropDown);

// Writes the dropdown's published properties as one record at the stream's position.
void WriteDropDownComponent(TStream& Stream, TKivCustomDropDown* DropDown);

// Reads one record into the dropdown. The record must name the dropdown's own class and hold only
// its published properties, each with a value of its kind: otherwise EFilerError or EReadError is
// raised (EInvalidGraphic for a bitmap value that holds no valid bitmap) and the dropdown is left
// as it was. Properties the record does not hold keep their values.
void ReadDropDownComponent(TStream& Stream, TKivCustomDropDown* DropDown);
