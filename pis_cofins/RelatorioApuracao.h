#pragma once
// The printed assessment of a period: the head (company, period, the stamps of
// the run and of the closing), six stacked sections read from the detail
// form's queries as they stand (contribution, revenue at zero rate, gross
// revenue for the split, presumed-credit methods, credits, consolidation) and
// the footer. The sections never open their queries themselves. A period of
// the cumulative regime has no credits: its report holds neither the gross
// revenue for the split, nor the presumed-credit methods, nor the credits.
#include "report/Report.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class Query;

class TRelatorioApuracao {
    Q_DECLARE_TR_FUNCTIONS(TRelatorioApuracao)
public:
    // The queries the sections read (the detail form's).
    struct Fontes {
        Query* contribuicao = nullptr;    // Q_ResumoApuracaoContribuicao
        Query* outrasReceitas = nullptr;  // Q_OutrasReceitasAuferidas
        Query* receitaBruta = nullptr;    // Q_ReceitaBruta
        Query* presumido = nullptr;       // qryCalculoPresumido
        Query* creditos = nullptr;        // Q_Creditos_base_credito
        Query* resumo = nullptr;          // Q_Resumo
        bool naoCumulativo = true;        // the period's regime: the credit sections print only then
    };

    explicit TRelatorioApuracao(QObject* owner);
    ~TRelatorioApuracao();
    TRelatorioApuracao(const TRelatorioApuracao&) = delete;
    TRelatorioApuracao& operator=(const TRelatorioApuracao&) = delete;

    // The report head of one period (closed and opened again).
    Query* Q_Apuracao;
    void AbreCabecalho(int idApuracao);

    // Builds the report anew (texts in the current language) over the sources.
    report::Report& Monta(const Fontes& fontes);
    report::Report* ppRelApuracaoPisCofins() const { return relatorio_.get(); }

    // Where the logo comes from (the current company's, by default); it is
    // fetched once while this object lives, and a failure leaves no image.
    std::function<QImage()> FonteLogotipo;
    int LogotipoTag = 0;

private:
    void MontaCabecalho(report::Report& r);
    void MontaRodape(report::Report& r);
    report::Report& NovaSecao(report::Band& detalhe, Query* dados);
    void SecaoContribuicao(report::Band& detalhe, Query* dados);
    void SecaoOutrasReceitas(report::Band& detalhe, Query* dados);
    void SecaoReceitaBruta(report::Band& detalhe, Query* dados);
    void SecaoPresumido(report::Band& detalhe, Query* dados);
    void SecaoCreditos(report::Band& detalhe, Query* dados);
    void SecaoConsolidacao(report::Band& detalhe, Query* resumo);
    QImage Logotipo();

    std::unique_ptr<report::Report> relatorio_;
    std::vector<std::unique_ptr<report::Report>> secoes_;
    QImage logotipo_;
};
