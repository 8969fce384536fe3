// Other operations, fixed assets and the lookup fields their dialogs share,
// through the period form's buttons; the split of a credit into MI, NT, EX.
#include "DetailTablesFixture.h"

#include "CamposOperacao.h"
#include "DialogosImobilizado.h"
#include "ui/DBGrid.h"
#include "ui/DBRadioGroup.h"
#include "core/ExactDecimal.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

namespace {

class OperationsTest : public DetailTablesTest {
protected:
    TF_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes* Contribuicoes()
    {
        return D().F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes;
    }
    TF_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes* Creditos() { return D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes; }
    TF_ApuracaoPISCOFINSDetalheImobilizadoAquisicao* Aquisicao() { return D().F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao; }
};

TEST_F(OperationsTest, OtherContributionStoresBasesAndContributionAsComputed)
{
    NoPeriodo([&] {
        EXPECT_TRUE(Salva(D().TabSheet2->b_addOutrasContribuicoes, Contribuicoes(), LinhaOutraContribuicao));
        EXPECT_EQ(Mensagens(), "");
    });
    EXPECT_EQ(Linha("pc_outras_contribuicoes", "base_calculo_pis || ' ' || base_calculo_cofins || ' ' || valor_pis::float8 || ' ' || "
                                               "valor_cofins::float8 || ' ' || cst_cofins || ' ' || codigo_conta_contabil || ' ' || "
                                               "tipo_contribuicao || ' ' || usuario_criacao"),
              "1000.00 1000.00 16.5 76 01 1000 1 " + Usuario());
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

TEST_F(OperationsTest, OtherContributionRules)
{
    const QString preencha = QString::fromUtf8("\rPreencha esse campo para continuar!");
    const struct {
        const char* nome;
        std::function<void(Query&)> muda;
        QString mensagem;
        RegrasDetalhe::Foco foco;
    } casos[] = {
        {"process origin without number", [this](Query& q) {
             q.FieldByName("ORIGEM_PROCESSO").SetValue(1);
             Contribuicoes()->Campos_->dbrgOrigemProcessoClick();
         },
         QString::fromUtf8("Para as Origens de Processo: Justiça Federal, Secretaria da Receita Federal e Outros, é necessário "
                           "informar o Número do Processo! "),
         RegrasDetalhe::Foco::Processo},
        {"date outside", [](Query& q) { q.FieldByName("DATA").SetValue(QDateTime(QDate(2026, 3, 1), QTime())); },
         QString::fromUtf8("A data da operação deve estar compreendida no período de apuração (01/02/2026 a 28/02/2026)."),
         RegrasDetalhe::Foco::Data},
        {"no account", [](Query& q) { q.FieldByName("CONTA").Clear(); },
         QString::fromUtf8("É necessário informar a Conta Contábil. ") + preencha, RegrasDetalhe::Foco::Conta},
        // a number that names no account never keeps the key typed before
        {"unknown account", [](Query& q) {
             q.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(1000);
             q.FieldByName("CONTA").SetValue("123");
         },
         QString::fromUtf8("Conta Contábil não localizada. Por favor verifique!"), RegrasDetalhe::Foco::Conta},
        {"account needing a cost object", [](Query& q) { q.FieldByName("CONTA").SetValue("200"); },
         QString::fromUtf8("A Conta Contábil informada necessita de Objeto de Custo. ") + preencha, RegrasDetalhe::Foco::ObjetoCusto},
        {"account with its cost object", [](Query& q) {
             q.FieldByName("CONTA").SetValue("200");
             q.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(71);
         },
         "", RegrasDetalhe::Foco::Data},
        {"origin Nenhum clears the number", [](Query& q) {
             q.FieldByName("ORIGEM_PROCESSO").SetValue(0);
             q.FieldByName("PROCESSO_REFERENCIADO").SetValue("123");
         },
         "", RegrasDetalhe::Foco::Data},
    };
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            msgs.shown.clear();
            QWidget* focado = nullptr;
            Salva(D().TabSheet2->b_addOutrasContribuicoes, Contribuicoes(), [&](Query& q) {
                LinhaOutraContribuicao(q);
                caso.muda(q);
            }, [&] { focado = Contribuicoes()->focusWidget(); });
            EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;
            if (!caso.mensagem.isEmpty()) EXPECT_EQ(focado, Contribuicoes()->ControleDe(caso.foco)) << caso.nome;
        }
    });
    EXPECT_EQ(testdb::Scalar(a.conn, "select string_agg(coalesce(codigo_objeto_custo::text, '-') || ' ' || "
                                     "coalesce(origem_processo::text, '-') || coalesce(processo_referenciado, '-'), ', ' "
                                     "order by id_pc_outras_contribuicoes) from vorta_fis.pc_outras_contribuicoes"),
              "71 --, - --");
}

TEST_F(OperationsTest, OtherCreditIsSplitByItsSituationAndItsBasesFollowTheAmount)
{
    NoPeriodo([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        EXPECT_TRUE(Salva(D().TabSheet3->b_AdicionaOutrasOperacoes, Creditos(), LinhaOutroCredito));
        EXPECT_EQ(Mensagens(), "");
        // CST 50 links the credit to MI alone: the whole base and its credit there
        Query& q = *D().TabSheet3->Q_OutrosCreditos;
        EXPECT_EQ(q.FieldByName("BASE_PIS_MI").AsDecimal().ToServerText(), "200.00");
        EXPECT_EQ(q.FieldByName("VALOR_CREDITO_PIS").AsDecimal().Round(2).ToServerText(), "3.30");
        EXPECT_EQ(q.FieldByName("DESC_ORIGEM").AsString(), "Mercado Interno");
        // no situation: the bases still follow a new amount
        EXPECT_TRUE(Salva(D().TabSheet3->b_ModOutrasOperacoes, Creditos(), [](Query& q) {
            q.FieldByName("CST_PIS").Clear();
            q.FieldByName("VALOR_OPERACAO").SetValue("300,00");
        }));
        EXPECT_EQ(Mensagens(), "");
        // an output situation is refused
        Salva(D().TabSheet3->b_ModOutrasOperacoes, Creditos(), [](Query& q) { q.FieldByName("CST_PIS").SetValue("01"); });
        EXPECT_EQ(Mensagens(), QString::fromUtf8("Só é permitido informar uma Situação Tributária de Operação igual a Entrada ou "
                                                 "Outros! Por Favor Verifique!"));
    });
    EXPECT_EQ(Linha("pc_outros_creditos", "valor_operacao || ' ' || base_calculo_pis || ' ' || base_calculo_cofins || ' ' || "
                                          "coalesce(cst_pis, '-') || ' ' || valor_pis"),
              "300.00 300.00 300.00 - 3.30");
}

TEST_F(OperationsTest, PartnerLookups)
{
    NoPeriodo([&] {
        WhileOpen(Creditos(), [&] {
            Query& q = *Creditos()->MainTable;
            q.FieldByName("CODIGO_ENTIDADE").SetValue(3);
            Creditos()->Campos_->entidadeExit();
            EXPECT_EQ(q.FieldByName("NOME_ENTIDADE").AsString(), QString::fromUtf8("Escritório Contábil Ltda"));
            EXPECT_EQ(q.FieldByName("ID_ENTIDADE").AsInteger(), 3);
            // a code no partner has: cleared, never the partner typed before
            q.FieldByName("CODIGO_ENTIDADE").SetValue(99);
            Creditos()->Campos_->entidadeExit();
            EXPECT_TRUE(q.FieldByName("ID_ENTIDADE").IsNull());
            EXPECT_TRUE(q.FieldByName("NOME_ENTIDADE").IsNull());
            EXPECT_EQ(Mensagens(), QString::fromUtf8("Entidade não encontrada!"));
            Creditos()->MainTable->Cancel();
            Creditos()->B_Sair->click();
        });
        D().TabSheet3->b_AdicionaOutrasOperacoes->click();
        msgs.shown.clear();
        WhileOpen(Contribuicoes(), [&] {
            Query& q = *Contribuicoes()->MainTable;
            QString pesquisado, sqlPesquisa;
            D().PesquisaLookup = [&](const QString& sql, int, int campo, int) {
                sqlPesquisa = sql;
                pesquisado = sql + QString::number(campo);
                return QVariant(5);
            };
            Contribuicoes()->Campos_->b_entidadeClick();
            EXPECT_TRUE(pesquisado.contains("FANTASIA")) << pesquisado.toStdString();
            EXPECT_TRUE(pesquisado.endsWith("3"));
            // the list shows a CNPJ and a CPF alike, formatted, whether stored as digits or already formatted
            testdb::Exec(a.conn, "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf)"
                                 " VALUES (6, 6, 'Pessoa Formatada', 'F', '987.654.321-00', 'SP')");
            Query lista;
            lista.SQL = {sqlPesquisa};
            lista.Open();
            QStringList documentos;
            for (; !lista.Eof(); lista.Next())
                documentos << lista.Fields(0).AsString() + "=" + lista.FieldByName("CNPJ").AsString();
            documentos.sort();
            EXPECT_EQ(documentos.join(" "), "1=11.222.333/0001-81 2= 3=55.666.777/0001-81 4=44.555.666/0001-81 "
                                            "5=123.456.789-09 6=987.654.321-00");
            EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), QString::fromUtf8("Contadora Pessoa Física"));
            q.FieldByName("ID_ENTIDADE").SetValue(98);
            Contribuicoes()->Campos_->entidadeExit();
            EXPECT_TRUE(q.FieldByName("ID_ENTIDADE").IsNull());
            EXPECT_TRUE(q.FieldByName("RAZAO_SOCIAL").IsNull());
            D().PesquisaLookup = nullptr;
            Contribuicoes()->MainTable->Cancel();
            Contribuicoes()->B_Sair->click();
        });
        D().TabSheet2->b_addOutrasContribuicoes->click();
    });
    EXPECT_EQ(Contagem("pc_outros_creditos") + Contagem("pc_outras_contribuicoes"), 0);
}

TEST_F(OperationsTest, AccountAndCostObjectFields)
{
    NoPeriodo([&] {
        WhileOpen(Contribuicoes(), [&] {
            TCamposOperacao& c = *Contribuicoes()->Campos_;
            Query& q = *Contribuicoes()->MainTable;
            q.FieldByName("CODIGO_EMPRESA").SetValue(10);
            // one linked cost object: filled and locked
            q.FieldByName("CONTA").SetValue("250");
            c.edContaContabilExit();
            EXPECT_EQ(q.FieldByName("DESC_CONTA_CONTABIL").AsString(), QString::fromUtf8("Despesas da Fábrica"));
            EXPECT_EQ(q.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 70);
            EXPECT_EQ(q.FieldByName("DESC_OBJETO_CUSTO").AsString(), QString::fromUtf8("Fábrica"));
            EXPECT_FALSE(c.b_ObjetoCusto->isEnabled());
            // several links: free, and the search lists only the linked objects
            q.FieldByName("CONTA").SetValue("200");
            c.edContaContabilExit();
            EXPECT_TRUE(c.b_ObjetoCusto->isEnabled());
            QString sql;
            D().PesquisaLookup = [&](const QString& s, int, int, int) {
                sql = s;
                return QVariant(72);
            };
            msgs.shown.clear();
            Guarded([&] { c.b_ObjetoCustoClick(); });
            EXPECT_TRUE(sql.contains("CONTA_CONTABIL_OBJETO_CUSTO") && sql.contains("2000")) << sql.toStdString();
            EXPECT_EQ(Mensagens(), QString::fromUtf8("Objeto de Custo não esta Ativo!!"));
            // no link and no cost centre: cleared and locked
            q.FieldByName("CONTA").SetValue("100");
            c.edContaContabilExit();
            EXPECT_TRUE(q.FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
            EXPECT_FALSE(c.b_ObjetoCusto->isEnabled());
            // an unknown number: no description, the cost object free again
            q.FieldByName("CONTA").SetValue("555");
            c.edContaContabilExit();
            EXPECT_TRUE(q.FieldByName("DESC_CONTA_CONTABIL").IsNull());
            EXPECT_TRUE(c.b_ObjetoCusto->isEnabled());
            // the account search needs the company first
            q.FieldByName("CODIGO_EMPRESA").Clear();
            msgs.shown.clear();
            Guarded([&] { c.b_ContaContabilClick(); });
            EXPECT_EQ(Mensagens(), QString::fromUtf8("Por favor, informe a empresa antes de informar a conta contábil!"));
            D().PesquisaLookup = nullptr;
            Contribuicoes()->MainTable->Cancel();
            Contribuicoes()->B_Sair->click();
        });
        D().TabSheet2->b_addOutrasContribuicoes->click();
    });
}

TEST_F(OperationsTest, SituationFieldRefusesTheWrongDirection)
{
    const struct {
        const char* nome;
        bool contribuicao;
        const char* cst;
        QString mensagem;
        bool aliquotas;
    } casos[] = {
        {"contribution, output situation", true, "01", "", true},
        {"contribution, zero-rate situation", true, "06", "", false},
        {"contribution, input situation", true, "50",
         QString::fromUtf8("ATENÇÃO: Apenas é permitido informar Situação Tributária de Operação igual a Saída ou Outros. Por favor verifique!"),
         true},
        {"credit, input situation", false, "50", "", true},
        {"credit, output situation", false, "01",
         QString::fromUtf8("Só é permitido informar uma Situação Tributária de Operação igual a Entrada ou Outros! Por Favor Verifique!"),
         true},
    };
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            TDialogoDetalhe* dlg = caso.contribuicao ? static_cast<TDialogoDetalhe*>(Contribuicoes()) : Creditos();
            TCamposOperacao& c = caso.contribuicao ? *Contribuicoes()->Campos_ : *Creditos()->Campos_;
            msgs.shown.clear();
            WhileOpen(dlg, [&] {
                dlg->MainTable->FieldByName("CST_PIS").SetValue(caso.cst);
                dlg->MainTable->FieldByName("ALIQUOTA_PIS").SetValue(1);
                Guarded([&] { c.cstExit(); });
                EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;
                if (caso.mensagem.isEmpty()) EXPECT_EQ(c.edAliquotaPis->isEnabled(), caso.aliquotas) << caso.nome;
                if (!caso.aliquotas) EXPECT_TRUE(dlg->MainTable->FieldByName("ALIQUOTA_PIS").AsDecimal().IsZero()) << caso.nome;
                dlg->MainTable->Cancel();
            dlg->B_Sair->click();
            });
                (caso.contribuicao ? D().TabSheet2->b_addOutrasContribuicoes : D().TabSheet3->b_AdicionaOutrasOperacoes)->click();
        }
    });
}

TEST_F(OperationsTest, AcquisitionInstallments)
{
    const struct {
        const char* nome;
        int esquema;
        int quantidadeDaLista;
        QVariant quantidadeDigitada;
        QString base;
        QString texto;
        QString parcela;
    } casos[] = {
        {"24 months", 3, 24, QVariant(), "1200.00", "24 Meses", "50.00"},
        {"whole", 1, 0, QVariant(), "1200.00", "Integral", "1200.00"},
        {"other, 7 typed", 9, 0, 7, "100.00", "7 Meses", "14.29"},
        {"other, 1 typed", 9, 0, 1, "100.00", "1 Meses", "100.00"},
    };
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            WhileOpen(Aquisicao(), [&] {
                Query& q = *Aquisicao()->MainTable;
                q.FieldByName("VALOR_OPERACAO").SetValue(QString(caso.base).replace(QLatin1Char('.'), QLatin1Char(',')));
                q.FieldByName("NUMERO_PARCELAS").SetValue(caso.esquema);
                ASSERT_TRUE(RegrasDetalhe::calcularBaseCredito(q));
                RegrasDetalhe::EscolheParcelamento(q, caso.esquema, caso.quantidadeDaLista);
                if (caso.quantidadeDigitada.isValid()) {
                    q.FieldByName("QUANTIDADE_PARCELAS").SetValue(caso.quantidadeDigitada);
                    RegrasDetalhe::QuantidadeDigitada(q);
                }
                EXPECT_EQ(q.FieldByName("DESC_PARCELAS").AsString(), caso.texto) << caso.nome;
                EXPECT_EQ(q.FieldByName("VALOR_PARCELAS").AsDecimal().ToServerText(), caso.parcela) << caso.nome;
                Aquisicao()->MainTable->Cancel();
            Aquisicao()->B_Sair->click();
            });
                D().TabSheet3->b_addAquisicao->click();
        }
    });
}

TEST_F(OperationsTest, AcquisitionSaveAndItsChecks)
{
    const struct {
        const char* nome;
        std::function<void(Query&)> muda;
        QString mensagem;
    } casos[] = {
        // another periodicity without months would make the whole value this month's base
        {"scheme 9 without quantity", [](Query& q) {
             q.FieldByName("NUMERO_PARCELAS").SetValue(9);
             q.FieldByName("QUANTIDADE_PARCELAS").Clear();
         },
         QString::fromUtf8("Para o Número de Parcelas \"9 - Outra periodicidade\" é necessário informar a Quantidade (1 ou mais)!")},
        {"scheme 9 with 0", [](Query& q) {
             q.FieldByName("NUMERO_PARCELAS").SetValue(9);
             q.FieldByName("QUANTIDADE_PARCELAS").SetValue(0);
         },
         QString::fromUtf8("Para o Número de Parcelas \"9 - Outra periodicidade\" é necessário informar a Quantidade (1 ou mais)!")},
        {"deduction above the value", [](Query& q) { q.FieldByName("VALOR_ENCARGO_DEDUZIR").SetValue(1300); },
         QString::fromUtf8("ATENÇÃO: O valor da dedução não pode ser maior que o valor da aquisição!")},
        {"date outside", [](Query& q) { q.FieldByName("DATA_OPERACAO").SetValue(QDateTime(QDate(2026, 1, 3), QTime())); },
         QString::fromUtf8("A data da aquisição deve estar compreendida no período de apuração (01/02/2026 a 28/02/2026).")},
        {"24 months", [](Query&) {}, ""},
    };
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            msgs.shown.clear();
            Salva(D().TabSheet3->b_addAquisicao, Aquisicao(), [&](Query& q) {
                LinhaAquisicao(q);
                caso.muda(q);
            });
            EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;  // once, though the dialog goes with the value focused
        }
    });
    EXPECT_EQ(Linha("pc_aquisicao_bem", "base_calculo_credito || ' ' || base_calculo_pis || ' ' || base_calculo_cofins || ' ' || "
                                        "valor_pis || ' ' || cst_cofins"),
              "1200.00 50.00 50.00 0.83 50");
}

// A new fixed-asset row shows the origin it gets ("Mercado Interno", the
// table's default 0), in the dialog and in the grid once saved, and no
// referenced process; a stored row opened to be changed and left with
// nothing changed asks nothing.
TEST_F(OperationsTest, FixedAssetDialogsShowTheDefaultsAndAskNothingWhenNothingChanged)
{
    struct Caso {
        const char* nome;
        QPushButton* TPaginaCreditos::*inclui;
        QPushButton* TPaginaCreditos::*altera;
        TDialogoDetalhe* dialogo;
        TDBRadioGroup* origem;
        TCamposOperacao* campos;
        void (*linha)(Query&);
    };
    auto* depreciacao = D().F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao;
    const Caso casos[] = {
        {"acquisitions", &TPaginaCreditos::b_addAquisicao, &TPaginaCreditos::b_modAquisicao, Aquisicao(), Aquisicao()->RGOrigem,
         Aquisicao()->Campos_, LinhaAquisicao},
        {"depreciation", &TPaginaCreditos::b_addDepreciacao, &TPaginaCreditos::b_modDepreciacao, depreciacao,
         depreciacao->cxDBRadioGroup1, depreciacao->Campos_, LinhaDepreciacao},
    };
    // new rows, saved
    NoPeriodo([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            int origem = -2, processo = -2;
            ASSERT_TRUE(Salva(D().TabSheet3->*caso.inclui, caso.dialogo, [&](Query& q) {
                origem = caso.origem->ItemIndex();
                processo = caso.campos->dbrgOrigemProcesso->ItemIndex();
                caso.linha(q);
            }));
            EXPECT_EQ(origem, 0);
            EXPECT_EQ(processo, 0);
            // the grid's "Origem" of the saved row
            EXPECT_EQ(caso.dialogo->MainTable->FieldByName("DESC_ORIGEM").AsString(), "Mercado Interno");
        }
    });
    // the stored rows as the server gives them, opened to be changed and left
    NoPeriodo([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            msgs.shown.clear();
            int processo = -2;
            bool fechou = false;
            WhileOpen(caso.dialogo, [&] {
                processo = caso.campos->dbrgOrigemProcesso->ItemIndex();
                caso.dialogo->B_Sair->click();
                fechou = !caso.dialogo->isVisible();
            }, false);
            (D().TabSheet3->*caso.altera)->click();
            EXPECT_EQ(processo, 0);  // stored empty: "Nenhum"
            EXPECT_TRUE(fechou);
            EXPECT_EQ(Mensagens(), "");
        }
    });
    EXPECT_EQ(Linha("pc_aquisicao_bem", "count(*) || ' ' || max(origem) || ' ' || coalesce(max(origem_processo)::text, '-')"),
              "1 0 -");
}

TEST_F(OperationsTest, DepreciationOfTheDatabaseProcessCannotBeChangedOrDeleted)
{
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_depreciacao (id_pc_depreciacao, id_apuracao_pis_cofins, codigo_empresa, "
                                 "origem, valor_operacao, origem_lancamento) VALUES (1, %1, 10, '0', 100, 'A')")
                             .arg(fevereiro));
    NoPeriodo([&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        TF_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao* dlg = D().F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao;
        bool travado = false;
        WhileOpen(dlg, [&] {
            travado = !dlg->Campos_->edContaContabil->isEnabled() || dlg->Campos_->edContaContabil->isReadOnly();
            dlg->MainTable->Cancel();
            dlg->B_Sair->click();
        });
        D().TabSheet3->b_modDepreciacao->click();
        EXPECT_TRUE(travado);
        // a row typed here opens free again, but its base stays a computed value
        bool livre = false, baseCalculada = false;
        WhileOpen(dlg, [&] {
            livre = dlg->Campos_->edContaContabil->isEnabled() && !dlg->Campos_->edContaContabil->isReadOnly();
            baseCalculada = dlg->DBEValorBase->isReadOnly();
            dlg->MainTable->Cancel();
            dlg->B_Sair->click();
        });
        D().TabSheet3->b_addDepreciacao->click();
        EXPECT_TRUE(livre);
        EXPECT_TRUE(baseCalculada);
        D().TabSheet3->b_excDepreciacao->click();
    });
    EXPECT_EQ(Contagem("pc_depreciacao"), 1);
    EXPECT_EQ(Mensagens(), QString::fromUtf8("Atenção! Operação não permitida! Lançamento inserido automaticamente através do "
                                             "Processo de Depreciação!"));
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes IS NULL"), "t");
}

TEST_F(OperationsTest, DepreciationChecks)
{
    const struct {
        const char* nome;
        std::function<void(Query&)> muda;
        QString mensagem;
    } casos[] = {
        {"no origin", [](Query& q) { q.FieldByName("ORIGEM").Clear(); },
         QString::fromUtf8("É necessário informar se a Origem é Mercado Interno ou Mercado Externo! ")},
        {"deduction above the value", [](Query& q) { q.FieldByName("VALOR_ENCARGO_DEDUZIR").SetValue(90); },
         QString::fromUtf8("ATENÇÃO: O valor da dedução não pode ser maior que o valor da Depreciação!")},
        {"accepted", [](Query&) {}, ""},
    };
    // as the application role, whose rights leave out the parts only the run writes
    testdb::Exec(a.conn, "SET ROLE vorta_user");
    NoPeriodo([&] {
        for (const auto& caso : casos) {
            msgs.shown.clear();
            Salva(D().TabSheet3->b_addDepreciacao, D().F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao, [&](Query& q) {
                LinhaDepreciacao(q);
                caso.muda(q);
            });
            EXPECT_EQ(Mensagens(), caso.mensagem) << caso.nome;
        }
        // a row typed here is deleted, and the period stamped
        D().TabSheet3->b_excDepreciacao->click();
    });
    EXPECT_EQ(Contagem("pc_depreciacao"), 0);
    EXPECT_EQ(Periodo("exclusao_ajustes_operacoes IS NOT NULL"), "t");
}

// ---------------------------------------------------------------- the split

TEST_F(OperationsTest, SplitIntoMiNtExAddsBackToTheWhole)
{
    const struct {
        const char* nome;
        int mi, nt, ex;
        double pmi, pnt, pex;
        QString esperado;  // base parts, value parts, credit base and value
    } casos[] = {
        {"no linked class", 0, 0, 0, 50, 30, 20, "0.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00"},
        {"MI alone", 1, 0, 0, 50, 30, 20, "100.00 0.00 0.00 | 1.65 0.00 0.00 | 100.00 1.65"},
        {"thirds round to the whole", 1, 1, 1, 33.3333, 33.3333, 33.3334, "33.33 33.33 33.34 | 0.55 0.55 0.55 | 100.00 1.65"},
        {"percentages all 0", 0, 1, 1, 0, 0, 0, "0.00 100.00 0.00 | 0.00 1.65 0.00 | 100.00 1.65"},
    };
    for (const auto& caso : casos) {
        Query q;
        q.SQL = {"SELECT CAST(NULL AS numeric) base_pis_mi, CAST(NULL AS numeric) base_pis_nt, CAST(NULL AS numeric) base_pis_ex, "
                 "CAST(NULL AS numeric) valor_pis_mi, CAST(NULL AS numeric) valor_pis_nt, CAST(NULL AS numeric) valor_pis_ex, "
                 "CAST(NULL AS numeric) base_credito_pis, CAST(NULL AS numeric) valor_credito_pis"};
        q.CachedUpdates = true;
        q.Open();
        q.Edit();
        RegrasDetalhe::calcularBaseValorMiNtEx(
            q, {caso.mi, caso.nt, caso.ex, 0, 0, 0, caso.pmi, caso.pnt, caso.pex, "1.65", "100.00", "7.6", "100.00", 0, 0}, 2);
        QStringList partes;
        for (const char* c : {"BASE_PIS_MI", "BASE_PIS_NT", "BASE_PIS_EX", "|", "VALOR_PIS_MI", "VALOR_PIS_NT", "VALOR_PIS_EX", "|",
                              "BASE_CREDITO_PIS", "VALOR_CREDITO_PIS"})
            partes << (QString(c) == "|" ? "|" : q.FieldByName(c).AsDecimal().Round(2).ToServerText());
        EXPECT_EQ(partes.join(" "), caso.esperado) << caso.nome;
        q.Cancel();
    }
}

}  // namespace

// A save the account rule refuses leaves the page's grid and its totals as
// stored while the dialog stays open with what was typed; the rows and totals
// follow once a save commits.
TEST_F(OperationsTest, ARefusedOperationLeavesTheGridAndItsTotalsAsStored)
{
    NoPeriodo([&] {
        TDBGrid* grade = D().TabSheet2->grdOutrasContribuicoes;
        const int valor = grade->ColumnIndex("VALOR_OPERACAO");
        ASSERT_GE(valor, 0);
        EXPECT_TRUE(Salva(D().TabSheet2->b_addOutrasContribuicoes, Contribuicoes(), LinhaOutraContribuicao));
        int linhas = -1;
        QString rodape, digitado;
        const bool fechou = Salva(D().TabSheet2->b_addOutrasContribuicoes, Contribuicoes(), [](Query& q) {
            LinhaOutraContribuicao(q);
            q.FieldByName("VALOR_OPERACAO").SetValue("10,12");
            q.FieldByName("CONTA").SetValue("200");  // needs a cost object
        }, [&] {
            linhas = grade->View()->model()->rowCount();
            rodape = grade->FooterText(valor);
            digitado = Contribuicoes()->MainTable->FieldByName("VALOR_OPERACAO").AsString();
        });
        EXPECT_FALSE(fechou);
        EXPECT_TRUE(Mensagens().startsWith(QString::fromUtf8("A Conta Contábil informada necessita de Objeto de Custo.")))
            << Mensagens().toStdString();
        EXPECT_EQ(digitado, "10,12") << "the dialog keeps what was typed";
        EXPECT_EQ(linhas, 1);
        EXPECT_EQ(rodape, "1.000,00");
        // left without saving: the grid is as stored; a second row saved: both
        EXPECT_EQ(grade->View()->model()->rowCount(), 1);
        EXPECT_TRUE(Salva(D().TabSheet2->b_addOutrasContribuicoes, Contribuicoes(), [](Query& q) {
            LinhaOutraContribuicao(q);
            q.FieldByName("VALOR_OPERACAO").SetValue("10,12");
        }));
        EXPECT_EQ(grade->View()->model()->rowCount(), 2);
        EXPECT_EQ(grade->FooterText(valor), "1.010,12");
    });
    EXPECT_EQ(Linha("pc_outras_contribuicoes", "string_agg(valor_operacao::text, ',' order by valor_operacao)"), "10.12,1000.00");
}
