#pragma once
// Compares the types one interface registers with those the cargo interface
// registers under the same namespace and XML name.
#include "SoapTypes.h"
#include "TypeRegistry.h"

#include <QStringList>

namespace testsoap {

// A type as the wire sees it: kind, names, elements with their flags, types
// and item names, enumeration members, array items.
inline QString Describe(const soap::TypeInfo& t)
{
    QStringList out{QStringLiteral("%1 {%2}%3 kind %4").arg(t.name, t.ns, t.xmlName).arg(int(t.kind))};
    if (auto* r = dynamic_cast<const soap::RecordType*>(&t)) {
        if (r->base) out << QStringLiteral("base ") + r->base->name;
        for (const soap::FieldInfo& f : r->fields)
            out << QStringLiteral("%1 {%2} kind %3 flags %4 type %5 item %6")
                       .arg(f.name, f.ns)
                       .arg(int(f.kind))
                       .arg(int(f.flags))
                       .arg(f.type ? f.type->ns + QLatin1Char(' ') + f.type->xmlName : QString(), f.itemName);
    } else if (auto* e = dynamic_cast<const soap::EnumType*>(&t)) {
        out << e->members.join(QLatin1Char(','));
    } else if (auto* a = dynamic_cast<const soap::ArrayType*>(&t)) {
        out << QStringLiteral("items kind %1 type %2 name %3")
                   .arg(int(a->itemKind))
                   .arg(a->itemType ? a->itemType->ns + QLatin1Char(' ') + a->itemType->xmlName : QString(), a->itemName);
    }
    return out.join(QLatin1Char('\n'));
}

// The types of `itf` (element contracts left out) that `cargo` registers too;
// each must be described alike in both. Returns their number.
inline int CompareWithCargo(const soap::TypeRegistry& itf, const soap::TypeRegistry& cargo, QStringList& differences)
{
    int shared = 0;
    for (const auto& t : itf.Types()) {
        if (auto* r = dynamic_cast<const soap::RecordType*>(t.get()); r && r->base) continue;
        const soap::TypeInfo* other = cargo.Find(t->ns, t->xmlName);
        if (!other) continue;
        ++shared;
        if (Describe(*t) != Describe(*other)) differences << Describe(*t) + QLatin1String("\n  <>\n") + Describe(*other);
    }
    return shared;
}

}  // namespace testsoap
