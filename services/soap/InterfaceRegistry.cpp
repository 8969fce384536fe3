#include "InterfaceRegistry.h"

#include "SoapErrors.h"
#include "TypeRegistry.h"

#include <QCoreApplication>

namespace soap {

namespace {
QString Text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
}

const Operation* Interface::Find(QStringView operation) const
{
    for (const Operation& op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

QString Interface::SoapAction(const Operation& op) const
{
    QString action = soapAction;
    return action.replace(QStringLiteral("%operationName%"), op.wireName);
}

InterfaceRegistry::InterfaceRegistry() = default;
InterfaceRegistry::~InterfaceRegistry() = default;

void InterfaceRegistry::Problem(const QString& text) noexcept
{
    if (frozen_) refused_ = true;  // found after freezing (a late registration): serving stops now
    try {
        problems_.append(text);
    } catch (...) {
    }
}

void InterfaceRegistry::Register(const InterfaceDef& def) noexcept
{
    try {
        if (frozen_) {
            Problem(QStringLiteral("interface %1 registered after the registry was frozen").arg(Text(def.name)));
            return;
        }
        for (const InterfaceDef* old : defs_) {
            if (Text(old->name) != Text(def.name)) continue;
            if (old != &def) Problem(QStringLiteral("interface %1 registered again with another definition").arg(Text(def.name)));
            return;
        }
        defs_.push_back(&def);
    } catch (...) {
        Problem(QStringLiteral("interface registration failed"));
    }
}

Param InterfaceRegistry::ResolveParam(const ParamDef& def, const TypeRegistry& types, const QString& where)
{
    Param p;
    p.name = Text(def.name);
    p.wireName = def.externalName ? Text(def.externalName) : p.name;
    p.kind = def.kind;
    p.flags = def.flags;
    p.ns = Text(def.ns);
    p.direction = def.direction;
    p.registered = def.registered;
    if (def.kind == Kind::Record || def.kind == Kind::Enum || def.kind == Kind::Array) {
        p.type = types.FindByName(Text(def.type));
        if (!p.type || p.type->kind != def.kind)
            Problem(QStringLiteral("%1 refers to %2, which is not a registered type of that kind").arg(where, Text(def.type)));
    }
    if (def.kind == Kind::Array) {
        p.itemName = Text(def.itemName);
        if (p.itemName.isEmpty() && p.type) p.itemName = static_cast<const ArrayType*>(p.type)->itemName;
    }
    return p;
}

void InterfaceRegistry::Freeze(const TypeRegistry& types) noexcept
{
    if (frozen_) return;
    if (types.Refused()) {
        Problem(QStringLiteral("the type registry refuses to serve"));
        frozen_ = refused_ = true;
        return;
    }
    try {
        for (const InterfaceDef* def : defs_) {
            auto itf = std::make_unique<Interface>();
            itf->def = def;
            itf->name = Text(def->name);
            itf->ns = Text(def->ns);
            itf->encoding = Text(def->encoding);
            itf->soapAction = Text(def->soapAction);
            itf->style = def->style;
            itf->registeredOnly = def->registeredOnly;
            for (int i = 0; i < def->operationCount; ++i) {
                const OperationDef& od = def->operations[i];
                Operation op;
                op.name = Text(od.name);
                op.wireName = od.externalName ? Text(od.externalName) : op.name;
                op.responseName = od.responseName ? Text(od.responseName) : QString::fromLatin1(kDefaultResultName);
                op.responseFlags = od.responseFlags;
                op.responseNameRegistered = od.responseName != nullptr;
                op.registeredOnly = od.registeredOnly || def->registeredOnly;
                const QString where = itf->name + QLatin1Char('.') + op.name;
                for (int k = 0; k < od.paramCount; ++k) op.params.push_back(ResolveParam(od.params[k], types, where));
                op.result = ResolveParam(od.result, types, where);
                if (op.result.kind != Kind::None) {
                    op.result.wireName = op.responseName;
                    op.result.flags |= od.responseFlags;
                }
                itf->operations.push_back(std::move(op));
            }
            for (int i = 0; i < def->headerCount; ++i) {
                const HeaderDef& hd = def->headers[i];
                Header h;
                h.type = types.Record(Text(hd.type));
                if (!h.type) Problem(QStringLiteral("header %1 of %2 is not a registered contract").arg(Text(hd.type), itf->name));
                h.name = Text(hd.name);
                h.ns = Text(hd.ns);
                h.required = hd.required;
                h.directions = hd.directions;
                itf->headers.push_back(h);
            }
            byName_.insert(itf->name, itf.get());
            interfaces_.push_back(std::move(itf));
        }
    } catch (...) {
        Problem(QStringLiteral("the interface registry could not be completed"));
    }
    frozen_ = true;
    refused_ = !problems_.isEmpty();
}

QString InterfaceRegistry::Refusal() const
{
    if (!refused_) return {};
    return QCoreApplication::translate("soap", "As interfaces SOAP do módulo têm problemas de registro e não podem ser usadas: %1")
        .arg(problems_.join(QStringLiteral("; ")));
}

void InterfaceRegistry::Serving() const
{
    if (refused_) throw SoapError(Refusal());
}

const Interface* InterfaceRegistry::Find(const QString& name) const
{
    Serving();
    return byName_.value(name);
}

const std::vector<std::unique_ptr<Interface>>& InterfaceRegistry::Interfaces() const
{
    Serving();
    return interfaces_;
}

}  // namespace soap
