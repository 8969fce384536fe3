// The period's detail tables as a user edits them: the buttons of each page
// open the table's entry dialog on the page's query, the checks refuse what
// they must with their messages, deletions stamp the period.
#include "DetailTablesFixture.h"

#include "FechamentoApuracao.h"

namespace {

// ---------------------------------------------------------------- contribution adjustments

TEST_F(DetailTablesTest, ContributionAdjustmentIsAddedChangedAndDeletedThroughItsDialog)
{
    NoPeriodo([&] {
        TPaginaContribuicao& c = *D().TabSheet2;
        EXPECT_TRUE(Salva(c.b_add_ajustes, D().F_ApuracaoPisCofinsDetalheContribuicao, LinhaAjusteContribuicao));
        EXPECT_EQ(Mensagens(), "");
        // the grid shows the new row with its texts, before any reopening
        Query& q = *c.Q_PC_Ajuste_Contribuicao;
        ASSERT_TRUE(q.Locate("NUMERO_DOCUMENTO", "PROC-1"));
        EXPECT_EQ(q.FieldByName("DESC_TIPO_AJUSTE").AsString(), QString::fromUtf8("Acréscimo"));
        EXPECT_EQ(q.FieldByName("DESC_TIPO_IMPOSTO").AsString(), "PIS/PASEP");
        EXPECT_TRUE(q.FieldByName("CRIACAO").AsString().startsWith(Usuario() + " - "));
        EXPECT_EQ(Linha("pc_ajuste_contribuicao", "valor || ' ' || aliquota || ' ' || tipo_ajuste || ' ' || usuario_criacao"),
                  "150.25 1.6500 1 " + Usuario());
        // changed: the change stamp
        EXPECT_TRUE(Salva(c.b_modifica_ajustes, D().F_ApuracaoPisCofinsDetalheContribuicao,
                          [](Query& q) { q.FieldByName("VALOR").SetValue("99,90"); }));
        EXPECT_EQ(Linha("pc_ajuste_contribuicao", "valor || ' ' || usuario_alteracao"), "99.90 " + Usuario());
        EXPECT_FALSE(q.FieldByName("ALTERACAO").AsString().isEmpty());
        // deleted: gone, and the period carries the deletion time
        c.b_exclui_ajustes->click();
        EXPECT_EQ(Contagem("pc_ajuste_contribuicao"), 0);
        EXPECT_EQ(Mensagens(), "Deseja excluir registro?");
        EXPECT_FALSE(P().FieldByName("EXCLUSAO_AJUSTES_OPERACOES").IsNull());
    });
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes IS NOT NULL"), "t");
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

TEST_F(DetailTablesTest, AdjustmentDatesMustLieInThePeriod)
{
    const QString fora = QString::fromUtf8("A data do ajuste deve estar compreendida no período de apuração (01/02/2026 a 28/02/2026).");
    const struct {
        const char* nome;
        QDate data;
        QString mensagem;
    } casos[] = {{"first day", QDate(2026, 2, 1), ""},
                 {"last day", QDate(2026, 2, 28), ""},
                 {"day before", QDate(2026, 1, 31), fora},
                 {"day after", QDate(2026, 3, 1), fora},
                 {"no date", QDate(), fora}};
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            msgs.shown.clear();
            const bool fechou = Salva(D().TabSheet2->b_add_ajustes, D().F_ApuracaoPisCofinsDetalheContribuicao, [&](Query& q) {
                q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(4);
                q.FieldByName("TIPO_AJUSTE").SetValue(0);
                q.FieldByName("CODIGO_AJUSTE").SetValue("01");
                q.FieldByName("VALOR").SetValue(10);
                if (caso.data.isValid()) q.FieldByName("DATA").SetValue(QDateTime(caso.data, QTime()));
            });
            EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;
            EXPECT_EQ(fechou, caso.mensagem.isEmpty()) << caso.nome;
        }
    });
    EXPECT_EQ(Contagem("pc_ajuste_contribuicao"), 2);
}

// ---------------------------------------------------------------- base-of-calculation adjustments

TEST_F(DetailTablesTest, BaseAdjustmentChecksTheRateAndTheAccount)
{
    const struct {
        const char* nome;
        QVariant aliquota;
        QString conta;
        QString mensagem;
    } casos[] = {
        {"no rate", QVariant(), "100", QString::fromUtf8("ATENÇÃO: O Campo Alíquota deve ser informado!")},
        {"zero rate", 0, "100", QString::fromUtf8("ATENÇÃO: A Alíquota informada deve ser maior que Zero!")},
        {"negative rate", -1, "100", QString::fromUtf8("ATENÇÃO: A Alíquota informada deve ser maior que Zero!")},
        {"unknown account", "1,65", "999", QString::fromUtf8("Conta Contábil não localizada. Por favor verifique!")},
        {"another company's account", "1,65", "400", QString::fromUtf8("Conta Contábil não localizada. Por favor verifique!")},
        {"account of the company", "1,65", "100", ""},
        {"no account", "7,6", "", ""},
    };
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            msgs.shown.clear();
            Salva(D().TabSheet2->b_add_ajustes_bc, F_ApuracaoPisCofinsDetalheBC, [&](Query& q) {
                q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(3);
                q.FieldByName("TIPO_AJUSTE").SetValue(1);
                q.FieldByName("CODIGO_AJUSTE").SetValue("01");
                q.FieldByName("VALOR").SetValue(50);
                q.FieldByName("ALIQUOTA").SetValue(caso.aliquota);
                // the key of the account typed before: a wrong number must not keep it
                q.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(1000);
                q.FieldByName("CONTA").SetValue(caso.conta);
            });
            EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;
        }
        // both stored rows are listed, the one without an account too
        EXPECT_EQ(D().TabSheet2->Q_PC_Ajuste_Contribuicao_BC->RecordCount(), 2);
    });
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(coalesce(codigo_conta_contabil::text, '-') || ' ' || aliquota || ' ' || "
                                     "codigo_contribuicao, ', ' order by aliquota) from vorta_fis.pc_ajuste_contribuicao_bc"),
              "1000 1.6500 1, - 7.6000 1");
}

TEST_F(DetailTablesTest, BaseAdjustmentsAreStampedAndSeenByTheClosingCheck)
{
    // a row without account stored before the screen listed such rows (and before the run)
    testdb::ExecSemGatilhos(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_contribuicao_bc (id_pc_ajuste_contribuicao_bc, "
                                 "id_apuracao_pis_cofins, codigo_tipo_imposto, tipo_ajuste, valor, aliquota, data_criacao) "
                                 "VALUES (77, %1, 3, 0, 10, 1.65, TIMESTAMP '2026-03-01 08:00')")
                             .arg(fevereiro));
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = TIMESTAMP '2026-03-01 09:00', "
                                 "usuario_apuracao = 'fiscal' WHERE id_apuracao_pis_cofins = %1")
                             .arg(fevereiro));
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    EXPECT_TRUE(FechamentoApuracao::SemAlteracaoAposApuracao("VORTA_FIS.PC_AJUSTE_CONTRIBUICAO_BC", *PeriodoServidor()));
    NoPeriodo([&] {
        Query& bc = *D().TabSheet2->Q_PC_Ajuste_Contribuicao_BC;
        ASSERT_EQ(bc.RecordCount(), 1);  // listed, so it can be changed or deleted
        EXPECT_TRUE(Salva(D().TabSheet2->b_modifica_ajustes_bc, F_ApuracaoPisCofinsDetalheBC,
                          [](Query& q) { q.FieldByName("VALOR").SetValue(12); }));
    });
    EXPECT_EQ(Linha("pc_ajuste_contribuicao_bc", "valor || ' ' || usuario_alteracao"), "12.00 " + Usuario());
    EXPECT_FALSE(FechamentoApuracao::SemAlteracaoAposApuracao("VORTA_FIS.PC_AJUSTE_CONTRIBUICAO_BC", *PeriodoServidor()));
    // deleting it stamps the period like the other tables
    NoPeriodo([&] { D().TabSheet2->b_exclui_ajustes_bc->click(); });
    EXPECT_EQ(Contagem("pc_ajuste_contribuicao_bc"), 0);
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes > data_apuracao"), "t");
}

// ---------------------------------------------------------------- the deletion stamp

TEST_F(DetailTablesTest, TheDeletionStampSurvivesLeavingWithoutSaving)
{
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, "
                                 "id_apuracao_pis_cofins, codigo_tipo_imposto, tipo_ajuste, data, valor) "
                                 "VALUES (5, %1, 3, 0, DATE '2026-02-05', 10)")
                             .arg(fevereiro));
    WhileOpen(&D(), [&] {
        D().DBEdit2->setText("alterada");
        D().DBEdit2->setModified(true);
        D().DBEdit2->UpdateRecord();
        D().TabSheet2->b_exclui_ajustes->click();  // saves the description first, then deletes
        D().DBEdit2->setText("de novo");
        D().DBEdit2->setModified(true);
        D().DBEdit2->UpdateRecord();
        msgs.Answer(mrNo);  // "Dados alterados. Deseja gravar o registro?"
        D().B_Sair->click();
    });
    msgs.Answer(mrYes);
    lista->B_AlteraClick();
    EXPECT_EQ(Contagem("pc_ajuste_contribuicao"), 0);
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes IS NOT NULL AND descricao = 'alterada'"), "t");
    // a later save of the period row leaves the stamp as it is
    const QString carimbo = Periodo("exclusao_ajustes_operacoes");
    NoPeriodo([&] {
        D().DBEdit2->setText("outra");
        D().DBEdit2->setModified(true);
        D().DBEdit2->UpdateRecord();
        D().B_Grava->click();
    }, false);
    EXPECT_EQ(Periodo("descricao"), "outra");
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes"), carimbo);
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

TEST_F(DetailTablesTest, AnswerNoToTheDeletionKeepsTheRowAndTheStamp)
{
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_contribuicao (id_pc_ajuste_contribuicao, "
                                 "id_apuracao_pis_cofins, codigo_tipo_imposto, tipo_ajuste, data, valor) "
                                 "VALUES (5, %1, 3, 0, DATE '2026-02-05', 10)")
                             .arg(fevereiro));
    NoPeriodo([&] {
        msgs.Answer(mrNo);
        D().TabSheet2->b_exclui_ajustes->click();
    });
    EXPECT_EQ(Contagem("pc_ajuste_contribuicao"), 1);
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes IS NULL"), "t");
}

// ---------------------------------------------------------------- credit adjustments

TEST_F(DetailTablesTest, CreditAdjustmentChecks)
{
    // the period's incoming note: PIS 1,65 / COFINS 7,6, credit type 101
    pcfix::Item compra;
    compra.tipo = 'E';
    compra.data = "2026-02-05";
    compra.cst = "50";
    compra.baseCredito = 1;
    const qint64 nota = pcfix::Nota(a.conn, compra);
    testdb::Exec(a.conn, QString("UPDATE vorta_nfe.item_nota SET codigo_tipo_credito = 101 WHERE id_nota_fiscal = %1").arg(nota));
    const QString obrigatorio = QString::fromUtf8(" é obrigatório! Por favor verifique!");
    const struct {
        const char* nome;
        std::function<void(Query&)> muda;
        QString mensagem;
        RegrasDetalhe::Foco foco;
    } casos[] = {
        {"no origin", [](Query& q) { q.FieldByName("ORIGEM_CREDITO").Clear(); },
         QString::fromUtf8("O campo Origem de Crédito") + obrigatorio, RegrasDetalhe::Foco::Origem},
        {"no tax", [](Query& q) { q.FieldByName("CODIGO_TIPO_IMPOSTO").Clear(); }, "O campo Tipo Imposto" + obrigatorio,
         RegrasDetalhe::Foco::Imposto},
        {"no revenue type", [](Query& q) { q.FieldByName("CODIGO_TIPO_RECEITA").Clear(); }, "O campo Tipo Receita" + obrigatorio,
         RegrasDetalhe::Foco::TipoReceita},
        {"no adjustment code", [](Query& q) { q.FieldByName("CODIGO_AJUSTE").Clear(); },
         QString::fromUtf8("O campo Código Ajuste") + obrigatorio, RegrasDetalhe::Foco::CodigoAjuste},
        {"no document", [](Query& q) { q.FieldByName("NUMERO_DOCUMENTO").Clear(); },
         QString::fromUtf8("O campo Processo, Documento ou Ato concessório") + obrigatorio, RegrasDetalhe::Foco::Documento},
        {"zero amount", [](Query& q) { q.FieldByName("VALOR").SetValue(0); },
         QString::fromUtf8("O campo Valor não pode ser nulo, menor ou igual a zero! Por favor verifique!"),
         RegrasDetalhe::Foco::Valor},
        {"inactive account", [](Query& q) { q.FieldByName("CONTA_CONTABIL").SetValue("300"); },
         QString::fromUtf8("Conta Contábil não localizada. Por favor verifique!"), RegrasDetalhe::Foco::Conta},
        {"synthetic account", [](Query& q) { q.FieldByName("CONTA_CONTABIL").SetValue("10"); },
         QString::fromUtf8("Conta Contábil não localizada. Por favor verifique!"), RegrasDetalhe::Foco::Conta},
        {"rate of no note", [](Query& q) { q.FieldByName("ALIQUOTA").SetValue("0,65"); },
         QString::fromUtf8("Atenção: Alíquota de PIS informada não foi encontrada no período desta apuração!"),
         RegrasDetalhe::Foco::Data},
        {"credit type of no note", [](Query& q) { q.FieldByName("CODIGO_TIPO_CREDITO").SetValue(102); },
         QString::fromUtf8("Atenção: Tipo Crédito informado não foi encontrado no período desta apuração!"),
         RegrasDetalhe::Foco::Data},
        // the notes' 1,6500 is the typed 1,65: numbers, not their text
        {"rate typed short", [](Query& q) { q.FieldByName("ALIQUOTA").SetValue("1,65"); }, "", RegrasDetalhe::Foco::Data},
        {"no account", [](Query& q) { q.FieldByName("CONTA_CONTABIL").Clear(); }, "", RegrasDetalhe::Foco::Data},
    };
    NoPeriodo([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        TF_ApuracaoPisCofinsDetalheCreditos* dlg = D().F_ApuracaoPisCofinsDetalheCreditos;
        for (const auto& caso : casos) {
            msgs.shown.clear();
            QWidget* focado = nullptr;
            Salva(D().TabSheet3->b_add_ajustes_creditos, dlg, [&](Query& q) {
                q.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(3);
                q.FieldByName("ALIQUOTA").SetValue("1,6500");
                q.FieldByName("CODIGO_TIPO_RECEITA").SetValue(1);
                q.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
                q.FieldByName("CODIGO_AJUSTE").SetValue("01");
                q.FieldByName("NUMERO_DOCUMENTO").SetValue("DOC");
                q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 2, 20), QTime()));
                q.FieldByName("VALOR").SetValue(5);
                q.FieldByName("CONTA_CONTABIL").SetValue("100");
                caso.muda(q);
            }, [&] { focado = dlg->focusWidget(); });
            EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;
            if (!caso.mensagem.isEmpty() && caso.foco != RegrasDetalhe::Foco::Data)
                EXPECT_TRUE(focado == dlg->ControleDe(caso.foco) || dlg->ControleDe(caso.foco)->isAncestorOf(focado)) << caso.nome;
        }
    });
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(coalesce(codigo_conta_contabil::text, '-') || ' ' || origem_lancamento, "
                                     "', ' order by id_pc_ajuste_credito) from vorta_fis.pc_ajuste_credito"),
              "1000 M, - M");
}

TEST_F(DetailTablesTest, CreditAdjustmentWithoutIncomingNotesSkipsTheRateCheck)
{
    NoPeriodo([&] {
        Salva(D().TabSheet3->b_add_ajustes_creditos, D().F_ApuracaoPisCofinsDetalheCreditos, LinhaAjusteCredito);
        EXPECT_EQ(Mensagens(), "");
        Query& q = *D().TabSheet3->Q_PC_Ajuste_Creditos;
        EXPECT_EQ(q.FieldByName("DESC_ORIGEM_CREDITO").AsString(), QString::fromUtf8("0 - Operações próprias"));
        // deleting it stamps the period
        D().TabSheet3->b_exclui_ajustes_creditos->click();
    });
    EXPECT_EQ(Contagem("pc_ajuste_credito"), 0);
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes IS NOT NULL"), "t");
}

TEST_F(DetailTablesTest, ClosedPeriodOrMissingRightsOpenNoDialog)
{
    testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_fechamento = 'fiscal', "
                                 "data_fechamento = TIMESTAMP '2026-03-02 10:00' WHERE id_apuracao_pis_cofins = %1")
                             .arg(fevereiro));
    Reabre();
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    NoPeriodo([&] {
        for (QPushButton* b : {D().TabSheet2->b_add_ajustes, D().TabSheet2->b_add_ajustes_bc, D().TabSheet2->b_addOutrasContribuicoes,
                               D().TabSheet3->b_add_ajustes_creditos, D().TabSheet3->b_AdicionaOutrasOperacoes,
                               D().TabSheet3->b_addAquisicao, D().TabSheet3->b_addDepreciacao}) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            b->click();
        }
    });
    EXPECT_EQ(Mensagens(), "");
}

}  // namespace
