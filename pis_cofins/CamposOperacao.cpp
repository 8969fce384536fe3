#include "CamposOperacao.h"

#include "CamposLookup.h"
#include "ui/DBRadioGroup.h"
#include "RegrasDetalhe.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofinsDialogos.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#define NT(x) QT_TRANSLATE_NOOP("TDialogoDetalhe", x)

using RegrasDetalhe::Foco;

namespace {
QString Tr(const char* t) { return QCoreApplication::translate("TDialogoDetalhe", t); }

// Enabled in the window colour, disabled in the menu colour.
void Pinta(QWidget* w, bool habilita)
{
    w->setEnabled(habilita);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilita ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
}

bool Escolhido(const QVariant& v) { return v.isValid() && !v.isNull(); }
}  // namespace

TCamposOperacao::TCamposOperacao(TDialogoDetalhe& dialogo) : QObject(&dialogo), dialogo_(dialogo) {}

Query& TCamposOperacao::Row() const { return *dialogo_.MainTable; }

int TCamposOperacao::EmpresaPeriodo() const
{
    return dialogo_.Form()->Periodo()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
}

void TCamposOperacao::Escreve(const char* coluna, const QVariant& valor) { CamposLookup::Escreve(Row(), coluna, valor); }

// ---------------------------------------------------------------- creation

void TCamposOperacao::CriaEmpresa()
{
    // opened by the show step for the period's company, not with the other lists
    Q_Empresa = new Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL = QStringList{QStringLiteral("SELECT e.codigo_empresa, '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social razao_social, e.uf"),
         QStringLiteral("  FROM vorta_fis.empresa e"),
         QStringLiteral(" WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"),
         QStringLiteral("   AND (e.codigo_empresa = :codigo_empresa"),
         QStringLiteral("        OR e.codigo_empresa IN (SELECT f.codigo_empresa_filial FROM vorta_fis.filial f"),
         QStringLiteral("                                 WHERE f.codigo_empresa = :codigo_empresa AND f.coligada = 0))"),
         QStringLiteral(" ORDER BY 2")};
    dlcEmpresa = dialogo_.Combo("dlcEmpresa", Q_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    dialogo_.Linha(NT("Empresa"), dlcEmpresa);
}

void TCamposOperacao::CriaConta()
{
    QWidget* p = dialogo_.Campos()->parentWidget();
    edContaContabil = new TDBEdit(p, QStringLiteral("edContaContabil"));
    b_ContaContabil = TDialogoDetalhe::BotaoPesquisa("b_ContaContabil", p);
    edContaContabil->SearchButton = b_ContaContabil;
    lblContaContabil = dialogo_.Descricao("lblContaContabil");
    dialogo_.Linha(NT("Conta Contábil"), TDialogoDetalhe::Juntos({edContaContabil, b_ContaContabil, lblContaContabil}));
    ConnectGuarded(b_ContaContabil, &QPushButton::clicked, this, [this] { b_ContaContabilClick(); });
    edContaContabil->Handlers.OnExit = [this](QWidget*) { edContaContabilExit(); };
    dialogo_.MarcaFoco(Foco::Conta, edContaContabil);
}

void TCamposOperacao::CriaObjetoCusto()
{
    QWidget* p = dialogo_.Campos()->parentWidget();
    edObjetoCusto = new TDBEdit(p, QStringLiteral("edObjetoCusto"));
    b_ObjetoCusto = TDialogoDetalhe::BotaoPesquisa("b_ObjetoCusto", p);
    edObjetoCusto->SearchButton = b_ObjetoCusto;
    lblObjetoCusto = dialogo_.Descricao("lblObjetoCusto");
    dialogo_.Linha(NT("Objeto de Custo"), TDialogoDetalhe::Juntos({edObjetoCusto, b_ObjetoCusto, lblObjetoCusto}));
    ConnectGuarded(b_ObjetoCusto, &QPushButton::clicked, this, [this] { b_ObjetoCustoClick(); });
    edObjetoCusto->Handlers.OnExit = [this](QWidget*) { edObjetoCustoExit(); };
    dialogo_.MarcaFoco(Foco::ObjetoCusto, edObjetoCusto);
}

void TCamposOperacao::CriaCst(const VarianteCst& v)
{
    cst_ = v;
    QWidget* p = dialogo_.Campos()->parentWidget();
    edCst = new TDBEdit(p, QString::fromLatin1(v.edit));
    b_cst = TDialogoDetalhe::BotaoPesquisa(v.botao, p);
    edCst->SearchButton = b_cst;
    lblCst = dialogo_.Descricao("lblCst");
    dialogo_.Linha(NT("CST"), TDialogoDetalhe::Juntos({edCst, b_cst, lblCst}));
    ConnectGuarded(b_cst, &QPushButton::clicked, this, [this] { b_cstClick(); });
    edCst->Handlers.OnExit = [this](QWidget*) { cstExit(); };
    dialogo_.MarcaFoco(Foco::Cst, edCst);
}

void TCamposOperacao::CriaAliquotas()
{
    QWidget* p = dialogo_.Campos()->parentWidget();
    edAliquotaPis = new TDBNumEdit(p, QStringLiteral("edAliquotaPis"), 4);
    edAliquotaCofins = new TDBNumEdit(p, QStringLiteral("edAliquotaCofins"), 4);
    TDialogoDetalhe::Percentual(edAliquotaPis);
    TDialogoDetalhe::Percentual(edAliquotaCofins);
    dialogo_.Linha(NT("Alíquota PIS"), TDialogoDetalhe::Juntos({edAliquotaPis, new QLabel(QStringLiteral("%"), p)}));
    dialogo_.Linha(NT("Alíquota COFINS"), TDialogoDetalhe::Juntos({edAliquotaCofins, new QLabel(QStringLiteral("%"), p)}));
    dialogo_.MarcaFoco(Foco::Aliquota, edAliquotaPis);
    dialogo_.MarcaFoco(Foco::AliquotaCofins, edAliquotaCofins);
}

void TCamposOperacao::CriaEntidade(Entidade e)
{
    entidade_ = e;
    QWidget* p = dialogo_.Campos()->parentWidget();
    edEntidade = new TDBEdit(p, e == Entidade::PorCodigo ? QStringLiteral("DBEEntidade") : QStringLiteral("DBEdit1"));
    b_entidade = TDialogoDetalhe::BotaoPesquisa("b_entidade", p);
    edEntidade->SearchButton = b_entidade;
    lblEntidade = dialogo_.Descricao("lblEntidade");
    dialogo_.Linha(NT("Entidade"), TDialogoDetalhe::Juntos({edEntidade, b_entidade, lblEntidade}));
    ConnectGuarded(b_entidade, &QPushButton::clicked, this, [this] { b_entidadeClick(); });
    edEntidade->Handlers.OnExit = [this](QWidget*) { entidadeExit(); };
    dialogo_.MarcaFoco(Foco::Entidade, edEntidade);
}

void TCamposOperacao::CriaProcesso(bool maiusculas)
{
    dbrgOrigemProcesso = dialogo_.Radio("dbrgOrigemProcesso", NT("Origem Processo"), 4,
                                        {{NT("Nenhum"), 0}, {NT("Justiça Federal"), 1},
                                         {NT("Secretaria da Receita Federal"), 3}, {NT("Outros"), 9}});
    // an empty origin is "Nenhum" (the save clears it so): a row opened to be changed shows it without changing
    dbrgOrigemProcesso->ItemDoNulo = 0;
    dbrgOrigemProcesso->OnClick = [this] { Guarded([this] { dbrgOrigemProcessoClick(); }); };
    DBENumeroProcesso = new TDBEdit(dialogo_.Campos()->parentWidget(), QStringLiteral("DBENumeroProcesso"));
    if (maiusculas) DBENumeroProcesso->LeTexto = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t.toUpper()); };
    dialogo_.Linha(NT("Número Processo"), DBENumeroProcesso);
    dialogo_.MarcaFoco(Foco::Processo, DBENumeroProcesso);
}

void TCamposOperacao::Vincula(Query* q)
{
    auto liga = [q](auto* w, const char* c) {
        if (w) w->SetDataSource(q, QString::fromLatin1(c));
    };
    liga(dlcEmpresa, "CODIGO_EMPRESA");
    liga(edContaContabil, "CONTA");
    liga(lblContaContabil, "DESC_CONTA_CONTABIL");
    liga(edObjetoCusto, "CODIGO_OBJETO_CUSTO");
    liga(lblObjetoCusto, "DESC_OBJETO_CUSTO");
    liga(edCst, "CST_PIS");
    if (lblCst) liga(lblCst, cst_.descricao);
    liga(edAliquotaPis, "ALIQUOTA_PIS");
    liga(edAliquotaCofins, "ALIQUOTA_COFINS");
    if (edEntidade) {
        liga(edEntidade, entidade_ == Entidade::PorCodigo ? "CODIGO_ENTIDADE" : "ID_ENTIDADE");
        liga(lblEntidade, entidade_ == Entidade::PorCodigo ? "NOME_ENTIDADE" : "RAZAO_SOCIAL");
    }
    liga(dbrgOrigemProcesso, "ORIGEM_PROCESSO");
    liga(DBENumeroProcesso, "PROCESSO_REFERENCIADO");
}

void TCamposOperacao::Mostra(bool alterando, bool cstSempre)
{
    if (Q_Empresa) {
        Q_Empresa->Close();
        Q_Empresa->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(EmpresaPeriodo());
        Q_Empresa->Open();
        dlcEmpresa->ReloadList();
    }
    if (edCst && (alterando || cstSempre)) cstExit();
    if (dbrgOrigemProcesso) dbrgOrigemProcessoClick();
    if (edContaContabil && alterando) edContaContabilExit();
}

// ---------------------------------------------------------------- account and cost object

void TCamposOperacao::HabilitaObjeto(bool habilita)
{
    b_ObjetoCusto->setEnabled(habilita);
    edObjetoCusto->setReadOnly(!habilita);
}

void TCamposOperacao::b_ContaContabilClick()
{
    edContaContabil->setFocus(Qt::OtherFocusReason);
    const Field& empresa = Row().FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (empresa.IsNull()) {
        MessageDlg(Tr(NT("Por favor, informe a empresa antes de informar a conta contábil!")), TipoMensagem::Aviso, mbOK, &dialogo_);
        Abort();
    }
    const QVariant escolha = dialogo_.Pesquisa(CamposLookup::SqlPesquisaConta(empresa.AsInteger()), 1, 1, 3);
    if (Escolhido(escolha)) Escreve("CONTA", escolha.toString());
    edContaContabilExit();
}

void TCamposOperacao::edContaContabilExit()
{
    Query& q = Row();
    const RegrasDetalhe::Conta c =
        RegrasDetalhe::BuscaConta(q.FieldByName(QStringLiteral("CONTA")).AsString(), q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    if (q.State() != DataSetState::Edit && q.State() != DataSetState::Insert) q.Edit();
    if (!c.codigo) {
        // the key stays until the save resolves the number again (and refuses it)
        Escreve("DESC_CONTA_CONTABIL", QVariant());
        if (edObjetoCusto) HabilitaObjeto(true);
        return;
    }
    Escreve("DESC_CONTA_CONTABIL", c.descricao);
    Escreve("CODIGO_CONTA_CONTABIL", c.codigo);
    if (!edObjetoCusto) return;
    if (c.objetosCusto == 1) {
        Escreve("CODIGO_OBJETO_CUSTO", c.objetoCusto);
        Escreve("DESC_OBJETO_CUSTO", c.descricaoObjeto);
        HabilitaObjeto(false);
    } else if (c.possuiCentroCusto != 0) {
        HabilitaObjeto(true);
    } else {
        Escreve("CODIGO_OBJETO_CUSTO", QVariant());
        Escreve("DESC_OBJETO_CUSTO", QVariant());
        HabilitaObjeto(false);
    }
}

void TCamposOperacao::b_ObjetoCustoClick()
{
    edObjetoCusto->setFocus(Qt::OtherFocusReason);
    Query& q = Row();
    QString sql;
    if (q.FieldByName(QStringLiteral("CONTA")).AsString().trimmed().isEmpty()) {
        sql = CamposLookup::SqlPesquisaObjetoCusto(0, false);
    } else {
        const RegrasDetalhe::Conta c = RegrasDetalhe::BuscaConta(q.FieldByName(QStringLiteral("CONTA")).AsString(),
                                                                 q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        sql = CamposLookup::SqlPesquisaObjetoCusto(c.codigo ? c.codigo : -1, c.objetosCusto > 1);
    }
    const QVariant escolha = dialogo_.Pesquisa(sql, 2, 1, 1);
    if (Escolhido(escolha)) Escreve("CODIGO_OBJETO_CUSTO", escolha);
    edObjetoCustoExit();
}

void TCamposOperacao::edObjetoCustoExit()
{
    Query& q = Row();
    if (q.State() != DataSetState::Edit && q.State() != DataSetState::Insert) return;
    const Field& codigo = q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (codigo.IsNull()) {
        Escreve("DESC_OBJETO_CUSTO", QVariant());
        return;
    }
    Query o;
    o.SQL = {QStringLiteral("SELECT ativo, descricao FROM vorta_ger.objeto_custo WHERE codigo_objeto_custo = CAST(:codigo AS integer)")};
    o.ParamByName(QStringLiteral("codigo")).SetValue(codigo.Value());
    o.Open();
    auto recusa = [this](const char* texto) {
        MessageDlg(Tr(texto), TipoMensagem::Aviso, mbOK, &dialogo_);
        dialogo_.Foca(Foco::ObjetoCusto);
        Abort();
    };
    if (o.IsEmpty()) {
        Escreve("DESC_OBJETO_CUSTO", QVariant());
        recusa(NT("Objeto de Custo não encontrado!!"));
    }
    Escreve("DESC_OBJETO_CUSTO", o.Fields(1).Value());
    if (o.Fields(0).AsInteger() == 0) recusa(NT("Objeto de Custo não esta Ativo!!"));
}

// ---------------------------------------------------------------- CST and rates

void TCamposOperacao::HabilitaAliquotas(bool habilita)
{
    if (!edAliquotaPis) return;
    Pinta(edAliquotaPis, habilita);
    Pinta(edAliquotaCofins, habilita);
}

void TCamposOperacao::b_cstClick()
{
    const QVariant escolha = dialogo_.Pesquisa(CamposLookup::SqlPesquisaCst(cst_.excluida, cst_.ordenada), 1, 2, cst_.operador);
    if (Escolhido(escolha)) {
        Escreve("CST_PIS", escolha.toString());
        if (cst_.gravaCofins) Escreve("CST_COFINS", escolha.toString());
        cstExit();
    } else if (cst_.saidaSempre) {
        cstExit();
    }
}

void TCamposOperacao::cstExit()
{
    Query& q = Row();
    const QString codigo = q.FieldByName(QStringLiteral("CST_PIS")).AsString().trimmed();
    if (codigo.isEmpty() && !cst_.saidaSempre) return;
    const RegrasDetalhe::Situacao s = RegrasDetalhe::BuscaSituacao(codigo);
    if (!s.existe) {
        Escreve(cst_.descricao, QVariant());
        if (cst_.naoAchadoZera) {
            Escreve("ALIQUOTA_PIS", 0);
            Escreve("ALIQUOTA_COFINS", 0);
            HabilitaAliquotas(false);
        }
        return;
    }
    if (s.operacao == cst_.excluida) {
        MessageDlg(Tr(cst_.recusa), TipoMensagem::Erro, mbOK, &dialogo_);
        if (cst_.focaRecusa) dialogo_.Foca(Foco::Cst);
        Abort();
    }
    Escreve(cst_.descricao, s.descricao);
    if (s.tributacao == 1) {
        HabilitaAliquotas(true);
    } else {
        Escreve("ALIQUOTA_PIS", 0);
        Escreve("ALIQUOTA_COFINS", 0);
        HabilitaAliquotas(false);
    }
}

// ---------------------------------------------------------------- partner and process

void TCamposOperacao::b_entidadeClick()
{
    const bool porCodigo = entidade_ == Entidade::PorCodigo;
    const QVariant escolha = dialogo_.Pesquisa(CamposLookup::SqlPesquisaEntidade(!porCodigo), 1, porCodigo ? 2 : 3, porCodigo ? 3 : 1);
    if (Escolhido(escolha)) Escreve(porCodigo ? "CODIGO_ENTIDADE" : "ID_ENTIDADE", escolha.toLongLong());
    if (Escolhido(escolha) || !porCodigo) entidadeExit();
}

// A partner that does not exist is cleared with a message, never kept from
// the row typed before.
void TCamposOperacao::entidadeExit()
{
    const bool porCodigo = entidade_ == Entidade::PorCodigo;
    const char* coluna = porCodigo ? "CODIGO_ENTIDADE" : "ID_ENTIDADE";
    const char* nome = porCodigo ? "NOME_ENTIDADE" : "RAZAO_SOCIAL";
    const Field& chave = Row().FieldByName(QString::fromLatin1(coluna));
    if (chave.IsNull()) {
        if (!porCodigo) Escreve(nome, QVariant());
        return;
    }
    const QString campoChave = porCodigo ? QStringLiteral("CODIGO_ENTIDADE") : QStringLiteral("ID_ENTIDADE");
    const QVariant achado = BuscaValorCampo(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("NOME"), campoChave, QString(),
                                            chave.Value());
    if (!achado.isValid()) {
        Escreve(coluna, QVariant());
        Escreve(nome, QVariant());
        if (porCodigo) Escreve("ID_ENTIDADE", QVariant());
        MessageDlg(Tr(NT("Entidade não encontrada!")), TipoMensagem::Aviso, mbOK, &dialogo_);
        dialogo_.Foca(Foco::Entidade);
        return;
    }
    Escreve(nome, achado);
    if (porCodigo)
        Escreve("ID_ENTIDADE", BuscaValorCampo(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), campoChave,
                                               QString(), chave.Value()));
}

void TCamposOperacao::dbrgOrigemProcessoClick()
{
    const bool nenhum = dbrgOrigemProcesso->ItemIndex() <= 0;
    Pinta(DBENumeroProcesso, !nenhum);
    if (nenhum && !Row().FieldByName(QStringLiteral("PROCESSO_REFERENCIADO")).IsNull()) Escreve("PROCESSO_REFERENCIADO", QVariant());
}
