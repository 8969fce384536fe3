#pragma once
// The period form with an open February 2026 period of company 10, its
// accounts and cost objects, and helpers that drive a detail table's dialog
// as the user does: a click on the page's button, the row filled in the open
// dialog, its save button.
#include "PeriodFormFixture.h"

#include "DialogosImobilizado.h"
#include "DialogosOperacoes.h"
#include "RegrasDetalhe.h"
#include "U_ApuracaoPisCofinsDialogos.h"

#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QTabWidget>
#include <QPushButton>

class DetailTablesTest : public PeriodFormFixture {
protected:
    void SetUp() override
    {
        PeriodFormFixture::SetUp();
        // accounts of company 10: 10 synthetic (parent of 100), 100 analytic, 200 needing a
        // cost object, 250 with one linked object, 300 inactive; 400 of company 20
        testdb::Exec(a.conn, R"(
TRUNCATE vorta_ger.objeto_custo, vorta_fis.operacao_pis_cofins CASCADE;
INSERT INTO vorta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
  (70, 'Fábrica', 1), (71, 'Escritório', 1), (72, 'Desativado', 0);
INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
       codigo_conta_pai, possui_centro_custo, ativa) VALUES
  (999, 10, 10, '3.1', 'Receitas', NULL, 0, 1),
  (1000, 10, 100, '3.1.01', 'Receita de Vendas', 999, 0, 1),
  (2000, 10, 200, '3.1.02', 'Despesas Rateadas', NULL, 1, 1),
  (2500, 10, 250, '3.1.03', 'Despesas da Fábrica', NULL, 1, 1),
  (3000, 10, 300, '3.1.04', 'Conta Inativa', NULL, 0, 0),
  (4000, 20, 400, '3.1.01', 'Outra Empresa', NULL, 0, 1);
INSERT INTO vorta_fis.conta_contabil_objeto_custo VALUES (2500, 70), (2000, 70), (2000, 71);
INSERT INTO vorta_fis.operacao_pis_cofins VALUES (1, 'Receita Financeira', 'D'), (2, 'Aluguel', 'C');
)");
        fevereiro = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
        Reabre();
        EXPECT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    }

    // Opens the period's detail form, runs the steps and leaves it (Sair), or
    // leaves it to the steps.
    void NoPeriodo(const std::function<void()>& passos, bool sai = true)
    {
        WhileOpen(&D(), [&] {
            passos();
            if (sai) D().B_Sair->click();
        });
        lista->B_AlteraClick();
    }
    // Clicks a table's button; in the dialog it opens, fills the row and saves.
    // True when the save closed the dialog (a refused save leaves it open; it
    // is then left without saving). `depois` runs before the dialog goes.
    bool Salva(QPushButton* botao, TF_DetailGrid5* dlg, const std::function<void(Query&)>& preenche,
               const std::function<void()>& depois = {})
    {
        bool fechou = false;
        bool aberto = false;
        WhileOpen(dlg, [&] {
            aberto = true;
            preenche(*dlg->MainTable);
            dlg->B_Grava->click();
            fechou = !dlg->isVisible();
            if (depois) depois();
        }, false);
        botao->click();
        EXPECT_TRUE(aberto) << botao->objectName().toStdString();
        return fechou;
    }
    QString Periodo(const QString& expr)
    {
        return testdb::Scalar(a.conn, QString("select %1 from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %2")
                                          .arg(expr)
                                          .arg(fevereiro));
    }
    QString Linha(const char* tabela, const QString& expr)
    {
        return testdb::Scalar(a.conn, QString("select %1 from vorta_fis.%2").arg(expr, QLatin1String(tabela)));
    }
    int Contagem(const char* tabela) { return Linha(tabela, "count(*)").toInt(); }
    QString Usuario() { return testdb::Scalar(a.conn, "select session_user"); }
    // The period row as the server holds it.
    std::unique_ptr<Query> PeriodoServidor()
    {
        auto q = std::make_unique<Query>();
        q->SQL = {QString("select * from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(fevereiro)};
        q->Open();
        return q;
    }

    int fevereiro = 0;

    // Rows each dialog saves in February as they stand (the builders of the tests' cases).
    static void LinhaAjusteContribuicao(Query& q)
    {
        q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(3);
        q.FieldByName("ALIQUOTA").SetValue("1,65");
        q.FieldByName("TIPO_AJUSTE").SetValue(1);
        q.FieldByName("CODIGO_AJUSTE").SetValue("01");
        q.FieldByName("NUMERO_DOCUMENTO").SetValue("PROC-1");
        q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 2, 10), QTime()));
        q.FieldByName("VALOR").SetValue("150,25");
    }
    static void LinhaAjusteBC(Query& q)
    {
        q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(3);
        q.FieldByName("ALIQUOTA").SetValue("1,65");
        q.FieldByName("TIPO_AJUSTE").SetValue(1);
        q.FieldByName("CODIGO_AJUSTE").SetValue("01");
        q.FieldByName("VALOR").SetValue(50);
        q.FieldByName("CONTA").SetValue("100");
    }
    // (a period without incoming notes: no rate and credit-type check)
    static void LinhaAjusteCredito(Query& q)
    {
        q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(4);
        q.FieldByName("ALIQUOTA").SetValue("3");
        q.FieldByName("CODIGO_TIPO_RECEITA").SetValue(2);
        q.FieldByName("CODIGO_TIPO_CREDITO").SetValue(201);
        q.FieldByName("CODIGO_AJUSTE").SetValue("02");
        q.FieldByName("NUMERO_DOCUMENTO").SetValue("DOC");
        q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 2, 1), QTime()));
        q.FieldByName("VALOR").SetValue(5);
    }
    static void LinhaOutraContribuicao(Query& q)
    {
        q.FieldByName("CODIGO_EMPRESA").SetValue(10);
        q.FieldByName("ID_OPERACAO_PIS_COFINS").SetValue(1);
        q.FieldByName("ID_ENTIDADE").SetValue(1);
        q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 2, 15), QTime()));
        q.FieldByName("VALOR_OPERACAO").SetValue("1000,00");
        q.FieldByName("CST_PIS").SetValue("01");
        q.FieldByName("ALIQUOTA_PIS").SetValue("1,65");
        q.FieldByName("ALIQUOTA_COFINS").SetValue("7,6");
        q.FieldByName("CONTA").SetValue("100");
    }
    static void LinhaOutroCredito(Query& q)
    {
        q.FieldByName("CODIGO_EMPRESA").SetValue(10);
        q.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
        q.FieldByName("CODIGO_BASE_CREDITO").SetValue(1);
        q.FieldByName("ID_OPERACAO_PIS_COFINS").SetValue(2);
        q.FieldByName("ID_ENTIDADE").SetValue(1);
        q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 2, 15), QTime()));
        q.FieldByName("VALOR_OPERACAO").SetValue("200,00");
        q.FieldByName("CST_PIS").SetValue("50");
        q.FieldByName("ALIQUOTA_PIS").SetValue("1,65");
        q.FieldByName("ALIQUOTA_COFINS").SetValue("7,6");
        q.FieldByName("CONTA").SetValue("100");
    }
    static void LinhaAquisicao(Query& q)
    {
        q.FieldByName("CODIGO_EMPRESA").SetValue(10);
        q.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
        q.FieldByName("CODIGO_BASE_CREDITO").SetValue(10);
        q.FieldByName("IDENTIFICACAO_BEM").SetValue(4);
        q.FieldByName("INDICADOR_UTILIZACAO").SetValue(1);
        q.FieldByName("DATA_OPERACAO").SetValue(QDateTime(QDate(2026, 2, 3), QTime()));
        q.FieldByName("VALOR_OPERACAO").SetValue("1200,00");
        q.FieldByName("NUMERO_PARCELAS").SetValue(3);
        q.FieldByName("QUANTIDADE_PARCELAS").SetValue(24);
        q.FieldByName("CST_PIS").SetValue("50");
        q.FieldByName("ALIQUOTA_PIS").SetValue("1,65");
        q.FieldByName("ALIQUOTA_COFINS").SetValue("7,6");
        q.FieldByName("CONTA").SetValue("100");
    }
    static void LinhaDepreciacao(Query& q)
    {
        q.FieldByName("CODIGO_EMPRESA").SetValue(10);
        q.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
        q.FieldByName("CODIGO_BASE_CREDITO").SetValue(9);
        q.FieldByName("VALOR_OPERACAO").SetValue("80,00");
        q.FieldByName("VALOR_ENCARGO_DEDUZIR").SetValue("0,00");
        q.FieldByName("CST_PIS").SetValue("50");
        q.FieldByName("ALIQUOTA_PIS").SetValue("1,65");
        q.FieldByName("CONTA").SetValue("100");
    }
};
