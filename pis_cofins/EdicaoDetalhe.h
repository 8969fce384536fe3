#pragma once
// The editing protocol of the period's seven detail tables on the detail
// form: every add, change or delete first saves the period row and puts it
// back into edit, then runs the table's entry dialog on the page's query, then
// refreshes the page's summary. The queries get their statements, defaults
// and checks here; a deletion stamps the period row in its own transaction.
#include "RegrasDetalhe.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class Query;
class TDBGrid;
class TDialogoDetalhe;
class TF_ApuracaoPISCOFINSDetalhe;
class UpdateSql;

class TEdicaoDetalhe : public QObject {
    Q_OBJECT
public:
    explicit TEdicaoDetalhe(TF_ApuracaoPISCOFINSDetalhe& form);
    ~TEdicaoDetalhe() override;

    enum class Acao { Inclui, Altera, Exclui };
    void Executa(RegrasDetalhe::Tabela t, Acao a);
    // The captions of the grids in the current language.
    void RetranslateUi();
    // The add, change and delete buttons of every table follow the period's
    // lock and the user's rights; change and delete also need a row they can
    // act on, so they are never enabled over an empty grid.
    void HabilitaBotoes();

private:
    struct Entrada {
        RegrasDetalhe::Tabela tabela;
        Query* query;
        TDBGrid* grade;
        QPushButton *inclui, *altera, *exclui;
        std::function<TDialogoDetalhe*()> dialogo;
        std::function<void()> atualiza;
        std::unique_ptr<UpdateSql> atualizacao;
    };
    void Prepara(Entrada& e);
    Entrada& De(RegrasDetalhe::Tabela t);
    RegrasDetalhe::Contexto Contexto(const Entrada& e) const;
    void HabilitaLinha(const Entrada& e);

    TF_ApuracaoPISCOFINSDetalhe& form_;
    std::vector<std::unique_ptr<Entrada>> entradas_;
};
