// The credit pages of the period detail form: the credit summary per credit
// type and base, the review marks of input notes, the "Detalhes" labels of the
// closing page and the hidden page of probable inconsistencies.
#include "PeriodFormFixture.h"
#include "../framework/FileReaders.h"

#include "DetalheNotas.h"
#include "GradeAgrupada.h"
#include "U_VORTA.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "U_ApuracaoPisCofinsDialogos.h"
#include "db/Database.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {
class CreditPagesTest : public PeriodFormFixture {
protected:
    // The period's pages loaded as the form does for an existing period.
    void Abre(int id)
    {
        Reabre();
        ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", id));
        P().Edit();
        D().dataInicial = QDateTime();
        D().cxDBDateEdit1Exit();
    }
    // Input note of company 10 in January with its credit type; returns the note id.
    qint64 Entrada(const QString& cst, double total, int baseCredito, int tipoCredito, double aliqPis = 1.6,
                   double aliqCofins = 8)
    {
        pcfix::Item e;
        e.tipo = 'E';
        e.cfop = 1102;
        e.cst = cst;
        e.total = total;
        e.aliqPis = aliqPis;
        e.aliqCofins = aliqCofins;
        e.baseCredito = baseCredito;
        const qint64 id = pcfix::Nota(a.conn, e);
        testdb::Exec(a.conn, QString("UPDATE vorta_nfe.item_nota SET codigo_tipo_credito = %1 WHERE id_nota_fiscal = %2")
                                 .arg(tipoCredito)
                                 .arg(id));
        return id;
    }
    // Outputs MI 300 and EX 100: the split is MI 75 %, NT 0 %, EX 25 %.
    void Saidas()
    {
        pcfix::Item mi;
        mi.total = 300;
        pcfix::Nota(a.conn, mi);
        pcfix::Nota(a.conn, pcfix::Exportacao(100));
    }

};

QString Linha(Query& q)
{
    QStringList c;
    for (const char* f : {"CODIGO_TIPO_CREDITO", "SEQ", "CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "VALOR_PIS_TR", "VALOR_PIS_NT",
                          "VALOR_PIS_EX", "VALOR_PIS_TOTAL", "VALOR_COFINS_TR", "VALOR_COFINS_NT", "VALOR_COFINS_EX",
                          "VALOR_COFINS_TOTAL"})
        c << q.FieldByName(f).DisplayText();
    return c.join("|");
}

// The rows of a grouped grid as text: "[group]", rows, "=footer".
QStringList Linhas(QTreeWidget* t)
{
    QStringList out;
    auto texto = [t](QTreeWidgetItem* i) {
        QStringList c;
        for (int k = 0; k < t->columnCount(); ++k) c << i->text(k);
        return c.join("|");
    };
    for (int g = 0; g < t->topLevelItemCount(); ++g) {
        QTreeWidgetItem* grupo = t->topLevelItem(g);
        if (grupo->data(0, Qt::UserRole).toString() == "rodape") {
            out << "=" + texto(grupo);
            continue;
        }
        EXPECT_TRUE(grupo->isExpanded());
        out << "[" + grupo->text(0) + "]";
        for (int r = 0; r < grupo->childCount(); ++r) {
            QTreeWidgetItem* i = grupo->child(r);
            out << (i->data(0, Qt::UserRole).toString() == "rodape" ? "=" : "") + texto(i);
        }
    }
    return out;
}
}

TEST_F(CreditPagesTest, CreditSummaryAddsThePartsPerTypeAndBaseWithAdjustments)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Saidas();
    Entrada("56", 1000, 1, 101);  // MI, NT and EX: 750 / 0 / 250
    Entrada("50", 500, 2, 102);   // MI only
    Entrada("50", 100, 0, 101);   // no base of credit: left out
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste, valor) VALUES "
                                 "(1, %1, 3, 1, 101, 1, 10), (2, %1, 4, 3, 101, 0, 5), (3, %1, 4, 3, 101, 0, 1.5)")
                             .arg(jan));
    Abre(jan);
    ASSERT_EQ(D().TabSheet2->Q_ReceitaBruta->FieldByName("PERC_MI").AsFloat(), 75);
    D().PageControl1->setCurrentWidget(D().TabSheet3);
    EXPECT_EQ(Mensagens(), "");
    ASSERT_TRUE(D().TabSheet3->Q_NotasEntrada->Active());
    EXPECT_EQ(D().TabSheet3->Q_NotasEntrada->RecordCount(), 3);

    Query& q = *D().TabSheet3->Q_Creditos_base_credito;
    ASSERT_TRUE(q.Active());
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) rows << Linha(q);
    EXPECT_EQ(rows, (QStringList{
                        "101|0|  1|Aquisição de bens para revenda|12,00|0,00|4,00|16,00|60,00|0,00|20,00|80,00",
                        "101|1| +|Ajustes (Acréscimo)|10,00|0,00|0,00|10,00|0,00|0,00|0,00|0,00",
                        "101|1| -|Ajustes (Redução)|0,00|0,00|0,00|0,00|0,00|0,00|-6,50|-6,50",
                        "102|0|  2|Aquisição de bens utilizados como insumo|8,00|0,00|0,00|8,00|40,00|0,00|0,00|40,00"}));
    q.First();
    EXPECT_EQ(q.FieldByName("DESCRICAO_TIPO_CREDITO").AsString(),
              "101 - Crédito vinculado à receita tributada no mercado interno - Alíquota Básica");

    // the summary page: grouped by credit type, with group and grand totals
    EXPECT_EQ(Linhas(D().TabSheet3->grdCreditosBaseCredito),
              (QStringList{"[Tipo Crédito: 101 - Crédito vinculado à receita tributada no mercado interno - Alíquota Básica]",
                           "  1|Aquisição de bens para revenda|12,00|0,00|4,00|16,00|60,00|0,00|20,00|80,00",
                           " +|Ajustes (Acréscimo)|10,00|0,00|0,00|10,00|0,00|0,00|0,00|0,00",
                           " -|Ajustes (Redução)|0,00|0,00|0,00|0,00|0,00|0,00|-6,50|-6,50",
                           "=|Total Tipo Crédito|22,00|0,00|4,00|26,00|60,00|0,00|13,50|73,50",
                           "[Tipo Crédito: 102 - Crédito vinculado à receita tributada no mercado interno - Alíquotas Diferenciadas]",
                           "  2|Aquisição de bens utilizados como insumo|8,00|0,00|0,00|8,00|40,00|0,00|0,00|40,00",
                           "=|Total Tipo Crédito|8,00|0,00|0,00|8,00|40,00|0,00|0,00|40,00",
                           "=|Total Geral|30,00|0,00|4,00|34,00|100,00|0,00|13,50|113,50"}));

    // a new adjustment shows after the summary is refreshed
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste, valor) VALUES "
                                 "(4, %1, 3, 2, 102, 1, 2.25)").arg(jan));
    D().TabSheet3->atualizarCreditosBaseCredito();
    q.Last();
    EXPECT_EQ(Linha(q), "102|1| +|Ajustes (Acréscimo)|0,00|2,25|0,00|2,25|0,00|0,00|0,00|0,00");
    EXPECT_EQ(Linhas(D().TabSheet3->grdCreditosBaseCredito).last(), "=|Total Geral|30,00|2,25|4,00|36,25|100,00|0,00|13,50|113,50");

    // entering "Ativo Imobilizado" reopens the depreciation with the period's split
    D().TabSheet3->Q_Depreciacao->Close();
    D().TabSheet3->PageControl3->setCurrentWidget(D().TabSheet3->tsImobilizado);
    ASSERT_TRUE(D().TabSheet3->Q_Depreciacao->Active());
    EXPECT_EQ(D().TabSheet3->Q_Depreciacao->ParamByName("PERCENTUAL_EX").Value().toDouble(), 25);
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    P().Cancel();
}

// The footers add the amounts exactly: ten credits of 9.999.999.999.999,99
// make 99.999.999.999.999,90 (summed as binary floating point they show ,89).
TEST_F(CreditPagesTest, CreditSummaryFootersAddAmountsExactly)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste, valor) "
                                 "SELECT t, %1, 3, 1, t, 1, 9999999999999.99 "
                                 "FROM unnest(ARRAY[101, 102, 103, 104, 105, 106, 107, 108, 109, 199]) t")
                             .arg(jan));
    Abre(jan);
    D().PageControl1->setCurrentWidget(D().TabSheet3);
    const QStringList linhas = Linhas(D().TabSheet3->grdCreditosBaseCredito);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.last(), "=|Total Geral|99.999.999.999.999,90|0,00|0,00|99.999.999.999.999,90|0,00|0,00|0,00|0,00");
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    P().Cancel();
}

TEST_F(CreditPagesTest, InputNoteMarksAreSavedAtOnceAndRolledBackOnError)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    const qint64 n1 = Entrada("50", 100, 1, 101);
    const qint64 n2 = Entrada("50", 200, 1, 101);
    testdb::Exec(a.conn, QString("UPDATE vorta_nfe.item_nota SET credito_presumido_pis_cofins = 12.5 WHERE id_nota_fiscal = %1;"
                                 "UPDATE vorta_nfe.item_nota SET conferido = 2 WHERE id_nota_fiscal = %2")
                             .arg(n1)
                             .arg(n2));
    Abre(jan);
    D().TabSheet3->carregarCreditos();
    Query& notas = *D().TabSheet3->Q_NotasEntrada;
    ASSERT_EQ(notas.RecordCount(), 2);
    const QString usuario = testdb::Scalar(a.conn, "select session_user");
    auto marcas = [&] {
        return testdb::Scalar(a.conn, "select string_agg(conferido::text || ':' || coalesce(usuario_conferido, '-') || ':' || "
                                      "(data_conferido is not null)::text || ':' || coalesce(credito_presumido_pis_cofins::text, '-'), "
                                      "',' order by id_nota_fiscal) from vorta_nfe.item_nota");
    };
    // inverting: 0 becomes 1 (stamped), the odd 2 becomes 0 (unstamped); the presumed rate stays
    D().TabSheet3->MarcaNotasEntrada("inverte");
    EXPECT_EQ(marcas(), "1:" + usuario + ":true:12.5000,0:-:false:-");
    D().TabSheet3->MarcaNotasEntrada("desmarca");
    EXPECT_EQ(marcas(), "0:-:false:12.5000,0:-:false:-");
    // ticking the grid's check box saves the mark at once
    QAbstractItemModel* m = D().TabSheet3->grdNotasEntrada->View()->model();
    notas.First();
    ASSERT_TRUE(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QApplication::processEvents();
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    EXPECT_EQ(marcas(), "0:-:false:12.5000,1:" + usuario + ":true:-");

    // a failing save: rolled back, the row stays in edit, the error goes on, the next mark still saves
    testdb::Exec(a.conn, QString("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                 "RAISE EXCEPTION 'item bloqueado'; END $$;"
                                 "CREATE TRIGGER recusa BEFORE UPDATE ON vorta_nfe.item_nota FOR EACH ROW "
                                 "WHEN (OLD.id_nota_fiscal = %1) EXECUTE FUNCTION pg_temp.recusa()")
                             .arg(n1));
    notas.First();
    EXPECT_ANY_THROW(D().TabSheet3->MarcaNotaEntrada(1));
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    EXPECT_FALSE(notas.GetDatabase().InTransaction());
    EXPECT_EQ(marcas(), "0:-:false:12.5000,1:" + usuario + ":true:-");
    notas.Cancel();
    notas.CancelUpdates();
    notas.Next();
    D().TabSheet3->MarcaNotaEntrada(0);
    EXPECT_EQ(marcas(), "0:-:false:12.5000,0:-:false:-");
    EXPECT_FALSE(notas.UpdatesPending());
    P().Cancel();
}

TEST_F(CreditPagesTest, DetailLabelsActOnlyOnAnAssessedOpenPeriod)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    const struct {
        const char* name;
        const char* estado;
        bool abre;
    } cases[] = {
        {"not assessed", "data_apuracao = NULL, data_fechamento = NULL, usuario_fechamento = NULL", false},
        {"assessed and closed", "data_apuracao = '2026-02-01', data_fechamento = '2026-02-02', usuario_fechamento = 'fiscal'",
         false},
        {"assessed and open", "data_apuracao = '2026-02-01', data_fechamento = NULL, usuario_fechamento = NULL", true},
    };
    for (const auto& c : cases) {
        testdb::ExecSemGatilhos(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET %1 WHERE id_apuracao_pis_cofins = %2")
                                            .arg(c.estado)
                                 .arg(jan));
        Abre(jan);
        D().habilitarEdicaoPeriodo();
        D().rdgIncidenciaTributariaClick();
        // a label that cannot act shows greyed, and a click on it does nothing
        EXPECT_EQ(D().TabSheet4->lblDetalhesCreditoAtualCofins->isEnabled(), c.abre) << c.name;
        D().PageControl1->setCurrentWidget(D().TabSheet4);  // the closing summary as the page shows it
        TF_ApuracaoPISCOFINSDetalheResultadoApuracao* antes = D().F_ApuracaoPISCOFINSDetalheResultadoApuracao;
        bool mostrado = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                mostrado = w->objectName() == "F_ApuracaoPISCOFINSDetalheResultadoApuracao";
                // the user uses 3,25 of the period's COFINS credit in the dialog
                testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, "
                                             "id_apuracao_pis_cofins, codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, "
                                             "codigo_tipo_credito, valor_credito_disponivel) VALUES (50, %1, 10, 4, 1, 101, 10);"
                                             "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, "
                                             "valor_credito_utilizado, periodo_utilizacao) VALUES (50, 3.25, '2026-01-31')")
                                         .arg(jan));
                w->hide();
            }
        });
        // a click on the label, as the user does it
        QLabel* l = D().TabSheet4->lblDetalhesCreditoAtualCofins;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &press);
        QApplication::sendEvent(l, &release);
        QApplication::processEvents();
        EXPECT_EQ(mostrado, c.abre) << c.name;
        EXPECT_EQ(D().F_ApuracaoPISCOFINSDetalheResultadoApuracao != antes, c.abre) << c.name;
        if (c.abre) {
            // the panel shows the credits used as the dialog left them
            ASSERT_TRUE(D().TabSheet4->Q_Resumo->Active());
            EXPECT_EQ(D().TabSheet4->Q_Resumo->FieldByName("CREDITO_ATUAL_COFINS").AsFloat(), 3.25);
        }
        EXPECT_TRUE(errors.texts.empty()) << c.name << ": " << (errors.texts.empty() ? "" : errors.texts.front());
        P().Cancel();
    }
}

TEST_F(CreditPagesTest, InconsistencyTabShowsAnImageOnlyWhenThePeriodHasSome)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    const int fev = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.apuracao_pis_cofins_inconsist (id_apuracao_pis_cofins, tipo, origem, "
                                 "codigo_empresa, numero_documento, data_emissao, descricao_inconsistencia) VALUES "
                                 "(%1, 'S', 'NF', 10, 123, '2026-01-05', 'CST incompatível'), "
                                 "(%1, 'E', 'NF', 10, 7, '2026-01-03', 'Sem base de crédito')")
                             .arg(jan));
    Abre(jan);  // the date rules look the inconsistencies up
    EXPECT_FALSE(D().PageControl1->isTabVisible(4));
    EXPECT_FALSE(D().PageControl1->tabIcon(4).isNull());
    Query& q = *D().TabSheet5->qryInconsistencias;
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("DESCRICAO_TIPO").AsString(), "Entrada");
    q.Next();
    EXPECT_EQ(q.FieldByName("DESCRICAO_TIPO").AsString(), "Saída");
    P().Cancel();

    Abre(fev);
    EXPECT_TRUE(D().PageControl1->tabIcon(4).isNull());
    EXPECT_TRUE(D().TabSheet5->qryInconsistencias->IsEmpty());
    // a run that finds some: the next look-up shows the image
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins_inconsist SET id_apuracao_pis_cofins = %1").arg(fev));
    D().TabSheet5->buscaInconsistencias();
    EXPECT_FALSE(D().PageControl1->tabIcon(4).isNull());
    P().Cancel();
}

TEST_F(CreditPagesTest, CreditsOfANewPeriodWithoutStartDateAreNotLoaded)
{
    P().Insert();
    P().FieldByName("DATA_INICIAL").Clear();
    D().TabSheet3->carregarCreditos();
    EXPECT_EQ(Mensagens(), "Atenção! Data Inicial não informada!");
    EXPECT_FALSE(D().TabSheet3->Q_NotasEntrada->Active());
    EXPECT_FALSE(D().TabSheet3->Q_Creditos_base_credito->Active());
    P().Cancel();
}

TEST_F(CreditPagesTest, CreditsAreReloadedForAnotherPeriodOfTheSameMonth)
{
    const int jan10 = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    const int jan20 = pcfix::Periodo(a.conn, 20, "2026-01-01", "2026-01-31");
    Entrada("50", 100, 1, 101);
    Abre(jan10);
    D().TabSheet3->carregarCreditos();
    ASSERT_EQ(D().TabSheet3->Q_NotasEntrada->RecordCount(), 1);
    P().Cancel();
    // the other company's period of the same month: its own (no) notes, not the ones loaded before
    lista->EscolheEmpresa(20);
    Abre(jan20);
    D().TabSheet3->carregarCreditos();
    EXPECT_TRUE(D().TabSheet3->Q_NotasEntrada->IsEmpty());
    EXPECT_TRUE(D().TabSheet3->Q_Creditos_base_credito->IsEmpty());
    P().Cancel();
}

// Notes of the affiliate (12) and of another company (20) on the same dates
// never reach the notes pages; the company's and its branch's (11) do, in
// company order, and a note counts as taxed when any of its items is.
TEST_F(CreditPagesTest, NotesPagesShowOnlyTheCompanyAndItsBranchesOnTheSameDates)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    struct Caso {
        int empresa;
        double total;
    };
    const Caso casos[] = {{20, 201}, {12, 121}, {11, 111}, {10, 101}};
    qint64 entradaTributada = 0;
    for (const Caso& c : casos) {
        pcfix::Item s;
        s.empresa = c.empresa;
        s.total = c.total;
        pcfix::Nota(a.conn, s);
        pcfix::Item e = s;
        e.tipo = 'E';
        e.cfop = 1102;
        e.cst = c.empresa == 11 ? "70" : "50";
        e.baseCredito = 1;
        const qint64 id = pcfix::Nota(a.conn, e);
        if (c.empresa == 10) entradaTributada = id;
    }
    // a second item without taxation in the company's taxed input note
    testdb::Exec(a.conn, QString("INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, descricao, quantidade, "
                                 "valor_unitario, total_item, cfop, cst_pis, cst_cofins) "
                                 "VALUES (%1, 2, 'Item', 1, 5, 5, 1102, '70', '70')")
                             .arg(entradaTributada));
    Abre(jan);
    D().TabSheet2->carregarContribuicao();
    D().TabSheet3->carregarCreditos();
    EXPECT_EQ(Mensagens(), "");

    auto linhas = [](Query& q, const QStringList& campos) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            for (const QString& f : campos) c << q.FieldByName(f).AsString();
            out << c.join("|");
        }
        return out;
    };
    Query& saidas = *D().TabSheet2->Q_NotasSaida;
    ASSERT_TRUE(saidas.Active());
    EXPECT_EQ(linhas(saidas, {"CODIGO_EMPRESA", "TOTAL_ITEM"}), (QStringList{"10|101", "11|111"}));
    Query& entradas = *D().TabSheet3->Q_NotasEntrada;
    ASSERT_TRUE(entradas.Active());
    EXPECT_EQ(linhas(entradas, {"CODIGO_EMPRESA", "TOTAL_ITEM", "CST_PIS", "TRIBUTADA"}),
              (QStringList{"10|101|50|1", "10|5|70|1", "11|111|70|0"}));
    P().Cancel();
}

// The input-notes page reads the notes in its order (company, entry date,
// number, item) a few rows at a time; read so or after a sort of the whole
// period, the rows, their order and each note's taxed mark are the same:
// the branch (11) after the company whatever its dates, two notes with one
// number on one day with their items in item order and each its own mark, and
// the account of the item's classification found in the company the branch
// belongs to.
TEST_F(CreditPagesTest, InputNotesPageGivesTheSameRowsInItsOrderReadInIndexOrderOrSorted)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    testdb::Exec(a.conn, "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao) "
                         "VALUES (1, 10, 113, '1.1.3', 'ESTOQUES')");
    struct Caso {
        int empresa;
        int entidade;
        const char* data;
        int numero;
        double total;
        const char* cst;
        const char* conta;
    };
    // notes in the order they are typed; the second item of the first note of
    // number 9 comes after the other note's item
    const Caso casos[] = {
        {11, 1, "2026-01-03", 5, 11, "50", "1.1.3"}, {10, 1, "2026-01-20", 1, 21, "50", "1.1.3"},
        {10, 1, "2026-01-05", 9, 31, "70", nullptr}, {10, 3, "2026-01-05", 9, 41, "50", nullptr},
        {10, 1, "2026-01-05", 2, 51, "50", nullptr}, {12, 1, "2026-01-05", 3, 61, "50", nullptr},
        {20, 1, "2026-01-05", 4, 71, "50", nullptr}, {10, 1, "2026-02-02", 6, 81, "50", nullptr},
    };
    qint64 notaNove = 0;
    for (const Caso& c : casos) {
        pcfix::Item e;
        e.tipo = 'E';
        e.empresa = c.empresa;
        e.entidade = c.entidade;
        e.data = c.data;
        e.cfop = 1102;
        e.cst = c.cst;
        e.total = c.total;
        e.baseCredito = 1;
        const qint64 id = pcfix::Nota(a.conn, e);
        testdb::Exec(a.conn, QString("UPDATE vorta_nfe.nota_fiscal SET numero_documento = %1 WHERE id_nota_fiscal = %2;"
                                     "UPDATE vorta_nfe.item_nota SET cod_cta_item = %3 WHERE id_nota_fiscal = %2")
                                 .arg(c.numero)
                                 .arg(id)
                                 .arg(c.conta ? QString("'%1'").arg(c.conta) : QString("NULL")));
        if (c.numero == 9 && !notaNove) notaNove = id;
    }
    testdb::Exec(a.conn, QString("INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, descricao, quantidade, "
                                 "valor_unitario, total_item, cfop, cst_pis, cst_cofins) "
                                 "VALUES (%1, 2, 'Item', 1, 32, 32, 1102, '70', '70')")
                             .arg(notaNove));
    pcfix::Item saida;
    saida.data = "2026-01-05";
    pcfix::Nota(a.conn, saida);

    Abre(jan);
    const QStringList esperadas = {"10|2|51|1|", "10|9|31|0|", "10|9|41|1|", "10|9|32|0|",
                                   "10|1|21|1|1.1.3 - ESTOQUES", "11|5|11|1|1.1.3 - ESTOQUES"};
    auto le = [&] {
        Query& q = *D().TabSheet3->Q_NotasEntrada;
        q.Close();
        q.FetchSize = 2;  // a few rows per read, as a grid reads a long period
        D().TabSheet3->carregarCreditos();
        QStringList out;
        EXPECT_TRUE(q.Active());
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            for (const char* f : {"CODIGO_EMPRESA", "NUMERO_DOCUMENTO", "TOTAL_ITEM", "TRIBUTADA", "CONTA_CONTABIL"})
                c << q.FieldByName(f).AsString();
            out << c.join("|");
        }
        return out;
    };
    // as the planner likes it on a few rows (the whole period sorted), then
    // through the index in the page's order, as on a long period
    EXPECT_EQ(le(), esperadas);
    testdb::Exec(a.conn, "SET enable_seqscan = off; SET enable_bitmapscan = off; SET enable_sort = off");
    EXPECT_EQ(le(), esperadas);
    testdb::Exec(a.conn, "RESET enable_seqscan; RESET enable_bitmapscan; RESET enable_sort");
    EXPECT_EQ(Mensagens(), "");
    P().Cancel();
}

// The notes pages with whole amounts, as the period shows them: every amount
// with its two decimals (a computed one as "Valor Contábil" and a stored one
// as "Desp. Acessórias" alike), codes with their digits; and the page's
// export keeps them: amounts as "#,##0.00" numbers, dates as dates, the
// review mark as a true/false cell.
TEST_F(CreditPagesTest, NotesPagesShowWholeAmountsWithTheirDecimalsAndExportThemSo)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Item s;
    s.total = 4000;
    pcfix::Nota(a.conn, s);
    Entrada("50", 400, 1, 101);
    Abre(jan);
    D().TabSheet2->carregarContribuicao();
    D().TabSheet3->carregarCreditos();
    ASSERT_EQ(Mensagens(), "");
    const struct {
        TDBGrid* grade;
        const char* campo;
        const char* texto;
    } casos[] = {
        {D().TabSheet2->cxGrid1, "VALOR_CONTABIL", "4.000,00"},
        {D().TabSheet2->cxGrid1, "DESPESAS_ACESSORIAS", "0,00"},
        {D().TabSheet2->cxGrid1, "TOTAL_ITEM", "4.000,00"},
        {D().TabSheet2->cxGrid1, "VALOR_PIS", "66,00"},
        {D().TabSheet2->cxGrid1, "ALIQUOTA_PIS", "1,6500"},
        {D().TabSheet2->cxGrid1, "CFOP", "5102"},
        {D().TabSheet2->cxGrid1, "CODIGO_EMPRESA", "10"},
        {D().TabSheet3->grdNotasEntrada, "DESPESAS_ACESSORIAS", "0,00"},
        {D().TabSheet3->grdNotasEntrada, "TOTAL_ITEM", "400,00"},
        {D().TabSheet3->grdNotasEntrada, "CFOP", "1102"},
        {D().TabSheet3->grdNotasEntrada, "CODIGO_TIPO_CREDITO", "101"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const int coluna = c.grade->ColumnIndex(c.campo);
        ASSERT_GE(coluna, 0);
        QAbstractItemModel* m = c.grade->View()->model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->data(m->index(0, coluna)).toString(), QString::fromUtf8(c.texto));
    }

    OutputFolder out;
    const QString arquivo = out.File("notas.xlsx");
    ExportaGridExcelArquivo(D().TabSheet2->cxGrid1, arquivo);
    const QStringList linhas = SheetRows(arquivo), formatos = SheetRows(arquivo, true);
    ASSERT_EQ(linhas.size(), 2);
    ASSERT_EQ(formatos.size(), 2);
    const QStringList titulos = linhas[0].split('\t'), valores = linhas[1].split('\t'), mascaras = formatos[1].split('\t');
    const struct {
        const char* titulo;
        const char* valor;
        const char* mascara;
    } celulas[] = {
        {"s:Valor Contábil", "n:4000.0", "#,##0.00"}, {"s:Desp. Acessórias", "n:0.0", "#,##0.00"},
        {"s:Valor Total", "n:4000.0", "#,##0.00"},    {"s:PIS Alíquota", "n:1.65", "#,##0.0000"},
        {"s:CFOP", "n:5102.0", "General"},            {"s:Código Empresa", "n:10.0", "General"},
        {"s:Data Emissão", "d:2026-01-10T00:00:00", "dd/mm/yyyy"},
        {"s:Conf.", "b:False", "General"},
    };
    for (const auto& c : celulas) {
        SCOPED_TRACE(c.titulo);
        const qsizetype i = titulos.indexOf(QString::fromUtf8(c.titulo));
        ASSERT_GE(i, 0);
        EXPECT_EQ(valores.value(i), QString::fromUtf8(c.valor));
        EXPECT_EQ(mascaras.value(i), QString::fromUtf8(c.mascara));
    }
    P().Cancel();
}

// A review mark ticked in a notes grid and saved with "Grava" at once,
// before anything else happens, is stored: every notes grid of the form.
TEST_F(CreditPagesTest, AMarkTickedInANotesGridIsStoredByTheSaveThatFollows)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Item saida;
    saida.total = 300;
    const qint64 notaSaida = pcfix::Nota(a.conn, saida);
    const qint64 notaEntrada = Entrada("50", 100, 1, 101);
    const struct {
        const char* nome;
        bool entrada;
        qint64 nota;
    } casos[] = {{"Notas Saídas", false, notaSaida}, {"Notas Entrada", true, notaEntrada}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        testdb::Exec(a.conn, "UPDATE vorta_nfe.item_nota SET conferido = 0");
        Reabre();
        ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
        int linhas = 0;
        WhileOpen(lista->Detalhe(), [&] {
            TDBGrid* g;
            if (c.entrada) {
                D().PageControl1->setCurrentWidget(D().TabSheet3);
                D().TabSheet3->carregarCreditos();
                g = D().TabSheet3->tsNotasEntrada->Grade();
            } else {
                D().PageControl1->setCurrentWidget(D().TabSheet2);
                D().TabSheet2->carregarContribuicao();
                g = D().TabSheet2->tsNotasSaida->Grade();
            }
            QAbstractItemModel* m = g->View()->model();
            linhas = m->rowCount();
            if (linhas > 0) m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
            D().B_Grava->click();
        });
        lista->B_Altera->click();
        ASSERT_EQ(linhas, 1);
        EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
        EXPECT_EQ(testdb::Scalar(a.conn, QString("select conferido from vorta_nfe.item_nota where id_nota_fiscal = %1").arg(c.nota)), "1");
        QApplication::processEvents();
    }
}

// A grouped grid's rows and footers show whole amounts with their decimals
// (the column's two, with no format set) and codes with their digits.
TEST_F(CreditPagesTest, GroupedGridShowsWholeAmountsWithTheirDecimals)
{
    Query q;
    q.SQL = {"SELECT grupo, codigo, CAST(valor AS numeric(15,2)) valor",
             "  FROM (VALUES (101, 1, 4000), (101, 2, 0), (102, 3, 1200)) t(grupo, codigo, valor)"};
    q.Open();
    TGradeAgrupada g(nullptr, "grade");
    g.Configura(&q, "GRUPO", "Tipo", {{"CODIGO", "Código"}, {"VALOR", "Valor", true}});
    EXPECT_EQ(Linhas(&g), (QStringList{"[Tipo: 101]", "1|4.000,00", "2|0,00", "=Total Tipo|4.000,00", "[Tipo: 102]", "3|1.200,00",
                                       "=Total Tipo|1.200,00", "=Total Geral|5.200,00"}));
}
