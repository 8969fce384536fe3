// The period list and the period detail form: companies shown, periods with
// their layout code, new-period defaults, save and delete checks, the
// calendar month, the start-date refusals, the lock of a closed period, the
// gross-revenue page and the review marks of output notes.
#include "PeriodFormFixture.h"
#include "PeriodoApuracao.h"

#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/FormSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <ostream>


namespace {
QDateTime Dia(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

class PeriodFormsTest : public PeriodFormFixture {
protected:
    QString Campo(const char* name) { return P().FieldByName(QString::fromLatin1(name)).AsString(); }
    // A new period of company 10 with the given dates, saved through the list's row.
    void Salva(const QDateTime& inicio, const QDateTime& fim)
    {
        P().Insert();
        P().FieldByName("DATA_INICIAL").SetValue(inicio);
        P().FieldByName("DATA_FINAL").SetValue(fim);
        P().Post();
        P().ApplyUpdates();
        P().CommitUpdates();
    }
    // A January period of company 10, current in the list.
    int Janeiro()
    {
        const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
        Reabre();
        EXPECT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
        return jan;
    }
    // Columns of a period as the server holds it, joined by "|".
    QString NoServidor(int id, const char* colunas)
    {
        return testdb::Scalar(a.conn, QString("select concat_ws('|', %1) from vorta_fis.apuracao_pis_cofins "
                                              "where id_apuracao_pis_cofins = %2").arg(QLatin1String(colunas)).arg(id));
    }
    // Opens the current period from the list ("Altera"), types the text into
    // the edit and saves; what the save refused is left without saving. The
    // messages and errors shown, in order.
    QStringList AbreDigitaEGrava(const std::function<TDBEdit*()>& controle, const QString& texto,
                                 const std::function<void()>& antes = {})
    {
        QStringList mostrado;
        msgs.shown.clear();
        errors.texts.clear();
        WhileOpen(lista->Detalhe(), [&] {
            if (antes) antes();
            TDBEdit* e = controle();
            D().PageControl1->setCurrentWidget(D().TabSheet1);
            Focus(e);
            e->selectAll();
            QTest::keyClicks(e, texto);
            D().B_Grava->click();
            for (const auto& m : msgs.shown) mostrado << m.text;
            for (const auto& t : errors.texts) mostrado << QString::fromStdString(t);
            if (D().isVisible()) {
                // "Dados alterados. Deseja gravar o registro?"; a value refused again keeps the form, then hidden
                msgs.Answer(mrNo);
                D().B_Sair->click();
            }
        }, false);
        lista->B_Altera->click();
        return mostrado;
    }
};
}

TEST_F(PeriodFormsTest, CompanyListShowsVisibleCompaniesThatAreNotBranches)
{
    testdb::Exec(a.conn, "DELETE FROM vorta.usuario_empresa WHERE codigo_empresa = 20");
    lista = std::make_unique<TF_ApuracaoPisCofins>();
    QStringList nomes;
    for (int i = 0; i < lista->cxLookupComboBox1->count(); ++i) nomes << lista->cxLookupComboBox1->itemText(i);
    // the branch 11 and the company the user may not see are left out; the affiliate is a company of its own
    EXPECT_EQ(nomes, (QStringList{"( 10) Matriz Teste Ltda", "( 12) Coligada Teste S.A."}));
    lista->EscolheEmpresa(10);
    EXPECT_EQ(lista->Q_Empresa->FieldByName("CGC").AsString(), "12.345.678/0001-95 / 110.042.490.114");
}

TEST_F(PeriodFormsTest, PeriodsAreListedNewestFirstWithTheirLayoutCode)
{
    pcfix::Periodo(a.conn, 10, "2015-03-01", "2015-03-31");
    pcfix::Periodo(a.conn, 10, "2020-01-01", "2020-01-31");
    pcfix::Periodo(a.conn, 20, "2021-01-01", "2021-01-31");
    Reabre();
    ASSERT_EQ(P().RecordCount(), 2);
    EXPECT_EQ(Campo("DATA_INICIAL"), "01/01/2020");
    EXPECT_EQ(Campo("VERSAO_EFD"), "006");
    EXPECT_EQ(Campo("DESCRICAO_TIPO_ESCRITURACAO"), "Original");
    P().Next();
    EXPECT_EQ(Campo("VERSAO_EFD"), "003");
    // choosing another company shows its periods
    lista->EscolheEmpresa(20);
    EXPECT_EQ(P().RecordCount(), 1);
}

TEST_F(PeriodFormsTest, NewPeriodOfACompanyWithoutPeriods)
{
    P().Insert();
    EXPECT_FALSE(P().FieldByName("ID_APURACAO_PIS_COFINS").IsNull());
    EXPECT_EQ(Campo("CODIGO_EMPRESA"), "10");
    EXPECT_EQ(Campo("DEDUZIR_DEVOLUCAO_VENDAS"), "1");
    EXPECT_EQ(Campo("TIPO_ESCRITURACAO"), "0");
    EXPECT_EQ(Campo("NATUREZA_PESSOA_JURIDICA"), "0");
    EXPECT_EQ(Campo("ATIVIDADE_PREPONDERANTE"), "0");
    EXPECT_EQ(Campo("CODIGO_INCIDENCIA_TRIBUTARIA"), "1");
    EXPECT_EQ(Campo("METODO_APROPRIACAO_CREDITOS"), "2");
    EXPECT_EQ(Campo("TIPO_CONTRIBUICAO"), "1");
    EXPECT_EQ(Campo("NOME_CONTADOR"), "");
    EXPECT_TRUE(P().FieldByName("ID_ENTIDADE_ESCRITORIO").IsNull());
    // the company uses the presumed-credit methods: its rates come along, nulls included
    EXPECT_EQ(Campo("UTILIZA_METODO_AJUS_PRESUMIDO"), "1");
    EXPECT_EQ(Campo("METODO_AJUS_ALIQUOTA_PIS_A"), "0,5");
    EXPECT_EQ(Campo("METODO_AJUS_ALIQUOTA_COFINS_A"), "2,3");
    EXPECT_TRUE(P().FieldByName("METODO_AJUS_ALIQUOTA_PIS_B").IsNull());
    P().Cancel();

    // a company that never chose the methods gets 0 and no rates
    lista->EscolheEmpresa(20);
    P().Insert();
    EXPECT_EQ(Campo("UTILIZA_METODO_AJUS_PRESUMIDO"), "0");
    EXPECT_EQ(Campo("CODIGO_INCIDENCIA_TRIBUTARIA"), "2");
    EXPECT_TRUE(P().FieldByName("METODO_AJUS_ALIQUOTA_COFINS_A").IsNull());
    P().Cancel();
}

TEST_F(PeriodFormsTest, NewPeriodTakesTheLatestPeriodsParameters)
{
    testdb::Exec(a.conn, "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, "
                         " data_final, tipo_escrituracao, numero_recibo_anterior, natureza_pessoa_juridica, atividade_preponderante, "
                         " nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, metodo_apropriacao_creditos, "
                         " deduzir_devolucao_vendas, id_codigo_receita_pis, id_codigo_receita_cofins) VALUES "
                         "(901, 10, '2026-01-01', '2026-01-31', 1, '123', 1, 2, 'Ana Contadora', 12345678909, 'SP-1', 3, 1, 0, 1, 3),"
                         "(900, 10, '2025-12-01', '2025-12-31', 0, NULL, 0, 0, 'Antigo', NULL, NULL, NULL, 2, 1, NULL, NULL)");
    Reabre();
    P().Insert();
    EXPECT_EQ(Campo("TIPO_ESCRITURACAO"), "1");
    EXPECT_EQ(Campo("NATUREZA_PESSOA_JURIDICA"), "1");
    EXPECT_EQ(Campo("ATIVIDADE_PREPONDERANTE"), "2");
    EXPECT_EQ(Campo("NOME_CONTADOR"), "Ana Contadora");
    EXPECT_EQ(Campo("CPF_CONTADOR"), "12345678909");
    EXPECT_EQ(Campo("CRC_CONTADOR"), "SP-1");
    EXPECT_EQ(Campo("ID_ENTIDADE_ESCRITORIO"), "3");
    EXPECT_EQ(Campo("METODO_APROPRIACAO_CREDITOS"), "1");
    EXPECT_EQ(Campo("DEDUZIR_DEVOLUCAO_VENDAS"), "0");
    EXPECT_EQ(Campo("ID_CODIGO_RECEITA_PIS"), "1");
    EXPECT_EQ(Campo("ID_CODIGO_RECEITA_COFINS"), "3");
    // the receipt of the rectified file is not copied
    EXPECT_TRUE(P().FieldByName("NUMERO_RECIBO_ANTERIOR").IsNull());
    P().Cancel();

    // an office 0 in the latest period leaves the new one without office
    testdb::Exec(a.conn, "UPDATE vorta_fis.apuracao_pis_cofins SET id_entidade_escritorio = 0 WHERE id_apuracao_pis_cofins = 901");
    P().Insert();
    EXPECT_TRUE(P().FieldByName("ID_ENTIDADE_ESCRITORIO").IsNull());
    P().Cancel();
}

TEST_F(PeriodFormsTest, SaveChecks)
{
    Salva(Dia(2026, 1, 1), Dia(2026, 1, 31));
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta_fis.apuracao_pis_cofins"), "1");
    // February after January passes
    Salva(Dia(2026, 2, 1), Dia(2026, 2, 28));
    EXPECT_EQ(Campo("DESCRICAO_TIPO_ESCRITURACAO"), "Original");

    const struct {
        const char* name;
        QDateTime inicio, fim;
        const char* campo;
        QVariant valor;
        QString message;
    } cases[] = {
        {"end before start", Dia(2026, 3, 31), Dia(2026, 3, 1), nullptr, {}, "A data inicial deve ser menor que a data final !"},
        {"same month twice", Dia(2026, 1, 1), Dia(2026, 1, 31), nullptr, {}, "Existem apurações no período informado, Verifique!"},
        {"overlapping range", Dia(2025, 12, 15), Dia(2026, 1, 14), nullptr, {}, "Existem apurações no período informado, Verifique!"},
        {"range around a period", Dia(2025, 12, 1), Dia(2026, 3, 31), nullptr, {}, "Existem apurações no período informado, Verifique!"},
        {"contribution type 3", Dia(2026, 3, 1), Dia(2026, 3, 31), "TIPO_CONTRIBUICAO", 3,
         "Tipo contribuição não pode ser diferente de Contribuição Exclusivamente a Alíquota Básica e Contribuição a Alíquotas Específicas!"},
        {"inactive office", Dia(2026, 3, 1), Dia(2026, 3, 31), "ID_ENTIDADE_ESCRITORIO", 4, "Escritório de Contabilidade não cadastrado!"},
        {"no office at all", Dia(2026, 3, 1), Dia(2026, 3, 31), "ID_ENTIDADE_ESCRITORIO", 999, "Escritório de Contabilidade não cadastrado!"},
    };
    for (const auto& c : cases) {
        msgs.shown.clear();
        P().Insert();
        P().FieldByName("DATA_INICIAL").SetValue(c.inicio);
        P().FieldByName("DATA_FINAL").SetValue(c.fim);
        if (c.campo) P().FieldByName(c.campo).SetValue(c.valor);
        EXPECT_THROW(P().Post(), EAbort) << c.name;
        EXPECT_EQ(Mensagens(), c.message) << c.name;
        EXPECT_EQ(P().State(), DataSetState::Insert) << c.name;
        P().Cancel();
    }
    // start and end on the same day pass; a retifying period reads "Retificadora"
    msgs.shown.clear();
    P().Insert();
    P().FieldByName("DATA_INICIAL").SetValue(Dia(2026, 4, 1));
    P().FieldByName("DATA_FINAL").SetValue(Dia(2026, 4, 1));
    P().FieldByName("TIPO_ESCRITURACAO").SetValue(1);
    P().FieldByName("ID_ENTIDADE_ESCRITORIO").SetValue(3);
    EXPECT_NO_THROW(P().Post());
    EXPECT_EQ(Campo("DESCRICAO_TIPO_ESCRITURACAO"), "Retificadora");
    EXPECT_EQ(Mensagens(), "");
    P().CancelUpdates();
}

TEST_F(PeriodFormsTest, DeletingAPeriodTakesItsRowsAndRefusesClosedOrUsedOnes)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    const int fev = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, tipo_ajuste, valor) VALUES (1, %1, 3, 1, 10)").arg(jan));
    // February deducted a credit of January before it was closed
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_apuracao_credito (id_pc_apuracao_credito, id_apuracao_pis_cofins, "
                                 "codigo_empresa, codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, "
                                 "valor_credito_disponivel) VALUES (50, %1, 10, 3, 1, 101, 10);"
                                 "INSERT INTO vorta_fis.pc_utilizacao_credito (id_pc_apuracao_credito, valor_credito_utilizado, "
                                 "periodo_utilizacao) VALUES (50, 5, '2026-02-28')").arg(jan));
    pcfix::Fecha(a.conn, fev);
    Reabre();
    // the closed February comes first
    EXPECT_EQ(Campo("DATA_INICIAL"), "01/02/2026");
    EXPECT_THROW(D().ExcluiRegistro(&P(), false, mrYes), EAbort);
    EXPECT_EQ(Mensagens(), "Não é possível excluir o período de apuração pois o mesmo se encontra fechado!");
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta_fis.apuracao_pis_cofins"), "2");

    // January: its credit used by another period keeps it
    msgs.shown.clear();
    P().Next();
    EXPECT_THROW(D().ExcluiRegistro(&P(), false, mrYes), EAbort);
    EXPECT_EQ(Mensagens(), "Não é possível excluir o período de apuração pois seus créditos são utilizados em outros períodos!");

    // without that use (February reopened to take it back), the question is
    // asked and January goes with its adjustment and credit
    testdb::ReabrePeriodos(a.conn, QString("id_apuracao_pis_cofins = %1").arg(fev));
    testdb::Exec(a.conn, "DELETE FROM vorta_fis.pc_utilizacao_credito");
    msgs.shown.clear();
    msgs.Answer(mrYes);
    D().ExcluiRegistro(&P());
    EXPECT_EQ(Mensagens(), "Deseja excluir registro?");
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta_fis.apuracao_pis_cofins"), "1");
    EXPECT_EQ(testdb::Scalar(a.conn, "select (select count(*) from vorta_fis.pc_ajuste_contribuicao) + "
                                     "(select count(*) from vorta_fis.pc_apuracao_credito)"),
              "0");
}

TEST_F(PeriodFormsTest, StartDateIsForcedToTheCalendarMonth)
{
    const struct {
        QDateTime typed, inicio, fim;
    } cases[] = {
        {Dia(2015, 3, 17), Dia(2015, 3, 1), Dia(2015, 3, 31)},
        {Dia(2016, 2, 10), Dia(2016, 2, 1), Dia(2016, 2, 29)},
        {Dia(2015, 2, 28), Dia(2015, 2, 1), Dia(2015, 2, 28)},
        {Dia(2026, 12, 31), Dia(2026, 12, 1), Dia(2026, 12, 31)},
    };
    for (const auto& c : cases) {
        P().Insert();
        P().FieldByName("DATA_INICIAL").SetValue(c.typed);
        D().cxDBDateEdit1Exit();
        EXPECT_EQ(P().FieldByName("DATA_INICIAL").AsDateTime(), c.inicio) << c.typed.toString().toStdString();
        EXPECT_EQ(P().FieldByName("DATA_FINAL").AsDateTime(), c.fim) << c.typed.toString().toStdString();
        // the gross revenue of the period is loaded for the new dates
        EXPECT_TRUE(D().TabSheet2->Q_ReceitaBruta->Active());
        P().Cancel();
    }
    EXPECT_EQ(Mensagens(), "");
}

TEST_F(PeriodFormsTest, StartOfASavedPeriodMovesOnlyWhenNothingHoldsIt)
{
    const int mar = pcfix::Periodo(a.conn, 10, "2015-03-01", "2015-03-31");
    pcfix::Periodo(a.conn, 10, "2015-05-01", "2015-05-31");
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", mar));
    auto abre = [&] {
        P().Edit();
        D().dataInicial = P().FieldByName("DATA_INICIAL").AsDateTime();
        D().cxDBDateEdit1Exit();  // loads the period's detail queries
    };
    auto muda = [&](const QDateTime& nova) {
        msgs.shown.clear();
        P().FieldByName("DATA_INICIAL").SetValue(nova);
        D().cxDBDateEdit1Exit();
    };

    // another period already starts there (a day inside its month would be forced onto the same start)
    for (const QDateTime& nova : {Dia(2015, 5, 1), Dia(2015, 5, 17)}) {
        abre();
        muda(nova);
        EXPECT_EQ(Mensagens(), "Não é permitido alterar a data da apuração.\rJá existe uma apuração no período informado, "
                               "os dados não serão atualizados.")
            << nova.toString().toStdString();
        EXPECT_EQ(P().FieldByName("DATA_INICIAL").AsDateTime(), Dia(2015, 3, 1));
        EXPECT_EQ(P().FieldByName("DATA_FINAL").AsDateTime(), Dia(2015, 3, 31));
        P().Cancel();
    }

    // a credit adjustment holds it
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste, valor, data) "
                                 "VALUES (1, %1, 3, 1, 101, 1, 10, '2015-03-10')").arg(mar));
    abre();
    muda(Dia(2015, 4, 20));
    EXPECT_EQ(Mensagens(), "Não é permitido alterar a data da apuração.\rExistem Ajustes de Crédito informados no período, "
                           "os dados não serão atualizados.");
    EXPECT_EQ(P().FieldByName("DATA_INICIAL").AsDateTime(), Dia(2015, 3, 1));
    EXPECT_EQ(P().FieldByName("DATA_FINAL").AsDateTime(), Dia(2015, 3, 31));
    P().Cancel();

    // nothing holds it: the change is taken and forced to April
    testdb::Exec(a.conn, "DELETE FROM vorta_fis.pc_ajuste_credito");
    abre();
    muda(Dia(2015, 4, 20));
    EXPECT_EQ(Mensagens(), "");
    EXPECT_EQ(P().FieldByName("DATA_INICIAL").AsDateTime(), Dia(2015, 4, 1));
    EXPECT_EQ(P().FieldByName("DATA_FINAL").AsDateTime(), Dia(2015, 4, 30));
    EXPECT_EQ(D().dataInicial, Dia(2015, 4, 1));
    P().Cancel();

    // a closed period does not move
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'fiscal', "
                                 "data_fechamento = '2015-04-10' WHERE id_apuracao_pis_cofins = %1").arg(mar));
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", mar));
    abre();
    muda(Dia(2015, 4, 20));
    EXPECT_EQ(Mensagens(), "Não é permitido alterar a data da apuração.\rA apuração na data atual já está fechada, "
                           "os dados não serão atualizados.");
    P().Cancel();
}

TEST_F(PeriodFormsTest, ClosedPeriodLocksTheDetailTablesWhateverTheRights)
{
    const int aberto = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    const int fechado = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, tipo_ajuste, valor) VALUES (1, %1, 3, 1, 10), (2, %2, 3, 1, 10)")
                         .arg(aberto)
                         .arg(fechado));
    pcfix::Fecha(a.conn, fechado);
    Reabre();
    struct Case {
        const char* name;
        int periodo;
        bool noInsert, noUpdate, noDelete;
        bool add, mod, del;
    };
    const Case cases[] = {
        {"open, all rights", aberto, false, false, false, true, true, true},
        {"open, no update", aberto, false, true, false, true, false, true},
        {"open, no insert or delete", aberto, true, false, true, false, true, false},
        {"closed, all rights", fechado, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", c.periodo));
        D().NO_Insert = c.noInsert;
        D().NO_Update = c.noUpdate;
        D().NO_Delete = c.noDelete;
        D().dataInicial = QDateTime();
        D().cxDBDateEdit1Exit();
        D().habilitarEdicaoPeriodo();
        for (QPushButton* b : {D().TabSheet2->b_add_ajustes, D().TabSheet2->b_addOutrasContribuicoes, D().TabSheet3->b_add_ajustes_creditos, D().TabSheet3->b_addDepreciacao})
            EXPECT_EQ(b->isEnabled(), c.add) << c.name << " " << b->objectName().toStdString();
        // change and delete of the table with a row (over an empty grid they never act)
        EXPECT_EQ(D().TabSheet2->b_modifica_ajustes->isEnabled(), c.mod) << c.name;
        EXPECT_EQ(D().TabSheet2->b_exclui_ajustes->isEnabled(), c.del) << c.name;
        // the period's own parameters and the review marks follow the lock and the update right
        const bool writes = c.periodo == aberto && !c.noUpdate;
        EXPECT_EQ(D().TabSheet4->b_Apurar->isEnabled(), writes) << c.name;
        EXPECT_EQ(D().TabSheet1->b_entidade->isEnabled(), writes) << c.name;
        EXPECT_EQ(D().TabSheet1->cbxUtilizarMetodos->isEnabled(), writes) << c.name;
        EXPECT_EQ(D().TabSheet2->b_MarcarSaida->isEnabled(), writes) << c.name;
        EXPECT_EQ(D().TabSheet2->cxGrid1->ReadOnly(), !writes) << c.name;
        EXPECT_EQ(D().TabSheet1->dbeNomeContador->isReadOnly(), !writes) << c.name;
        P().Cancel();
    }
}

// Change and delete act on a row: over an empty grid they are disabled, and
// they follow the grid as its rows come and go.
TEST_F(PeriodFormsTest, ChangeAndDeleteNeedARowToActOn)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    D().dataInicial = QDateTime();
    D().cxDBDateEdit1Exit();
    D().habilitarEdicaoPeriodo();
    TPaginaContribuicao& c = *D().TabSheet2;
    TPaginaCreditos& r = *D().TabSheet3;
    const struct {
        QPushButton *add, *mod, *del;
    } tabelas[] = {{c.b_add_ajustes, c.b_modifica_ajustes, c.b_exclui_ajustes},
                   {c.b_add_ajustes_bc, c.b_modifica_ajustes_bc, c.b_exclui_ajustes_bc},
                   {c.b_addOutrasContribuicoes, c.b_modOutrasContribuicoes, c.b_excluiOutrasContribuicoes},
                   {r.b_add_ajustes_creditos, r.b_mod_ajustes_creditos, r.b_exclui_ajustes_creditos},
                   {r.b_AdicionaOutrasOperacoes, r.b_ModOutrasOperacoes, r.b_ExcOutrasOperacoes},
                   {r.b_addAquisicao, r.b_modAquisicao, r.b_excAquisicao},
                   {r.b_addDepreciacao, r.b_modDepreciacao, r.b_excDepreciacao}};
    for (const auto& t : tabelas) {
        EXPECT_TRUE(t.add->isEnabled()) << t.add->objectName().toStdString();
        EXPECT_FALSE(t.mod->isEnabled()) << t.mod->objectName().toStdString() << " over an empty grid";
        EXPECT_FALSE(t.del->isEnabled()) << t.del->objectName().toStdString() << " over an empty grid";
    }
    // a base adjustment comes, then goes
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, "
                                 "descricao, ativa) VALUES (9100, 10, 9100, '3.1.01.001', 'Venda de mercadorias', 1); "
                                 "INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, tipo_ajuste, valor, aliquota, codigo_conta_contabil) VALUES (1, %1, 3, 1, 10, 1.65, 9100)")
                             .arg(jan));
    c.atualizarAjustesBC();
    EXPECT_TRUE(c.b_modifica_ajustes_bc->isEnabled());
    EXPECT_TRUE(c.b_exclui_ajustes_bc->isEnabled());
    testdb::Exec(a.conn, "DELETE FROM vorta_fis.pc_ajuste_contribuicao_bc");
    c.atualizarAjustesBC();
    EXPECT_FALSE(c.b_modifica_ajustes_bc->isEnabled());
    EXPECT_FALSE(c.b_exclui_ajustes_bc->isEnabled());
    P().Cancel();
}

TEST_F(PeriodFormsTest, AutomaticReturnAdjustmentsCannotBeChanged)
{
    // a cumulative period lists its sales returns as automatic reductions
    testdb::Exec(a.conn, "UPDATE vorta_fis.empresa SET incidencia_trib_pis_cofins = 2 WHERE codigo_empresa = 10");
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31", 2);
    pcfix::Item venda;
    venda.aliqPis = 0.65;
    venda.aliqCofins = 3;
    const qint64 nota = pcfix::Nota(a.conn, venda);
    pcfix::Item devolucao = venda;
    devolucao.tipo = 'E';
    devolucao.cfop = 1202;
    devolucao.devolucao = 1;
    devolucao.total = 100;
    const qint64 dev = pcfix::Nota(a.conn, devolucao);
    testdb::Exec(a.conn, QString("INSERT INTO vorta_nfe.nota_fiscal_devolucao VALUES (%1, %2)").arg(dev).arg(nota));
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    D().dataInicial = QDateTime();
    D().cxDBDateEdit1Exit();
    Query& aj = *D().TabSheet2->Q_PC_Ajuste_Contribuicao;
    ASSERT_EQ(aj.RecordCount(), 2);
    EXPECT_EQ(aj.FieldByName("TIPO").AsString(), "A");
    EXPECT_EQ(aj.FieldByName("VALOR").AsString(), "0,65");
    EXPECT_EQ(aj.FieldByName("DESCRICAO_AJUSTE").AsString(), QString("Devolução Ref. NFe %1 = NFe %2").arg(nota).arg(dev));
    D().habilitarEdicaoPeriodo();
    EXPECT_FALSE(D().TabSheet2->b_modifica_ajustes->isEnabled());
    EXPECT_FALSE(D().TabSheet2->b_exclui_ajustes->isEnabled());
    EXPECT_TRUE(D().TabSheet2->b_add_ajustes->isEnabled());
    P().Cancel();
}

TEST_F(PeriodFormsTest, ContributionPageShowsTheSplitAndSavesReviewMarks)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    pcfix::Item mi;
    mi.total = 100;
    const qint64 n1 = pcfix::Nota(a.conn, mi);
    pcfix::Item ex = mi;
    ex.entidade = 2;
    ex.cfop = 7102;
    ex.cst = "08";
    ex.aliqPis = ex.aliqCofins = 0;
    ex.total = 200;
    pcfix::Nota(a.conn, ex);
    testdb::Exec(a.conn, QString("UPDATE vorta_nfe.item_nota SET conferido = 2 WHERE id_nota_fiscal = %1").arg(n1));
    AbreContribuicao(jan);
    if (HasFatalFailure()) return;

    Query& rb = *D().TabSheet2->Q_ReceitaBruta;
    ASSERT_EQ(rb.RecordCount(), 3);
    EXPECT_EQ(rb.FieldByName("PERC_MI").AsString(), "33,333333");
    EXPECT_EQ(rb.FieldByName("PERC_EX").AsString(), "66,666667");
    EXPECT_EQ(rb.FieldByName("PERC_NT").AsString(), "0");

    Query& cont = *D().TabSheet2->Q_ResumoApuracaoContribuicao;
    ASSERT_EQ(cont.RecordCount(), 1);
    EXPECT_EQ(cont.FieldByName("CST_PIS").AsString(), "01");
    EXPECT_EQ(cont.FieldByName("CONTRIBUICAO_PIS").AsString(), "1,65");
    EXPECT_EQ(cont.FieldByName("CONTRIBUICAO_COFINS").AsString(), "7,6");
    Query& zero = *D().TabSheet2->Q_OutrasReceitasAuferidas;
    ASSERT_EQ(zero.RecordCount(), 1);
    EXPECT_EQ(zero.FieldByName("CST_PIS").AsString(), "08");
    EXPECT_EQ(zero.FieldByName("RECEITA").AsString(), "200");

    // review marks: inverting turns the odd value 2 into 0 and 0 into 1, each saved at once
    Query& notas = *D().TabSheet2->Q_NotasSaida;
    ASSERT_EQ(notas.RecordCount(), 2);
    D().TabSheet2->MarcaNotasSaida("inverte");
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(conferido::text || coalesce(usuario_conferido, '-'), ',' "
                                     "order by id_nota_fiscal) from vorta_nfe.item_nota"),
              "0-,1" + testdb::Scalar(a.conn, "select session_user"));
    // ticking the grid's check box saves the mark at once
    QAbstractItemModel* m = D().TabSheet2->cxGrid1->View()->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QApplication::processEvents();
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta_nfe.item_nota where conferido = 1"), "2");
    D().TabSheet2->MarcaNotasSaida("desmarca");
    EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta_nfe.item_nota where conferido = 0 and data_conferido is null"),
              "2");
    EXPECT_FALSE(notas.UpdatesPending());
    P().Cancel();
}

TEST_F(PeriodFormsTest, CumulativePeriodHasNoCreditsTabAndNoReturnDeduction)
{
    testdb::Exec(a.conn, "UPDATE vorta_fis.empresa SET incidencia_trib_pis_cofins = 2 WHERE codigo_empresa = 10");
    lista = std::make_unique<TF_ApuracaoPisCofins>();
    lista->EscolheEmpresa(10);
    P().Insert();
    EXPECT_EQ(Campo("CODIGO_INCIDENCIA_TRIBUTARIA"), "2");
    D().rdgIncidenciaTributariaClick();
    EXPECT_FALSE(D().PageControl1->isTabVisible(2));
    EXPECT_EQ(Campo("DEDUZIR_DEVOLUCAO_VENDAS"), "0");
    EXPECT_FALSE(D().TabSheet4->lblDetalhesCreditoAtualPis->isEnabled());
    P().Cancel();
}

TEST_F(PeriodFormsTest, ConsolidatedBranchesShowWithMoreThanOneBranch)
{
    // one branch (the affiliate 12 is not consolidated)
    P().Insert();
    D().carregarCnpjConsolidado();
    EXPECT_FALSE(D().GroupBox_CNPJConsolidada->isVisibleTo(&D()));
    EXPECT_EQ(D().Memo_CNPJConsolidada->toPlainText(), "12.345.678/0002-76 / 244.123.456.119");
    testdb::Exec(a.conn, "UPDATE vorta_fis.filial SET coligada = 0 WHERE codigo_empresa_filial = 12");
    D().carregarCnpjConsolidado();
    EXPECT_TRUE(D().GroupBox_CNPJConsolidada->isVisibleTo(&D()));
    EXPECT_EQ(D().Memo_CNPJConsolidada->toPlainText(),
              "12.345.678/0002-76 / 244.123.456.119, 98.765.432/0001-98 / 110.987.654.321");
    P().Cancel();
}

TEST_F(PeriodFormsTest, AddingAPeriodThroughTheDetailForm)
{
    // as the application role, whose rights leave out the period's stamps
    testdb::Exec(a.conn, "SET ROLE vorta_user");
    WhileOpen(lista->Detalhe(), [&] {
        D().DBEdit2->setText("Março de 2015");
        D().DBEdit2->setModified(true);
        D().DBEdit2->UpdateRecord();
        Focus(D().cxDBDateEdit1);
        D().cxDBDateEdit1->setText("17/03/2015");
        D().cxDBDateEdit1->setModified(true);
        D().cxDBDateEdit1->UpdateRecord();
        D().cxDBDateEdit1Exit();
        D().B_Grava->click();
    });
    lista->B_NovoClick();
    EXPECT_EQ(Mensagens(), "");
    EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
    EXPECT_EQ(testdb::Scalar(a.conn, "select descricao || ' ' || data_inicial || ' ' || data_final || ' ' || "
                                     "deduzir_devolucao_vendas from vorta_fis.apuracao_pis_cofins"),
              "Março de 2015 2015-03-01 2015-03-31 1");
    EXPECT_EQ(P().State(), DataSetState::Browse);
    // "Localiza" left without choosing a row: the list is read again all the same
    QTimer::singleShot(0, [] {
        if (auto* pesquisa = qobject_cast<QDialog*>(QApplication::activeModalWidget())) pesquisa->reject();
    });
    lista->B_LocalizaClick();
    EXPECT_EQ(Campo("VERSAO_EFD"), "003");
}

// "Novo" and a start date typed as the user does: the office taken from the
// latest period shows its name beside its code, the description reads the
// month as the suite's periods do, and the EFD box shows the layout the file
// will use; a description the user wrote stays, the proposed one follows the date.
TEST_F(PeriodFormsTest, ANewPeriodsBoxesShowTheOfficesNameTheMonthAndTheLayout)
{
    testdb::Exec(a.conn, "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, descricao, data_inicial, "
                         " data_final, id_entidade_escritorio) VALUES (900, 10, 'Apuração Dezembro/2010', '2010-12-01', '2010-12-31', 3)");
    Reabre();
    auto digitaData = [&](const char* data) {
        Focus(D().cxDBDateEdit1);
        D().cxDBDateEdit1->selectAll();
        QTest::keyClicks(D().cxDBDateEdit1, data);
        Focus(D().DBEdit2);  // leaving the date runs its rules
    };
    const struct {
        const char* nome;
        const char* escrita;  // a description the user writes first ("" none)
        std::vector<const char*> datas;
        const char* descricao;
        const char* versao;
    } casos[] = {
        {"January 2026", "", {"01/01/2026"}, "Apuração Janeiro/2026", "006"},
        {"a day within March 2015", "", {"17/03/2015"}, "Apuração Março/2015", "003"},
        {"the date typed again", "", {"01/01/2026", "01/02/2011"}, "Apuração Fevereiro/2011", "002"},
        {"the user's own words", "Fechamento do trimestre", {"01/01/2026"}, "Fechamento do trimestre", "006"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString escritorio, nome, descricao, versao, naLista;
        WhileOpen(lista->Detalhe(), [&] {
            escritorio = D().TabSheet1->dbeEscritorioContador->text();
            nome = D().TabSheet1->dbeRazaoSocialEscritorio->text();
            if (*c.escrita) {
                Focus(D().DBEdit2);
                QTest::keyClicks(D().DBEdit2, QString::fromUtf8(c.escrita));
            }
            for (const char* d : c.datas) digitaData(d);
            descricao = D().DBEdit2->text();
            versao = D().TabSheet1->dbeVersaoEfd->text();
            D().B_Grava->click();
        });
        lista->B_NovoClick();
        EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
        EXPECT_EQ(escritorio, "3");
        EXPECT_EQ(nome, "Escritório Contábil Ltda");
        EXPECT_EQ(descricao, QString::fromUtf8(c.descricao));
        EXPECT_EQ(versao, c.versao);
        // the list's row reads what the boxes showed
        EXPECT_EQ(testdb::Scalar(a.conn, "select descricao from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins <> 900"),
                  QString::fromUtf8(c.descricao));
        EXPECT_EQ(Campo("DESCRICAO"), QString::fromUtf8(c.descricao));
        EXPECT_EQ(Campo("VERSAO_EFD"), c.versao);
        testdb::Exec(a.conn, "DELETE FROM vorta_fis.apuracao_pis_cofins WHERE id_apuracao_pis_cofins <> 900");
        Reabre();
    }
}

TEST_F(PeriodFormsTest, AccountingOfficeIsAnActiveLegalEntitySupplier)
{
    P().Insert();
    QStringList pesquisado;
    QVariant escolha;
    D().PesquisaEscritorio = [&](const QStringList& sql) {
        pesquisado = sql;
        return escolha;
    };
    // nothing chosen: nothing changes
    D().TabSheet1->b_entidadeClick();
    EXPECT_TRUE(pesquisado.join(" ").contains("f.situacao = 'A'"));
    EXPECT_TRUE(P().FieldByName("ID_ENTIDADE_ESCRITORIO").IsNull());
    // an active legal entity: its name is shown
    escolha = 3;
    D().TabSheet1->b_entidadeClick();
    EXPECT_EQ(Campo("ID_ENTIDADE_ESCRITORIO"), "3");
    EXPECT_EQ(Campo("RAZAO_SOCIAL"), "Escritório Contábil Ltda");
    EXPECT_EQ(Mensagens(), "");
    // an active natural person or an inactive supplier: the warning, no name, the id stays for the save to refuse
    for (int id : {5, 4}) {
        msgs.shown.clear();
        escolha = id;
        D().TabSheet1->b_entidadeClick();
        EXPECT_EQ(Campo("ID_ENTIDADE_ESCRITORIO"), QString::number(id));
        EXPECT_EQ(Campo("RAZAO_SOCIAL"), "");
        EXPECT_EQ(Mensagens(), QString::fromUtf8("ATENÇÃO! Escritório informado não está cadastrado ou não é Pessoa Jurídica.\r\n"
                                                 "Permitido apenas informar Pessoa Jurídica no campo \"Escritório Contabilidade\"!"));
    }
    // emptied: the name goes too
    P().FieldByName("ID_ENTIDADE_ESCRITORIO").Clear();
    P().FieldByName("RAZAO_SOCIAL").SetValue("x");
    D().TabSheet1->dbeEscritorioContadorExit();
    EXPECT_EQ(Campo("RAZAO_SOCIAL"), "");
    P().Cancel();
}

TEST_F(PeriodFormsTest, ContributionSummaryAppliesBaseAdjustmentsAndCumulativeReturns)
{
    testdb::Exec(a.conn, "UPDATE vorta_fis.empresa SET incidencia_trib_pis_cofins = 2 WHERE codigo_empresa = 10;"
                         "INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao) "
                         "VALUES (1, 10, 301, '3.1.01', 'VENDAS')");
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31", 2);
    pcfix::Item venda;
    venda.aliqPis = 0.65;
    venda.aliqCofins = 3;
    venda.total = 1000;
    pcfix::Nota(a.conn, venda);
    pcfix::Item devolucao = venda;
    devolucao.tipo = 'E';
    devolucao.cfop = 1202;
    devolucao.devolucao = 1;
    devolucao.total = 100;
    pcfix::Nota(a.conn, devolucao);
    // a base reduction of 200 on CST 01 of PIS, and one on another CST that matches no group
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, "
                                 "id_apuracao_pis_cofins, codigo_contribuicao, codigo_tipo_imposto, tipo_ajuste, valor, cst, "
                                 "aliquota, codigo_conta_contabil) VALUES (1, %1, 51, 3, 0, 200, '1', 0, 1), "
                                 "(2, %1, 51, 3, 0, 50, '02', 0, 1)").arg(jan));
    lista = std::make_unique<TF_ApuracaoPisCofins>();
    lista->EscolheEmpresa(10);
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    P().Edit();
    D().dataInicial = QDateTime();
    D().cxDBDateEdit1Exit();
    D().TabSheet2->carregarContribuicao();
    Query& q = *D().TabSheet2->Q_ResumoApuracaoContribuicao;
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << QStringList{q.FieldByName("CST_PIS").AsString(), q.FieldByName("CODIGO_CONTRIBUICAO").AsString(),
                            q.FieldByName("DESCRICAO").AsString(), q.FieldByName("BASE_AJUSTADA_PIS").AsString(),
                            q.FieldByName("CONTRIBUICAO_PIS").AsString(), q.FieldByName("CONTRIBUICAO_COFINS").AsString()}
                    .join("|");
    EXPECT_EQ(rows, (QStringList{"01|51|Operação Tributável com Alíquota Básica|800|5,2|30",
                                 " -|51|Ajustes (Reduções)|0|-0,65|-3"}));
    P().Cancel();
}

TEST_F(PeriodFormsTest, AStaleScreenCannotSaveOverAnotherUsersChange)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    // another user runs and closes January meanwhile
    PGconn* outro = testdb::Connect();
    testdb::Exec(outro, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = '2026-02-01 10:00', "
                                "usuario_apuracao = 'b', data_fechamento = '2026-02-01 11:00', usuario_fechamento = 'b' "
                                "WHERE id_apuracao_pis_cofins = %1").arg(jan));
    PQfinish(outro);
    P().Edit();
    P().FieldByName("DESCRICAO").SetValue("Janeiro");
    P().Post();
    try {
        P().ApplyUpdates();
        ADD_FAILURE() << "a save over another user's change was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "O período foi alterado por outro usuário. Feche e abra novamente.");
    }
    P().CancelUpdates();
    EXPECT_EQ(testdb::Scalar(a.conn, QString("select concat_ws('|', descricao, usuario_apuracao, usuario_fechamento) "
                                             "from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(jan)),
              "b|b");
}

// The period's own fields take their columns' sizes: the description stops
// at its 200 characters as it is typed; a CPF past its 11 digits or with
// decimals is refused naming "CPF", once, and nothing is written.
TEST_F(PeriodFormsTest, PeriodFieldsTakeTheirColumnsSizes)
{
    const int jan = Janeiro();
    const struct {
        const char* nome;
        std::function<TDBEdit*()> controle;
        QString digitado;
        QString mensagem;  // "" when saved
    } casos[] = {
        {"CPF of 15 digits", [&] { return D().TabSheet1->dbeCpfContador; }, "123456789012345",
         QString::fromUtf8("'123456789012345' passa do tamanho do campo CPF: até 11 dígitos na parte inteira.")},
        {"CPF with decimals", [&] { return D().TabSheet1->dbeCpfContador; }, "1,123456789",
         QString::fromUtf8("'1,123456789' não é um valor inteiro válido para o campo CPF.")},
        {"description of 260 characters", [&] { return D().DBEdit2; }, QString(260, QLatin1Char('d')), ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(AbreDigitaEGrava(caso.controle, caso.digitado).join(" | "), caso.mensagem);
    }
    EXPECT_EQ(NoServidor(jan, "length(descricao), coalesce(cpf_contador::text, '-')"), "200|-");
}

// A save refused for another user's change: leaving the period and opening
// it again from the list reads it again, so the next save goes through.
TEST_F(PeriodFormsTest, OpeningAPeriodAgainFromTheListReadsItAgain)
{
    const int jan = Janeiro();
    const auto outroUsuario = [&] {
        PGconn* outro = testdb::Connect();
        testdb::Exec(outro, QString("UPDATE vorta_fis.apuracao_pis_cofins SET nome_contador = 'Outro' "
                                    "WHERE id_apuracao_pis_cofins = %1").arg(jan));
        PQfinish(outro);
    };
    const auto descricao = [&] { return D().DBEdit2; };
    EXPECT_EQ(AbreDigitaEGrava(descricao, "Primeira", outroUsuario),
              QStringList{"O período foi alterado por outro usuário. Feche e abra novamente."});
    EXPECT_EQ(AbreDigitaEGrava(descricao, "Segunda"), QStringList{});
    EXPECT_EQ(NoServidor(jan, "descricao, nome_contador"), "Segunda|Outro");
}

TEST_F(PeriodFormsTest, APlainSaveNeverWritesTheOperationsStampsAndKeepsItsVersion)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    // two saves in a row from the same screen both go through
    for (const char* descricao : {"primeira", "segunda"}) {
        P().Edit();
        P().FieldByName("DESCRICAO").SetValue(descricao);
        P().FieldByName("DATA_FECHAMENTO").SetValue(Dia(2026, 2, 1));
        P().FieldByName("USUARIO_FECHAMENTO").SetValue("x");
        P().FieldByName("DATA_APURACAO").SetValue(Dia(2026, 2, 1));
        P().Post();
        P().ApplyUpdates();
        P().CommitUpdates();
    }
    EXPECT_EQ(testdb::Scalar(a.conn, QString("select concat_ws('|', descricao, data_fechamento, usuario_fechamento, data_apuracao, "
                                             "versao_registro) from vorta_fis.apuracao_pis_cofins "
                                             "where id_apuracao_pis_cofins = %1").arg(jan)),
              "segunda|2");
    EXPECT_EQ(P().FieldByName("VERSAO_REGISTRO").AsInteger(), 2);
}

TEST_F(PeriodFormsTest, ARunPeriodDoesNotMoveToAnotherMonth)
{
    const int jan = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = '2026-02-01 10:00', usuario_apuracao = 'a' "
                                 "WHERE id_apuracao_pis_cofins = %1").arg(jan));
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", jan));
    P().Edit();
    D().dataInicial = P().FieldByName("DATA_INICIAL").AsDateTime();
    D().cxDBDateEdit1Exit();
    msgs.shown.clear();
    P().FieldByName("DATA_INICIAL").SetValue(Dia(2026, 3, 1));
    D().cxDBDateEdit1Exit();
    EXPECT_EQ(Mensagens(), "Período já apurado: reabra/limpe a apuração antes de alterar a data.");
    EXPECT_EQ(P().FieldByName("DATA_INICIAL").AsDateTime(), Dia(2026, 1, 1));
    EXPECT_EQ(P().FieldByName("DATA_FINAL").AsDateTime(), Dia(2026, 1, 31));
    P().Cancel();
    // nor through any other path to the table
    PGconn* outro = testdb::Connect();
    PGresult* r = PQexec(outro, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_inicial = '2026-03-01', "
                                        "data_final = '2026-03-31' WHERE id_apuracao_pis_cofins = %1").arg(jan).toUtf8());
    EXPECT_STREQ(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY),
                 "Período já apurado: reabra/limpe a apuração antes de alterar a data.");
    PQclear(r);
    PQfinish(outro);
}

TEST_F(PeriodFormsTest, TheLayoutCodeFollowsTheStartDateOfANewPeriod)
{
    const struct { int ano, mes; const char* versao; } cases[] = {{2013, 1, "003"}, {2011, 3, "002"}, {2026, 1, "006"}};
    for (const auto& c : cases) {
        Salva(Dia(c.ano, c.mes, 1), Dia(c.ano, c.mes, 1).addMonths(1).addDays(-1));
        EXPECT_EQ(Campo("VERSAO_EFD"), c.versao) << c.ano;
        EXPECT_EQ(PeriodoApuracao::VersaoEfd(QDate(c.ano, c.mes, 1)), c.versao);
    }
}

TEST_F(PeriodFormsTest, TheDatabaseRefusesASecondPeriodOfTheSameMonth)
{
    pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
    PGconn* outro = testdb::Connect();
    PGresult* r = PQexec(outro, "INSERT INTO vorta_fis.apuracao_pis_cofins (id_apuracao_pis_cofins, codigo_empresa, data_inicial, "
                                "data_final) VALUES (nextval('vorta_fis.sq_apuracao_pis_cofins'), 10, '2026-01-15', '2026-01-31')");
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(outro);
    EXPECT_EQ(testdb::Scalar(a.conn, "select vorta.pkg_erro__mensagem_erro($$" + erro + "$$)"),
              "Existem apurações no período informado, Verifique!");
    // another company's January is its own
    EXPECT_NO_FATAL_FAILURE(pcfix::Periodo(a.conn, 20, "2026-01-01", "2026-01-31"));
}

// "Novo" left untouched asks nothing on "Sair"; with a date typed, Escape in
// the open "Código de Receita" list closes the list only: the form stays,
// unchanged, and only its own leaving asks about the typed date.
TEST_F(PeriodFormsTest, EscapeInAnOpenListKeepsTheNewPeriodAndAnUntouchedOneLeavesSilently)
{
    for (const bool digita : {false, true}) {
        SCOPED_TRACE(digita ? "a date typed" : "untouched");
        msgs.shown.clear();
        bool listaAberta = false, aberto = false;
        QString mensagensAntesDeSair, receita = "-", data;
        WhileOpen(lista->Detalhe(), [&] {
            if (digita) {
                Focus(D().cxDBDateEdit1);
                D().cxDBDateEdit1->setCursorPosition(0);
                QTest::keyClicks(D().cxDBDateEdit1, "01012026");
                TDBLookupComboBox* combo = D().TabSheet1->cbxCodigoReceitaPis;
                Focus(combo);
                combo->showPopup();
                QApplication::processEvents();
                listaAberta = combo->view()->isVisible();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QApplication::processEvents();
                aberto = D().isVisible();
                mensagensAntesDeSair = Mensagens();
                receita = Campo("ID_CODIGO_RECEITA_PIS");
                data = Campo("DATA_INICIAL");
                msgs.Answer(mrNo);
            }
            D().B_Sair->click();
        });
        lista->B_NovoClick();
        if (digita) {
            EXPECT_TRUE(listaAberta);
            EXPECT_TRUE(aberto) << "Escape closed the form";
            EXPECT_EQ(mensagensAntesDeSair, "");
            EXPECT_EQ(receita, "");
            EXPECT_EQ(data, "01/01/2026");
            EXPECT_EQ(Mensagens(), "Dados alterados. Deseja gravar o registro?");
        } else {
            EXPECT_EQ(Mensagens(), "");
        }
        EXPECT_TRUE(errors.texts.empty()) << (errors.texts.empty() ? "" : errors.texts.front());
        EXPECT_EQ(testdb::Scalar(a.conn, "select count(*) from vorta_fis.apuracao_pis_cofins"), "0");
    }
}
