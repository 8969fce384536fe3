#include "TypeRegistry.h"

#include "SoapErrors.h"

#include <QCoreApplication>
#include <cstring>

namespace soap {

namespace {
bool Same(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

bool Same(const FieldDef& a, const FieldDef& b)
{
    return Same(a.name, b.name) && a.kind == b.kind && a.flags == b.flags && Same(a.type, b.type);
}

bool Same(const RecordDef& a, const RecordDef& b)
{
    if (!Same(a.name, b.name) || !Same(a.ns, b.ns) || !Same(a.xmlName, b.xmlName) || !Same(a.base, b.base) ||
        a.fieldCount != b.fieldCount)
        return false;
    for (int i = 0; i < a.fieldCount; ++i)
        if (!Same(a.fields[i], b.fields[i])) return false;
    return true;
}

bool Same(const EnumDef& a, const EnumDef& b)
{
    if (!Same(a.name, b.name) || !Same(a.ns, b.ns) || !Same(a.xmlName, b.xmlName) || a.open != b.open ||
        a.memberCount != b.memberCount || a.declaredCount != b.declaredCount)
        return false;
    for (int i = 0; i < a.memberCount; ++i)
        if (!Same(a.members[i], b.members[i])) return false;
    return true;
}

bool Same(const ArrayDef& a, const ArrayDef& b)
{
    return Same(a.name, b.name) && Same(a.ns, b.ns) && Same(a.xmlName, b.xmlName) && a.itemKind == b.itemKind &&
           Same(a.itemType, b.itemType) && Same(a.itemName, b.itemName);
}

bool Same(const SimpleDef& a, const SimpleDef& b)
{
    return Same(a.name, b.name) && Same(a.ns, b.ns) && Same(a.xmlName, b.xmlName) && a.kind == b.kind;
}

QString XmlKey(const QString& ns, const QString& xml) { return ns + QLatin1Char('\n') + xml; }
QString Text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
}  // namespace

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

void TypeRegistry::Problem(const QString& text) noexcept
{
    if (frozen_) refused_ = true;  // found after freezing (a late registration): serving stops now
    try {
        problems_.append(text);
    } catch (...) {
    }
}

template <typename Def>
void TypeRegistry::Add(const Def& def) noexcept
{
    try {
        const QString name = Text(def.name);
        if (frozen_) {
            Problem(QStringLiteral("type %1 registered after the registry was frozen").arg(name));
            return;
        }
        if (name.isEmpty() || !def.ns || !def.xmlName) {
            Problem(QStringLiteral("type registered without name, namespace or XML name"));
            return;
        }
        if (auto it = byName_.constFind(name); it != byName_.cend()) {
            const Entry& old = entries_[*it];
            const auto* same = std::get_if<const Def*>(&old);
            if (!same || !Same(**same, def))
                Problem(QStringLiteral("type %1 registered again with another definition").arg(name));
            return;  // the same definition again: nothing to do
        }
        byName_.insert(name, entries_.size());
        entries_.push_back(&def);
    } catch (...) {
        Problem(QStringLiteral("type registration failed"));
    }
}

void TypeRegistry::Register(const RecordDef& def) noexcept { Add(def); }
void TypeRegistry::Register(const EnumDef& def) noexcept { Add(def); }
void TypeRegistry::Register(const ArrayDef& def) noexcept { Add(def); }
void TypeRegistry::Register(const SimpleDef& def) noexcept { Add(def); }

void TypeRegistry::RegisterItemName(const ItemNameDef& def) noexcept
{
    try {
        if (frozen_) {
            Problem(QStringLiteral("item name of %1.%2 registered after the registry was frozen").arg(Text(def.record), Text(def.field)));
            return;
        }
        for (const ItemNameDef* old : itemNames_) {
            if (Same(old->record, def.record) && Same(old->field, def.field)) {
                if (!Same(old->itemName, def.itemName))
                    Problem(QStringLiteral("item name of %1.%2 registered again with another name").arg(Text(def.record), Text(def.field)));
                return;
            }
        }
        itemNames_.push_back(&def);
    } catch (...) {
        Problem(QStringLiteral("item name registration failed"));
    }
}

// First pass: one type object per entry, with its names.
void TypeRegistry::Build(const Entry& entry)
{
    std::unique_ptr<TypeInfo> t;
    std::visit(
        [&](auto* def) {
            using D = std::remove_cv_t<std::remove_pointer_t<decltype(def)>>;
            if constexpr (std::is_same_v<D, RecordDef>) {
                auto r = std::make_unique<RecordType>();
                r->kind = Kind::Record;
                r->def = def;
                t = std::move(r);
            } else if constexpr (std::is_same_v<D, EnumDef>) {
                auto e = std::make_unique<EnumType>();
                e->kind = Kind::Enum;
                e->open = def->open;
                e->declaredCount = std::max<int>(def->memberCount, def->declaredCount);
                for (int i = 0; i < def->memberCount; ++i) e->members.append(QString::fromUtf8(def->members[i]));
                t = std::move(e);
            } else if constexpr (std::is_same_v<D, ArrayDef>) {
                auto a = std::make_unique<ArrayType>();
                a->kind = Kind::Array;
                a->itemKind = def->itemKind;
                a->itemName = Text(def->itemName);
                t = std::move(a);
            } else {
                auto s = std::make_unique<SimpleType>();
                s->kind = def->kind;
                t = std::move(s);
            }
            t->name = Text(def->name);
            t->ns = Text(def->ns);
            t->xmlName = Text(def->xmlName);
        },
        entry);
    resolvedByName_.insert(t->name, t.get());
    const QString key = XmlKey(t->ns, t->xmlName);
    if (!byXml_.contains(key)) byXml_.insert(key, t.get());
    types_.push_back(std::move(t));
}

const TypeInfo* TypeRegistry::Lookup(const char* name, Kind kind, const QString& where)
{
    const TypeInfo* t = name ? resolvedByName_.value(QString::fromUtf8(name)) : nullptr;
    if (!t || t->kind != kind) {
        Problem(QStringLiteral("%1 refers to %2, which is not a registered type of that kind").arg(where, Text(name)));
        return nullptr;
    }
    return t;
}

// Second pass: references by name, base chains and the flattened field lists.
void TypeRegistry::Resolve(size_t at)
{
    TypeInfo* t = types_[at].get();
    if (auto* a = dynamic_cast<ArrayType*>(t)) {
        const ArrayDef* def = std::get<const ArrayDef*>(entries_[at]);
        if (a->itemKind == Kind::Array) {  // no reader or writer handles items that are arrays themselves
            Problem(QStringLiteral("%1 is an array of arrays, which is not supported").arg(a->name));
            return;
        }
        if (a->itemKind == Kind::Record || a->itemKind == Kind::Enum)
            a->itemType = Lookup(def->itemType, a->itemKind, a->name);
        if (a->itemName.isEmpty()) a->itemName = a->itemType ? a->itemType->xmlName : XsdName(a->itemKind);
        return;
    }
    auto* r = dynamic_cast<RecordType*>(t);
    if (!r || !r->fields.empty() || r->base) return;
    // Bases first; a chain that comes back to itself is linked nowhere, so that no
    // walk up a chain can go round for ever.
    std::vector<RecordType*> chain{r};
    for (RecordType* c = r; c->def->base;) {
        auto* b = const_cast<RecordType*>(static_cast<const RecordType*>(Lookup(c->def->base, Kind::Record, c->name)));
        if (!b) break;
        if (std::find(chain.begin(), chain.end(), b) != chain.end()) {
            Problem(QStringLiteral("%1 derives from itself").arg(r->name));
            return;
        }
        chain.push_back(b);
        c = b;
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->base = chain[i + 1];
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        RecordType* c = *it;
        if (!c->fields.empty()) continue;
        if (c->base) c->fields = c->base->fields;
        for (int i = 0; i < c->def->fieldCount; ++i) {
            const FieldDef& fd = c->def->fields[i];
            FieldInfo f;
            f.name = Text(fd.name);
            f.kind = fd.kind;
            f.flags = fd.flags;
            f.ns = (fd.flags & Unqualified) ? QString() : c->ns;
            f.index = int(c->fields.size());
            if (fd.kind == Kind::Record || fd.kind == Kind::Enum || fd.kind == Kind::Array)
                f.type = Lookup(fd.type, fd.kind, c->name + QLatin1Char('.') + f.name);
            if (f.kind == Kind::Array && f.type) f.itemName = static_cast<const ArrayType*>(f.type)->itemName;
            c->fields.push_back(f);
        }
    }
}

void TypeRegistry::Freeze() noexcept
{
    if (frozen_) return;
    try {
        for (const Entry& e : entries_) Build(e);
        // arrays before records, so that a field takes its array's default item name
        for (size_t i = 0; i < types_.size(); ++i)
            if (types_[i]->kind == Kind::Array) Resolve(i);
        for (size_t i = 0; i < types_.size(); ++i)
            if (types_[i]->kind != Kind::Array) Resolve(i);
        for (const ItemNameDef* d : itemNames_) {
            auto* r = const_cast<RecordType*>(Record(Text(d->record)));
            bool found = false;
            if (r) {
                // the name holds for the field in the type that declares it and in every type derived from it
                for (auto& t : types_) {
                    auto* derived = dynamic_cast<RecordType*>(t.get());
                    if (!derived || !derived->DerivesFrom(*r)) continue;
                    for (FieldInfo& f : derived->fields)
                        if (f.name == Text(d->field) && f.kind == Kind::Array) {
                            f.itemName = Text(d->itemName);
                            found = true;
                        }
                }
            }
            if (!found) Problem(QStringLiteral("item name for %1.%2, which is no array field of a registered contract").arg(Text(d->record), Text(d->field)));
        }
    } catch (...) {
        Problem(QStringLiteral("the type registry could not be completed"));
    }
    frozen_ = true;
    refused_ = !problems_.isEmpty();
}

QString TypeRegistry::Refusal() const
{
    if (!refused_) return {};
    return QCoreApplication::translate("soap", "Os tipos SOAP do módulo têm problemas de registro e não podem ser usados: %1")
        .arg(problems_.join(QStringLiteral("; ")));
}

void TypeRegistry::Serving() const
{
    if (refused_) throw SoapError(Refusal());
}

const std::vector<std::unique_ptr<TypeInfo>>& TypeRegistry::Types() const
{
    Serving();
    return types_;
}

const TypeInfo* TypeRegistry::Find(const QString& ns, const QString& xmlName) const
{
    Serving();
    return byXml_.value(XmlKey(ns, xmlName));
}

const TypeInfo* TypeRegistry::FindByName(const QString& name) const
{
    Serving();
    return resolvedByName_.value(name);
}

const RecordType* TypeRegistry::Record(const QString& name) const
{
    return dynamic_cast<const RecordType*>(FindByName(name));
}

const EnumType* TypeRegistry::Enum(const QString& name) const { return dynamic_cast<const EnumType*>(FindByName(name)); }

const ArrayType* TypeRegistry::Array(const QString& name) const { return dynamic_cast<const ArrayType*>(FindByName(name)); }

}  // namespace soap
