// The checker must catch what it is there to catch: a checker that accepts a
// broken file would let the writer's faults through.
#include "EfdChecker.h"
#include "EfdCheckerCampos.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

#include <functional>
#include <vector>

namespace {
// The cases below test the file's structure; the field rules have their own.
const EfdRegras kEstrutura{.campos = false};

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
    const EfdArquivoLido r = VerificaArquivoEfd(Arquivo(kValido), 6, kEstrutura);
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
        const EfdArquivoLido r = VerificaArquivoEfd(c.arquivo(), c.layout, kEstrutura);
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
    EfdArquivoLido r = VerificaArquivoEfd(ComItens(listas, itens), 6, kEstrutura);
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
        r = VerificaArquivoEfd(ComItens(c.listas, c.itens), 6, kEstrutura);
        EXPECT_FALSE(r.Ok()) << c.falha;
    }
}

TEST(EfdCheckerTest, ReadsBlocksDAndF)
{
    const QStringList blocoF = {"|F001|0|", "|F010|12345678000195|",
                                "|F120|09|01|0|1|100,00|0,00|50|100,00|1,6500|1,65|50|100,00|7,6000|7,60|||Máquina|",
                                "|F129|PROC-1|1|"};
    EfdArquivoLido r = VerificaArquivoEfd(ComBloco9(Corpo("01032019", kBlocoD + QStringList{kD500}, blocoF)), 6, kEstrutura);
    EXPECT_TRUE(r.Ok()) << r.erros.join('\n').toStdString();
    EXPECT_EQ(r.contagem.value("D201"), 2);
    // from 2025 D500 ends with the key of the electronic document
    r = VerificaArquivoEfd(ComBloco9(Corpo("01032025", QStringList{"|D001|0|", "|D010|12345678000195|", kD500 + "|"})), 6, kEstrutura);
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
        const EfdArquivoLido r = VerificaArquivoEfd(c.arquivo, 6, kEstrutura);
        EXPECT_FALSE(r.Ok()) << c.falha;
    }
}

// The field tables of the Guia and the checker's field counts are two
// readings of one layout: every register has as many fields in both, and
// every rule names a field its register has.
TEST(EfdCheckerTest, FieldTablesAgreeWithTheFieldCounts)
{
    const efdcampos::Tabelas& g = efdcampos::Guia();
    QHash<QString, int> maisCampos;  // the most fields of a register in any layout
    for (int i = 0; i < g.nRegistros; ++i) {
        const efdcampos::Registro& r = g.registros[i];
        const int campos = static_cast<int>(QString::fromUtf8(r.campos).split(';').size()) + 1;
        maisCampos[r.reg] = std::max(maisCampos.value(r.reg), campos);
        for (int layout = r.leiauteDe; layout <= r.leiauteAte; ++layout)
            EXPECT_EQ(campos, EfdCamposDoRegistro(r.reg, layout, QDate(2019, 3, 1))) << r.reg << " leiaute " << layout;
    }
    const auto existe = [&](const char* reg, int campo) { return campo == 0 || campo <= maisCampos.value(reg); };
    for (int i = 0; i < g.nCondicionais; ++i) {
        const efdcampos::Condicional& k = g.condicionais[i];
        EXPECT_TRUE(existe(k.reg, k.campo) && existe(k.reg, k.campoSe) && existe(k.reg, k.campoSe2)) << k.reg << " " << k.campo;
    }
    for (int i = 0; i < g.nValores; ++i)
        EXPECT_TRUE(existe(g.valores[i].reg, g.valores[i].campo)) << g.valores[i].reg << " " << g.valores[i].campo;
    for (int i = 0; i < g.nSituacoes; ++i) EXPECT_TRUE(existe(g.situacoes[i].reg, g.situacoes[i].campoSituacao));
}

const EfdRegras kCampos{.campos = true};

// Field n (the Guia's numbering, REG is 1) of a line set to valor.
QString Troca(const QString& linha, int campo, const QString& valor)
{
    QStringList c = linha.mid(1, linha.size() - 2).split('|');
    c[campo - 1] = valor;
    return '|' + c.join('|') + '|';
}

// A sound goods document of March 2019 with its one item, and its block M.
const QString kDocumento = "|C100|1|0|1|55|00|001|1|35190312345678000195550010000000011000000010|01032019|01032019|10,00|0|"
                           "0,00|0,00|10,00|9|0,00|0,00|0,00|10,00|1,80|0,00|0,00|0,00|0,17|0,76|0,00|0,00|";
const QString kItem = "|C170|1|P1|Produto|1|UN|10,00|0,00|0|000|5102||10,00|18,00|1,80|0,00|0,00|0,00|0|||0,00|0,00|0,00|"
                      "01|10,00|1,6500|||0,17|01|10,00|7,6000|||0,76|3.01|";
const QStringList kReceitas = {"|M400|06|10,00|3.01||", "|M410|101|10,00|3.01||"};

// A whole file of one establishment in a layout, for the period that starts
// on inicio: block 0 lists what blocks C and M cite, blocks I and P come in
// the periods that have them, the other blocks are empty.
// regime: the 0110 line and its 0111 (the non-cumulative regime's 0110 alone
// when empty); blocoA: the service documents of the establishment.
QByteArray Escrituracao(int layout, const QString& inicio, const QStringList& blocoC, const QStringList& blocoM,
                        const QStringList& regime = {}, const QStringList& blocoA = {})
{
    const QDate d = QDate::fromString(inicio, "ddMMyyyy");
    QStringList corpo = {
        QStringLiteral("|0000|00%1|0|||%2|%3|Empresa|12345678000195|SP|3550308||00|2|")
            .arg(layout).arg(inicio, d.addMonths(1).addDays(-1).toString("ddMMyyyy")),
        "|0001|0|"};
    corpo << (regime.isEmpty() ? QStringList{layout == 2 ? "|0110|1|2|1|" : "|0110|1|2|1||"} : regime);
    corpo << "|0140|10|Empresa|12345678000195|SP|123|3550308|||"
          << "|0150|1|Parceiro|01058|12345678000195|||||Rua|1||Centro|" << "|0190|UN|Unidade|"
          << "|0200|P1|Produto|||UN|00|12345678|||||" << "|0500|01012011|04|A|3|3.01|Receita de vendas|||";
    corpo << QStringLiteral("|0990|%1|").arg(corpo.size() + 1);
    if (blocoA.isEmpty()) corpo << "|A001|1|" << "|A990|2|";
    else corpo << "|A001|0|" << "|A010|12345678000195|" << blocoA << QStringLiteral("|A990|%1|").arg(blocoA.size() + 3);
    corpo << "|C001|0|" << "|C010|12345678000195|2|";
    corpo << blocoC << QStringLiteral("|C990|%1|").arg(blocoC.size() + 3) << "|D001|1|" << "|D990|2|" << "|F001|1|" << "|F990|2|";
    if (d >= QDate(2013, 7, 1)) corpo << "|I001|1|" << "|I990|2|";
    corpo << "|M001|0|" << blocoM << QStringLiteral("|M990|%1|").arg(blocoM.size() + 2);
    if (d >= QDate(2012, 7, 1) && d < QDate(2025, 1, 1)) corpo << "|P001|1|" << "|P990|2|";
    corpo << "|1001|1|" << "|1990|2|";
    return ComBloco9(corpo);
}

struct CasoDeCampo {
    const char* descricao;
    std::vector<int> leiautes;
    const char* inicio;
    const char* campo;  // the field a refusal names
    std::function<void(QStringList& blocoC, QStringList& blocoM)> muda;
};

// Blocks C and M of the cases: the sound document and revenue, then the change.
QByteArray Arquivo(const CasoDeCampo& c, int layout)
{
    QStringList blocoC = {kDocumento, kItem}, blocoM = kReceitas;
    c.muda(blocoC, blocoM);
    return Escrituracao(layout, QString::fromLatin1(c.inicio), blocoC, blocoM);
}

// A document that leaves its fields empty as a cancelled or unused number may.
QString Cancelado(const QString& situacao, const QString& chave)
{
    QStringList c(29);
    c[0] = "C100", c[1] = "1", c[2] = "0", c[4] = "55", c[5] = situacao, c[6] = "001", c[7] = "2", c[8] = chave;
    return '|' + c.join('|') + '|';
}
const QString kOutraChave = "35190312345678000195550010000000021000000020";

TEST(EfdCheckerTest, AcceptsWhatTheFieldRulesAllow)
{
    const CasoDeCampo casos[] = {
        {"documento e item completos", {2, 3, 4, 5, 6}, "01032019", "", [](QStringList&, QStringList&) {}},
        {"conta vazia antes de novembro de 2017", {3}, "01102017", "", [](QStringList& c, QStringList& m) {
             c[1] = Troca(c[1], 37, "");
             m[0] = Troca(m[0], 4, "");
             m[1] = Troca(m[1], 4, "");
         }},
        {"\"9 - Sem pagamento\" até junho de 2012", {2}, "01062012", "",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 13, "9"); }},
        {"\"2 - Outros\" desde julho de 2012", {3, 6}, "01032019", "",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 13, "2"); }},
        {"transporte próprio do remetente desde outubro de 2017", {3, 6}, "01032019", "",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 17, "3"); }},
        {"número de importação de 15 caracteres", {6}, "01032019", "",
         [](QStringList& c, QStringList&) { c.insert(1, "|C120|0|260012345678901|0,00|0,00||"); }},
        {"documento cancelado só com a sua identificação", {2, 6}, "01032019", "",
         [](QStringList& c, QStringList&) { c << Cancelado("02", kOutraChave); }},
        {"numeração inutilizada sem chave", {6}, "01032019", "", [](QStringList& c, QStringList&) { c << Cancelado("05", ""); }},
    };
    for (const CasoDeCampo& c : casos)
        for (int layout : c.leiautes) {
            const EfdArquivoLido r = VerificaArquivoEfd(Arquivo(c, layout), layout, kCampos);
            EXPECT_TRUE(r.Ok()) << c.descricao << ", leiaute " << layout << ":\n" << r.erros.join('\n').toStdString();
        }
}

TEST(EfdCheckerTest, RejectsEachFieldFault)
{
    const CasoDeCampo casos[] = {
        {"C100 sem IND_PGTO", {2, 3, 4, 5, 6}, "01032019", "IND_PGTO",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 13, ""); }},
        {"C100 sem IND_FRT", {3, 4, 5, 6}, "01032019", "IND_FRT", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 17, ""); }},
        {"M410 sem NAT_REC", {2, 6}, "01032019", "NAT_REC", [](QStringList&, QStringList& m) { m[1] = Troca(m[1], 2, ""); }},
        {"C170 sem conta em março de 2019", {3, 6}, "01032019", "C170 campo 37 COD_CTA",
         [](QStringList& c, QStringList&) { c[1] = Troca(c[1], 37, ""); }},
        {"M410 sem conta em março de 2019", {6}, "01032019", "M410 campo 04 COD_CTA",
         [](QStringList&, QStringList& m) { m[1] = Troca(m[1], 4, ""); }},
        {"número de importação de 16 caracteres", {2, 6}, "01032019", "NUM_DOC_IMP",
         [](QStringList& c, QStringList&) { c.insert(1, "|C120|0|2600123456789012|0,00|0,00||"); }},
        {"C100 com situação fora da tabela", {6}, "01032019", "COD_SIT",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 6, "09"); }},
        {"C100 com número 0", {2, 6}, "01032019", "NUM_DOC", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 8, "0"); }},
        {"\"9 - Sem pagamento\" em 2019", {6}, "01032019", "IND_PGTO", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 13, "9"); }},
        {"\"2 - Outros\" em junho de 2012", {2}, "01062012", "IND_PGTO", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 13, "2"); }},
        {"transporte próprio do remetente em setembro de 2017", {3}, "01092017", "IND_FRT",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 17, "3"); }},
        {"documento regular só com a identificação", {6}, "01032019", "C100 campo 04 COD_PART",
         [](QStringList& c, QStringList&) { c << Cancelado("00", kOutraChave); }},
        {"NF-e própria sem chave", {6}, "01032019", "CHV_NFE", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 9, ""); }},
        {"chave de 43 algarismos", {6}, "01032019", "CHV_NFE",
         [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 9, kOutraChave.left(43)); }},
        {"valor com ponto decimal", {6}, "01032019", "VL_DOC", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 12, "10.00"); }},
        {"alíquota com 5 casas decimais", {6}, "01032019", "ALIQ_PIS",
         [](QStringList& c, QStringList&) { c[1] = Troca(c[1], 27, "1,65000"); }},
        {"data que não existe", {6}, "01032019", "DT_DOC", [](QStringList& c, QStringList&) { c[0] = Troca(c[0], 10, "31022019"); }},
        {"CST de um algarismo", {6}, "01032019", "CST_PIS", [](QStringList& c, QStringList&) { c[1] = Troca(c[1], 25, "1"); }},
    };
    for (const CasoDeCampo& c : casos)
        for (int layout : c.leiautes) {
            const QByteArray arquivo = Arquivo(c, layout);
            // only the field rules refuse it
            EXPECT_TRUE(VerificaArquivoEfd(arquivo, layout, kEstrutura).Ok()) << c.descricao << ", leiaute " << layout;
            const EfdArquivoLido r = VerificaArquivoEfd(arquivo, layout, kCampos);
            EXPECT_FALSE(r.Ok()) << c.descricao << ", leiaute " << layout;
            EXPECT_TRUE(r.erros.join('\n').contains(QLatin1String(c.campo)))
                << c.descricao << ": " << r.erros.join('\n').toStdString();
        }
}

// Registers the Guia opens from a period on are unknown before it.
TEST(EfdCheckerTest, RejectsRegistersBeforeTheirFirstPeriod)
{
    const QString nfce = "|C175|5102|10,00|0,00|01|10,00|1,6500|||0,17|01|10,00|7,6000|||0,76|3.01||";
    const QStringList ajusteDeBase = {"|M200|0|0|0|0|0|0|0|0|0|0|0|0|", "|M210|01|0|0|0|0|0|1,65|||0|0|0|0|0|0|",
                                      "|M215|0|10,00|01||||3.01|12345678000195||"};
    struct Caso {
        const char* registro;
        int layout;
        const char* antes;  // the last month without the register
        const char* desde;
        QStringList blocoC, blocoM;
    };
    const Caso casos[] = {
        {"C175", 3, "01082014", "01092014", {kDocumento, kItem, nfce}, kReceitas},
        {"M215", 5, "01122018", "01012019", {kDocumento, kItem}, ajusteDeBase + kReceitas},
    };
    for (const Caso& c : casos) {
        EfdArquivoLido r = VerificaArquivoEfd(Escrituracao(c.layout, c.desde, c.blocoC, c.blocoM), c.layout, kEstrutura);
        EXPECT_TRUE(r.Ok()) << c.registro << ":\n" << r.erros.join('\n').toStdString();
        r = VerificaArquivoEfd(Escrituracao(c.layout, c.antes, c.blocoC, c.blocoM), c.layout, kEstrutura);
        EXPECT_TRUE(r.erros.join('\n').contains(QStringLiteral("registro desconhecido %1").arg(c.registro))) << c.registro;
    }
}

// The rules between registers: block M's totals by contribution code, 0111
// under the regime of 0110, cancelled documents bare and childless.
const EfdRegras kCruzamentos{.campos = false, .cruzamentos = true};

const QStringList kRateio = {"|0110|1|2|1||", "|0111|10,00|0,00|0,00|0,00|10,00|"};
const QStringList kCumulativo = {"|0110|2||1|9|"};
// block M of 0,17 PIS and 0,76 COFINS, non-cumulative (code 01) or cumulative
// (51), each at its regime's basic rates
QStringList BlocoM(bool cumulativo)
{
    const auto total = [cumulativo](const char* reg, const char* v) {
        return cumulativo ? QStringLiteral("|%1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|%2|0,00|0,00|%2|%2|").arg(reg, v)
                          : QStringLiteral("|%1|%2|0,00|0,00|%2|0,00|0,00|%2|0,00|0,00|0,00|0,00|%2|").arg(reg, v);
    };
    const QString codigo = cumulativo ? "51" : "01";
    return {total("M200", "0,17"),
            QStringLiteral("|M210|%1|10,00|10,00|0,00|0,00|10,00|%2|||0,17|0,00|0,00|0,00|0,00|0,17|")
                .arg(codigo, cumulativo ? "0,6500" : "1,6500"),
            total("M600", "0,76"),
            QStringLiteral("|M610|%1|10,00|10,00|0,00|0,00|10,00|%2|||0,76|0,00|0,00|0,00|0,00|0,76|")
                .arg(codigo, cumulativo ? "3,0000" : "7,6000")};
}
// The same block under another code and rates (field 02 and 08 of M210 and M610).
QStringList ComCodigo(QStringList m, const QString& codigo, const QString& pis, const QString& cofins)
{
    m[1] = Troca(Troca(m[1], 2, codigo), 8, pis);
    m[3] = Troca(Troca(m[3], 2, codigo), 8, cofins);
    return m;
}
const QString kServico = "|A100|1|0|1|00|1||10||05032019|05032019|10,00|0|0,00|10,00|0,17|10,00|0,76|||0,50|";
const QString kItemServico = "|A170|001|P1|Serviço|10,00|0,00|||01|10,00|1,65|0,17|01|10,00|7,60|0,76|3.01||";
const QString kServicoCancelado = "|A100|1|0|1|02|1||11||06032019||||||||||||";

struct CasoCruzado {
    const char* descricao;
    const char* falha;  // "" for a sound file, else what the refusal names
    QStringList regime, blocoA, blocoC, blocoM;
};

TEST(EfdCheckerTest, CrossRegisterRulesOfTheGuia)
{
    const QStringList doc = {kDocumento, kItem};
    QStringList mSemSoma = BlocoM(true);
    mSemSoma[0] = Troca(mSemSoma[0], 9, "0,18");
    QStringList mCofins = BlocoM(false);
    mCofins[2] = Troca(mCofins[2], 2, "0,75");
    // a cumulative sales return of 2,00 as a reduction of the base (M215, code 02)
    QStringList mDevolucao = BlocoM(true);
    for (const int campo : {9, 12, 13}) mDevolucao[0] = Troca(mDevolucao[0], campo, "0,13");
    mDevolucao[1] = Troca(Troca(Troca(Troca(mDevolucao[1], 6, "2,00"), 7, "8,00"), 11, "0,13"), 16, "0,13");
    const QString m215 = "|M215|0|2,00|02|12|Devolução de venda|15032019|3.01|12345678000195||";
    mDevolucao.insert(2, m215);
    QStringList mSemM215 = mDevolucao;
    mSemM215.removeAt(2);
    QStringList mM215Maior = mDevolucao;
    mM215Maior[2] = Troca(m215, 3, "3,00");
    QStringList mBaseAjustada = mDevolucao;
    mBaseAjustada[1] = Troca(mDevolucao[1], 7, "9,00");
    const CasoCruzado casos[] = {
        {"não cumulativo com rateio", "", kRateio, {}, doc, BlocoM(false)},
        {"devolução cumulativa como redução da base", "", kCumulativo, {}, doc, mDevolucao},
        {"redução da base sem M215", "os M215 sob ele somam 0 e 0 centavos",
         kCumulativo, {}, doc, mSemM215},
        {"M215 acima da redução", "os M215 sob ele somam 0 e 300", kCumulativo, {}, doc, mM215Maior},
        {"base ajustada fora da soma", "M210 VL_BC_CONT_AJUS 9,00 diferente de VL_BC_CONT 10,00 + 0,00 - 2,00", kCumulativo,
         {}, doc, mBaseAjustada},
        {"não cumulativo com apropriação direta", "", {"|0110|1|1|1||"}, {}, doc, BlocoM(false)},
        {"cumulativo", "", kCumulativo, {kServico, kItemServico, kServicoCancelado}, doc, BlocoM(true)},
        {"documentos cancelados só com a identificação", "", kRateio, {kServicoCancelado}, doc + QStringList{Cancelado("02", kOutraChave)},
         BlocoM(false)},
        {"0111 no regime cumulativo", "0111 em 1 linha(s), esperada(s) 0", {kCumulativo[0], kRateio[1]}, {}, doc, BlocoM(true)},
        {"método de apropriação no regime cumulativo", "IND_APRO_CRED 2 no regime cumulativo", {"|0110|2|2|1|9|"}, {}, doc,
         BlocoM(true)},
        {"rateio proporcional sem 0111", "0111 em 0 linha(s), esperada(s) 1", {kRateio[0]}, {}, doc, BlocoM(false)},
        {"contribuição cumulativa sob código não cumulativo", "VL_TOT_CONT_NC_PER", kCumulativo, {}, doc,
         {BlocoM(true)[0], BlocoM(false)[1], BlocoM(true)[2], BlocoM(true)[3]}},
        {"total cumulativo um centavo acima das linhas", "M200 VL_TOT_CONT_CUM_PER 0,18", kCumulativo, {}, doc, mSemSoma},
        {"COFINS diferente das suas linhas", "M600 VL_TOT_CONT_NC_PER 0,75", kRateio, {}, doc, mCofins},
        {"C100 cancelado com valor", "C100 cancelado (COD_SIT 02) com o campo 12", kRateio, {},
         doc + QStringList{Troca(Cancelado("02", kOutraChave), 12, "10,00")}, BlocoM(false)},
        {"C100 cancelado com item", "C170 sob o C100 cancelado", kRateio, {}, doc + QStringList{Cancelado("02", kOutraChave), kItem},
         BlocoM(false)},
        {"A100 cancelado com valores", "A100 cancelado (COD_SIT 02) com o campo 11", kRateio,
         {Troca(kServico, 5, "02")}, doc, BlocoM(false)},
        {"A100 cancelado com item", "A170 sob o A100 cancelado", kRateio, {kServicoCancelado, kItemServico}, doc, BlocoM(false)},
        // the contribution codes against 0110 and the basic rates
        {"alíquotas específicas declaradas no 0110", "", {"|0110|1|2|2||", kRateio[1]}, {}, doc,
         ComCodigo(BlocoM(false), "02", "2,1000", "9,6500")},
        {"por unidade de produto no regime cumulativo", "", {"|0110|2||2|9|"}, {}, doc,
         ComCodigo(BlocoM(true), "53", "0,6500", "3,0000")},
        {"alíquota diferenciada com 0110 só de alíquota básica", "M210 com COD_CONT 02 (alíquotas específicas) e 0110 "
         "COD_TIPO_CONT 1", kRateio, {}, doc, ComCodigo(BlocoM(false), "02", "2,1000", "9,6500")},
        // no rule of the Guia asks a period of specific rates to have a line of them
        {"0110 de alíquotas específicas sem linha delas", "", {"|0110|1|2|2||", kRateio[1]}, {}, doc, BlocoM(false)},
        {"código cumulativo no regime não cumulativo", "M610 com COD_CONT 52 (cumulativo) e 0110 COD_INC_TRIB 1",
         {"|0110|1|2|2||", kRateio[1]}, {}, doc, ComCodigo(BlocoM(false), "52", "1,0000", "4,6000")},
        {"código básico a outra alíquota do PIS", "M210 com COD_CONT 51 (alíquota básica) e alíquota 1,6500", kCumulativo,
         {}, doc, ComCodigo(BlocoM(true), "51", "1,6500", "3,0000")},
        {"código básico a outra alíquota da COFINS", "M610 com COD_CONT 01 (alíquota básica) e alíquota 3,0000", kRateio,
         {}, doc, ComCodigo(BlocoM(false), "01", "1,6500", "3,0000")},
    };
    for (const CasoCruzado& c : casos) {
        const QByteArray arquivo = Escrituracao(6, "01032019", c.blocoC, c.blocoM, c.regime, c.blocoA);
        // the structure is sound: only the rules between registers may refuse it
        const EfdArquivoLido estrutura = VerificaArquivoEfd(arquivo, 6, kEstrutura);
        EXPECT_TRUE(estrutura.Ok()) << c.descricao << ":\n" << estrutura.erros.join('\n').toStdString();
        const EfdArquivoLido r = VerificaArquivoEfd(arquivo, 6, kCruzamentos);
        if (!*c.falha) {
            EXPECT_TRUE(r.Ok()) << c.descricao << ":\n" << r.erros.join('\n').toStdString();
        } else {
            EXPECT_TRUE(r.erros.join('\n').contains(QString::fromUtf8(c.falha))) << c.descricao << ":\n" << r.erros.join('\n').toStdString();
        }
    }
}

// A cancelled service document keeps its date, a required field of A100: the
// field rules refuse it without one, and take it with its date and no values.
TEST(EfdCheckerTest, CancelledServiceKeepsItsDate)
{
    const QStringList doc = {kDocumento, kItem};
    const struct {
        QString a100;
        bool aceito;
    } casos[] = {{kServicoCancelado, true}, {Troca(kServicoCancelado, 10, QString()), false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.a100.toStdString());
        const EfdArquivoLido r = VerificaArquivoEfd(Escrituracao(6, "01032019", doc, BlocoM(false), kRateio, {c.a100}), 6,
                                                    EfdRegras{.campos = true, .cruzamentos = true});
        const bool semData = r.erros.join('\n').contains(QLatin1String("A100 campo 10 DT_DOC vazio"));
        EXPECT_EQ(semData, !c.aceito) << r.erros.join('\n').toStdString();
        if (c.aceito) EXPECT_TRUE(r.Ok()) << r.erros.join('\n').toStdString();
    }
}
}
