#include "DialogosOperacoes.h"

#include "CamposOperacao.h"
#include "ui/DBRadioGroup.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QFormLayout>
#include <QRadioButton>

#define NT(x) QT_TRANSLATE_NOOP("TDialogoDetalhe", x)

using RegrasDetalhe::Foco;

namespace {
QStringList SqlOperacao(char operacao, const char* marca)
{
    return {QStringLiteral("SELECT %1 id_operacao_pis_cofins, id_operacao_pis_cofins || ' - ' || descricao desc_operacao, descricao")
                .arg(QLatin1String(marca)),
            QStringLiteral("  FROM vorta_fis.operacao_pis_cofins WHERE operacao = '%1' ORDER BY id_operacao_pis_cofins")
                .arg(QLatin1Char(operacao))};
}
QStringList SqlCodigos(const char* tabela, const char* chave, const char* marca, const QString& filtro = QString())
{
    return {QStringLiteral("SELECT %1 %2, %2 || ' - ' || descricao codigo_descricao, descricao FROM vorta_fis.%3")
                .arg(QLatin1String(marca), QLatin1String(chave), QLatin1String(tabela)),
            (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro) + QStringLiteral(" ORDER BY %1").arg(QLatin1String(chave))};
}
TDBEdit* Maiusculas(TDBEdit* e)
{
    e->LeTexto = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t.toUpper()); };
    return e;
}
bool Alterando(const Query* q) { return q && q->State() == DataSetState::Edit; }
}  // namespace

// ---------------------------------------------------------------- other contributions

TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes::TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes",
                      NT("Outras Operações Contribuição - Apuração PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    Campos_ = new TCamposOperacao(*this);
    Campos_->CriaEmpresa();
    Q_OperacaoPisCofins = Lista("Q_OperacaoPisCofins", SqlOperacao('D', "/*PRG 8841*/"));
    DBLOperacao = Combo("DBLOperacao", Q_OperacaoPisCofins, "ID_OPERACAO_PIS_COFINS", "DESC_OPERACAO");
    CopiaAoEscolher(DBLOperacao, "DESCRICAO", "DESCRICAO_OPERACAO_PIS_COFINS");
    Linha(NT("Operação"), DBLOperacao);
    Campos_->CriaEntidade(TCamposOperacao::Entidade::PorId);
    DBEData = new TDBDateEdit(p, QStringLiteral("DBEData"));
    Linha(NT("Data"), DBEData);
    DBEValor = new TDBNumEdit(p, QStringLiteral("DBEValor"), 2);
    Linha(NT("Valor"), DBEValor);
    Campos_->CriaCst({"DBEdit3", "b_cst", "DESCRICAO_SITUACAO_PIS_COFINS", QStringLiteral("E"), false, 1, true, true,
                      NT("ATENÇÃO: Apenas é permitido informar Situação Tributária de Operação igual a Saída ou Outros. Por favor verifique!"),
                      true, true});
    Campos_->CriaAliquotas();
    DBEDescricao = new TDBEdit(p, QStringLiteral("DBEDescricao"));
    Linha(NT("Descrição"), DBEDescricao);
    Campos_->CriaConta();
    Campos_->CriaObjetoCusto();
    rgTipoContribuicao = Radio("rgTipoContribuicao", NT("Tipo de Contribuição"), 1,
                               {{NT("Contribuição Exclusivamente a Alíquota Básica"), 1},
                                {NT("Contribuição a Alíquotas Específicas"), 2}});
    rgTipoContribuicao->OnClick = [this] {
        Guarded([this] {
            const int i = rgTipoContribuicao->ItemIndex();
            if (i >= 0) MainTable->FieldByName(QStringLiteral("DESC_TIPO_CONTRIBUICAO")).SetValue(rgTipoContribuicao->Item(i)->text());
        });
    };
    Campos_->CriaProcesso(false);
    MarcaFoco(Foco::Data, DBEData);
    MarcaFoco(Foco::Valor, DBEValor);
    MarcaFoco(Foco::TipoContribuicao, rgTipoContribuicao);
    FirstTabField = Campos_->dlcEmpresa;
}

void TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes::Vincula()
{
    Query* q = form_->TabSheet2->Q_OutrasContribuicoes;
    Campos_->Vincula(q);
    DBLOperacao->SetDataSource(q, QStringLiteral("ID_OPERACAO_PIS_COFINS"));
    DBEData->SetDataSource(q, QStringLiteral("DATA"));
    DBEValor->SetDataSource(q, QStringLiteral("VALOR_OPERACAO"));
    DBEDescricao->SetDataSource(q, QStringLiteral("DESCRICAO"));
    rgTipoContribuicao->SetDataSource(q, QStringLiteral("TIPO_CONTRIBUICAO"));
}

void TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    Campos_->Mostra(Alterando(MainTable), false);
    if (MainTable && MainTable->State() == DataSetState::Insert)
        MainTable->FieldByName(QStringLiteral("TIPO_CONTRIBUICAO"))
            .SetValue(form_->Periodo()->FieldByName(QStringLiteral("TIPO_CONTRIBUICAO")).Value());
}

// ---------------------------------------------------------------- other credits

TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes::TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes(QWidget* parent)
    : TDialogoDetalhe(parent, "F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes",
                      NT("Outras Operações Crédito - Apuração PIS/COFINS"))
{
    QWidget* p = Campos()->parentWidget();
    Campos_ = new TCamposOperacao(*this);
    Q_TipoCreditoPisCofins = Lista("Q_TipoCreditoPisCofins", SqlCodigos("tipo_credito_pis_cofins", "codigo_credito", "/*PRG# 8840*/"));
    Q_BaseCreditoPisCofins = Lista("Q_BaseCreditoPisCofins", SqlCodigos("base_credito_pis_cofins", "codigo_base_credito", ""));
    Q_OperacaoPisCofins = Lista("Q_OperacaoPisCofins", SqlOperacao('C', ""));
    DBLTipoCredito = Combo("DBLTipoCredito", Q_TipoCreditoPisCofins, "CODIGO_CREDITO", "CODIGO_DESCRICAO");
    Linha(NT("Tipo de Crédito"), DBLTipoCredito);
    DBLBaseCredito = Combo("DBLBaseCredito", Q_BaseCreditoPisCofins, "CODIGO_BASE_CREDITO", "CODIGO_DESCRICAO");
    Linha(NT("Base de Crédito"), DBLBaseCredito);
    DBLOperacao = Combo("DBLOperacao", Q_OperacaoPisCofins, "ID_OPERACAO_PIS_COFINS", "DESC_OPERACAO");
    CopiaAoEscolher(DBLOperacao, "DESCRICAO", "DESC_OPERACAO");
    Linha(NT("Operação"), DBLOperacao);
    Campos_->CriaEntidade(TCamposOperacao::Entidade::PorCodigo);
    rgOrigem = Radio("rgOrigem", NT("Origem"), 2, {{NT("Mercado Interno"), 0}, {NT("Importação"), 1}});
    DBEData = new TDBDateEdit(p, QStringLiteral("DBEData"));
    Linha(NT("Data"), DBEData);
    DBEValor = new TDBNumEdit(p, QStringLiteral("DBEValor"), 2);
    Linha(NT("Valor"), DBEValor);
    Campos_->CriaCst({"DBCST", "SpeedButton1", "DESC_CST", QStringLiteral("S"), false, 3, false, false,
                      NT("Só é permitido informar uma Situação Tributária de Operação igual a Entrada ou Outros! Por Favor Verifique!"),
                      false, false});
    Campos_->CriaAliquotas();
    DBEDescricao = Maiusculas(new TDBEdit(p, QStringLiteral("DBEDescricao")));
    Linha(NT("Descrição"), DBEDescricao);
    Campos_->CriaEmpresa();
    Campos_->CriaConta();
    Campos_->CriaObjetoCusto();
    Campos_->CriaProcesso(true);
    MarcaFoco(Foco::Data, DBEData);
    MarcaFoco(Foco::Valor, DBEValor);
    FirstTabField = DBLTipoCredito;
}

void TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes::Vincula()
{
    Query* q = form_->TabSheet3->Q_OutrosCreditos;
    Campos_->Vincula(q);
    DBLTipoCredito->SetDataSource(q, QStringLiteral("CODIGO_TIPO_CREDITO"));
    DBLBaseCredito->SetDataSource(q, QStringLiteral("CODIGO_BASE_CREDITO"));
    DBLOperacao->SetDataSource(q, QStringLiteral("ID_OPERACAO_PIS_COFINS"));
    rgOrigem->SetDataSource(q, QStringLiteral("ORIGEM_CREDITO"));
    DBEData->SetDataSource(q, QStringLiteral("DATA"));
    DBEValor->SetDataSource(q, QStringLiteral("VALOR_OPERACAO"));
    DBEDescricao->SetDataSource(q, QStringLiteral("DESCRICAO"));
}

void TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes::FormShow()
{
    TDialogoDetalhe::FormShow();
    ReabreListas();
    Campos_->Mostra(Alterando(MainTable), false);
}
