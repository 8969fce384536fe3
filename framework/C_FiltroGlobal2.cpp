#include "C_FiltroGlobal2.h"

#include "core/ExactDecimal.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {
const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

int UltimaLinhaCom(const QStringList& sql, const char* marcador)
{
    for (int i = static_cast<int>(sql.size()) - 1; i >= 0; --i)
        if (sql[i].contains(QLatin1String(marcador))) return i;
    return -1;
}

QString Texto(const Query& q, const QString& campo) { return q.FieldByName(campo).AsString().trimmed(); }

bool Numerico(FieldType t) { return t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float; }

// A number as the module's users type it: decimal comma and thousands dots
// ("1.234,56", "1234,56"); a plain point decimal ("1234.56") is taken too.
std::optional<ExactDecimal> LeNumero(const QString& texto)
{
    static const QRegularExpression agrupado(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression virgula(QStringLiteral("^[+-]?\\d+(,\\d+)?$"));
    QString t = texto;
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    if (agrupado.match(texto).hasMatch()) return ExactDecimal::Parse(QStringView(t.remove(QLatin1Char('.'))), QLatin1Char(','));
    if (virgula.match(texto).hasMatch()) return ExactDecimal::Parse(QStringView(t), QLatin1Char(','));
    return ExactDecimal::Parse(QStringView(t), QLatin1Char('.'));
}

// A drop-down editor for a criteria column; the items come from the dialog.
class ListaDelegate : public QStyledItemDelegate {
public:
    ListaDelegate(QObject* parent, std::function<QStringList()> itens, std::function<void()> mudou = {})
        : QStyledItemDelegate(parent), itens_(std::move(itens)), mudou_(std::move(mudou)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->addItems(itens_());
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        c->setCurrentIndex(c->findText(index.data(Qt::EditRole).toString().trimmed(), Qt::MatchFixedString));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
        if (mudou_) Guarded(mudou_);
    }

private:
    std::function<QStringList()> itens_;
    std::function<void()> mudou_;
};

// A value editor that opens only while the row's operator takes that value.
class ValorDelegate : public QStyledItemDelegate {
public:
    ValorDelegate(QObject* parent, std::function<bool(int)> editavel) : QStyledItemDelegate(parent), editavel_(std::move(editavel)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return editavel_(index.row()) ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }

private:
    std::function<bool(int)> editavel_;
};
}  // namespace

const QStringList& TF_FiltroGlobal2::Operadores()
{
    static const QStringList operadores = {
        QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"), QStringLiteral("ENTRE"),
        QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),     QStringLiteral("INICIADO"),  QStringLiteral("MAIOR"),
        QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
    return operadores;
}

QStringList TF_FiltroGlobal2::SqlCriterios()
{
    // the column names reach the length of the server's longest names
    return QStringList{
        QStringLiteral("SELECT CAST(NULL AS char(2)) CONECTOR, CAST(NULL AS char(63)) CAMPO, CAST(NULL AS char(15)) OPERADOR,"),
        QStringLiteral("       CAST(NULL AS char(40)) VALOR1, CAST(NULL AS char(40)) VALOR2"),
        QStringLiteral("WHERE 1 = 0")};
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    resize(720, 260);
    Q_Criterio = new Query(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->SQL = SqlCriterios();
    Upd_Criterio = new UpdateSql();
    Upd_Criterio->ModifySQL = QStringList{QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio->InsertSQL = QStringList{QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio->DeleteSQL = QStringList{QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio->CachedUpdates = true;
    Q_Criterio->UpdateObject = Upd_Criterio;
    Q_Criterio->AfterInsert = [this](Query&) { Q_CriterioAfterInsert(); };
    QryTeste = new Query(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    B_OK = AddToolButton(ToolBar1, QStringLiteral("B_OK"));
    B_Cancela = AddToolButton(ToolBar1, QStringLiteral("B_Cancela"));
    ConnectGuarded(B_OK, &QAbstractButton::clicked, this, [this] { B_OK1Click(); });
    ConnectGuarded(B_Cancela, &QAbstractButton::clicked, this, [this] { B_Cancela1Click(); });

    auto* l = new QVBoxLayout(ClientArea());
    auto* navegador = new QHBoxLayout();
    B_Insere = new QToolButton(ClientArea());
    B_Insere->setObjectName(QStringLiteral("B_Insere"));
    B_Insere->setText(QStringLiteral("+"));
    B_Exclui = new QToolButton(ClientArea());
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->setText(QStringLiteral("-"));
    navegador->addWidget(B_Insere);
    navegador->addWidget(B_Exclui);
    navegador->addStretch();
    l->addLayout(navegador);
    ConnectGuarded(B_Insere, &QAbstractButton::clicked, this, [this] {
        DBCtrlGrid1->CommitEdit();
        Q_Criterio->Append();
    });
    ConnectGuarded(B_Exclui, &QAbstractButton::clicked, this, [this] {
        DBCtrlGrid1->CommitEdit();
        if (Q_Criterio->State() == DataSetState::Insert) Q_Criterio->Cancel();
        else if (!Q_Criterio->IsEmpty()) Q_Criterio->Delete();
    });

    DBCtrlGrid1 = new TDBGrid(ClientArea(), QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->AddColumn(kConector, QString(), 110);
    DBCtrlGrid1->AddColumn(kCampo, QString(), 200);
    DBCtrlGrid1->AddColumn(kOperador, QString(), 110);
    DBCtrlGrid1->AddColumn(kValor1, QString(), 130);
    DBCtrlGrid1->AddColumn(kValor2, QString(), 130);
    DBCtrlGrid1->SetDataSet(Q_Criterio);
    QTableView* v = DBCtrlGrid1->View();
    v->setItemDelegateForColumn(0, new ListaDelegate(v, [] { return QStringList{QStringLiteral("E"), QStringLiteral("OU")}; }));
    v->setItemDelegateForColumn(1, new ListaDelegate(v, [this] { return Campos; }));
    v->setItemDelegateForColumn(2, new ListaDelegate(v, [] { return Operadores(); }, [this] { DBComboBox2Change(); }));
    v->setItemDelegateForColumn(3, new ValorDelegate(v, [this](int linha) { return ValorEditavel(linha, 1); }));
    v->setItemDelegateForColumn(4, new ValorDelegate(v, [this](int linha) { return ValorEditavel(linha, 2); }));
    v->setMinimumHeight(8 * 20 + 26);  // eight criteria rows in view
    l->addWidget(DBCtrlGrid1, 1);
    RetranslateUi();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    Q_Criterio->Close();
    Q_Criterio->UpdateObject = nullptr;
    delete Upd_Criterio;
}

void TF_FiltroGlobal2::RetranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    const char* const titulos[] = {QT_TR_NOOP("Critério de Seleção"), QT_TR_NOOP("Campo"), QT_TR_NOOP("Operador"),
                                   QT_TR_NOOP("Valor"), QT_TR_NOOP("Valor")};
    QList<TColumn>& cols = DBCtrlGrid1->Columns();
    for (int i = 0; i < cols.size() && i < 5; ++i) cols[i].Caption = tr(titulos[i]);
    DBCtrlGrid1->ColumnsChanged();
}

void TF_FiltroGlobal2::B_OK1Click()
{
    DBCtrlGrid1->CommitEdit();
    if (Q_Criterio->State() == DataSetState::Edit || Q_Criterio->State() == DataSetState::Insert) Q_Criterio->Post();
    accept();
}

void TF_FiltroGlobal2::B_Cancela1Click() { reject(); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio->FieldByName(kConector).SetValue(QStringLiteral("E"));
    Q_Criterio->FieldByName(kOperador).SetValue(QStringLiteral("IGUAL"));
    if (Q_Criterio->FieldByName(kCampo).AsString().trimmed().isEmpty()) Q_Criterio->FieldByName(kCampo).SetValue(CampoDefault);
}

bool TF_FiltroGlobal2::ValorEditavel(int linha, int valor) const
{
    const Field* f = Q_Criterio->FindField(kOperador);
    const QString op = f ? Q_Criterio->DisplayValue(linha, f->Index()).toString().trimmed() : QString();
    return valor == 1 ? op != QLatin1String("NULO") : op == QLatin1String("ENTRE");
}

void TF_FiltroGlobal2::DBComboBox2Change()
{
    if (!Q_Criterio->Active() || Q_Criterio->IsEmpty()) return;
    const QString op = Texto(*Q_Criterio, kOperador);
    const bool limpa1 = op == QLatin1String("NULO") && !Q_Criterio->FieldByName(kValor1).IsNull();
    const bool limpa2 = op != QLatin1String("ENTRE") && !Q_Criterio->FieldByName(kValor2).IsNull();
    if (!limpa1 && !limpa2) return;
    if (Q_Criterio->State() == DataSetState::Browse) Q_Criterio->Edit();
    if (limpa1) Q_Criterio->FieldByName(kValor1).Clear();
    if (limpa2) Q_Criterio->FieldByName(kValor2).Clear();
}

// ------------------------------------------------------------ the filter

void TF_FiltroGlobal2::Filtro(Query* MTable)
{
    Campos = MTable->FieldNames();
    CampoDefault = Campos.value(0);
    proprios_ = MTable->ParamNames();
    ParametersValues.clear();
    for (const QString& p : proprios_) ParametersValues << MTable->ParamByName(p).Value();
    struct Limpa {
        TF_FiltroGlobal2* d;
        ~Limpa() { d->ParametersValues.clear(); }
    } limpa{this};
    QStringList sql = MTable->SQL;
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (exec() != QDialog::Accepted) return;

    QStringList ordem;
    const int orderBy = UltimaLinhaCom(sql, kMarcadorOrderBy);
    if (orderBy > 0) {
        ordem = sql.mid(orderBy);
        sql = sql.mid(0, orderBy);
    }
    const int where = UltimaLinhaCom(sql, kMarcadorWhere);
    if (where > 0) sql = sql.mid(0, where);
    // the names the new condition must not take: those the query keeps
    QryTeste->Close();
    QryTeste->SQL = sql + ordem;
    reservados_ = QryTeste->ParamNames();

    Condicao c;
    switch (MontaCondicao(*MTable, c)) {
    case Resultado::DataInvalida:
        MessageDlg(tr("Data Inválida!") + QStringLiteral("\n\r") + tr("Formato válido : DD/MM/AAAA"), TipoMensagem::Erro, mbOK, this);
        return;
    case Resultado::CriterioInvalido:
        MessageDlg(tr("Erro no Critério de Seleção!"), TipoMensagem::Erro, mbOK, this);
        return;
    case Resultado::Ok:
        break;
    }
    QryTeste->Close();
    QryTeste->SQL = sql + c.linhas;
    if (!TestaCriterio(*QryTeste, c)) {
        MessageDlg(tr("Erro no Critério de Seleção!"), TipoMensagem::Erro, mbOK, this);
        return;
    }
    const QStringList anterior = MTable->SQL;
    MTable->Close();
    MTable->SQL = sql + c.linhas + ordem;
    AplicaParametros(*MTable, proprios_, c);
    try {
        MTable->Open();
    } catch (...) {
        // the list goes back to what the user saw, then the error is shown
        MTable->Close();
        MTable->SQL = anterior;
        AplicaParametros(*MTable, proprios_, Condicao{});
        try {
            MTable->Open();
        } catch (const std::exception&) {
        }
        throw;
    }
    OK = true;
}

TF_FiltroGlobal2::Resultado TF_FiltroGlobal2::MontaCondicao(const Query& MTable, Condicao& c)
{
    static const QHash<QString, QString> operadoresSql = {
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},   {QStringLiteral("DENTRO"), QStringLiteral("IN")},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},    {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")}, {QStringLiteral("IGUAL"), QStringLiteral("=")},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},   {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},  {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},  {QStringLiteral("NULO"), QStringLiteral("IS NULL")}};
    const QStringList campos = MTable.FieldNames();
    Query& q = *Q_Criterio;
    int n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n) {
        // only a column of the query's own field list is written into the SQL
        const QString digitado = Texto(q, kCampo);
        QString campo;
        for (const QString& f : campos)
            if (f.compare(digitado, Qt::CaseInsensitive) == 0) campo = f;
        const QString op = Texto(q, kOperador).toUpper();
        if (campo.isEmpty() || !operadoresSql.contains(op)) return Resultado::CriterioInvalido;
        const bool padrao = operadoresSql.value(op) == QLatin1String("LIKE");
        QString coluna = NomeColunaSql(campo);
        // a pattern on a number compares the number's text
        if (padrao && Numerico(MTable.FieldByName(campo).DataType())) coluna = QStringLiteral("CAST(%1 AS text)").arg(coluna);
        QStringList valores;
        if (op == QLatin1String("DENTRO")) {
            for (QString item : Texto(q, kValor1).split(QLatin1Char(','))) {
                item = item.trimmed();
                if (item.size() >= 2 && (item.front() == QLatin1Char('\'') || item.front() == QLatin1Char('"')) && item.back() == item.front())
                    item = item.mid(1, item.size() - 2).trimmed();
                if (!item.isEmpty()) valores << item;
            }
            if (valores.isEmpty()) return Resultado::CriterioInvalido;
        } else if (op == QLatin1String("ENTRE")) {
            valores << Texto(q, kValor1) << Texto(q, kValor2);
        } else if (op == QLatin1String("CONTENDO")) {
            valores << QLatin1Char('%') + Texto(q, kValor1) + QLatin1Char('%');
        } else if (op == QLatin1String("INICIADO")) {
            valores << Texto(q, kValor1) + QLatin1Char('%');
        } else if (op == QLatin1String("FINALIZADO")) {
            valores << QLatin1Char('%') + Texto(q, kValor1);
        } else if (op != QLatin1String("NULO")) {
            valores << Texto(q, kValor1);
        }
        QStringList marcadores;
        for (const QString& v : valores) {
            QVariant valor;
            const Resultado r = Valor(MTable, campo, v, padrao, valor);
            if (r != Resultado::Ok) return r;
            marcadores << NovoParametro(MTable, c, valor);
        }
        QString parte;
        if (op == QLatin1String("DENTRO")) parte = QLatin1Char('(') + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')');
        else if (op == QLatin1String("ENTRE")) parte = marcadores.join(QStringLiteral(" AND "));
        else if (padrao) parte = marcadores.value(0) + QStringLiteral(" ESCAPE ''");  // typed % and _ stay wildcards
        else parte = marcadores.value(0);
        if (n == 0) c.linhas << QLatin1String(kMarcadorWhere) << QStringLiteral("WHERE ");
        const QString conector = n == 0 ? QString() : Texto(q, kConector).toUpper() == QLatin1String("OU") ? QStringLiteral("OR") : QStringLiteral("AND");
        c.linhas << conector + QStringLiteral("  ") + coluna + QLatin1Char(' ') + operadoresSql.value(op) +
                        (parte.isEmpty() ? QString() : QLatin1Char(' ') + parte);
    }
    return Resultado::Ok;
}

TF_FiltroGlobal2::Resultado TF_FiltroGlobal2::Valor(const Query& MTable, const QString& campo, const QString& texto, bool padrao,
                                                    QVariant& valor) const
{
    switch (MTable.FieldByName(campo).DataType()) {
    case FieldType::DateTime: {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) return Resultado::DataInvalida;
        valor = QDateTime(d, QTime(0, 0));
        return Resultado::Ok;
    }
    case FieldType::Integer: case FieldType::LargeInt: case FieldType::Float:
        if (!padrao) {
            // the server reads neither "1.234,56" nor "1234,56"; what is no number goes as typed and the server refuses it
            const std::optional<ExactDecimal> n = LeNumero(texto);
            valor = n ? QVariant::fromValue(*n) : QVariant(texto);
            return Resultado::Ok;
        }
        [[fallthrough]];
    default:
        valor = texto;
        return Resultado::Ok;
    }
}

QString TF_FiltroGlobal2::NovoParametro(const Query&, Condicao& c, const QVariant& valor)
{
    QString nome;
    int i = static_cast<int>(c.parametros.size());
    do nome = QStringLiteral("FILTRO_%1").arg(++i);
    while (reservados_.contains(nome, Qt::CaseInsensitive));
    c.parametros.emplace_back(nome, valor);
    return QLatin1Char(':') + nome;
}

void TF_FiltroGlobal2::AplicaParametros(Query& q, const QStringList& proprios, const Condicao& c) const
{
    const QStringList presentes = q.ParamNames();
    for (int i = 0; i < proprios.size(); ++i)
        if (presentes.contains(proprios[i], Qt::CaseInsensitive)) q.ParamByName(proprios[i]).SetValue(ParametersValues.value(i));
    for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
}

bool TF_FiltroGlobal2::TestaCriterio(Query& Query, const Condicao& c)
{
    Query.SQL << (c.linhas.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    AplicaParametros(Query, proprios_, c);
    bool abriu = false;
    try {
        Query.Open();
        abriu = true;
    } catch (...) {
    }
    Query.Close();
    return abriu;
}
