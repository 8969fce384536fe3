#include "DataControls.h"

#include "DBGrid.h"
#include "U_VORTA.h"
#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Query.h"
#include "ui/Guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFormLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QScreen>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>

namespace {
// The focus leaves a control when the user moves it, not when another window
// (a message box, the error screen) comes up over the form: the control's
// leave step must not run again behind the box that its own error opened.
bool SaiDoControle(const QFocusEvent* e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}
}  // namespace

// ---------------------------------------------------------------- edit

TDBEdit::TDBEdit(QWidget* parent, const QString& name)
    : QLineEdit(parent), link_(this, [this] { Refresh(); }, [this] { UpdateRecord(); }, [this] {
          setModified(false);
          Refresh();
      })
{
    if (!name.isEmpty()) setObjectName(name);
    // what the user types stays until it is written into the row (even when the
    // focus went to a dialog or a button first) or the row goes
    connect(this, &QLineEdit::textEdited, this, [this] {
        link_.MarcaRecusaMostrada(false);  // typed anew: not the text refused
        link_.Pendente(!isReadOnly() && isModified());
    });
}

void TDBEdit::SetDataSource(Query* query, const QString& fieldName) { link_.Bind(query, fieldName); }

QString TDBEdit::FieldToText(const Field& f) const
{
    if (f.DataType() == FieldType::DateTime && !f.IsNull() && f.AsDateTime().time() == QTime(0, 0))
        return f.AsDateTime().date().toString(Formats::ShortDateFormat);
    return f.IsNull() ? QString() : f.AsString();
}

QVariant TDBEdit::TextToValue(const QString& text) const
{
    const Field* f = link_.GetField();
    if (!f || f->DataType() == FieldType::String) return text.isEmpty() ? QVariant() : QVariant(text);
    return LeValorDigitado(*f, text, RotuloDoControle(this));
}

void TDBEdit::Refresh()
{
    // while the user types, the field's echo of the same value must not reset the cursor
    Field* f = link_.GetField();
    // a text is kept within its column as it is typed
    const int caracteres = f && f->DataType() == FieldType::String ? f->Tamanho().caracteres : 0;
    const int maximo = caracteres > 0 ? caracteres : 32767;
    if (maxLength() != maximo && !(hasFocus() && isModified())) setMaxLength(maximo);
    const QString text = f ? FieldToText(*f) : QString();
    shown_ = text;
    if ((hasFocus() || link_.EstaPendente()) && isModified()) return;
    setText(text);
    setModified(false);
}

void TDBEdit::UpdateRecord()
{
    Field* f = link_.GetField();
    if (!f || isReadOnly() || !isModified()) {
        link_.Pendente(false);
        return;
    }
    const QVariant value = LeTexto ? LeTexto(text()) : TextToValue(text());
    ConfereTamanho(*f, value, text(), RotuloDoControle(this));
    link_.Pendente(false);  // written now: writing the field must not ask for it again
    if (Formats::VariantToStr(value) == Formats::VariantToStr(f->Value())) {
        setModified(false);
        return;
    }
    if (!link_.BeginEdit()) return;
    setModified(false);
    f->SetValue(value);
}

void TDBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (Handlers.OnEnter) Guarded([&] { Handlers.OnEnter(this); });
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!SaiDoControle(e)) return;  // a context menu or another window keeps the edit going
    bool written = false;
    Guarded([&] {
        UpdateRecord();
        written = true;
    });
    if (!written) {
        link_.MarcaRecusaMostrada(true);  // told once: another field's write does not tell it again
        Refresh();
        return;
    }
    if (Handlers.OnExit) Guarded([&] { Handlers.OnExit(this); });
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3 && SearchButton) {
        if (SearchButton->isEnabled() && SearchButton->isVisible()) SearchButton->click();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- numbers

TDBNumEdit::TDBNumEdit(QWidget* parent, const QString& name, int decimals) : TDBEdit(parent, name), Decimals(decimals)
{
    setAlignment(Qt::AlignRight);
}

QString TDBNumEdit::FieldToText(const Field& f) const
{
    if (f.IsNull()) return {};
    return f.AsDecimal().Format(Decimals);
}

QVariant TDBNumEdit::TextToValue(const QString& text) const
{
    if (text.trimmed().isEmpty()) return {};
    return QVariant::fromValue(Formats::LeNumeroDigitado(text, RotuloDoControle(this)));
}

void TDBNumEdit::focusInEvent(QFocusEvent* e)
{
    TDBEdit::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

// ---------------------------------------------------------------- dates

TDBDateEdit::TDBDateEdit(QWidget* parent, const QString& name) : TDBEdit(parent, name)
{
    setInputMask(QStringLiteral("00/00/0000;_"));
}

QString TDBDateEdit::FieldToText(const Field& f) const
{
    return f.IsNull() ? QString() : f.AsDateTime().date().toString(Formats::ShortDateFormat);
}

QVariant TDBDateEdit::TextToValue(const QString& text) const
{
    QString digits = text;
    digits.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (digits.trimmed().isEmpty()) return {};
    return QDateTime(Formats::LeDataDigitada(text, RotuloDoControle(this)), QTime(0, 0));
}

// ---------------------------------------------------------------- memo

TDBMemo::TDBMemo(QWidget* parent, const QString& name)
    : QPlainTextEdit(parent), link_(this, [this] { Refresh(); }, [this] { UpdateRecord(); }, [this] {
          document()->setModified(false);
          Refresh();
      })
{
    if (!name.isEmpty()) setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!carregando_) link_.Pendente(!isReadOnly() && document()->isModified());
    });
}

void TDBMemo::SetDataSource(Query* query, const QString& fieldName) { link_.Bind(query, fieldName); }

void TDBMemo::Refresh()
{
    Field* f = link_.GetField();
    shown_ = f ? f->AsString() : QString();
    if ((hasFocus() || link_.EstaPendente()) && document()->isModified()) return;
    carregando_ = true;
    setPlainText(shown_);
    carregando_ = false;
    document()->setModified(false);
}

void TDBMemo::UpdateRecord()
{
    Field* f = link_.GetField();
    if (!f || isReadOnly() || !document()->isModified()) {
        link_.Pendente(false);
        return;
    }
    const QString text = toPlainText();
    ConfereTamanho(*f, text, text, RotuloDoControle(this));
    link_.Pendente(false);
    document()->setModified(false);
    if (text == f->AsString() || !link_.BeginEdit()) return;
    f->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
}

void TDBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (SaiDoControle(e)) Guarded([&] { UpdateRecord(); });
}

void TDBMemo::keyPressEvent(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }

// ---------------------------------------------------------------- check box

TDBCheckBox::TDBCheckBox(const QString& caption, QWidget* parent, const QString& name)
    : QCheckBox(caption, parent), link_(this, [this] { Refresh(); })
{
    if (!name.isEmpty()) setObjectName(name);
    ConnectGuarded(this, &QCheckBox::toggled, this, [this](bool on) {
        if (link_.Refreshing()) return;
        Field* f = link_.GetField();
        if (!f) return;
        const QVariant value = on ? ValueChecked : ValueUnchecked;
        if (Formats::VariantToStr(value) == f->AsString()) return;
        if (!link_.BeginEdit()) {
            Refresh();
            return;
        }
        f->SetValue(value);
    });
}

void TDBCheckBox::SetDataSource(Query* query, const QString& fieldName) { link_.Bind(query, fieldName); }

void TDBCheckBox::Refresh()
{
    Field* f = link_.GetField();
    const bool on = f && !f->IsNull() && f->AsString() == Formats::VariantToStr(ValueChecked);
    if (isChecked() != on) {
        const bool old = blockSignals(true);
        setChecked(on);
        blockSignals(old);
    }
}

// ---------------------------------------------------------------- lookup combo

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent, const QString& name) : QComboBox(parent), link_(this, [this] { Refresh(); })
{
    if (!name.isEmpty()) setObjectName(name);
    setEditable(false);
    // a list of long descriptions must not widen the form past the screen;
    // the drop-down still shows them whole
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
    view()->setTextElideMode(Qt::ElideNone);
    ConnectGuarded(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

QSize TDBLookupComboBox::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    int texto = 0;
    for (int i = 0; i < count(); ++i) texto = std::max(texto, fontMetrics().horizontalAdvance(itemText(i)));
    QStyleOptionComboBox o;
    initStyleOption(&o);
    const int inteiro = style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(texto + 4, fontMetrics().height()), this).width();
    // the longest choice whole, leaving the screen room for a caption beside
    const int limite = screen() ? screen()->availableGeometry().width() - 300 : inteiro;
    s.setWidth(std::max(s.width(), std::min(inteiro, limite)));
    return s;
}

void TDBLookupComboBox::SetDataSource(Query* query, const QString& fieldName) { link_.Bind(query, fieldName); }

void TDBLookupComboBox::SetListSource(Query* list, const QString& keyField, const QString& listField)
{
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list) connect(list, &Query::dataSetChanged, this, &TDBLookupComboBox::ReloadList);
    ReloadList();
}

void TDBLookupComboBox::ReloadList()
{
    loading_ = true;
    clear();
    if (list_ && list_->Active()) {
        const Field* key = list_->FindField(keyField_);
        const Field* text = list_->FindField(listField_);
        if (key && text)
            for (int r = 0; r < list_->DisplayRowCount(); ++r)
                addItem(Formats::VariantToStr(list_->DisplayValue(r, text->Index())), list_->DisplayValue(r, key->Index()));
    }
    loading_ = false;
    updateGeometry();  // the longest choice may have changed
    Refresh();
}

QVariant TDBLookupComboBox::KeyValue() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void TDBLookupComboBox::Refresh()
{
    if (loading_) return;
    Field* f = link_.GetField();
    int found = -1;
    if (f && !f->IsNull()) {
        const QString key = f->AsString();
        for (int i = 0; i < count(); ++i)
            if (Formats::VariantToStr(itemData(i)) == key) { found = i; break; }
    }
    const bool old = blockSignals(true);
    setCurrentIndex(found);
    blockSignals(old);
}

void TDBLookupComboBox::showPopup()
{
    if (!readOnly_) QComboBox::showPopup();
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* e)
{
    // Tab, Enter and Esc still travel; keys that would choose another entry do nothing
    if (readOnly_ && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab && e->key() != Qt::Key_Return
        && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TDBLookupComboBox::wheelEvent(QWheelEvent* e)
{
    if (readOnly_) e->accept();
    else QComboBox::wheelEvent(e);
}

void TDBLookupComboBox::Chosen(int index)
{
    Field* f = link_.GetField();
    if (!f) return;
    if (readOnly_) {
        Refresh();
        return;
    }
    const QVariant key = index < 0 ? QVariant() : itemData(index);
    if (Formats::VariantToStr(key) == f->AsString()) return;
    if (!link_.BeginEdit()) {
        Refresh();
        return;
    }
    f->SetValue(key);
}

void TDBLookupComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (Handlers.OnEnter) Guarded([&] { Handlers.OnEnter(this); });
}

void TDBLookupComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (SaiDoControle(e) && Handlers.OnExit) Guarded([&] { Handlers.OnExit(this); });
}

// ---------------------------------------------------------------- label

TDBText::TDBText(QWidget* parent, const QString& name) : QLabel(parent), link_(this, [this] { Refresh(); })
{
    if (!name.isEmpty()) setObjectName(name);
}

void TDBText::SetDataSource(Query* query, const QString& fieldName) { link_.Bind(query, fieldName); }

void TDBText::Refresh()
{
    const Field* f = link_.GetField();
    setText(f ? f->DisplayText() : QString());
    setToolTip(text());
}

int TDBText::LarguraQuebrando() const { return fontMetrics().horizontalAdvance(QString(40, QLatin1Char('n'))); }

QSize TDBText::sizeHint() const
{
    if (!wordWrap()) return QLabel::sizeHint();
    // a long value goes on over more lines instead of widening its form
    const int largura = std::min(QLabel::sizeHint().width(), LarguraQuebrando());
    return {largura, heightForWidth(largura)};
}

QSize TDBText::minimumSizeHint() const
{
    if (wordWrap()) return sizeHint();
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(std::min(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM"))));
    return s;
}

void TDBText::paintEvent(QPaintEvent* event)
{
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString mostrado = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(), mostrado,
                          foregroundRole());
}

// ---------------------------------------------------------------- helpers

void FinalizaEdicao(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* e = qobject_cast<TDBEdit*>(w)) { e->UpdateRecord(); return; }
        if (auto* m = qobject_cast<TDBMemo*>(w)) { m->UpdateRecord(); return; }
        if (auto* g = qobject_cast<TDBGrid*>(w)) { g->CommitEdit(); return; }
    }
}

namespace {
bool LayoutContem(const QLayout* l, const QWidget* w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w || (item->layout() && LayoutContem(item->layout(), w))) return true;
    }
    return false;
}

QString TextoDoRotulo(const QLabel* l)
{
    QString t = l->text();
    t.remove(QLatin1Char('&'));
    t = t.simplified();  // a caption on two lines reads as one
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t;
}
}  // namespace

QString RotuloDoControle(const QWidget* controle)
{
    if (!controle) return {};
    const QWidget* janela = controle->window();
    const auto rotulos = janela->findChildren<QLabel*>();
    for (const QLabel* l : rotulos)
        if (l->buddy() == controle) return TextoDoRotulo(l);
    const auto formularios = janela->findChildren<QFormLayout*>();
    for (const QFormLayout* f : formularios) {
        for (int linha = 0; linha < f->rowCount(); ++linha) {
            QLayoutItem* campo = f->itemAt(linha, QFormLayout::FieldRole);
            const QLayoutItem* rotulo = f->itemAt(linha, QFormLayout::LabelRole);
            if (!campo || !rotulo || !qobject_cast<QLabel*>(rotulo->widget())) continue;
            // the control itself, or inside the row's layout or the row's widget (an edit with its "%" beside it)
            if (campo->widget() == controle || (campo->widget() && campo->widget()->isAncestorOf(controle))
                || (campo->layout() && LayoutContem(campo->layout(), controle)))
                return TextoDoRotulo(static_cast<QLabel*>(rotulo->widget()));
        }
    }
    return {};
}

QVariant LeValorDigitado(const Field& f, const QString& texto, const QString& rotulo)
{
    if (f.DataType() == FieldType::String) return texto.isEmpty() ? QVariant() : QVariant(texto);
    if (texto.trimmed().isEmpty()) return {};
    switch (f.DataType()) {
    case FieldType::Float: {
        const ExactDecimal v = Formats::LeNumeroDigitado(texto, rotulo);
        return f.Exact() ? QVariant::fromValue(v) : QVariant(v.ToDouble());
    }
    case FieldType::Integer:
    case FieldType::LargeInt: return QVariant::fromValue(static_cast<qlonglong>(Formats::LeInteiroDigitado(texto, rotulo)));
    case FieldType::DateTime: {
        // a date and time as the edit shows it, or a date
        const QDateTime dt = QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return dt.isValid() ? dt : QDateTime(Formats::LeDataDigitada(texto, rotulo), QTime(0, 0));
    }
    default: return texto;
    }
}

void ConfereTamanho(const Field& f, const QVariant& valor, const QString& texto, const QString& rotulo)
{
    if (!valor.isValid() || valor.isNull()) return;
    const TamanhoCampo t = f.Tamanho();
    if (valor.typeId() == QMetaType::QString && f.DataType() == FieldType::String) {
        Formats::ConfereTextoNaColuna(valor.toString(), t.caracteres, rotulo);
        return;
    }
    if (!t.digitos && !t.maximo) return;
    std::optional<ExactDecimal> numero;
    if (valor.metaType() == QMetaType::fromType<ExactDecimal>()) numero = valor.value<ExactDecimal>();
    else if (valor.typeId() == QMetaType::Double) numero = ExactDecimal::FromDouble(valor.toDouble());
    else if (valor.typeId() == QMetaType::QString) numero = ExactDecimal::Parse(valor.toString(), QLatin1Char(','));
    else if (valor.canConvert<qlonglong>()) numero = ExactDecimal::FromInt(valor.toLongLong());
    if (numero) Formats::ConfereNumeroNaColuna(*numero, t.digitos, t.decimais, t.minimo, t.maximo, texto, rotulo);
}

void HabilitaControles(QWidget* Container, bool Habilita)
{
    if (!Container) return;
    const auto children = Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        // a date edit or spin box is switched whole: its inner line edit alone
        // would leave the arrows and keys writing
        if (qobject_cast<TDBDateEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w)) {
            w->setEnabled(Habilita);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(!Habilita);
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractButton*>(w)
                   || qobject_cast<QComboBox*>(w) || qobject_cast<TDBGrid*>(w) || qobject_cast<QAbstractItemView*>(w)) {
            w->setEnabled(Habilita);
        } else if (!w->children().isEmpty()) {
            HabilitaControles(w, Habilita);
        }
    }
}

namespace {
// The kinds of editor DefineEdicaoControle knows, by their exact class.
enum class TipoEditor { Nenhum, Linha, Memo, Data, Lookup };
TipoEditor TipoExato(const QWidget* w)
{
    const QByteArray name = w->metaObject()->className();
    if (name == "QLineEdit" || name == "TDBEdit" || name == "TDBNumEdit") return TipoEditor::Linha;
    if (name == "QPlainTextEdit" || name == "TDBMemo") return TipoEditor::Memo;
    if (name == "QDateEdit" || name == "TDBDateEdit") return TipoEditor::Data;
    if (name == "TDBLookupComboBox") return TipoEditor::Lookup;
    return TipoEditor::Nenhum;
}
}

void DefineEdicaoControle(QWidget* Controle, bool Habilita)
{
    if (!Controle) return;
    const TipoEditor tipo = TipoExato(Controle);
    if (tipo == TipoEditor::Nenhum) return;
    switch (tipo) {
    case TipoEditor::Linha:
    case TipoEditor::Data: static_cast<QLineEdit*>(Controle)->setReadOnly(!Habilita); break;
    case TipoEditor::Memo: static_cast<QPlainTextEdit*>(Controle)->setReadOnly(!Habilita); break;
    case TipoEditor::Lookup: static_cast<TDBLookupComboBox*>(Controle)->SetReadOnly(!Habilita); break;
    case TipoEditor::Nenhum: break;
    }
    if (Habilita) Controle->setEnabled(true);
    // a read-only memo still takes the focus, to scroll its text; other read-only editors are skipped by Tab
    Controle->setFocusPolicy(Habilita || tipo == TipoEditor::Memo ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette p = Controle->palette();
    const QColor cor = Habilita ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Button, cor);
    Controle->setPalette(p);
}

void HabilitaEdicaoControle(QWidget* Controle, bool Habilita) { DefineEdicaoControle(Controle, Habilita); }
