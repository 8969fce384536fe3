// "Localiza" on the fiscal-books parameters list opens the search over the
// list's shown columns ("Empresa", "Razão Social") and goes to the row chosen.
#include "FormTestSupport.h"
#include "ParametrosTeste.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "PesquisaSupport.h"
#include "U_ParametroLivros.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {
class ListaLocaliza : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::Exec(base.conn, QString(kLimpaParametrosLivros) +
                                    "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES"
                                    " (2, 'Beta SA'), (3, 'Gama Comércio Ltda'), (4, 'Delta Indústria SA') ON CONFLICT DO NOTHING;"
                                    "UPDATE vorta_fis.empresa SET razao_social = 'Gama Comércio Ltda' WHERE codigo_empresa = 3;"
                                    "INSERT INTO vorta_fis.parametro_livros (id_parametro_livro, codigo_empresa, abreviacao_entrada,"
                                    " exibir_ipi_observacoes, abreviacao_saida, calcula_feef)"
                                    " VALUES (2, 2, 0, 0, 0, 0), (3, 3, 0, 0, 0, 0), (4, 4, 0, 0, 0, 0)");
        lista.reset(AbreListaNoParametro(2));
    }
    // Clicks "Localiza" and searches the column for a word, as the user.
    void Localiza(const QString& coluna, const QString& valor)
    {
        colunas.clear();
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget());
            if (!d) return;
            for (int i = 0; i < d->ComboBox1->count(); ++i) colunas << d->ComboBox1->itemText(i);
            PesquisaContendo(*d, coluna, valor);
            if (d->isVisible()) d->reject();
        });
        ASSERT_TRUE(lista->B_Localiza->isEnabled());
        lista->B_Localiza->click();
    }
    int Atual() { return lista->MainTable->FieldByName("ID_PARAMETRO_LIVRO").AsInteger(); }

    AttachedDatabase base;
    ScriptedMessages mensagens;
    CaughtErrors erros;
    std::unique_ptr<TF_ParametroLivros> lista;
    QStringList colunas;
};
}  // namespace

TEST_F(ListaLocaliza, FindsTheCompanysParametersByItsName)
{
    Localiza(QString::fromUtf8("Razão Social"), QString::fromUtf8("indústria"));
    EXPECT_EQ(colunas, (QStringList{"Empresa", QString::fromUtf8("Razão Social")}));
    EXPECT_EQ(Atual(), 4);
    Localiza("Empresa", "3");
    EXPECT_EQ(Atual(), 3);
    Localiza("Empresa", "9");  // nothing found: the list stays where it was
    EXPECT_EQ(Atual(), 3);
    EXPECT_TRUE(erros.texts.empty()) << erros.texts.front();
    EXPECT_TRUE(mensagens.shown.empty()) << mensagens.Texts().join(" | ").toStdString();
}
