#pragma once
// The type registry: contracts, enumerations, arrays and simple types by
// registered name and by namespace and XML name. Units register constant
// definitions while the module loads; Freeze then resolves every reference by
// name. Registration never throws (an exception while the library loads would
// end the host): a clash is recorded as a problem and the first entry stays.
#include "SoapTypes.h"

#include <QHash>
#include <memory>
#include <variant>

namespace soap {

class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void Register(const RecordDef& def) noexcept;
    void Register(const EnumDef& def) noexcept;
    void Register(const ArrayDef& def) noexcept;
    void Register(const SimpleDef& def) noexcept;
    void RegisterItemName(const ItemNameDef& def) noexcept;

    // Resolves every reference; what cannot be resolved is recorded in Problems().
    // A registry that has any problem by then refuses to serve.
    void Freeze() noexcept;
    bool Frozen() const { return frozen_; }
    bool Refused() const { return refused_; }
    // Why the registry refuses to serve, naming its problems; empty while it serves.
    QString Refusal() const;

    // Conflicting registrations and dangling references, in the order found.
    const QStringList& Problems() const { return problems_; }

    // Lookups (after Freeze); each throws SoapError, with the refusal, when the registry
    // refuses to serve. By namespace and XML name: the first type registered under them.
    const TypeInfo* Find(const QString& ns, const QString& xmlName) const;
    const TypeInfo* FindByName(const QString& name) const;
    const RecordType* Record(const QString& name) const;
    const EnumType* Enum(const QString& name) const;
    const ArrayType* Array(const QString& name) const;

    int EntryCount() const { return int(entries_.size()); }
    int ItemNameCount() const { return int(itemNames_.size()); }
    // Every resolved type in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& Types() const;

private:
    using Entry = std::variant<const RecordDef*, const EnumDef*, const ArrayDef*, const SimpleDef*>;
    template <typename Def> void Add(const Def& def) noexcept;
    void Problem(const QString& text) noexcept;
    void Build(const Entry& entry);
    void Resolve(size_t at);
    const TypeInfo* Lookup(const char* name, Kind kind, const QString& where);

    void Serving() const;

    bool frozen_ = false;
    bool refused_ = false;
    std::vector<Entry> entries_;
    std::vector<const ItemNameDef*> itemNames_;
    QHash<QString, size_t> byName_;  // registered name -> entry
    std::vector<std::unique_ptr<TypeInfo>> types_;
    QHash<QString, const TypeInfo*> resolvedByName_;
    QHash<QString, const TypeInfo*> byXml_;  // "ns\nxml" -> first type
    QStringList problems_;
};

}  // namespace soap
