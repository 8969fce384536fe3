#pragma once
// Data-aware controls: each shows one field of a query's current row and writes
// the typed value into it when it loses the focus (or when the form finishes
// the pending edit before a save). Typing into a row in browse state puts the
// query into edit state first.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

#include "db/Query.h"

class Query;
class Field;
class QAbstractButton;

// The link of a control to one field of a query. Text the user typed and has
// not written yet is noted with the query (Pendente), which has it written
// (grava) before anything else writes the row, or dropped (descarta) with the row.
class FieldLink : public QObject, public EdicaoPendente {
    Q_OBJECT
public:
    FieldLink(QWidget* control, std::function<void()> refresh, std::function<void()> grava = {},
              std::function<void()> descarta = {});
    ~FieldLink() override;
    void Bind(Query* query, const QString& fieldName);
    Query* DataSet() const { return query_; }
    const QString& DataField() const { return field_; }
    Field* GetField() const;
    // The query in edit or insert state (a browse row is put into edit); false when it cannot be.
    bool BeginEdit() const;
    bool Refreshing() const { return refreshing_; }
    // The user typed text not written yet (true), or it was written or dropped.
    void Pendente(bool pendente);
    bool EstaPendente() const { return pendente_; }
    void GravaPendente() override;
    void DescartaPendente() override;
    // The text was refused and the user told so (true), or typed anew (false).
    void MarcaRecusaMostrada(bool mostrada) { recusaMostrada_ = mostrada; }
    bool RecusaMostrada() const override { return pendente_ && recusaMostrada_; }

private:
    void Refresh();
    QPointer<Query> query_;
    QString field_;
    std::function<void()> refresh_, grava_, descarta_;
    bool refreshing_ = false;
    bool pendente_ = false;
    bool recusaMostrada_ = false;
};

// Leave and enter handlers of a data-aware edit (the edit dialog detaches the
// leave handler while it finishes the pending edit).
struct EditHandlers {
    std::function<void(QWidget*)> OnEnter;
    std::function<void(QWidget*)> OnExit;
};

// The data-aware edit.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr, const QString& name = QString());
    void SetDataSource(Query* query, const QString& fieldName);
    Query* DataSet() const { return link_.DataSet(); }
    Field* GetField() const { return link_.GetField(); }

    // Writes the text into the field when it differs from the field's value.
    void UpdateRecord();

    // F3 clicks this button (the editor's search).
    QAbstractButton* SearchButton = nullptr;
    EditHandlers Handlers;
    // When set, reads the typed text instead of the plain conversion (and may refuse it with a message).
    std::function<QVariant(const QString&)> LeTexto;

protected:
    virtual QString FieldToText(const Field& f) const;
    virtual QVariant TextToValue(const QString& text) const;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void Refresh();

    FieldLink link_;
    QString shown_;  // the text last shown from the field
};

// Numbers with a fixed count of decimals, shown with grouping ("#,0.00").
class TDBNumEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBNumEdit(QWidget* parent = nullptr, const QString& name = QString(), int decimals = 2);
    int Decimals;

protected:
    QString FieldToText(const Field& f) const override;
    QVariant TextToValue(const QString& text) const override;
    void focusInEvent(QFocusEvent* e) override;
};

// Dates typed as "dd/mm/yyyy".
class TDBDateEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr, const QString& name = QString());

protected:
    QString FieldToText(const Field& f) const override;
    QVariant TextToValue(const QString& text) const override;
};

// A memo: Enter stays a line break.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr, const QString& name = QString());
    void SetDataSource(Query* query, const QString& fieldName);
    void UpdateRecord();
    bool ReadOnly() const { return isReadOnly(); }

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Refresh();
    FieldLink link_;
    QString shown_;
    bool carregando_ = false;  // the field's text being shown, not typed
};

// A check box writing ValueChecked or ValueUnchecked.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
    void SetDataSource(Query* query, const QString& fieldName);
    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;

private:
    void Refresh();
    FieldLink link_;
};

// A lookup combo box: shows ListField of the ListSource row whose KeyField
// equals the field, and writes the chosen row's KeyField into the field.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr, const QString& name = QString());
    void SetDataSource(Query* query, const QString& fieldName);
    void SetListSource(Query* list, const QString& keyField, const QString& listField);
    // Reads the list again (after the list query was reopened).
    void ReloadList();
    QVariant KeyValue() const;
    EditHandlers Handlers;
    // Read-only: shows the field's value and takes the focus, but no choice changes it.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void showPopup() override;
    // As wide as the longest choice (within the screen), so the form
    // opens wide enough to show whichever is chosen; it may shrink to 30 characters.
    QSize sizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void Refresh();
    void Chosen(int index);
    FieldLink link_;
    QPointer<Query> list_;
    QString keyField_, listField_;
    bool loading_ = false;
    bool readOnly_ = false;
};

// A label showing one field of the current row (read only). A long value
// never widens its form: it shows cut with "…" where the room ends, whole in
// its tool tip; with word wrap set, it goes on over more lines instead.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr, const QString& name = QString());
    void SetDataSource(Query* query, const QString& fieldName);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();
    // The width a word-wrapped value takes before it breaks onto another line.
    int LarguraQuebrando() const;
    FieldLink link_;
};

// Writes the pending text of a focused data-aware control into its field.
void FinalizaEdicao(QWidget* control);

// The caption the form shows for a control: the label whose buddy it is, or
// the label of its row in a form layout ("" when it has none).
QString RotuloDoControle(const QWidget* controle);
// The text typed for a field, read in the field's type: a number, a whole
// number or a date as the user types them; blank text is null. A text that is
// none is refused naming the caption (when there is one), never the column.
QVariant LeValorDigitado(const Field& f, const QString& texto, const QString& rotulo);
// Refuses a value read from a typed text that its column cannot take: a text
// past its characters, a number past its digits or decimals, a whole number
// past its type's range; the message names the caption (when there is one).
void ConfereTamanho(const Field& f, const QVariant& valor, const QString& texto, const QString& rotulo);
