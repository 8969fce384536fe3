#include "DetalheInconsistencias.h"

#include "DetalheApoio.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "db/Query.h"
#include "ui/DBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace detalhe;

namespace {
constexpr const char* kContexto = "TPaginaInconsistencias";
const ColunaGrade kColunas[] = {
    {"DESCRICAO_TIPO", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Tipo")},
    {"ORIGEM", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Origem")},
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Empresa")},
    {"BLOCO_EFD", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Bloco EFD")},
    {"SEQUENCIAL_PDV", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "PDV")},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Emissão")},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Documento")},
    {"DESCRICAO", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Produto")},
    {"DESCRICAO_INCONSISTENCIA", QT_TRANSLATE_NOOP("TPaginaInconsistencias", "Descrição Inconsistência")}};
}  // namespace

TPaginaInconsistencias::TPaginaInconsistencias(TF_ApuracaoPISCOFINSDetalhe& form) : form_(form)
{
    qryInconsistencias = NovaQuery(this, QStringLiteral("qryInconsistencias"), QStringLiteral("qryInconsistencias"));
    auto* l = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    btnExportarExcel = Botao(QStringLiteral("btnExportarExcel"), QString(), this);
    barra->addWidget(btnExportarExcel);
    barra->addStretch();
    l->addLayout(barra);
    grdInconsistencias = Grade(this, QStringLiteral("grdInconsistencias"), qryInconsistencias);
    DefineColunas(grdInconsistencias, kContexto, kColunas);
    l->addWidget(grdInconsistencias);
}

void TPaginaInconsistencias::RetranslateUi()
{
    TraduzColunas(grdInconsistencias, kContexto, kColunas);
    btnExportarExcel->setText(tr("Exportar"));
    btnExportarExcel->setToolTip(tr("Exportar"));
}

void TPaginaInconsistencias::buscaInconsistencias()
{
    qryInconsistencias->Close();
    qryInconsistencias->ParamByName(QStringLiteral("id_apuracao_pis_cofins"))
        .SetAsInteger(form_.Periodo()->FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
    qryInconsistencias->Open();
    QTabWidget* abas = form_.PageControl1;
    abas->setTabIcon(abas->indexOf(this), qryInconsistencias->IsEmpty() ? QIcon() : style()->standardIcon(QStyle::SP_MessageBoxWarning));
}
