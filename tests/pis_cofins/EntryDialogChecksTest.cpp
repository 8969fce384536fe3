// The entry dialogs of the period's detail tables refuse, before anything is
// sent, an amount left empty, at or below zero, or typed as no number: one
// message that names the field by its caption, the focus on it, nothing
// written; and every other value the table needs, or a deduction or rate
// below zero, the same way.
#include "DetailTablesFixture.h"

#include "CamposOperacao.h"

#include <QTest>

namespace {

using RegrasDetalhe::Foco;

class EntryDialogChecksTest : public DetailTablesTest {
protected:
    // A detail table's dialog as the user reaches it: the page's add button.
    struct Tabela {
        const char* nome;
        const char* tabela;
        QPushButton* inclui;
        TDialogoDetalhe* dialogo;
        void (*linha)(Query&);
        TDBEdit* valor;      // where the amount is typed
        const char* rotulo;  // its caption
        const char* coluna;  // its column
        QString negativo;    // the refusal of a negative amount ("": that of an empty one)
    };
    // The tables in the order Tabelas() gives them.
    enum { Ajustes, BC, Contribuicoes, AjustesCredito, Creditos, Aquisicao, Depreciacao };
    std::vector<Tabela> Tabelas()
    {
        TF_ApuracaoPISCOFINSDetalhe* d = &D();
        auto* bc = F_ApuracaoPisCofinsDetalheBC;
        auto* contribuicoes = d->F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes;
        auto* creditos = d->F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes;
        auto* aquisicao = d->F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao;
        auto* depreciacao = d->F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao;
        auto* ajustes = d->F_ApuracaoPisCofinsDetalheContribuicao;
        auto* ajustesCredito = d->F_ApuracaoPisCofinsDetalheCreditos;
        TPaginaContribuicao* c = d->TabSheet2;
        TPaginaCreditos* r = d->TabSheet3;
        return {
            {"contribution adjustments", "pc_ajuste_contribuicao", c->b_add_ajustes, ajustes, LinhaAjusteContribuicao,
             ajustes->DBEdit_Valor, "Valor", "valor", ""},
            {"base adjustments", "pc_ajuste_contribuicao_bc", c->b_add_ajustes_bc, bc, LinhaAjusteBC, bc->DBEdit_Valor, "Valor",
             "valor", ""},
            {"other contributions", "pc_outras_contribuicoes", c->b_addOutrasContribuicoes, contribuicoes, LinhaOutraContribuicao,
             contribuicoes->DBEValor, "Valor", "valor_operacao", ""},
            {"credit adjustments", "pc_ajuste_credito", r->b_add_ajustes_creditos, ajustesCredito, LinhaAjusteCredito,
             ajustesCredito->DBEdit_Valor, "Valor", "valor", ""},
            {"other credits", "pc_outros_creditos", r->b_AdicionaOutrasOperacoes, creditos, LinhaOutroCredito, creditos->DBEValor,
             "Valor", "valor_operacao", ""},
            // leaving a negative value already says the deduction exceeds it
            {"acquisitions", "pc_aquisicao_bem", r->b_addAquisicao, aquisicao, LinhaAquisicao, aquisicao->DBEValorAquisicao,
             "Valor Aquisição", "valor_operacao",
             QString::fromUtf8("ATENÇÃO: O valor da dedução não pode ser maior que o valor da aquisição!")},
            {"depreciation", "pc_depreciacao", r->b_addDepreciacao, depreciacao, LinhaDepreciacao, depreciacao->DBEdit2,
             "Valor Depreciação", "valor_operacao",
             QString::fromUtf8("ATENÇÃO: O valor da dedução não pode ser maior que o valor da Depreciação!")},
        };
    }

    // What one try to save showed and left.
    struct Tentativa {
        QStringList mensagens;  // message boxes and the error screen, in order
        QWidget* focado = nullptr;
        bool aberto = false;
    };
    // Opens the table's dialog, fills its row, lets `digita` act on the open
    // dialog as the user, and clicks its save button; the dialog is then left.
    Tentativa Salvando(const Tabela& t, const std::function<void(Query&)>& muda, const std::function<void()>& digita = {})
    {
        Tentativa r;
        TDialogoDetalhe* dlg = t.dialogo;
        msgs.shown.clear();
        errors.texts.clear();
        WhileOpen(dlg, [&] {
            t.linha(*dlg->MainTable);
            muda(*dlg->MainTable);
            if (digita) digita();
            dlg->B_Grava->click();
            r.aberto = dlg->isVisible();
            r.focado = QApplication::focusWidget();
        }, false);
        t.inclui->click();
        for (const auto& m : msgs.shown) r.mensagens << m.text;
        for (const auto& e : errors.texts) r.mensagens << QString::fromStdString(e);
        return r;
    }
    static bool Focado(QWidget* focado, QWidget* controle)
    {
        return focado && controle && (focado == controle || controle->isAncestorOf(focado));
    }
};

TEST_F(EntryDialogChecksTest, AmountsEmptyNotAboveZeroOrNoNumberAreRefusedOnce)
{
    NoPeriodo([&] {
        for (const Tabela& t : Tabelas()) {
            const QString nulo = QString::fromUtf8("O campo %1 não pode ser nulo, menor ou igual a zero! Por favor verifique!")
                                     .arg(QString::fromUtf8(t.rotulo));
            const struct {
                const char* digitado;
                QString mensagem;  // "" when saved
            } casos[] = {
                {"", nulo},
                {"0", nulo},
                {"-10,00", t.negativo.isEmpty() ? nulo : t.negativo},
                {"abc", QString::fromUtf8("'abc' não é um valor numérico válido para o campo %1.").arg(QString::fromUtf8(t.rotulo))},
                {"150,00", ""},
            };
            for (const auto& caso : casos) {
                SCOPED_TRACE(std::string(t.nome) + " / '" + caso.digitado + "'");
                const Tentativa r = Salvando(t, [](Query&) {}, [&] {
                    TDBEdit* valor = t.valor;
                    Focus(valor);
                    valor->selectAll();
                    QTest::keyClick(valor, Qt::Key_Delete);
                    QTest::keyClicks(valor, caso.digitado);
                });
                if (caso.mensagem.isEmpty()) {
                    EXPECT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join(" | ").toStdString();
                    EXPECT_FALSE(r.aberto);
                    EXPECT_EQ(Linha(t.tabela, QString("count(*) || ' ' || max(%1)").arg(t.coluna)), "1 150.00");
                    continue;
                }
                EXPECT_EQ(r.mensagens.join(" | "), caso.mensagem);
                EXPECT_TRUE(r.aberto);
                EXPECT_TRUE(Focado(r.focado, t.valor)) << (r.focado ? r.focado->objectName().toStdString() : "none");
                EXPECT_EQ(Contagem(t.tabela), 0);
            }
        }
    });
}

// The other values a table needs, and the deductions and rates that may be
// zero but never below it.
TEST_F(EntryDialogChecksTest, OtherRequiredValuesAndSignsAreRefusedWithTheFocusOnTheirControl)
{
    const QString obrigatorio = QString::fromUtf8("O campo %1 é obrigatório! Por favor verifique!");
    const QString negativo = QString::fromUtf8("O campo %1 não pode ser negativo! Por favor verifique!");
    const QString acima = QString::fromUtf8("O campo %1 não pode passar de 100%! Por favor verifique!");
    auto limpa = [](const char* coluna) { return [coluna](Query& q) { q.FieldByName(coluna).Clear(); }; };
    auto define = [](const char* coluna, QVariant v) { return [coluna, v](Query& q) { q.FieldByName(coluna).SetValue(v); }; };
    NoPeriodo([&] {
        const std::vector<Tabela> t = Tabelas();
        const struct {
            int tabela;
            const char* nome;
            std::function<void(Query&)> muda;
            QString mensagem;
            Foco foco;
        } casos[] = {
            {Ajustes, "no tax", limpa("CODIGO_TIPO_IMPOSTO"), obrigatorio.arg("Imposto"), Foco::Imposto},
            {Ajustes, "no type", limpa("TIPO_AJUSTE"), obrigatorio.arg("Tipo"), Foco::TipoAjuste},
            {Ajustes, "no adjustment code", limpa("CODIGO_AJUSTE"), obrigatorio.arg(QString::fromUtf8("Código Ajuste")),
             Foco::CodigoAjuste},
            {BC, "no tax", limpa("CODIGO_TIPO_IMPOSTO"), obrigatorio.arg("Imposto"), Foco::Imposto},
            {BC, "no type", limpa("TIPO_AJUSTE"), obrigatorio.arg("Tipo"), Foco::TipoAjuste},
            {AjustesCredito, "no credit type", limpa("CODIGO_TIPO_CREDITO"), obrigatorio.arg(QString::fromUtf8("Tipo Crédito")),
             Foco::TipoCredito},
            {Contribuicoes, "no PIS rate", limpa("ALIQUOTA_PIS"), obrigatorio.arg(QString::fromUtf8("Alíquota PIS")), Foco::Aliquota},
            {Contribuicoes, "negative COFINS rate", define("ALIQUOTA_COFINS", -1),
             negativo.arg(QString::fromUtf8("Alíquota COFINS")), Foco::AliquotaCofins},
            {Contribuicoes, "no contribution type", limpa("TIPO_CONTRIBUICAO"),
             obrigatorio.arg(QString::fromUtf8("Tipo de Contribuição")), Foco::TipoContribuicao},
            {Creditos, "negative PIS rate", define("ALIQUOTA_PIS", "-1,65"), negativo.arg(QString::fromUtf8("Alíquota PIS")),
             Foco::Aliquota},
            {Creditos, "no COFINS rate", limpa("ALIQUOTA_COFINS"), obrigatorio.arg(QString::fromUtf8("Alíquota COFINS")),
             Foco::AliquotaCofins},
            {Aquisicao, "negative deduction", define("VALOR_ENCARGO_DEDUZIR", -100), negativo.arg(QString::fromUtf8("Dedução")),
             Foco::Deducao},
            {Aquisicao, "no deduction", limpa("VALOR_ENCARGO_DEDUZIR"), obrigatorio.arg(QString::fromUtf8("Dedução")), Foco::Deducao},
            {Depreciacao, "negative deduction", define("VALOR_ENCARGO_DEDUZIR", -5), negativo.arg(QString::fromUtf8("Dedução")),
             Foco::Deducao},
            {Depreciacao, "negative COFINS rate", define("ALIQUOTA_COFINS", "-7,6"),
             negativo.arg(QString::fromUtf8("Alíquota COFINS")), Foco::AliquotaCofins},
            // a rate in percent past 100 is a value meant for another field
            {Aquisicao, "COFINS rate past 100", define("ALIQUOTA_COFINS", 120), acima.arg(QString::fromUtf8("Alíquota COFINS")),
             Foco::AliquotaCofins},
            {Contribuicoes, "PIS rate past 100", define("ALIQUOTA_PIS", "100,01"), acima.arg(QString::fromUtf8("Alíquota PIS")),
             Foco::Aliquota},
            {BC, "rate past 100", define("ALIQUOTA", 165), acima.arg(QString::fromUtf8("Alíquota")), Foco::Aliquota},
        };
        for (const auto& caso : casos) {
            const Tabela& tabela = t[static_cast<size_t>(caso.tabela)];
            SCOPED_TRACE(std::string(tabela.nome) + " / " + caso.nome);
            const Tentativa r = Salvando(tabela, caso.muda);
            EXPECT_EQ(r.mensagens.join(" | "), caso.mensagem);
            EXPECT_TRUE(r.aberto);
            QWidget* controle = tabela.dialogo->ControleDe(caso.foco);
            EXPECT_TRUE(Focado(r.focado, controle)) << (r.focado ? r.focado->objectName().toStdString() : "none");
            EXPECT_EQ(Contagem(tabela.tabela), 0);
        }
    });
}

// What a column cannot take is refused before anything is sent, whether the
// dialog's query reads the column itself or through a function: a number past
// the column's digits or decimals gets one message naming the caption, and a
// text stops at the column's characters as it is typed.
TEST_F(EntryDialogChecksTest, ValuesPastTheirColumnAreRefusedOrCutAsTyped)
{
    NoPeriodo([&] {
        const std::vector<Tabela> t = Tabelas();
        auto* ajustes = D().F_ApuracaoPisCofinsDetalheContribuicao;
        auto* aquisicao = D().F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao;
        const struct {
            int tabela;
            TDBEdit* controle;
            QString digitado;
            QString mensagem;  // "" when saved
            const char* gravado;  // the column's stored length or value when saved
        } casos[] = {
            {Ajustes, ajustes->DBEdit_Valor, "10,123",
             QString::fromUtf8("'10,123' tem mais casas decimais do que o campo Valor aceita (até 2)."), nullptr},
            {Ajustes, ajustes->DBEdit_Valor, "12345678901234",
             QString::fromUtf8("'12345678901234' passa do tamanho do campo Valor: até 13 dígitos na parte inteira."), nullptr},
            {Ajustes, ajustes->DBEdit_Aliquota, "1,23456",
             QString::fromUtf8("'1,23456' tem mais casas decimais do que o campo Alíquota aceita (até 4)."), nullptr},
            {Ajustes, ajustes->DBEdit_Aliquota, "123456,5",
             QString::fromUtf8("'123456,5' passa do tamanho do campo Alíquota: até 5 dígitos na parte inteira."), nullptr},
            {Aquisicao, aquisicao->DBEValorAquisicao, "1200,005",
             QString::fromUtf8("'1200,005' tem mais casas decimais do que o campo Valor Aquisição aceita (até 2)."), nullptr},
            // texts: the union and the function the two queries read give no size; the table written does
            {Ajustes, ajustes->DBEdit_Descricao, QString(600, QLatin1Char('a')), "", "length(descricao_ajuste)"},
            {Aquisicao, aquisicao->DBEDescricaoBem, QString(520, QLatin1Char('b')), "", "length(descricao_bem)"},
        };
        for (const auto& caso : casos) {
            const Tabela& tabela = t[static_cast<size_t>(caso.tabela)];
            SCOPED_TRACE(std::string(tabela.nome) + " / " + caso.controle->objectName().toStdString() + " / " +
                         caso.digitado.left(20).toStdString());
            const Tentativa r = Salvando(tabela, [](Query&) {}, [&] {
                Focus(caso.controle);
                caso.controle->selectAll();
                QTest::keyClick(caso.controle, Qt::Key_Delete);
                QTest::keyClicks(caso.controle, caso.digitado);
            });
            if (caso.mensagem.isEmpty()) {
                EXPECT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join(" | ").toStdString();
                EXPECT_EQ(Linha(tabela.tabela, caso.gravado), "500");
                // cleared behind the open period's back, leaving no deletion stamp that would make it stale
                testdb::ExecSemGatilhos(a.conn, QString("DELETE FROM vorta_fis.%1").arg(QLatin1String(tabela.tabela)));
                continue;
            }
            EXPECT_EQ(r.mensagens.join(" | "), caso.mensagem);
            EXPECT_TRUE(r.aberto);
            EXPECT_EQ(r.focado, caso.controle);
            EXPECT_EQ(Contagem(tabela.tabela), 0);
        }
    });
}

// A rate typed past 100 % is refused as it is typed, naming its field, and
// nothing is written; 100 itself is a rate.
TEST_F(EntryDialogChecksTest, ARateTypedPast100IsRefusedNamingItsField)
{
    NoPeriodo([&] {
        const std::vector<Tabela> t = Tabelas();
        const struct {
            int tabela;
            TDBEdit* controle;
            const char* digitado;
            const char* rotulo;  // "" when saved
        } casos[] = {
            {Aquisicao, D().F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao->Campos_->edAliquotaCofins, "120", "Alíquota COFINS"},
            {Creditos, D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes->Campos_->edAliquotaPis, "100,5", "Alíquota PIS"},
            {Contribuicoes, D().F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes->Campos_->edAliquotaCofins, "760",
             "Alíquota COFINS"},
            {BC, F_ApuracaoPisCofinsDetalheBC->Edit_Aliquota, "165", "Alíquota"},
            {Aquisicao, D().F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao->Campos_->edAliquotaCofins, "100", ""},
        };
        for (const auto& caso : casos) {
            const Tabela& tabela = t[static_cast<size_t>(caso.tabela)];
            SCOPED_TRACE(std::string(tabela.nome) + " / " + caso.digitado);
            const Tentativa r = Salvando(tabela, [](Query&) {}, [&] {
                Focus(caso.controle);
                caso.controle->selectAll();
                QTest::keyClicks(caso.controle, caso.digitado);
            });
            if (!*caso.rotulo) {
                EXPECT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join(" | ").toStdString();
                EXPECT_EQ(Contagem(tabela.tabela), 1);
                testdb::ExecSemGatilhos(a.conn, QString("DELETE FROM vorta_fis.%1").arg(QLatin1String(tabela.tabela)));
                continue;
            }
            EXPECT_EQ(r.mensagens.join(" | "), QString::fromUtf8("'%1' passa dos limites do campo %2: de 0 a 100.")
                                                   .arg(QString::fromUtf8(caso.digitado), QString::fromUtf8(caso.rotulo)));
            EXPECT_TRUE(r.aberto);
            EXPECT_EQ(Contagem(tabela.tabela), 0);
        }
    });
}

// The fields of an entry dialog keep their places while it is filled: a long
// description looked up for one of them (the CST typed and left, an account,
// a partner) neither pushes the fields below it down nor widens a column, so
// what is typed next lands where the user sees its field.
TEST_F(EntryDialogChecksTest, ALongDescriptionLookedUpMovesNoFieldOfItsDialog)
{
    const QString longa = QString::fromUtf8("Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no "
                                            "Mercado Interno e de Exportação ").repeated(2);
    auto posicoes = [](QWidget* dlg) {
        std::map<const QWidget*, QRect> r;
        for (const QWidget* w : dlg->findChildren<QWidget*>())
            if (w->isVisible()) r[w] = QRect(w->mapTo(dlg, QPoint(0, 0)), w->size());
        r[dlg] = dlg->geometry();
        return r;
    };
    NoPeriodo([&] {
        const std::vector<Tabela> t = Tabelas();
        auto* aquisicao = D().F_ApuracaoPISCOFINSDetalheImobilizadoAquisicao;
        const struct {
            int tabela;
            const char* coluna;     // the description filled ("": the CST typed and left)
            TDBEdit* proximo;       // the field typed into next
        } casos[] = {
            {Aquisicao, "", aquisicao->Campos_->edContaContabil},
            {Aquisicao, "DESC_CONTA_CONTABIL", aquisicao->Campos_->edObjetoCusto},
            {Depreciacao, "DESCRICAO_CST", D().F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao->Campos_->edContaContabil},
            {Creditos, "DESC_CST", D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes->Campos_->edContaContabil},
            {Creditos, "NOME_ENTIDADE", D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes->Campos_->edContaContabil},
            {Contribuicoes, "RAZAO_SOCIAL", D().F_ApuracaoPISCOFINSDetalheContribuicaoOutrasOperacoes->Campos_->edContaContabil},
            {BC, "DESC_CONTA_CONTABIL", F_ApuracaoPisCofinsDetalheBC->DBEdit_Valor},
            {AjustesCredito, "DESCRICAO_CONTA_CONTABIL", D().F_ApuracaoPisCofinsDetalheCreditos->DBEdit_Valor},
        };
        for (const auto& caso : casos) {
            const Tabela& tabela = t[static_cast<size_t>(caso.tabela)];
            SCOPED_TRACE(std::string(tabela.nome) + " / " + (*caso.coluna ? caso.coluna : "CST 50 typed"));
            TDialogoDetalhe* dlg = tabela.dialogo;
            std::map<const QWidget*, QRect> antes, depois;
            QString mostrado;
            const QWidget* noLugar = nullptr;
            WhileOpen(dlg, [&] {
                QApplication::processEvents();
                antes = posicoes(dlg);
                const QPoint alvo = caso.proximo->mapTo(dlg, caso.proximo->rect().center());
                if (*caso.coluna) {
                    dlg->MainTable->FieldByName(caso.coluna).SetValue(longa);
                } else {
                    TDBEdit* cst = aquisicao->Campos_->edCst;
                    Focus(cst);
                    QTest::keyClicks(cst, "50");
                    QTest::keyClick(cst, Qt::Key_Tab);
                    mostrado = dlg->MainTable->FieldByName("DESCRICAO_CST").AsString();
                }
                QApplication::processEvents();
                depois = posicoes(dlg);
                noLugar = dlg->childAt(alvo);
            }, false);
            tabela.inclui->click();
            if (!*caso.coluna) EXPECT_TRUE(mostrado.startsWith(QString::fromUtf8("Operação com Direito a Crédito"))) << mostrado.toStdString();
            ASSERT_FALSE(antes.empty());
            for (const auto& [w, lugar] : antes) {
                const auto it = depois.find(w);
                ASSERT_NE(it, depois.end()) << w->objectName().toStdString();
                EXPECT_EQ(it->second, lugar) << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
            EXPECT_TRUE(noLugar == caso.proximo || (noLugar && caso.proximo->isAncestorOf(noLugar)))
                << (noLugar ? noLugar->objectName().toStdString() : "nothing") << " where "
                << caso.proximo->objectName().toStdString() << " was";
        }
    });
}

// An account number typed as no number names the account field as the dialog
// shows it, not its column.
TEST_F(EntryDialogChecksTest, AccountTypedAsNoNumberNamesItsCaption)
{
    NoPeriodo([&] {
        const std::vector<Tabela> t = Tabelas();
        const struct {
            int tabela;
            TDBEdit* conta;
            const char* rotulo;
        } casos[] = {
            {BC, F_ApuracaoPisCofinsDetalheBC->edContaContabil, "Conta"},
            {Creditos, D().F_ApuracaoPISCOFINSDetalheCreditosOutrasOperacoes->Campos_->edContaContabil, "Conta Contábil"},
            {Depreciacao, D().F_ApuracaoPISCOFINSDetalheImobilizado_Depreciacao->Campos_->edContaContabil, "Conta Contábil"},
        };
        for (const auto& caso : casos) {
            const Tabela& tabela = t[static_cast<size_t>(caso.tabela)];
            SCOPED_TRACE(tabela.nome);
            const Tentativa r = Salvando(tabela, [](Query&) {}, [&] {
                Focus(caso.conta);
                caso.conta->selectAll();
                QTest::keyClicks(caso.conta, "abc");
            });
            EXPECT_EQ(r.mensagens.join(" | "),
                      QString::fromUtf8("'abc' não é um valor numérico válido para o campo %1.").arg(QString::fromUtf8(caso.rotulo)));
            EXPECT_TRUE(r.aberto);
            EXPECT_EQ(r.focado, caso.conta);
            EXPECT_EQ(Contagem(tabela.tabela), 0);
        }
    });
}

}  // namespace
