// The register value forms written on the client against the server's own
// forms for the same values (vorta_fis.efd_valor and its siblings, to_char),
// and the distinct rows the writer gathers of what its lines cite.
#include "EfdCitados.h"
#include "EfdFormatos.h"
#include "TestDatabase.h"

#include "core/ExactDecimal.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <set>
#include <string>

TEST(EfdFormatos, WriteWhatTheServerWrites)
{
    const char* valores[] = {"0", "1", "-1", "0.005", "-0.005", "0.004999", "-0.0049", "1234.565", "1234.5649",
                             "2.675", "1.6575", "-1.6575", "7.60", "0.00001", "-0.00001", "99999999999.99999",
                             "12345678901234567.8951", "250.0100", "1.123456", "2.1234", "-2.9999", "0.0000500",
                             "-0.00005", "18"};
    PGconn* c = testdb::Connect();
    for (const char* v : valores) {
        const QString sql = QStringLiteral("SELECT vorta_fis.efd_valor(x) || '|' || vorta_fis.efd_valor_cortado(x) || '|' || "
                                           "vorta_fis.efd_aliquota(x) || '|' || vorta_fis.efd_quantidade(x) "
                                           "FROM (SELECT CAST('%1' AS numeric) x) t").arg(QString::fromLatin1(v));
        const std::string servidor = testdb::Scalar(c, sql).toStdString();
        const ExactDecimal d = *ExactDecimal::Parse(std::string_view(v));
        std::string cliente;
        efdformato::Valor(cliente, d);
        cliente += '|';
        efdformato::ValorCortado(cliente, d);
        cliente += '|';
        efdformato::Aliquota(cliente, d);
        cliente += '|';
        efdformato::Quantidade(cliente, d);
        EXPECT_EQ(cliente, servidor) << v;
    }
    for (const char* data : {"2019-03-05", "2019-12-31 23:59:59", "2000-01-01 00:00:00", "1999-02-28"}) {
        const std::string servidor =
            testdb::Scalar(c, QStringLiteral("SELECT to_char(CAST('%1' AS timestamp), 'DDMMYYYY')").arg(QString::fromLatin1(data)))
                .toStdString();
        std::string cliente;
        efdformato::Data(cliente, data);
        EXPECT_EQ(cliente, servidor) << data;
    }
    for (const char* cfop : {"5102.0000", "102", "0", "5102.9999", "12345", "-5"}) {
        const std::string servidor =
            testdb::Scalar(c, QStringLiteral("SELECT to_char(trunc(CAST('%1' AS numeric)), 'FM0000')").arg(QString::fromLatin1(cfop)))
                .toStdString();
        std::string cliente;
        efdformato::Codigo4(cliente, *ExactDecimal::Parse(std::string_view(cfop)));
        EXPECT_EQ(cliente, servidor) << cfop;
    }
    PQfinish(c);
}

// The text forms against the server's, for texts with accents, line breaks,
// tabs, blanks at the ends and inside, letters the server keeps, and texts
// longer than their field.
TEST(EfdFormatos, TextsAsTheServerWritesThem)
{
    const char* textos[] = {"Biscoito Maizena", "  Café\ttorrado  ", "AÇÃO ÀÉÍÓÚ àéíóú ÂÊÔ âêô ÃÕ ãõ Çç Ññ ºª Üü",
                            "Åbø Æ Ý ÿ ß ×", "linha1\r\nlinha2", "   ", "", "a  b\t\tc\nd  ", "0", " 5 ", "1234",
                            "Descrição muito longa que passa do tamanho do campo e é cortada no meio"};
    PGconn* c = testdb::Connect();
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        const QString literal = QStringLiteral("E'") + QString(texto).replace(QLatin1String("\\"), QLatin1String("\\\\"))
                                                          .replace(QLatin1Char('\''), QLatin1String("''"))
                                                          .replace(QLatin1Char('\t'), QLatin1String("\\t"))
                                                          .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                                                          .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                + QLatin1Char('\'');
        const QString sql = QStringLiteral(
            "SELECT coalesce(vorta_fis.efd_texto(vorta.tira_acento(translate(x, E'\\r\\n\\t', '')), 20), '') || '|' || "
            "coalesce(substr(vorta.retira_espacos(x), 1, 3), '') || '|' || lpad(trim(x), 3, '0') || '|' || trim(x) "
            "FROM (SELECT CAST(%1 AS text) x) t").arg(literal);
        const std::string servidor = testdb::Scalar(c, sql).toStdString();
        const std::string valor = texto.toStdString();
        std::string cliente;
        efdformato::Descricao(cliente, valor, 20);
        cliente += '|';
        std::string serie;
        efdformato::SemEspacosRepetidos(serie, valor);
        cliente.append(efdformato::Inicio(serie, 3));
        cliente += '|';
        efdformato::Preenchido(cliente, efdformato::Aparado(valor), 3, '0');
        cliente += '|';
        cliente.append(efdformato::Aparado(valor));
        EXPECT_EQ(cliente, servidor) << t;
    }
    PQfinish(c);
}

// The distinct rows of what the lines cite: each row once, whatever how often
// it comes, every row back whole whatever the size of the pieces asked for.
TEST(EfdLinhasDistintas, KeepsEachRowOnceAndGivesThemBackWhole)
{
    for (const size_t peca : {size_t{1}, size_t{7}, size_t{1} << 20}) {
        EfdLinhasDistintas linhas;
        EXPECT_TRUE(linhas.Vazia());
        std::set<std::string> esperadas;
        for (int vez = 0; vez < 3; ++vez)
            for (int i = 0; i < 5000; ++i) {
                const std::string linha = "P\t" + std::to_string(i % 2500) + "\t\\N\tItem " + std::to_string(i % 2500);
                EXPECT_EQ(linhas.Inclui(linha), vez == 0 && i < 2500) << linha;
                esperadas.insert(linha);
            }
        std::set<std::string> lidas;
        size_t quantas = 0;
        for (std::string parte = linhas.Proximas(peca); !parte.empty(); parte = linhas.Proximas(peca)) {
            ASSERT_EQ(parte.back(), '\n');
            for (size_t pos = 0; pos < parte.size();) {
                const size_t fim = parte.find('\n', pos);
                lidas.insert(parte.substr(pos, fim - pos));
                ++quantas;
                pos = fim + 1;
            }
        }
        EXPECT_EQ(quantas, 2500u);
        EXPECT_EQ(lidas, esperadas);
        linhas.Limpa();
        EXPECT_TRUE(linhas.Vazia());
        EXPECT_TRUE(linhas.Inclui("P\t1\t\\N\tItem 1"));
    }
}
