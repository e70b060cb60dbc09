#pragma once
// The setting objects and states of a face controller in the class library's value-stream
// encoding: the setting-object collection as a component record whose "Settings" property lists
// each object's class, name and published properties, and the states as a collection value (each
// item's names of setting objects and its seven-byte "Kind"). Readers treat the bytes as outside
// data: every count and length is bounded, unknown classes and properties are skipped, and a
// damaged stream is refused before anything is added.
#include "host/rtl/Streams.h"
#include "panels/WendoCFCStateObject.h"

// The component record of the collection (its "Settings" property only when it holds objects).
void WendoWriteSettingObjects(TWendoCFCSettingObjects* Objects, TStream& Stream);
// Adds the streamed objects to those present. EFilerError "Invalid stream format" for a record
// of another class, EReadError for a damaged or truncated one.
void WendoReadSettingObjects(TWendoCFCSettingObjects* Objects, TStream& Stream);
// The collection value of the states.
void WendoWriteStates(TWendoCFCStateObjects* States, TStream& Stream);
// Replaces the states' items unless the streamed collection is empty.
void WendoReadStates(TWendoCFCStateObjects* States, TStream& Stream);
