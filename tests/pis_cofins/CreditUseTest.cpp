// The credit-use dialog: which credits a period deducts and by how much, and
// a save that touches only the period's own deductions, all or nothing.
#include "PeriodFormFixture.h"

#include "DialogoResultadoApuracao.h"
#include "core/ExactDecimal.h"
#include "ui/DBGrid.h"

#include "ui/FormSupport.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>

namespace {

class CreditUseTest : public PeriodFormFixture {
protected:
    void SetUp() override
    {
        PeriodFormFixture::SetUp();
        janeiro = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31", 1, true);
        fevereiro = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
        testdb::ExecSemGatilhos(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET data_apuracao = TIMESTAMP '2026-03-01 10:00', "
                                     "usuario_apuracao = 'fiscal'"));
        pcfix::CreditosPis(a.conn, janeiro);
        Reabre();
    }

    // The dialog of a period for PIS, as the closing page's label opens it.
    std::unique_ptr<TF_ApuracaoPISCOFINSDetalheResultadoApuracao> Abre(int periodo, int tipoPeriodo)
    {
        EXPECT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", periodo));
        auto d = std::make_unique<TF_ApuracaoPISCOFINSDetalheResultadoApuracao>(&D());
        Query& r = *d->Q_Resultado;
        r.ParamByName("CODIGO_TIPO_IMPOSTO").SetAsInteger(3);
        r.ParamByName("TIPO_PERIODO").SetAsInteger(tipoPeriodo);
        r.ParamByName("DATA_INICIAL").SetValue(P().FieldByName("DATA_INICIAL").Value());
        r.ParamByName("DATA_FINAL").SetValue(P().FieldByName("DATA_FINAL").Value());
        r.ParamByName("CODIGO_EMPRESA").SetAsInteger(10);
        r.Open();
        return d;
    }
    // Per credit: its uses as "type value date", in order.
    QString Usos()
    {
        return testdb::Scalar(a.conn, "select string_agg(id_pc_apuracao_credito || ' ' || tipo_utilizacao || ' ' || "
                                      "valor_credito_utilizado || ' ' || periodo_utilizacao, ', ' order by id_pc_apuracao_credito, "
                                      "periodo_utilizacao, tipo_utilizacao) from vorta_fis.pc_utilizacao_credito");
    }
    QString Ids() { return testdb::Scalar(a.conn, "select string_agg(id_pc_utilizacao_credito::text, ',' order by 1) from vorta_fis.pc_utilizacao_credito"); }
    // Credit id, ticked, used, balance and final balance of each row.
    static QString Linhas(Query& r)
    {
        QStringList out;
        for (r.First(); !r.Eof(); r.Next())
            out << QString("%1 %2 %3 %4 %5")
                       .arg(r.FieldByName("ID_PC_APURACAO_CREDITO").AsString(), r.FieldByName("UTILIZAR").AsString(),
                            r.FieldByName("CREDITO_UTILIZADO").AsDecimal().Round(2).ToServerText(),
                            r.FieldByName("SALDO").AsDecimal().Round(2).ToServerText(),
                            r.FieldByName("SALDO_FINAL").AsDecimal().Round(2).ToServerText());
        return out.join(", ");
    }

    int janeiro = 0, fevereiro = 0;
};

TEST_F(CreditUseTest, EarlierCreditsListTheirDeductionAndASaveKeepsOtherUses)
{
    auto d = Abre(fevereiro, 0);
    EXPECT_EQ(Linhas(*d->Q_Resultado), "50 1 30.00 100.00 70.00, 51 0 0.00 40.00 40.00");
    d->B_Grava->click();
    EXPECT_EQ(Mensagens(), "");
    // the refund request survives; February's deduction is written again, equal
    EXPECT_EQ(Usos(), "50 PER 10.00 2026-02-10, 50 DESC 30.00 2026-02-28");
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}

TEST_F(CreditUseTest, ARefusalAtALaterRowLeavesEveryUseAsItWas)
{
    const QString antes = Usos() + " / " + Ids();
    auto d = Abre(fevereiro, 0);
    Query& r = *d->Q_Resultado;
    // the first row unticked (its deduction would go), the second ticked with 0 typed
    r.First();
    r.Edit();
    r.FieldByName("UTILIZAR").SetValue(0);
    r.Next();
    r.Edit();
    r.FieldByName("UTILIZAR").SetValue(1);
    r.FieldByName("CREDITO_UTILIZADO").SetValue(0);
    r.Post();
    EXPECT_EQ(Linhas(r), "50 0 0.00 100.00 100.00, 51 1 0.00 40.00 40.00");
    d->B_Grava->click();
    EXPECT_EQ(Mensagens(), QString::fromUtf8("O valor de crédito utilizado não pode ser igual a zero! Por Favor Verifique!"));
    EXPECT_EQ(Usos() + " / " + Ids(), antes);
}

TEST_F(CreditUseTest, AReopenedJanuaryLeavesFebruarysDeductionToFebruary)
{
    testdb::ReabrePeriodos(a.conn, QString("id_apuracao_pis_cofins = %1").arg(janeiro));
    Reabre();
    {
        auto d = Abre(janeiro, 1);
        // available 100 less the refund request; February's 30 is a later use
        EXPECT_EQ(Linhas(*d->Q_Resultado), "50 0 0.00 60.00 60.00, 51 0 0.00 40.00 40.00");
        d->B_Grava->click();
        EXPECT_EQ(Usos(), "50 PER 10.00 2026-02-10, 50 DESC 30.00 2026-02-28");
    }
    // January deducts what is left of credit 50; February's deduction stays
    auto d = Abre(janeiro, 1);
    Query& r = *d->Q_Resultado;
    r.First();
    r.Edit();
    r.FieldByName("UTILIZAR").SetValue(1);
    d->cxGrid1DBTableView1UtilizarPropertiesEditValueChanged();
    EXPECT_EQ(Linhas(r), "50 1 60.00 60.00 0.00, 51 0 0.00 40.00 40.00");
    d->B_Grava->click();
    EXPECT_EQ(Mensagens(), "");
    EXPECT_EQ(Usos(), "50 DESC 60.00 2026-01-31, 50 PER 10.00 2026-02-10, 50 DESC 30.00 2026-02-28");
}

TEST_F(CreditUseTest, NothingIsWrittenWhileAnEarlierPeriodIsOpen)
{
    pcfix::Periodo(a.conn, 10, "2025-12-01", "2025-12-31");
    Reabre();
    const QString antes = Usos() + " / " + Ids();
    auto d = Abre(fevereiro, 0);
    d->marcaDesmarcaInverte("desmarca");
    d->B_Grava->click();
    EXPECT_EQ(Mensagens(), QString::fromUtf8("Não é possível gerenciar os créditos pois existem períodos anteriores abertos!"));
    EXPECT_EQ(Usos() + " / " + Ids(), antes);
}

TEST_F(CreditUseTest, UseAndAmountRules)
{
    auto d = Abre(fevereiro, 0);
    Query& r = *d->Q_Resultado;
    // the check box through the grid, as the user clicks it: the whole balance
    QAbstractItemModel* m = d->cxGrid1->View()->model();
    const int utilizar = d->cxGrid1->ColumnIndex("UTILIZAR");
    const int valor = d->cxGrid1->ColumnIndex("CREDITO_UTILIZADO");
    ASSERT_TRUE(m->setData(m->index(1, utilizar), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Linhas(r), "50 1 30.00 100.00 70.00, 51 1 40.00 40.00 0.00");
    // a typed amount above the balance: the message, back to the balance
    r.SetRecNo(2);
    ASSERT_TRUE(m->setData(m->index(1, valor), "55", Qt::EditRole));
    EXPECT_EQ(Mensagens(), QString::fromUtf8("O valor de crédito utilizado não pode ser maior que o valor do saldo! Por Favor Verifique!"));
    EXPECT_EQ(r.FieldByName("CREDITO_UTILIZADO").AsDecimal().ToServerText(), "40.00");
    msgs.shown.clear();
    ASSERT_TRUE(m->setData(m->index(1, valor), "12,5", Qt::EditRole));
    EXPECT_EQ(Mensagens(), "");
    EXPECT_EQ(r.FieldByName("SALDO_FINAL").AsDecimal().Round(2).ToServerText(), "27.50");
    // a typed text that is no amount: one error naming the column by its caption, the amount kept
    EXPECT_FALSE(m->setData(m->index(1, valor), "abc", Qt::EditRole));
    EXPECT_EQ(Mensagens(), "");
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "'abc' não é um valor numérico válido para o campo Crédito Utilizado.");
    EXPECT_EQ(r.FieldByName("CREDITO_UTILIZADO").AsDecimal().Round(2).ToServerText(), "12.50");
    errors.texts.clear();
    // unticked: no amount, and the amount column no longer editable on it
    ASSERT_TRUE(m->setData(m->index(1, utilizar), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(r.FieldByName("CREDITO_UTILIZADO").AsDecimal().IsZero());
    EXPECT_FALSE(m->flags(m->index(1, valor)) & Qt::ItemIsEditable);
    // the marking buttons
    d->b_InverterSelecaoEtqOV->click();
    EXPECT_EQ(Linhas(r), "50 0 0.00 100.00 100.00, 51 1 40.00 40.00 0.00");
    d->b_SelecionarTodosEtqOV->click();
    EXPECT_EQ(Linhas(r), "50 1 100.00 100.00 0.00, 51 1 40.00 40.00 0.00");
    d->b_DesmarcarTodosEtqOv->click();
    EXPECT_EQ(Linhas(r), "50 0 0.00 100.00 100.00, 51 0 0.00 40.00 40.00");
    // nothing is written before the save
    EXPECT_EQ(Usos(), "50 PER 10.00 2026-02-10, 50 DESC 30.00 2026-02-28");
}

}  // namespace

// The credit-use grid among the editable grids: a row ticked and its amount
// typed in the grid, saved at once without leaving the row, is stored.
TEST_F(CreditUseTest, AnAmountTypedInTheGridAndSavedAtOnceIsStored)
{
    auto d = Abre(fevereiro, 0);
    QAbstractItemModel* m = d->cxGrid1->View()->model();
    const int utilizar = d->cxGrid1->ColumnIndex("UTILIZAR");
    const int valor = d->cxGrid1->ColumnIndex("CREDITO_UTILIZADO");
    ASSERT_TRUE(m->setData(m->index(1, utilizar), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m->setData(m->index(1, valor), "12,5", Qt::EditRole));
    EXPECT_EQ(d->Q_Resultado->State(), DataSetState::Edit) << "the row was not left";
    d->B_Grava->click();
    EXPECT_EQ(Mensagens(), "");
    EXPECT_EQ(Usos(), "50 PER 10.00 2026-02-10, 50 DESC 30.00 2026-02-28, 51 DESC 12.50 2026-02-28");
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
}
