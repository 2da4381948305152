/*
 * Decides whether a loaded file's type definitions can be walked safely, and remembers the answer
 * per type. The run-time tables are gathered once into a static set by following every member's
 * reference type from a fixed list of roots; those types pass without a check. Any other type is
 * walked member by member: each record must lie in loaded memory before it is read. Types already
 * proven valid are remembered, and types on the current chain of checks are taken as valid so that
 * cycles end.
 */
#include "Library/Gr2Reader/TypeCheck.h"

#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/Gr2Format.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/MemberTypeInfo.h"

namespace {

void Collect(const DataTypeDefinition* type, std::unordered_set<const DataTypeDefinition*>& types) {
    // A type already in the set stops the walk, so shared and cyclic references are visited once.
    if (type == nullptr || !types.insert(type).second) {
        return;
    }
    for (const DataTypeDefinition* m = type; m->Type != EndMember; ++m) {
        Collect(m->ReferenceType, types);
    }
}

const std::unordered_set<const DataTypeDefinition*>& RunTimeTypes() {
    static const std::unordered_set<const DataTypeDefinition*> types = [] {
        std::unordered_set<const DataTypeDefinition*> all;
        Collect(Gr2TypeTree::FileInfoType, all);
        Collect(Gr2TypeTree::OldCurveType, all);
        Collect(Gr2TypeTree::StringDatabaseType, all);
        Collect(Gr2TypeTree::VertexWeightArraysType, all);
        for (const DataTypeDefinition* type : Gr2TypeTree::CurveDataTypes) {
            Collect(type, all);
        }
        // The vertex type list ends at the entry whose type is null.
        for (const Gr2TypeTree::NamedType* v = Gr2TypeTree::VertexTypes; v->type != nullptr; ++v) {
            Collect(v->type, all);
        }
        for (const DataTypeDefinition* type :
             {Gr2TypeTree::EmptyType, Gr2TypeTree::TripleType, Gr2TypeTree::QuadType, Gr2TypeTree::TransformType,
              Gr2TypeTree::UInt32Type}) {
            Collect(type, all);
        }
        return all;
    }();
    return types;
}

}  // namespace

bool TypeCheck::IsRunTimeType(const DataTypeDefinition* type) {
    return RunTimeTypes().count(type) != 0;
}

bool TypeCheck::IsValid(const DataTypeDefinition* type) {
    if (type == nullptr || IsRunTimeType(type) || valid.count(type) != 0) {
        return true;
    }
    // Without this, a type that reaches itself through a pointer member would recurse forever.
    if (inProgress.count(type) != 0) {
        // A reference back to a type being checked further up; its own walk decides.
        return true;
    }
    // inProgress holds exactly the chain of nested checks, so its size is the recursion depth; a
    // deeper chain is refused rather than risking the stack.
    if (inProgress.size() >= static_cast<std::size_t>(Gr2Format::MAX_NESTING)) {
        return false;
    }
    inProgress.insert(type);
    const bool ok = Walk(type);
    inProgress.erase(type);
    // Only successes are remembered; a failed type is walked again if asked about later.
    if (ok) {
        valid.insert(type);
    }
    return ok;
}

bool TypeCheck::Walk(const DataTypeDefinition* type) {
    u64 size = 0;
    for (const DataTypeDefinition* m = type;; ++m) {
        if (!memory.Contains(m, sizeof(DataTypeDefinition))) {
            return false;  // no end marker inside the section
        }
        if (m->Type == EndMember) {
            return true;
        }
        if (!IsValidMember(*m)) {
            return false;
        }
        // IsValidMember has already proven an inline member's type valid, so its total size can be
        // computed here without reading outside loaded memory.
        const u64 unit = m->Type == InlineMember ? DataType::GetTotalObjectSize(m->ReferenceType)
                                                 : DataType::GetMemberUnitSize(*m);
        size += unit * DataType::GetMemberArrayWidth(*m);
        // Checking after each member stops at the first member that takes the running size past a
        // section.
        if (size > Gr2Format::MAX_SECTION_SIZE) {
            return false;
        }
    }
}

bool TypeCheck::IsValidMember(const DataTypeDefinition& member) {
    if (!MemberTypeInfo::IsKnown(member.Type) || member.ArrayWidth < 0) {
        return false;
    }
    if (member.Name != nullptr && !memory.ContainsString(member.Name)) {
        return false;
    }
    // Copied out of the packed record before it is handed on by reference.
    const DataTypeDefinition* const reference = member.ReferenceType;
    if (member.Type == InlineMember) {
        // An object cannot hold itself.
        return reference != nullptr && inProgress.count(reference) == 0 && IsValid(reference);
    }
    return IsValid(reference);
}
