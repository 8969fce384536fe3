// The checker must catch what it is there to catch: a checker that accepts a
// broken file would let the writer's faults through.
#include "EfdChecker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
QByteArray Arquivo(const QStringList& linhas)
{
    QByteArray out;
    for (const QString& l : linhas) out += l.toLatin1() + "\r\n";
    return out;
}

const char* const c100 = "|C100|1|0|1|55|00|1|1||01032019|01032019|10,00|0|0,00|0,00|10,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,17|0,76|0,00|0,00|";
const QStringList kValido = {
    "|0000|006|0|||01032019|31032019|Empresa|12345678000195|SP|3550308||00|2|",
    "|0001|0|",
    "|0110|1|2|1||",
    "|0140|10|Empresa|12345678000195|SP|123|3550308|||",
    "|0150|1|Parceiro|01058|12345678000195|||||Rua|1||Centro|",
    "|0990|6|",
    "|A001|1|",
    "|A990|2|",
    "|C001|0|",
    "|C010|12345678000195|2|",
    "|C100|1|0|1|55|00|1|1||01032019|01032019|10,00|0|0,00|0,00|10,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,17|0,76|0,00|0,00|",
    "|C990|4|",
    "|D001|1|",
    "|D990|2|",
    "|F001|1|",
    "|F990|2|",
    "|I001|1|",
    "|I990|2|",
    "|M001|1|",
    "|M990|2|",
    "|P001|1|",
    "|P990|2|",
    "|1001|1|",
    "|1990|2|",
    "|9001|0|",
    "|9900|0000|1|",
    "|9900|0001|1|",
    "|9900|0110|1|",
    "|9900|0140|1|",
    "|9900|0150|1|",
    "|9900|0990|1|",
    "|9900|1001|1|",
    "|9900|1990|1|",
    "|9900|9001|1|",
    "|9900|A001|1|",
    "|9900|A990|1|",
    "|9900|C001|1|",
    "|9900|C010|1|",
    "|9900|C100|1|",
    "|9900|C990|1|",
    "|9900|D001|1|",
    "|9900|D990|1|",
    "|9900|F001|1|",
    "|9900|F990|1|",
    "|9900|I001|1|",
    "|9900|I990|1|",
    "|9900|M001|1|",
    "|9900|M990|1|",
    "|9900|P001|1|",
    "|9900|P990|1|",
    "|9900|9900|28|",
    "|9900|9990|1|",
    "|9900|9999|1|",
    "|9990|31|",
    "|9999|55|",
};

TEST(EfdCheckerTest, AcceptsASoundFile)
{
    const EfdArquivoLido r = VerificaArquivoEfd(Arquivo(kValido), 6);
    EXPECT_TRUE(r.Ok()) << r.erros.join('\n').toStdString();
    EXPECT_EQ(r.contagem.value("9900"), 28);
}

TEST(EfdCheckerTest, RejectsEachKindOfFault)
{
    struct Caso {
        const char* falha;
        std::function<QByteArray()> arquivo;
        int layout;
    };
    auto troca = [](int i, const QString& l) {
        QStringList x = kValido;
        x[i] = l;
        return Arquivo(x);
    };
    const Caso casos[] = {
        {"LF sem CR", [] { QByteArray b = Arquivo(kValido); b.replace(0, b.indexOf('\n') + 1, QByteArray(b.left(b.indexOf('\r'))) + "\n"); return b; }, 6},
        {"UTF-8 no lugar de Windows-1252", [&] { return troca(4, QString::fromUtf8("|0150|1|Ação|01058|12345678000195|||||Rua|1||Centro|")).replace("A\xe7\xe3o", "A\xc3\xa7\xc3\xa3o"); }, 6},
        {"campo a mais", [&] { return troca(2, "|0110|1|2|1|||"); }, 6},
        {"campo a menos no leiaute 003", [&] { return troca(2, "|0110|1|2|1|"); }, 3},
        {"0110 do leiaute 002 com 5 campos", [] { return Arquivo(kValido); }, 2},
        {"filho sem pai", [] { QStringList x = kValido; x.swapItemsAt(3, 4); return Arquivo(x); }, 6},
        {"encerramento errado", [&] { return troca(5, "|0990|5|"); }, 6},
        {"9900 errado", [&] { return troca(29, "|9900|0150|2|"); }, 6},
        {"9999 errado", [&] { return troca(54, "|9999|56|"); }, 6},
        {"9900 fora de ordem", [] { QStringList x = kValido; x.swapItemsAt(26, 27); return Arquivo(x); }, 6},
        {"bloco M depois do bloco P", [] { QStringList x = kValido; x.swapItemsAt(18, 20); x.swapItemsAt(19, 21); return Arquivo(x); }, 6},
        {"bloco P num período de 2025", [&] { return troca(0, "|0000|006|0|||01012025|31012025|Empresa|12345678000195|SP|3550308||00|2|"); }, 6},
        {"bloco I ausente em 2019", [] {
             QStringList x = kValido;
             x.replace(16, "|M001|1|");
             x.replace(17, "|M990|2|");
             return Arquivo(x);
         }, 6},
        {"registro desconhecido", [&] { return troca(4, "|0155|1|"); }, 6},
        {"linha sem barra final", [&] { return troca(1, "|0001|0"); }, 6},
        {"CNPJ com dígito verificador errado", [&] { return troca(4, "|0150|1|Parceiro|01058|12345678000196|||||Rua|1||Centro|"); }, 6},
        {"CNPJ no campo CPF", [&] { return troca(4, "|0150|1|Parceiro|01058||12345678000195||||Rua|1||Centro|"); }, 6},
        {"CPF com dígito verificador errado", [&] { return troca(4, "|0150|1|Parceiro|01058||52998224726||||Rua|1||Centro|"); }, 6},
        {"CPF no CNPJ do estabelecimento", [&] { return troca(3, "|0140|10|Empresa|52998224725|SP|123|3550308|||"); }, 6},
        {"participante não citado", [&] { return troca(10, QString(c100).replace("|C100|1|0|1|", "|C100|1|0||")); }, 6},
        {"0000 sem CNPJ", [&] { return troca(0, "|0000|006|0|||01032019|31032019|Empresa||SP|3550308||00|2|"); }, 6},
    };
    for (const Caso& c : casos) {
        const EfdArquivoLido r = VerificaArquivoEfd(c.arquivo(), c.layout);
        EXPECT_FALSE(r.Ok()) << c.falha;
    }
}
}
