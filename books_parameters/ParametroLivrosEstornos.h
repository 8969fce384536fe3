#pragma once
// The reversal tables below the heads of the two reversal tabs of the
// parameters editor: the ICMS group items of each reversal, picked several at
// once, and its entry and return-order categories, edited in the category
// dialogs. Every row is written at once, on its own.
#include "RegrasEstornos.h"

#include <QObject>

#include <functional>

class QGroupBox;
class QToolButton;
class QWidget;
class Query;
class TDBGrid;
class TF_ParametroLivrosDetalhe;
class UpdateSql;

class TEstornos : public QObject {
    Q_OBJECT
public:
    // consumo and credito: the own-consumption and beneficiated-outputs tab pages (with a vertical layout).
    TEstornos(TF_ParametroLivrosDetalhe* editor, QWidget* consumo, QWidget* credito);

    struct GradeItens {
        const RegrasEstornos::TabelaItens* tabela;
        bool gravaParametro;  // saves the parameters row before the search
        bool consumoProprio;  // the tab it stands in
        QGroupBox* grupo = nullptr;
        Query* dados = nullptr;
        UpdateSql* atualizacao = nullptr;
        TDBGrid* grade = nullptr;
        QToolButton* inclui = nullptr;
        QToolButton* exclui = nullptr;
    };
    struct GradeCategoria {
        const RegrasEstornos::TabelaCategoria* tabela;
        bool consumoProprio;
        QGroupBox* grupo = nullptr;
        Query* dados = nullptr;
        UpdateSql* atualizacao = nullptr;
        TDBGrid* grade = nullptr;
        QToolButton* inclui = nullptr;
        QToolButton* altera = nullptr;
        QToolButton* exclui = nullptr;
    };
    GradeItens FaturamentoConsumoProprio, FaturamentoEfetivo, SaidasSemRetorno;
    GradeCategoria Escriturada, Devolucao, CreditoEscriturada, CreditoDevolucao;

    Query *Qr_EstornoConsumoProprio, *Qr_EstornoFaturamentoEfetivo, *Qr_EstornoCreditoSemRetorno;
    Query *Qr_EstornoCategoriaEscriturada, *Qr_EstornoCategoriaDevolucao, *Qr_EstornoCreditoEscriturada, *Qr_EstornoCreditoDevolucao;
    QGroupBox *GrB_InsumosConsumoProprio, *GrB_InsumosSaidasBeneficiadas;

    // Reopens the seven datasets for the parameters row.
    void Reabre();
    // The button rules of the two reversals (h: the reversal's check box).
    void RegraConsumoProprio(bool h);
    void RegraSaidasBeneficiadas(bool h);

    void IncluiItens(GradeItens& g);
    void ExcluiItem(GradeItens& g);
    void IncluiCategoria(GradeCategoria& g);
    void AlteraCategoria(GradeCategoria& g);
    void ExcluiCategoria(GradeCategoria& g);
    void RetranslateUi();

private:
    void Constroi(GradeItens& g, QWidget* pai, const char* nomeDados, const char* nomeGrade, const char* nomeInclui,
                  const char* nomeExclui);
    void Constroi(GradeCategoria& g, QWidget* pai, const char* nomeDados, const char* nomeGrade, const char* nomeInclui,
                  const char* nomeAltera, const char* nomeExclui);
    void LigaDados(Query* dados, const char* chave, const char* sequencia, std::function<void()> antesGravar);
    void AposAbrir(QToolButton* exclui, QToolButton* altera, Query* dados, bool consumoProprio);
    bool Marcado(bool consumoProprio) const;
    void AbreDialogo(GradeCategoria& g, bool novo);
    int IdParametro() const;

    TF_ParametroLivrosDetalhe* editor_;
};
