// The adjustment dialogs: contribution adjustments, adjustments of the base
// of calculation and credit adjustments.
#include "U_ApuracaoPisCofinsDialogos.h"

#include "CamposLookup.h"
#include "ui/DBRadioGroup.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#define NT(x) QT_TRANSLATE_NOOP("TDialogoDetalhe", x)

using RegrasDetalhe::Foco;

namespace {
const QStringList kSqlImposto(const char* marca)
{
    return {QStringLiteral("SELECT %1 codigo_tipo_imposto, codigo_tipo_imposto || ' - ' || descricao codigo_descricao, descricao")
                .arg(QLatin1String(marca)),
            QStringLiteral("  FROM vorta_fis.tipo_imposto WHERE codigo_tipo_imposto IN (3, 4) ORDER BY codigo_tipo_imposto")};
}
QStringList SqlAjuste(const char* tabela)
{
    return {QStringLiteral("SELECT codigo_ajuste, codigo_ajuste || ' - ' || descricao desc_ajuste, descricao"),
            QStringLiteral("  FROM vorta_fis.%1 ORDER BY codigo_ajuste").arg(QLatin1String(tabela))};
}
}  // namespace

// ---------------------------------------------------------------- contribution adjustments

TF_ApuracaoPisCofinsDetalheContribuicao::TF_ApuracaoPisCofinsDetalheContribuicao(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPisCofinsDetalheContribuicao", NT("Ajustes Contribuição Apuração PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    Q_TipoImposto = Lista("Q_TipoImposto", kSqlImposto("/*PRG# 8839*/"));
    Q_Ajuste = Lista("Q_Ajuste", SqlAjuste("ajuste_pis_cofins"));
    DBLookupComboBox1 = Combo("DBLookupComboBox1", Q_TipoImposto, "CODIGO_TIPO_IMPOSTO", "CODIGO_DESCRICAO");
    Linha(NT("Imposto"), DBLookupComboBox1);
    DBEdit_Aliquota = new TDBNumEdit(p, QStringLiteral("DBEdit_Aliquota"), 4);
    Linha(NT("Alíquota"), DBEdit_Aliquota);
    RG_TipoAjuste = Radio("RG_TipoAjuste", NT("Tipo"), 2, {{NT("Redução"), 0}, {NT("Acréscimo"), 1}});
    DBLookupComboBox2 = Combo("DBLookupComboBox2", Q_Ajuste, "CODIGO_AJUSTE", "DESC_AJUSTE");
    Linha(NT("Código Ajuste"), DBLookupComboBox2);
    DBEdit_Documento = new TDBEdit(p, QStringLiteral("DBEdit_Documento"));
    Linha(NT("Processo, Documento\nou Ato concessório"), DBEdit_Documento);
    DBEdit_Descricao = new TDBEdit(p, QStringLiteral("DBEdit_Descricao"));
    Linha(NT("Descrição do Ajuste"), DBEdit_Descricao);
    cxDBDateEdit1 = new TDBDateEdit(p, QStringLiteral("cxDBDateEdit1"));
    Linha(NT("Data"), cxDBDateEdit1);
    DBEdit_Valor = new TDBNumEdit(p, QStringLiteral("DBEdit_Valor"), 2);
    Linha(NT("Valor"), DBEdit_Valor);
    MarcaFoco(Foco::Data, cxDBDateEdit1);
    MarcaFoco(Foco::Aliquota, DBEdit_Aliquota);
    MarcaFoco(Foco::Imposto, DBLookupComboBox1);
    MarcaFoco(Foco::TipoAjuste, RG_TipoAjuste);
    MarcaFoco(Foco::CodigoAjuste, DBLookupComboBox2);
    MarcaFoco(Foco::Valor, DBEdit_Valor);
}

void TF_ApuracaoPisCofinsDetalheContribuicao::Vincula()
{
    Query* q = form_->TabSheet2->Q_PC_Ajuste_Contribuicao;
    DBLookupComboBox1->SetDataSource(q, QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    DBEdit_Aliquota->SetDataSource(q, QStringLiteral("ALIQUOTA"));
    RG_TipoAjuste->SetDataSource(q, QStringLiteral("TIPO_AJUSTE"));
    DBLookupComboBox2->SetDataSource(q, QStringLiteral("CODIGO_AJUSTE"));
    DBEdit_Documento->SetDataSource(q, QStringLiteral("NUMERO_DOCUMENTO"));
    DBEdit_Descricao->SetDataSource(q, QStringLiteral("DESCRICAO_AJUSTE"));
    cxDBDateEdit1->SetDataSource(q, QStringLiteral("DATA"));
    DBEdit_Valor->SetDataSource(q, QStringLiteral("VALOR"));
}

void TF_ApuracaoPisCofinsDetalheContribuicao::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    if (DBLookupComboBox1->isEnabled()) DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- base-of-calculation adjustments

TF_ApuracaoPisCofinsDetalheBC::TF_ApuracaoPisCofinsDetalheBC(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPisCofinsDetalheBC", NT("Ajustes da BC de Contribuição PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    Q_TipoImposto = Lista("Q_TipoImposto", kSqlImposto("/*PRG# 8839*/"));
    Q_Ajuste = Lista("Q_Ajuste", SqlAjuste("ajuste_pis_cofins_bc"));
    Q_Contribuicao = Lista("Q_Contribuicao",
                           {QStringLiteral("SELECT codigo, descricao FROM (VALUES"),
                            QStringLiteral("  (1, '01 - Contribuição não-cumulativa apurada a alíquota básica'),"),
                            QStringLiteral("  (2, '02 - Contribuição não-cumulativa apurada a alíquotas diferenciadas'),"),
                            QStringLiteral("  (51, '51 - Contribuição cumulativa apurada a alíquota básica')) t(codigo, descricao)"),
                            QStringLiteral(" ORDER BY codigo")});
    DBLookupComboBox1 = Combo("DBLookupComboBox1", Q_TipoImposto, "CODIGO_TIPO_IMPOSTO", "CODIGO_DESCRICAO");
    Linha(NT("Imposto"), DBLookupComboBox1);
    DBL_Contribuicao = Combo("DBL_Contribuicao", Q_Contribuicao, "CODIGO", "DESCRICAO");
    CopiaAoEscolher(DBL_Contribuicao, "DESCRICAO", "DESC_TIPO_CONTRIBUICAO");
    Linha(NT("Código Contribuição"), DBL_Contribuicao);
    DBEdit_CST = new TDBEdit(p, QStringLiteral("DBEdit_CST"));
    Linha(NT("CST"), DBEdit_CST);
    Edit_Aliquota = new TDBNumEdit(p, QStringLiteral("Edit_Aliquota"), 4);
    Percentual(Edit_Aliquota);
    Linha(NT("Alíquota"), Juntos({Edit_Aliquota, new QLabel(QStringLiteral("%"), p)}));
    RG_TipoAjuste = Radio("RG_TipoAjuste", NT("Tipo"), 2, {{NT("Redução"), 0}, {NT("Acréscimo"), 1}});
    DBLookupComboBox2 = Combo("DBLookupComboBox2", Q_Ajuste, "CODIGO_AJUSTE", "DESC_AJUSTE");
    Linha(NT("Código Ajuste"), DBLookupComboBox2);
    DBEdit_Documento = new TDBEdit(p, QStringLiteral("DBEdit_Documento"));
    Linha(NT("Processo, Documento\nou Ato concessório"), DBEdit_Documento);
    DBEdit_Descricao = new TDBEdit(p, QStringLiteral("DBEdit_Descricao"));
    Linha(NT("Descrição do Ajuste"), DBEdit_Descricao);
    cxDBDateEdit1 = new TDBDateEdit(p, QStringLiteral("cxDBDateEdit1"));
    Linha(NT("Data"), cxDBDateEdit1);
    edContaContabil = new TDBEdit(p, QStringLiteral("edContaContabil"));
    b_ContaContabil = BotaoPesquisa("b_ContaContabil", p);
    edContaContabil->SearchButton = b_ContaContabil;
    lblDescContaContabil = Descricao("lblDescContaContabil");
    Linha(NT("Conta"), Juntos({edContaContabil, b_ContaContabil, lblDescContaContabil}));
    DBEdit_Valor = new TDBNumEdit(p, QStringLiteral("DBEdit_Valor"), 2);
    Linha(NT("Valor"), DBEdit_Valor);
    ConnectGuarded(b_ContaContabil, &QPushButton::clicked, this, [this] { b_ContaContabilClick(); });
    edContaContabil->Handlers.OnExit = [this](QWidget*) { edContaContabilExit(); };
    MarcaFoco(Foco::Aliquota, Edit_Aliquota);
    MarcaFoco(Foco::Conta, edContaContabil);
    MarcaFoco(Foco::Data, cxDBDateEdit1);
    MarcaFoco(Foco::Imposto, DBLookupComboBox1);
    MarcaFoco(Foco::TipoAjuste, RG_TipoAjuste);
    MarcaFoco(Foco::Valor, DBEdit_Valor);
}

void TF_ApuracaoPisCofinsDetalheBC::Vincula()
{
    Query* q = form_->TabSheet2->Q_PC_Ajuste_Contribuicao_BC;
    DBLookupComboBox1->SetDataSource(q, QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    DBL_Contribuicao->SetDataSource(q, QStringLiteral("CODIGO_CONTRIBUICAO"));
    DBEdit_CST->SetDataSource(q, QStringLiteral("CST"));
    Edit_Aliquota->SetDataSource(q, QStringLiteral("ALIQUOTA"));
    RG_TipoAjuste->SetDataSource(q, QStringLiteral("TIPO_AJUSTE"));
    DBLookupComboBox2->SetDataSource(q, QStringLiteral("CODIGO_AJUSTE"));
    DBEdit_Documento->SetDataSource(q, QStringLiteral("NUMERO_DOCUMENTO"));
    DBEdit_Descricao->SetDataSource(q, QStringLiteral("DESCRICAO_AJUSTE"));
    cxDBDateEdit1->SetDataSource(q, QStringLiteral("DATA"));
    edContaContabil->SetDataSource(q, QStringLiteral("CONTA"));
    lblDescContaContabil->SetDataSource(q, QStringLiteral("DESC_CONTA_CONTABIL"));
    DBEdit_Valor->SetDataSource(q, QStringLiteral("VALOR"));
}

void TF_ApuracaoPisCofinsDetalheBC::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    if (DBLookupComboBox1->isEnabled()) DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

// The account of the period's company: search and exit without cost object.
void TF_ApuracaoPisCofinsDetalheBC::b_ContaContabilClick()
{
    edContaContabil->setFocus(Qt::OtherFocusReason);
    const int empresa = form_->Periodo()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const QVariant escolha = Pesquisa(CamposLookup::SqlPesquisaConta(empresa), 1, 1, 3);
    if (escolha.isValid() && !escolha.isNull()) CamposLookup::Escreve(*Row(), "CONTA", escolha.toString());
    edContaContabilExit();
}

void TF_ApuracaoPisCofinsDetalheBC::edContaContabilExit()
{
    Query& q = *Row();
    const int empresa = form_->Periodo()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const RegrasDetalhe::Conta c = RegrasDetalhe::BuscaConta(q.FieldByName(QStringLiteral("CONTA")).AsString(), empresa);
    if (c.codigo) {
        CamposLookup::Escreve(q, "DESC_CONTA_CONTABIL", c.descricao);
        CamposLookup::Escreve(q, "CODIGO_CONTA_CONTABIL", c.codigo);
    } else {
        CamposLookup::Escreve(q, "DESC_CONTA_CONTABIL", QVariant());
    }
}

// ---------------------------------------------------------------- credit adjustments

TF_ApuracaoPisCofinsDetalheCreditos::TF_ApuracaoPisCofinsDetalheCreditos(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPisCofinsDetalheCreditos", NT("Ajustes Créditos Apuração PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    Q_TipoImposto = Lista("Q_TipoImposto", kSqlImposto("/*PRG# 8851*/"));
    Q_TipoReceita = Lista("Q_TipoReceita",
                          {QStringLiteral("SELECT codigo, desc_tipo_receita, descricao FROM (VALUES"),
                           QStringLiteral("  (1, 'MI - Tributado Mercado Interno', 'MI'),"),
                           QStringLiteral("  (2, 'NT - Não Tributado Mercado Interno', 'NT'),"),
                           QStringLiteral("  (3, 'EX - Exportação', 'EX')) t(codigo, desc_tipo_receita, descricao)"),
                           QStringLiteral(" ORDER BY codigo")});
    Q_TipoCredito = Lista("Q_TipoCredito",
                          {QStringLiteral("SELECT codigo_credito, codigo_credito || ' - ' || descricao desc_tipo_credito, descricao"),
                           QStringLiteral("  FROM vorta_fis.tipo_credito_pis_cofins ORDER BY codigo_credito")});
    Q_Ajuste = Lista("Q_Ajuste", SqlAjuste("ajuste_pis_cofins"));
    DBLookupComboBox1 = Combo("DBLookupComboBox1", Q_TipoImposto, "CODIGO_TIPO_IMPOSTO", "CODIGO_DESCRICAO");
    CopiaAoEscolher(DBLookupComboBox1, "DESCRICAO", "DESC_TIPO_IMPOSTO");
    Linha(NT("Imposto"), DBLookupComboBox1);
    DBEdit_Aliquota = new TDBNumEdit(p, QStringLiteral("DBEdit_Aliquota"), 4);
    Linha(NT("Alíquota"), DBEdit_Aliquota);
    RG_OrigemCredito = Radio("RG_OrigemCredito", NT("Origem Crédito"), 2,
                             {{NT("Operações próprias"), 0}, {NT("Evento de incorporação, cisão ou fusão"), 1}});
    DBL_TipoReceita = Combo("DBL_TipoReceita", Q_TipoReceita, "CODIGO", "DESC_TIPO_RECEITA");
    CopiaAoEscolher(DBL_TipoReceita, "DESCRICAO", "DESC_RECEITA");
    Linha(NT("Tipo Receita"), DBL_TipoReceita);
    DBL_TipoCredito = Combo("DBL_TipoCredito", Q_TipoCredito, "CODIGO_CREDITO", "DESC_TIPO_CREDITO");
    CopiaAoEscolher(DBL_TipoCredito, "DESCRICAO", "DESC_TIPO_CREDITO");
    Linha(NT("Tipo Crédito"), DBL_TipoCredito);
    RG_TipoAjuste = Radio("RG_TipoAjuste", NT("Tipo"), 2, {{NT("Redução"), 0}, {NT("Acréscimo"), 1}});
    DBLookupComboBox2 = Combo("DBLookupComboBox2", Q_Ajuste, "CODIGO_AJUSTE", "DESC_AJUSTE");
    CopiaAoEscolher(DBLookupComboBox2, "DESCRICAO", "DESC_AJUSTE");
    Linha(NT("Código Ajuste"), DBLookupComboBox2);
    DBEdit_Documento = new TDBEdit(p, QStringLiteral("DBEdit_Documento"));
    Linha(NT("Processo, Documento\nou Ato concessório"), DBEdit_Documento);
    DBEdit_Descricao = new TDBEdit(p, QStringLiteral("DBEdit_Descricao"));
    Linha(NT("Descrição do Ajuste"), DBEdit_Descricao);
    cxDBDateEdit1 = new TDBDateEdit(p, QStringLiteral("cxDBDateEdit1"));
    Linha(NT("Data"), cxDBDateEdit1);
    DBEdit_Valor = new TDBNumEdit(p, QStringLiteral("DBEdit_Valor"), 2);
    Linha(NT("Valor"), DBEdit_Valor);
    edContaContabil = new TDBEdit(p, QStringLiteral("edContaContabil"));
    b_ContaContabil = BotaoPesquisa("b_ContaContabil", p);
    Texto(NT("Pesquisar contas"), [this](const QString& t) { b_ContaContabil->setToolTip(t); });
    edContaContabil->SearchButton = b_ContaContabil;
    lblDescContaContabil = Descricao("lblDescContaContabil");
    Linha(NT("Conta Contábil"), Juntos({edContaContabil, b_ContaContabil, lblDescContaContabil}));
    ConnectGuarded(b_ContaContabil, &QPushButton::clicked, this, [this] { b_ContaContabilClick(); });
    edContaContabil->Handlers.OnExit = [this](QWidget*) { edContaContabilExit(); };
    MarcaFoco(Foco::Data, cxDBDateEdit1);
    MarcaFoco(Foco::Origem, RG_OrigemCredito);
    MarcaFoco(Foco::Imposto, DBLookupComboBox1);
    MarcaFoco(Foco::TipoReceita, DBL_TipoReceita);
    MarcaFoco(Foco::TipoCredito, DBL_TipoCredito);
    MarcaFoco(Foco::CodigoAjuste, DBLookupComboBox2);
    MarcaFoco(Foco::Documento, DBEdit_Documento);
    MarcaFoco(Foco::Valor, DBEdit_Valor);
    MarcaFoco(Foco::Conta, edContaContabil);
    MarcaFoco(Foco::Aliquota, DBEdit_Aliquota);
}

void TF_ApuracaoPisCofinsDetalheCreditos::Vincula()
{
    Query* q = form_->TabSheet3->Q_PC_Ajuste_Creditos;
    DBLookupComboBox1->SetDataSource(q, QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    DBEdit_Aliquota->SetDataSource(q, QStringLiteral("ALIQUOTA"));
    RG_OrigemCredito->SetDataSource(q, QStringLiteral("ORIGEM_CREDITO"));
    DBL_TipoReceita->SetDataSource(q, QStringLiteral("CODIGO_TIPO_RECEITA"));
    DBL_TipoCredito->SetDataSource(q, QStringLiteral("CODIGO_TIPO_CREDITO"));
    RG_TipoAjuste->SetDataSource(q, QStringLiteral("TIPO_AJUSTE"));
    DBLookupComboBox2->SetDataSource(q, QStringLiteral("CODIGO_AJUSTE"));
    DBEdit_Documento->SetDataSource(q, QStringLiteral("NUMERO_DOCUMENTO"));
    DBEdit_Descricao->SetDataSource(q, QStringLiteral("DESCRICAO_AJUSTE"));
    cxDBDateEdit1->SetDataSource(q, QStringLiteral("DATA"));
    DBEdit_Valor->SetDataSource(q, QStringLiteral("VALOR"));
    edContaContabil->SetDataSource(q, QStringLiteral("CONTA_CONTABIL"));
    lblDescContaContabil->SetDataSource(q, QStringLiteral("DESCRICAO_CONTA_CONTABIL"));
}

void TF_ApuracaoPisCofinsDetalheCreditos::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    if (DBLookupComboBox1->isEnabled()) DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoPisCofinsDetalheCreditos::b_ContaContabilClick()
{
    edContaContabil->setFocus(Qt::OtherFocusReason);
    const int empresa = form_->Periodo()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const QVariant escolha = Pesquisa(CamposLookup::SqlPesquisaContaAtiva(empresa), 1, 2, 1);
    if (escolha.isValid() && !escolha.isNull()) CamposLookup::Escreve(*Row(), "CONTA_CONTABIL", escolha.toString());
    edContaContabilExit();
}

void TF_ApuracaoPisCofinsDetalheCreditos::edContaContabilExit()
{
    Query& q = *Row();
    const QString numero = q.FieldByName(QStringLiteral("CONTA_CONTABIL")).AsString().trimmed();
    const int empresa = form_->Periodo()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    CamposLookup::Escreve(q, "DESCRICAO_CONTA_CONTABIL",
                          numero.isEmpty() ? QVariant() : QVariant(RegrasDetalhe::BuscaConta(numero, empresa, true).descricao));
}
