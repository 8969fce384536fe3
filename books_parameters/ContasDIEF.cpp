#include "ContasDIEF.h"

#include "RegrasEstornos.h"
#include "RegrasParametroLivros.h"
#include "U_ParametroLivrosDetalhe.h"
#include "U_VORTA.h"
#include "db/Query.h"
#include "db/VersaoRegistro.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TContasDIEF::TContasDIEF(QWidget* parent, Query* codigos, Tabelas t) : TF_DetailGrid5(parent), tabelas_(t)
{
    resize(640, 420);
    const QString contas = QString::fromLatin1(t.contas), chave = QString::fromLatin1(t.chaveConta),
                  codigo = QString::fromLatin1(t.chaveCodigo);
    Q_Conta_Contabil = new Query(this);
    Q_Conta_Contabil->setObjectName(QStringLiteral("Q_Conta_Contabil"));
    Q_Conta_Contabil->CachedUpdates = true;
    Q_Conta_Contabil->SQL = QStringList{
        QStringLiteral("SELECT D.*, C.CLASSIFICACAO, C.DESCRICAO, C.CONTA FROM VORTA_FIS.%1 D").arg(contas),
        QStringLiteral("  JOIN VORTA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL"),
        QStringLiteral(" WHERE D.%1 = CAST(:%1 AS integer) ORDER BY D.CODIGO_CONTA_CONTABIL").arg(codigo)};
    UPD_Conta_Contabil = new UpdateSql(this);
    UPD_Conta_Contabil->InsertSQL = QStringList{
        QStringLiteral("INSERT INTO VORTA_FIS.%1 (%2, %3, CODIGO_CONTA_CONTABIL) VALUES (:%2, :%3, :CODIGO_CONTA_CONTABIL)").arg(contas, chave, codigo)};
    UPD_Conta_Contabil->DeleteSQL =
        QStringList{QStringLiteral("DELETE FROM VORTA_FIS.%1 WHERE %2 = :OLD_%2").arg(contas, chave) + VersaoRegistro::Condicao()};
    Q_Conta_Contabil->UpdateObject = UPD_Conta_Contabil;
    Q_Conta_Contabil->BeforeOpen = [this, codigo](Query& q) {
        q.ParamByName(codigo).SetValue(Codigos() ? Codigos()->FieldByName(codigo).Value() : QVariant());
    };
    const QString sequencia = QString::fromLatin1(t.sequencia);
    Q_Conta_Contabil->AfterInsert = [this, chave, codigo, sequencia](Query& q) {
        q.FieldByName(chave).SetValue(static_cast<qint64>(ObtemProximoSequencial(sequencia)));
        q.FieldByName(codigo).SetValue(Codigos()->FieldByName(codigo).Value());
    };
    Q_Conta_Contabil->BeforePost = [this](Query&) {
        const DataSetState s = Codigos()->State();
        if (s == DataSetState::Insert || s == DataSetState::Edit) GravaCodigoAntesDaConta();
    };

    auto* layout = new QVBoxLayout(ClientArea());
    auto* topo = new QHBoxLayout();
    LblCodigo = new QLabel(ClientArea());
    dbeCodigo = new TDBEdit(ClientArea());
    dbeCodigo->setMaximumWidth(90);
    b_Codigo = new QToolButton(ClientArea());
    b_Codigo->setText(QStringLiteral("..."));
    dbtCodigo = new TDBText(ClientArea());
    QFont f = dbtCodigo->font();
    f.setBold(true);
    dbtCodigo->setFont(f);
    dbtCodigo->setStyleSheet(QStringLiteral("color: navy"));
    topo->addWidget(LblCodigo);
    topo->addWidget(dbeCodigo);
    topo->addWidget(b_Codigo);
    topo->addWidget(dbtCodigo, 1);
    layout->addLayout(topo);
    GrupoContas = new QGroupBox(ClientArea());
    auto* g = new QHBoxLayout(GrupoContas);
    GradeContas = new TDBGrid(GrupoContas, QStringLiteral("cxGridContas"));
    GradeContas->SetReadOnly(true);
    GradeContas->SetDataSet(Q_Conta_Contabil);
    g->addWidget(GradeContas, 1);
    auto* botoes = new QVBoxLayout();
    B_AdicionaConta = new QToolButton(GrupoContas);
    B_AdicionaConta->setText(QStringLiteral("+"));
    B_RemoveConta_ = new QToolButton(GrupoContas);
    B_RemoveConta_->setText(QStringLiteral("-"));
    botoes->addWidget(B_AdicionaConta);
    botoes->addWidget(B_RemoveConta_);
    botoes->addStretch();
    g->addLayout(botoes);
    layout->addWidget(GrupoContas, 1);
    dbeCodigo->SetDataSource(codigos, QString::fromLatin1(t.coluna));
    dbtCodigo->SetDataSource(codigos, QString::fromLatin1(t.descricao));
    FirstTabField = dbeCodigo;
}

Query* TContasDIEF::Codigos() const { return MainTable; }

void TContasDIEF::AbreContas(Query* codigos)
{
    MainTable = codigos;
    Q_Conta_Contabil->Close();
    Q_Conta_Contabil->Open();
}

void TContasDIEF::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (!Codigos()) return;
    Q_Conta_Contabil->Close();
    Q_Conta_Contabil->Open();
}

void TContasDIEF::InsereConta(const QVariant& conta)
{
    if (!Q_Conta_Contabil->Active()) Q_Conta_Contabil->Open();
    Q_Conta_Contabil->Append();
    try {
        Q_Conta_Contabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(conta);
        Q_Conta_Contabil->Post();
    } catch (...) {
        if (Q_Conta_Contabil->State() == DataSetState::Insert) Q_Conta_Contabil->Cancel();
        throw;
    }
    RegrasParametroLivros::GravaImediato(*Q_Conta_Contabil);
    Q_Conta_Contabil->Close();
    Q_Conta_Contabil->Open();
}

void TContasDIEF::ExcluiConta()
{
    Q_Conta_Contabil->Delete();
    try {
        RegrasParametroLivros::GravaImediato(*Q_Conta_Contabil);
    } catch (...) {
        RegrasEstornos::Recarrega(*Q_Conta_Contabil);  // the list as the server holds it
        throw;
    }
}

QString TContasDIEF::SqlContasLivres(const char* grupo, const char* tipos, const char* colunaCodigo) const
{
    // the company is written from the integer, never through the locale
    return QStringLiteral("SELECT C.%1 \"Código\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\""
                          " FROM VORTA_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1 AND C.CODIGO_EMPRESA = %2"
                          " AND NOT EXISTS (SELECT 1 FROM VORTA_FIS.%3 X WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"
                          " AND VORTA_FIS.PKG_CONTA_CONTABIL__POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
                          " AND C.GRUPO_CONTAS = '%4' AND C.TIPO_CLASSIFICACAO IN (%5) ORDER BY C.CODIGO_CONTA_CONTABIL")
        .arg(QString::fromLatin1(colunaCodigo), QString::number(F_ParametroLivrosDetalhe->Empresa()),
             QString::fromLatin1(tabelas_.contas), QString::fromLatin1(grupo), QString::fromLatin1(tipos));
}
