#include "U_Documentos_InconsistentesPISCOFINS.h"

#include "DetalheApoio.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QTableView>
#include <QVBoxLayout>

using namespace detalhe;

namespace {
constexpr const char* kContexto = "TF_Documentos_InconsistentesPISCOFINS";
const ColunaGrade kColunas[] = {
    {"TIPO", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Tipo"), 60},
    {"ORIGEM", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Origem"), 90},
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Empresa"), 55},
    {"BLOCO_EFD", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Bloco EFD"), 60},
    {"PDV", "PDV", 40},
    {"MODELO", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Mod"), 40},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Esp."), 45},
    {"SERIE", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Série"), 45},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Documento"), 75},
    {"FORMA_EMISSAO", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Modo"), 70},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Emissão"), 75},
    {"DATA_SAIDA_ENTRADA", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Saída"), 75},
    {"PRODUTO", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Produto"), 140},
    {"DESCRICAO_INCONSISTENCIA", QT_TRANSLATE_NOOP("TF_Documentos_InconsistentesPISCOFINS", "Descrição Inconsistência"), 320}};
}  // namespace

TF_Documentos_InconsistentesPISCOFINS::TF_Documentos_InconsistentesPISCOFINS(QWidget* parent, Query* periodo)
    : TF_Print_Form5(parent), periodo_(periodo)
{
    setObjectName(QStringLiteral("F_Documentos_InconsistentesPISCOFINS"));
    resize(1200, 500);
    B_Visualiza->SetVisible(false);
    B_Imprime->SetVisible(false);
    Q_DocumentosInconsistentes =
        NovaQuery(this, QStringLiteral("Q_DocumentosInconsistentes"), QStringLiteral("Q_DocumentosInconsistentes"));
    Q_DocumentosInconsistentes->BeforeOpen = [this](Query&) { Q_DocumentosInconsistentesBeforeOpen(); };
    auto* l = new QVBoxLayout(ClientArea());
    cxGrid1 = Grade(ClientArea(), QStringLiteral("cxGrid1"), Q_DocumentosInconsistentes);
    DefineColunas(cxGrid1, kContexto, kColunas);
    // several cells at a time, to copy them; nothing is edited here
    cxGrid1->View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->View()->setSelectionBehavior(QAbstractItemView::SelectItems);
    cxGrid1->View()->setWordWrap(true);
    l->addWidget(cxGrid1);
    RetranslateUi();
}

void TF_Documentos_InconsistentesPISCOFINS::RetranslateUi()
{
    TF_Print_Form5::RetranslateUi();
    setWindowTitle(tr("Documentos Inconsistentes"));
    TraduzColunas(cxGrid1, kContexto, kColunas);
}

void TF_Documentos_InconsistentesPISCOFINS::FormShow()
{
    TF_Print_Form5::FormShow();
    Q_DocumentosInconsistentes->Close();
    Q_DocumentosInconsistentes->Open();
}

void TF_Documentos_InconsistentesPISCOFINS::Q_DocumentosInconsistentesBeforeOpen()
{
    Query& q = *Q_DocumentosInconsistentes;
    Query& p = *periodo_;
    q.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsInteger(p.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    q.ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_INICIAL"))));
    q.ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDate(Data(p.FieldByName(QStringLiteral("DATA_FINAL"))));
    q.ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS"))
        .SetAsInteger(p.FieldByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).AsInteger());
}
