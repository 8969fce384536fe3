// The checker must catch what it is there to catch: a checker that accepts a
// broken file would let the writer's faults through.
#include "EfdChecker.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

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

// A whole file around the given lines of blocks 0 to 1: its block 9 is
// counted here, so each case below differs from a sound file only where it says.
QByteArray ComBloco9(const QStringList& corpo)
{
    QMap<QString, int> contagem;
    for (const QString& l : corpo) contagem[l.section(QLatin1Char('|'), 1, 1)] += 1;
    contagem[QStringLiteral("9001")] = 1;
    QStringList linhas = corpo;
    linhas << QStringLiteral("|9001|0|");
    for (auto it = contagem.constBegin(); it != contagem.constEnd(); ++it)  // QMap: code order, digits first
        linhas << QStringLiteral("|9900|%1|%2|").arg(it.key()).arg(it.value());
    linhas << QStringLiteral("|9900|9900|%1|").arg(contagem.size() + 3) << QStringLiteral("|9900|9990|1|")
           << QStringLiteral("|9900|9999|1|") << QStringLiteral("|9990|%1|").arg(contagem.size() + 6);
    linhas << QStringLiteral("|9999|%1|").arg(linhas.size() + 1);
    return Arquivo(linhas);
}

// Blocks 0 to 1 of kValido with block D (or F) replaced by the lines given.
QStringList Corpo(const QString& inicio, const QStringList& blocoD, const QStringList& blocoF = {})
{
    QStringList corpo = kValido.mid(0, kValido.indexOf("|9001|0|"));
    const QDate data = QDate::fromString(inicio, "ddMMyyyy");
    corpo[0] = QStringLiteral("|0000|006|0|||%1|%2|Empresa|12345678000195|SP|3550308||00|2|")
                   .arg(inicio, data.addMonths(1).addDays(-1).toString("ddMMyyyy"));
    if (data >= QDate(2025, 1, 1)) {  // block P left the file in 2025
        corpo.removeAll("|P001|1|");
        corpo.removeAll("|P990|2|");
    }
    const auto troca = [&corpo](const QString& bloco, const QStringList& linhas) {
        if (linhas.isEmpty()) return;
        const int de = corpo.indexOf(QLatin1Char('|') + bloco + QStringLiteral("001|1|"));
        if (de < 0) return;
        corpo.removeAt(de);
        corpo.removeAt(de);
        QStringList l = linhas;
        l << QLatin1Char('|') + bloco + QStringLiteral("990|%1|").arg(linhas.size() + 1);
        for (int i = 0; i < l.size(); ++i) corpo.insert(de + i, l[i]);
    };
    troca(QStringLiteral("D"), blocoD);
    troca(QStringLiteral("F"), blocoF);
    return corpo;
}

const QStringList kBlocoD = {
    "|D001|0|",
    "|D010|12345678000195|",
    "|D200|57|00|1||10|12|5353|05032019|100,00|0,00|",
    "|D201|01|60,00|60,00|1,65|0,99||",
    "|D201|06|40,00|0,00|0|0,00||",
    "|D205|01|100,00|100,00|7,6|7,60||",
};
const QString kD500 = "|D500|0|1|1|21|00|1||7|05032019|05032019|50,00|0,00|50,00|0|0|0|0,00|0,00||0,00|0,00|";

// Block 0 lists exactly the units, items and natures the file cites: a goods
// item (C170) cites its item, unit and nature, an item line (0200) its unit.
QByteArray ComItens(const QStringList& bloco0, const QStringList& itens)
{
    QStringList corpo = kValido.mid(0, kValido.indexOf("|9001|0|"));
    for (int i = 0; i < bloco0.size(); ++i) corpo.insert(5 + i, bloco0[i]);
    corpo[corpo.indexOf("|0990|6|")] = QStringLiteral("|0990|%1|").arg(6 + bloco0.size());
    const int documento = corpo.indexOf(QString::fromLatin1(c100));
    for (int i = 0; i < itens.size(); ++i) corpo.insert(documento + 1 + i, itens[i]);
    corpo[corpo.indexOf("|C990|4|")] = QStringLiteral("|C990|%1|").arg(4 + itens.size());
    return ComBloco9(corpo);
}

QString C170(const QString& item, const QString& unidade, const QString& natureza)
{
    return QStringLiteral("|C170|1|%1|Produto|1,00000|%2|10,00|0,00|1|000|%3|%3|0,00|0,00|0,00|0,00|0,00|0,00|0|50||"
                          "0,00|0,00|0,00|01|10,00|1,6500|||0,17|01|10,00|7,6000|||0,76||")
        .arg(item, unidade, natureza);
}

TEST(EfdCheckerTest, RejectsUncitedUnitsItemsAndNatures)
{
    const QStringList listas = {"|0190|UN|Unidade|", "|0190|KG|Quilograma|", "|0200|P1|Produto|||UN|00|12345678||12||18,00|",
                                "|0200|P2|Outro|||KG|00|12345678||12||18,00|", "|0400|5102|Venda|"};
    // KG is cited by the item line of P2 only
    const QStringList itens = {C170("P1", "UN", "5102"), C170("P2", "UN", "5102")};
    EfdArquivoLido r = VerificaArquivoEfd(ComItens(listas, itens), 6);
    EXPECT_TRUE(r.Ok()) << r.erros.join('\n').toStdString();
    EXPECT_EQ(r.contagem.value("C170"), 2);

    struct Caso {
        const char* falha;
        QStringList listas;
        QStringList itens;
    };
    const Caso casos[] = {
        {"item que nenhum documento cita", listas, {C170("P1", "UN", "5102")}},
        {"unidade que nada cita", listas + QStringList{"|0190|CX|Caixa|"}, itens},
        {"natureza que nenhum item cita", listas + QStringList{"|0400|5405|Venda ST|"}, itens},
        {"item citado sem 0200", listas, itens + QStringList{C170("P3", "UN", "5102")}},
        {"unidade de item sem 0190", QStringList(listas).replaceInStrings("|0190|KG|Quilograma|", "|0190|UN|Unidade|"), itens},
    };
    for (const Caso& c : casos) {
        r = VerificaArquivoEfd(ComItens(c.listas, c.itens), 6);
        EXPECT_FALSE(r.Ok()) << c.falha;
    }
}

TEST(EfdCheckerTest, ReadsBlocksDAndF)
{
    const QStringList blocoF = {"|F001|0|", "|F010|12345678000195|",
                                "|F120|09|01|0|1|100,00|0,00|50|100,00|1,6500|1,65|50|100,00|7,6000|7,60|||Máquina|",
                                "|F129|PROC-1|1|"};
    EfdArquivoLido r = VerificaArquivoEfd(ComBloco9(Corpo("01032019", kBlocoD + QStringList{kD500}, blocoF)), 6);
    EXPECT_TRUE(r.Ok()) << r.erros.join('\n').toStdString();
    EXPECT_EQ(r.contagem.value("D201"), 2);
    // from 2025 D500 ends with the key of the electronic document
    r = VerificaArquivoEfd(ComBloco9(Corpo("01032025", QStringList{"|D001|0|", "|D010|12345678000195|", kD500 + "|"})), 6);
    EXPECT_TRUE(r.Ok()) << r.erros.join('\n').toStdString();
}

TEST(EfdCheckerTest, RejectsFaultsOfBlocksDAndF)
{
    struct Caso {
        const char* falha;
        QByteArray arquivo;
    };
    QStringList semD205 = kBlocoD;
    semD205.removeLast();
    QStringList d201Errado = kBlocoD;
    d201Errado[3] = "|D201|01|60,01|60,00|1,65|0,99||";
    const Caso casos[] = {
        {"D200 sem os D205 do seu total", ComBloco9(Corpo("01032019", semD205))},
        {"D201 que não soma o D200", ComBloco9(Corpo("01032019", d201Errado))},
        {"D500 com a chave em 2019", ComBloco9(Corpo("01032019", {"|D001|0|", "|D010|12345678000195|", kD500 + "|"}))},
        {"D500 sem a chave em 2025", ComBloco9(Corpo("01032025", {"|D001|0|", "|D010|12345678000195|", kD500}))},
        {"D500 cita participante sem 0150", ComBloco9(Corpo("01032019", {"|D001|0|", "|D010|12345678000195|",
                                                                           QString(kD500).replace("|0|1|1|21|", "|0|1|9|21|")}))},
        {"D101 sem D100", ComBloco9(Corpo("01032019", {"|D001|0|", "|D010|12345678000195|", "|D101|0|1,00|50|01|1,00|1,65|0,01||"}))},
        {"F129 sob F100", ComBloco9(Corpo("01032019", {}, {"|F001|0|", "|F010|12345678000195|",
                                                          "|F100|0|1||05032019|10,00|50|10,00|1,65|0,16|50|10,00|7,6|0,76|01|0||||",
                                                          "|F129|PROC-1|1|"}))},
    };
    for (const Caso& c : casos) {
        const EfdArquivoLido r = VerificaArquivoEfd(c.arquivo, 6);
        EXPECT_FALSE(r.Ok()) << c.falha;
    }
}
}
