#pragma once
// Query: SQL held as lines, named parameters, a fetched row set with a current
// row, typed fields with old values, the browse / edit / insert states, hooks,
// and cached updates applied through an update object.
#include "Database.h"
#include "SqlParams.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CursorAdiantado;
class ExactDecimal;
class Query;

// A control that holds text typed for a field and not yet written into the
// row (a data-aware edit the user typed in and has not left).
class EdicaoPendente {
public:
    // Writes the typed text into its field (may refuse it with the field's message).
    virtual void GravaPendente() = 0;
    // Drops the typed text: the row it was typed for went (cancelled, closed, moved away).
    virtual void DescartaPendente() = 0;
    // The typed text was refused and the user told so when leaving the control.
    virtual bool RecusaMostrada() const { return false; }

protected:
    ~EdicaoPendente() = default;
};

enum class FieldType { String, Integer, LargeInt, Float, Boolean, DateTime, Blob };
enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The most a column takes, as the server describes its type: a text's
// characters (varchar(n), char(n)), a number's digits and decimals
// (numeric(p,s)) or a whole-number type's range. Zero where nothing is said.
struct TamanhoCampo {
    int caracteres = 0;           // most characters; 0: any
    int digitos = 0;              // numeric(p,s): p; 0: any
    int decimais = -1;            // numeric(p,s): s; -1: any
    qint64 minimo = 0, maximo = 0;  // smallint, integer, bigint; both 0: no range
};
TamanhoCampo TamanhoDoTipo(unsigned tipo, int modificador);

class Field {
public:
    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Index() const { return index_; }
    Query& DataSet() const { return *query_; }

    bool IsNull() const;
    QVariant Value() const;      // typed value; an invalid QVariant for null
    QVariant OldValue() const;   // the value as the server has it (before cached changes)
    QString AsString() const;    // the general conversion; null gives ""
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    // A numeric column's exact value (other numbers converted; text parsed).
    ExactDecimal AsDecimal() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    // Appends the general conversion of the value to text, in UTF-8 (the line writer's path).
    void AppendText(std::string& out) const;
    bool Exact() const { return exact_; }  // a numeric column read as exact decimals
    // What the column takes: that of the column of the same name in the table
    // the query's update object writes, else that of the result's own type.
    TamanhoCampo Tamanho() const;

    // Writes the field in edit or insert state (converted to the field's type).
    void SetValue(const QVariant& value);
    void Clear() { SetValue(QVariant()); }
    bool Modified() const;  // changed in the current edit (blob fields)

    // The decimals the column's numbers carry, as the server describes the
    // result: a numeric(p,s) column's s; two for a number without a declared
    // scale (a sum or another amount the statement computes; money is the
    // suite's only such number); none for the whole-number types. -1 for a
    // column that holds no number.
    int Casas() const;
    // The display format in force: DisplayFormat when set, else one of the
    // column's decimals ("#,0.00" for two; empty, the number as it is, for a
    // whole-number column or a numeric of scale 0, which hold codes).
    QString FormatoExibicao() const;

    // Display settings used by grids and reports.
    QString DisplayLabel;
    QString DisplayFormat;   // "#,0.00" and the like for numbers, a date mask for dates
    int DisplayWidth = 0;
    bool Visible = true;
    bool ReadOnly = false;
    QString DisplayText() const;  // the current value's TextoExibido
    // A value of this column as a grid or a label shows it: through `formato`
    // (empty: FormatoExibicao()); a date without its time at midnight.
    QString TextoExibido(const QVariant& value, const QString& formato = QString()) const;

private:
    friend class Query;
    Field(Query* query, int index, QString name, FieldType type, bool exact = false, unsigned tipo = 0, int modificador = -1)
        : query_(query), index_(index), name_(std::move(name)), type_(type), exact_(exact), tipo_(tipo), modificador_(modificador) {}
    Query* query_;
    int index_;
    QString name_;
    FieldType type_;
    bool exact_;  // a numeric column: its values are exact decimals
    unsigned tipo_;     // the server's type of the result column
    int modificador_;   // and its modifier (-1: none)
    mutable std::optional<TamanhoCampo> tamanho_;
};

class Param {
public:
    const QString& Name() const { return name_; }
    void SetValue(const QVariant& value) { value_ = value; bound_ = true; }
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }
    void SetAsDate(const QDate& v) { SetValue(QDateTime(v, QTime(0, 0))); }
    void Clear() { SetValue(QVariant()); }
    const QVariant& Value() const { return value_; }
    bool Bound() const { return bound_; }

private:
    friend class Query;
    explicit Param(QString name) : name_(std::move(name)) {}
    QString name_;
    QVariant value_;
    bool bound_ = false;
};

// Statements that apply a cached change: ":NAME" reads the field's new value,
// ":OLD_NAME" its value before the change.
// The statements that apply a query's cached updates; owned by the form that
// declares it (its QObject parent).
class UpdateSql : public QObject {
public:
    explicit UpdateSql(QObject* owner = nullptr) : QObject(owner) {}
    QStringList ModifySQL;
    QStringList InsertSQL;
    QStringList DeleteSQL;
};

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr, QString databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    QStringList SQL;
    QString DatabaseName;
    bool CachedUpdates = false;
    UpdateSql* UpdateObject = nullptr;
    // Reads the rows in batches through a server cursor, keeping only the
    // current batch (forward reading only; needs an explicit transaction). The
    // next batch is read ahead while the current one is worked on.
    bool UniDirectional = false;
    int FetchSize = 2000;
    // Reads the rows in batches through a server cursor as they are needed (a
    // grid scrolling down, Next or SetRecNo past the rows read), keeping every
    // row read; Last, Locate and RecordCount read the rest first. Only outside
    // an explicit transaction (inside one every row is read at the open).
    bool FetchOnDemand = false;
    bool AllFetched() const { return cursorDone_; }
    // Reads the next batch; returns the rows added (0 at the end).
    int FetchMore();
    void FetchAll();

    // Count and sums of numeric fields over the whole result, the rows not
    // read yet included: one aggregate statement over the query's SQL (once per
    // open), adjusted by the changes made here since. A numeric column sums
    // exactly (an ExactDecimal); null when no row has a value.
    struct Totals {
        qint64 rows = 0;
        std::vector<QVariant> sums;
    };
    Totals ServerTotals(const QStringList& fieldNames);

    // Hooks, as the forms bind them.
    std::function<void(Query&)> BeforeOpen, AfterOpen, BeforeClose, AfterClose, AfterScroll;
    std::function<void(Query&)> BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit;
    std::function<void(Query&)> BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;

    // Parameters of the current SQL, by name (case-insensitive). Raises when
    // the SQL has no such parameter.
    Param& ParamByName(const QString& name);
    QStringList ParamNames() const;

    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Runs a statement that returns no rows (or whose rows are ignored).
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    Database& GetDatabase() const;

    DataSetState State() const { return state_; }
    int RecordCount() const;
    int RecNo() const { return IsEmpty() ? 0 : cursor_ + 1; }  // 1-based; 0 when empty
    bool IsEmpty() const;
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveBy(int distance);
    void SetRecNo(int recNo);
    bool Locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false);

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The current row as the server sent it (browse state, nothing changed
    // here): its result and row number, for readers of many fields of one row
    // at once (the line writer). False otherwise.
    bool CurrentServerRow(const PGresult*& result, int& row) const;
    Field& Fields(int index) const;        // raises EListError outside the range
    // Changes whenever the field list is built again (an open), never the same
    // for two field lists: readers keep what they resolved per field list by it.
    unsigned long long FieldListSerial() const { return fieldListSerial_; }
    Field& FieldByName(const QString& name) const;  // raises when missing
    Field* FindField(const QString& name) const;
    QStringList FieldNames() const;

    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    UpdateStatus RecordUpdateStatus() const;

    // Sends the pending changes through the update object inside the caller's
    // transaction; the cache stays pending until CommitUpdates.
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;

    // Closes and opens again, keeping the current row number where it can.
    void Refresh();

    // Text typed in a control and not yet written: it goes into the row before
    // anything else writes a field of the row, moves from it or posts it, so a
    // lookup, a dialog or a button acting on the row never loses it; a cancel,
    // a delete, a close or an open drops it.
    void AnotaEdicaoPendente(EdicaoPendente* controle);
    void RetiraEdicaoPendente(EdicaoPendente* controle);
    // Writes every pending text into the row now (the first refusal stops it).
    void UpdateRecord();

    // The row as the code left it once it was prepared (the new-record steps
    // of Insert, the values read by Edit, or what a form's show step set and
    // noted with MarcaPreparado): a field differing from that and from its
    // stored value is the user's change. False outside edit and insert.
    void MarcaPreparado();
    bool AlteradoDesdePreparo() const;

    // While an edit dialog holds the current row, grids show what is stored:
    // the row being typed and changes not yet committed stay out of the rows,
    // the current row and the totals that Display* and ServerTotals give (the
    // fields still read the row being typed). Nested: each true needs its false.
    void MostraSoGravado(bool ligado);
    bool SoGravado() const { return soGravado_ > 0; }

    // Read access for grids, without moving the current row: the rows in
    // display order, the row being inserted counted at its place.
    int DisplayRowCount() const;
    int DisplayCurrentRow() const;  // -1 when there is none
    QVariant DisplayValue(int row, int col) const;

    // Used by Database when it goes away.
    void DetachFromDatabase(Database* db);
    // The size of the column named campo in a table the update object writes
    // (INSERT INTO / UPDATE); none when no such table has it.
    std::optional<TamanhoCampo> TamanhoNaAtualizacao(const QString& campo) const;

signals:
    void stateChanged();
    void recordChanged();   // the current row moved, or its values changed
    void dataSetChanged();  // opened, closed, refreshed, rows added or removed
    void rowsFetched(int first, int count);  // rows read on demand, appended at the end

private:
    friend class Field;
    struct Row {
        std::shared_ptr<PGresult> batch;  // server row (null for a row inserted here)
        int index = -1;                   // position inside the batch
        double ordinal = 0;               // position order, to restore the order after CancelUpdates
        std::vector<QVariant> values;     // current values when changed here (empty: read from the batch)
        std::vector<QVariant> base;       // values the server holds after CommitUpdates (empty: the batch)
        UpdateStatus status = UpdateStatus::Unmodified;
        long long changeSeq = 0;
    };

    QVariant Decode(const PGresult* res, int row, int col) const;
    QVariant RowValue(const Row& row, int col) const;
    QVariant RowBaseValue(const Row& row, int col) const;
    QVariant CurrentValue(int col) const;
    QVariant CurrentOldValue(int col) const;
    const Row* CurrentRow() const;
    QVariant ConvertForField(const Field& f, const QVariant& v) const;
    std::vector<BoundValue> BindParams(const QStringList& names) const;
    void Prepare(ParsedSql& parsed, std::vector<BoundValue>& values) const;
    void BuildFields(const PGresult* res);
    int FetchBatch();  // returns the rows fetched
    void FetchUpTo(int rows);
    QVariant BatchValue(const Row& row, int col) const;
    void CheckBrowse(const char* operation) const;
    void ApplyRow(const Row& row);
    void SetState(DataSetState s);
    void Scrolled();
    void CheckBrowseMode();
    void CheckWritable(const char* operation) const;
    void CloseCursor();
    void DescartaPendentes();
    // Before a field is written: the pending texts go in first, but one the
    // user was told is refused stays typed (the post refuses it again) and
    // never stops the write of another field.
    void GravaPendentesAceitos();
    // Stored view: the rows_ index of a display row, and back (-1: none).
    int LinhaGravada(int displayRow) const;
    int PosicaoGravada(int rowIndex) const;

    std::map<QString, std::unique_ptr<Param>> params_;  // keyed by upper-case name
    std::vector<std::unique_ptr<Field>> fields_;
    unsigned long long fieldListSerial_ = 0;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    std::vector<QVariant> editBuffer_;
    std::vector<bool> editModified_;
    int cursor_ = -1;
    int insertPos_ = -1;
    bool eof_ = true, bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    int rowsAffected_ = 0;
    long long changeCounter_ = 0;
    long long fetched_ = 0;
    Database* openDb_ = nullptr;
    QByteArray cursorName_;
    std::unique_ptr<CursorAdiantado> ahead_;  // unidirectional: the batches read ahead
    unsigned pumpCount_ = 0;
    unsigned cursorSession_ = 0;  // the server session the cursor lives in
    bool cursorDone_ = true;
    int batchBase_ = 0;  // unidirectional: RecNo of the first row held
    bool holdCursor_ = false;  // fetched on demand through a hold cursor
    std::vector<Row> removed_;  // server rows deleted here since the open (totals)
    QStringList totalsFields_;
    std::optional<Totals> serverTotals_;  // the aggregate as read at the open
    std::vector<EdicaoPendente*> pendentes_;
    bool gravandoPendentes_ = false;
    std::vector<QVariant> preparado_;  // the row as prepared (edit and insert)
    int soGravado_ = 0;
};
