// "Localiza" on the period list opens the search over the list's shown
// columns, under their captions; the period chosen (or the only one found)
// becomes the list's current row, also after the list is read again.
#include "PeriodFormFixture.h"

#include "../framework/PesquisaSupport.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QTableView>
#include <QTimer>

namespace {

class PeriodListSearchTest : public PeriodFormFixture {
protected:
    void SetUp() override
    {
        PeriodFormFixture::SetUp();
        for (const auto& [inicio, fim, descricao] :
             {std::tuple{"2026-01-01", "2026-01-31", "Janeiro matriz"}, std::tuple{"2026-02-01", "2026-02-28", "Fevereiro matriz"},
              std::tuple{"2026-03-01", "2026-03-31", "Março revisado"}}) {
            const int id = pcfix::Periodo(a.conn, 10, inicio, fim);
            testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET descricao = '%1' WHERE id_apuracao_pis_cofins = %2")
                                     .arg(QString::fromUtf8(descricao)).arg(id));
            ids << id;
        }
        pcfix::Periodo(a.conn, 20, "2026-03-01", "2026-03-31");  // another company's period is no row of this list
        Reabre();
    }
    // Clicks "Localiza" and, in the search it opens, looks for `valor` in the
    // column and runs `depois` (the dialog is then left if still open).
    void Localiza(const QString& coluna, const QString& valor, const std::function<void(TF_PesquisaGlobal5&)>& depois = {})
    {
        abriu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
            if (!d) return;
            abriu = true;
            colunas.clear();
            for (int i = 0; i < d->ComboBox1->count(); ++i) colunas << d->ComboBox1->itemText(i);
            PesquisaContendo(*d, coluna, valor);
            if (depois && d->isVisible()) depois(*d);
            if (d->isVisible()) d->reject();
        });
        ASSERT_TRUE(lista->B_Localiza->isEnabled());
        lista->B_Localiza->click();
        EXPECT_TRUE(abriu) << "no search opened";
    }
    int Atual() { return P().FieldByName("ID_APURACAO_PIS_COFINS").AsInteger(); }

    QList<int> ids;
    QStringList colunas;
    bool abriu = false;
};

TEST_F(PeriodListSearchTest, LocalizaFindsThePeriodByAShownColumn)
{
    ASSERT_TRUE(P().Locate("ID_APURACAO_PIS_COFINS", ids[0]));
    // one period found: it is chosen at once
    Localiza(QString::fromUtf8("Descrição"), QString::fromUtf8("março"));
    EXPECT_EQ(colunas, (QStringList{"Código", "Descrição", "Versão EFD", "Data Inicial", "Data Final", "Tipo Escrituração",
                                    "Data Fechamento", "Usuário Fechamento"}));
    EXPECT_EQ(Atual(), ids[2]);
    EXPECT_EQ(lista->cxGrid1->View()->currentIndex().row(), P().RecNo() - 1) << "the grid shows the row found";

    // two found: the user picks the second
    Localiza(QString::fromUtf8("Descrição"), "MATRIZ", [&](TF_PesquisaGlobal5& d) {
        ASSERT_EQ(d.Query1->RecordCount(), 2);
        d.Query1->Locate("Descrição", QString::fromUtf8("Janeiro matriz"));
        d.B_OK->click();
    });
    EXPECT_EQ(Atual(), ids[0]);

    // nothing chosen: the list stays on its row
    Localiza(QString::fromUtf8("Descrição"), "dezembro");
    EXPECT_EQ(Atual(), ids[0]);
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_TRUE(msgs.shown.empty()) << Mensagens().toStdString();
}

}  // namespace
