#pragma once
// The rule records of a drawing's solver container (0xF005): rules that tie shapes together. A
// connector rule keeps a connector line attached to the two shapes it joins, an arc rule and a
// callout rule belong to one shape, an align rule lines shapes up.
//
// The engine draws nothing; the rules are kept consistent while shapes are deleted and copied:
// a rule whose own shape (the connector, the arc, the callout) goes is deleted with it, a rule
// that loses an end shape keeps that end empty (id 0), and a rule whose own shape is copied gets
// a copy pointing at the copied shapes, with a new rule id from the solver.
//
// Every body is checked against the size its header declares before anything is read from it:
// a rule body shorter than its fields is refused with "Error loading Escher record".
//
// The drawing record table (EscherRecordClassFor) names these classes for the rule ids.
#include <cstdint>
#include "xlsAdapter/qarnUEscherRecords.h"

// Body sizes of the rules (their fixed fields, 32-bit each).
namespace escherrule {
constexpr int32_t ConnectorSize = 24;   // RuleId, three shape ids (end A, end B, connector), CpA, CpB
constexpr int32_t AlignSize = 12;       // RuleId, Align, nProxies (what follows is kept as read)
constexpr int32_t ArcSize = 8;          // RuleId, SpId
constexpr int32_t CalloutSize = 8;      // RuleId, SpId
}  // namespace escherrule

// The fields every rule starts with, and the copy bookkeeping shared by the rules.
class TEscherShapeRuleRecord : public TRuleRecord {
public:
    using TRuleRecord::TRuleRecord;

    uint32_t RuleId() const { return DataCardinal(0); }
    // Resolves the shape ids and raises the solver's highest rule id to this rule's.
    void FixPointers() override;
    // True when aShape is the rule's own shape (every field that was aShape is emptied).
    bool DeleteRef(TEscherSPRecord* aShape) override;
    // When the rule's own shape was copied, a copy of the rule (pointing at the copied shapes) is
    // appended to the solver.
    void ArrangeCopyRowsAndCols(const IEscherSheetSizes* dSheet) override;

    // The shape that field Index (0 .. ShapeCount() - 1) points at; none when it is empty.
    TEscherSPRecord* Shape(int Index) const { return FShapes[Index]; }
    // How many shape fields the rule has (0 for a rule that keeps no shape).
    virtual int ShapeCount() const = 0;

protected:
    // A rule whose body must hold MinSize bytes ("Error loading Escher record" otherwise).
    TEscherShapeRuleRecord(const TEscherRecordHeader& aEscherHeader, int32_t MinSize,
                           TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                           TEscherContainerRecord* aParent);
    // The body offset of the id of shape field Index: the shape ids follow the rule id.
    static int ShapeIdOffset(int Index) { return 4 + 4 * Index; }
    // The field of the rule's own shape: its deletion deletes the rule, its copy copies the rule.
    virtual int OwnShapeIndex() const = 0;
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;

private:
    TEscherSPRecord* FShapes[3] = {nullptr, nullptr, nullptr};
};

// 0xF012: FConnectorRule's shapes are the first end, the second end and the connector itself.
class TEscherConnectorRuleRecord : public TEscherShapeRuleRecord {
public:
    TEscherConnectorRuleRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                               TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
        : TEscherShapeRuleRecord(aEscherHeader, escherrule::ConnectorSize, aDwgGroupCache, aDwgCache, aParent) {}
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherConnectorRuleRecord>; }
    int ShapeCount() const override { return 3; }
    uint32_t SpId(int Index) const { return DataCardinal(ShapeIdOffset(Index)); }
    uint32_t CpA() const { return DataCardinal(16); }
    uint32_t CpB() const { return DataCardinal(20); }

protected:
    int OwnShapeIndex() const override { return 2; }
};

// A rule of one shape, its own: RuleId, SpId.
class TEscherOneShapeRuleRecord : public TEscherShapeRuleRecord {
public:
    TEscherOneShapeRuleRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                              TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
        : TEscherShapeRuleRecord(aEscherHeader, escherrule::ArcSize, aDwgGroupCache, aDwgCache, aParent) {}
    int ShapeCount() const override { return 1; }
    uint32_t SpId() const { return DataCardinal(4); }

protected:
    int OwnShapeIndex() const override { return 0; }
};
static_assert(escherrule::ArcSize == escherrule::CalloutSize);

// 0xF014 and 0xF017: the arc rule and the callout rule.
class TEscherArcRuleRecord : public TEscherOneShapeRuleRecord {
public:
    using TEscherOneShapeRuleRecord::TEscherOneShapeRuleRecord;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherArcRuleRecord>; }
};

class TEscherCalloutRuleRecord : public TEscherOneShapeRuleRecord {
public:
    using TEscherOneShapeRuleRecord::TEscherOneShapeRuleRecord;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherCalloutRuleRecord>; }
};

// 0xF013: kept as read. It refers to no shape the engine follows: deleting shapes never deletes
// it, copying shapes never copies it; a copied drawing carries it with a new rule id.
class TEscherAlignRuleRecord : public TEscherShapeRuleRecord {
public:
    TEscherAlignRuleRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                           TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
        : TEscherShapeRuleRecord(aEscherHeader, escherrule::AlignSize, aDwgGroupCache, aDwgCache, aParent) {}
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherAlignRuleRecord>; }
    int ShapeCount() const override { return 0; }
    uint32_t Align() const { return DataCardinal(4); }
    uint32_t nProxies() const { return DataCardinal(8); }

protected:
    int OwnShapeIndex() const override { return -1; }
};
