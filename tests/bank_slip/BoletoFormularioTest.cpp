// The printed slip: the forms' per-bank rules, the PDF read back with
// pdftotext, the bar code read back from rendered pages with zbarimg.
#include "BoletoImpressoSupport.h"
#include "U_Preview.h"
#include "QtPrinters.h"
#include "bkBoleto.h"
#include "bkRotinas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace boleto_teste;
using bkBoleto::Secao;

namespace {

// Returns a reference into the form, so the form must outlive it: either keep the form in a
// variable or finish with the section in the same expression. A section that is not printed
// throws, which fails the test instead of comparing against an empty section.
const bkBoleto::SecaoBoleto& SecaoDe(const bkBoleto::FormularioBoleto& f, Secao tipo)
{
    for (const auto& s : f.Secoes)
        if (s.tipo == tipo) return s;
    throw std::runtime_error("seção não impressa");
}

// The image on a wider white margin, as when pasted into a document (the
// image as given is read by itself in BoletoLeituraTest).
bool SalvaComMargem(const QImage& imagem, const QString& arquivo)
{
    // The 80 extra pixels are 40 on each side, matching the drawing offset below; a 794 x 737 slip
    // becomes 874 x 817. Bar code readers need this quiet zone beside the first and last bars.
    QImage folha(imagem.width() + 80, imagem.height() + 80, QImage::Format_RGB32);
    folha.fill(Qt::white);
    QPainter p(&folha);
    p.drawImage(40, 40, imagem);
    // Painting must be finished before the image is saved, as the painter still holds it until
    // then.
    p.end();
    return folha.save(arquivo);
}

// Files named "Tit..." in a folder.
QStringList ArquivosTit(const QString& pasta)
{
    // Besides the finished files, the patterns catch temporary ones and hidden ones with a leading
    // dot, which are listed only because of QDir::Hidden. An empty result thus also means that no
    // half-written file was left.
    return QDir(pasta).entryList({QStringLiteral("Tit*"), QStringLiteral("*.tmp*"), QStringLiteral(".*Tit*")},
                                 QDir::Files | QDir::Hidden);
}

// The temporary folder the kit writes to, private to one test.
class PastaTemporaria {
public:
    // The folder is created before the body runs, so it still lies in the previous temporary
    // folder; the old value is saved before it is replaced. TMPDIR belongs to the whole process,
    // so tests that use this class must not run at the same time in one process.
    PastaTemporaria() : antiga_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }
    // The variable is put back first; the members go afterwards, and QTemporaryDir then deletes
    // the folder with whatever the test wrote in it.
    ~PastaTemporaria() { qputenv("TMPDIR", antiga_); }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray antiga_;
};

}

TEST(BoletoFormulario, PdfTrazTextosValoresEDatasNoLugar)
{
    PastaTemporaria tmp;
    auto t = TituloImpresso("341");
    // With the delivery receipt and the registration form switched on, the slip prints all four
    // sections, which is what forces the second page checked below.
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    t->DescontoAbatimento = bkValor::Ler("10,5");
    t->Instrucoes << "Não receber após 30 dias";
    const QString codigo = t->CodigoBarra().Codigo;
    const QString linha = t->CodigoBarra().LinhaDigitavel();
    ASSERT_TRUE(LinhaConfere(codigo, linha));

    // Starts with an old entry to show that GerarPDF replaces the list with the slip's
    // instructions and does not append to it.
    QStringList mensagem{"antiga"};
    const QString caminho = t->GerarPDF("", "", mensagem);
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(tmp.Path()).absoluteFilePath());
    // The name is built from "Tit", the nosso número 1234567 and the document number NF-4711; only
    // the start is compared, so whatever follows may vary.
    EXPECT_TRUE(QFileInfo(caminho).fileName().startsWith("Tit1234567NF-4711"));
    EXPECT_EQ(mensagem, QStringList{"Não receber após 30 dias"});
    EXPECT_EQ(ArquivosTit(tmp.Path()), QStringList{QFileInfo(caminho).fileName()});
    const QString info = PdfInfo(caminho);
    // A4 in points is 595.28 x 841.89, and the pattern accepts that as well as the rounded 595 x
    // 842.
    EXPECT_NE(info.indexOf(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)?")), -1) << info.toStdString();
    // the four sections do not fit one A4 page: the compensation slip goes to the second
    EXPECT_NE(info.indexOf(QRegularExpression("Pages:\\s+2\\n")), -1) << info.toStdString();

    // pdftotext ends each page with a form feed, so a position after the first one lies on the
    // second page. The last check looks for the last occurrence of the digitable line because the
    // receipt on the first page may carry it too.
    const QString texto = PdfText(caminho);
    for (const QString& esperado :
         {QString("Comprovante de Entrega"), QString("Recibo do Pagador"), QString("Ficha de Registro"), linha,
          QString("1.234,56"), QString("10,50"), QString("10/03/2025"), QString("01/03/2025"),
          QString("TARVELO COMÉRCIO LTDA"), QString("MARIA DA SILVA"), QString("CPF: 123.456.789-09"),
          QString("RUA DAS FLORES, 120"), QString("80010-000"), QString("CURITIBA"),
          QString("1234/24681"), QString("Não receber após 30 dias"),
          QString("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"),
          QString("Autenticação mecânica - Ficha de Compensação"), QString("Mudou-se"), QString("Outros(anotar no verso)")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
    // the digitable line heads the compensation slip, on the second page
    EXPECT_GT(texto.lastIndexOf(linha), texto.indexOf(u'\f'));
}

TEST(BoletoFormulario, CodigoDeBarrasDoPdfLidoPorLeitor)
{
    PastaTemporaria tmp;
    // The four banks cover the four forms: 341 the general one, 104 and 021 their own, and 399 the
    // unregistered one once its flag is cleared.
    for (const QString banco : {"341", "104", "021", "399"}) {
        auto t = TituloImpresso(banco);
        if (banco == "399") t->CobrancaRegistrada = 0;  // the unregistered form
        const QString codigo = t->CodigoBarra().Codigo;
        QStringList mensagem;
        const QString pdf = t->GerarPDF("", "", mensagem);
        const QString png = tmp.Path() + "/pagina" + banco;
        // With -singlefile pdftoppm writes just the first page and adds ".png" to the given name
        // without a page number, which is why the reader below appends the extension itself.
        RunReader(QStringLiteral("pdftoppm"), {"-r", "150", "-png", "-singlefile", pdf, png});
        // The reader puts the symbol type before the digits, so the comparison proves both that
        // the bars are Interleaved 2 of 5 and that they hold the slip's own code.
        EXPECT_EQ(LerBarras(png + ".png"), "I2/5:" + codigo) << banco.toStdString();
        QFile::remove(pdf);
    }
}

TEST(BoletoFormulario, ImagensMonocromaticasComCodigoLegivel)
{
    PastaTemporaria tmp;
    auto t = TituloImpresso("237");
    const QString codigo = t->CodigoBarra().Codigo;
    const QImage pagina = t->ImagemBoleto();
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    // A4 at 96 dots per inch: 210 mm give 793.7 pixels and 297 mm give 1122.5, rounded up.
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    ASSERT_TRUE(pagina.save(tmp.Path() + "/pagina.png"));
    EXPECT_EQ(LerBarras(tmp.Path() + "/pagina.png"), "I2/5:" + codigo);

    // receipt and compensation slip only: the slip begins right below the receipt
    const QImage ficha = t->ImagemFichaCompensacao();
    // The page's top margin is 19 pixels and the receipt 367 high, so the cut starts at 386 and
    // leaves 737 rows.
    EXPECT_EQ(ficha.size(), QSize(794, 1123 - (19 + 367)));
    ASSERT_TRUE(SalvaComMargem(ficha, tmp.Path() + "/ficha.png"));
    EXPECT_EQ(LerBarras(tmp.Path() + "/ficha.png"), "I2/5:" + codigo);

    // with other sections the cut follows the slip down the page, or onto the next one
    struct Caso { TImprimeComprovanteEntrega entrega; TImprimeFichaRegistro registro; int topo; };
    // The last number is the row where the slip starts. The delivery receipt adds 187 and the
    // registration form 339 to the 19 + 367 of margin and receipt. With both, the slip would start
    // at 912 and leave 211 rows, too few for it, so it moves to a new page and starts right below
    // the margin, at 19.
    const Caso casos[] = {{aNao, tSim, 19 + 367 + 339}, {aSim, tNao, 19 + 187 + 367}, {aSim, tSim, 19}};
    for (const Caso& c : casos) {
        t->ImprimeComprovanteEntrega = c.entrega;
        t->ImprimeFichaRegistro = c.registro;
        const QImage parte = t->ImagemFichaCompensacao();
        EXPECT_EQ(parte.height(), 1123 - c.topo) << c.topo;
        ASSERT_TRUE(SalvaComMargem(parte, tmp.Path() + "/parte.png"));
        EXPECT_EQ(LerBarras(tmp.Path() + "/parte.png"), "I2/5:" + codigo) << c.topo;
        // its top rows hold the thick rule under the bank box, not another section's foot
        const QImage topo = parte.copy(0, 30, parte.width(), 15).convertToFormat(QImage::Format_RGB32);
        int maisPreta = 0;
        for (int y = 0; y < topo.height(); ++y) {
            int pretos = 0;
            // Each comparison adds 1 for a dark pixel, so pretos is the number of dark pixels in
            // the row.
            for (int x = 0; x < topo.width(); ++x) pretos += qGray(topo.pixel(x, y)) < 128;
            maisPreta = std::max(maisPreta, pretos);
        }
        // A rule across the page darkens most of the 794 columns in at least one row, while a row
        // of text stays far below 600.
        EXPECT_GT(maisPreta, 600) << c.topo;
    }
}

TEST(BoletoFormulario, FalhaNaoDeixaArquivo)
{
    {
        PastaTemporaria tmp;
        auto t = TituloImpresso("341");
        // Three bad values follow: empty, zero and not a number. The first is caught by hand
        // because its message is compared too, and the empty value shows as empty parentheses.
        t->NossoNumero = "";
        QStringList mensagem;
        try {
            t->GerarPDF("", "", mensagem);
            ADD_FAILURE() << "nosso número vazio aceito";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Nosso Número em branco ou Inválido ()!");
        }
        t->NossoNumero = "0";
        EXPECT_THROW(t->GerarPDF("", "", mensagem), Exception);
        // Letters fail in the conversion to a number, hence a different exception type from the
        // one for empty or zero.
        t->NossoNumero = "12A";
        EXPECT_THROW(t->GerarPDF("", "", mensagem), EConvertError);
        // Checked while the private folder still exists, after all three failures, so a file left
        // by any of them would be seen.
        EXPECT_TRUE(ArquivosTit(tmp.Path()).isEmpty()) << ArquivosTit(tmp.Path()).join(",").toStdString();
    }
    // a temporary folder that is missing or cannot take the file: the error
    // reaches the caller and nothing is written, neither there nor in the working folder
    for (const char* pasta : {"/nao-existe/vorta", "/proc"}) {
        // The variable is set by hand because PastaTemporaria makes a folder that exists and can
        // be written to, the opposite of what is needed here.
        const QByteArray antiga = qgetenv("TMPDIR");
        qputenv("TMPDIR", pasta);
        auto t = TituloImpresso("341");
        QStringList mensagem;
        EXPECT_THROW(t->GerarPDF("", "", mensagem), EInOutError) << pasta;
        // Restored before the next pass. EXPECT_THROW does not leave the test when it fails, so
        // this line is reached in either case.
        qputenv("TMPDIR", antiga);
        EXPECT_TRUE(ArquivosTit(QDir::currentPath()).isEmpty()) << pasta;
    }
}

TEST(BoletoFormulario, NumeroDocumentoComBarraFicaNaPastaTemporaria)
{
    PastaTemporaria tmp;
    auto t = TituloImpresso("001");
    // The slashes are dropped from the file name and the dots stay: "../12/3" becomes "..123".
    // With the slashes kept, the path would climb out of the temporary folder.
    t->NumeroDocumento = "../12/3";
    QStringList mensagem;
    const QString caminho = t->GerarPDF("X", "A", mensagem);
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(tmp.Path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(caminho).fileName().startsWith("Tit1234567..123"));
    EXPECT_TRUE(QFileInfo::exists(caminho));
}

TEST(BoletoFormulario, EscolhaDoFormulario)
{
    struct Caso { const char* banco; int registrada; bkBoleto::Formulario esperado; };
    // Clearing the registration flag changes the form for 399 but not for 341, which keeps the
    // general form and leaves some boxes blank instead.
    const Caso casos[] = {{"399", 0, bkBoleto::Formulario::SemRegistro}, {"399", 1, bkBoleto::Formulario::Geral},
                          {"104", 1, bkBoleto::Formulario::Banco104},    {"021", 1, bkBoleto::Formulario::Banco021},
                          {"341", 0, bkBoleto::Formulario::Geral},       {"237", 1, bkBoleto::Formulario::Geral}};
    for (const Caso& c : casos) {
        auto t = TituloImpresso(c.banco);
        t->CobrancaRegistrada = c.registrada;
        EXPECT_EQ(bkBoleto::EscolherFormulario(*t), c.esperado) << c.banco;
    }
}

// The boxes whose text depends on the bank, in the general form.
TEST(BoletoFormulario, RegrasPorBancoDoFormularioGeral)
{
    struct Caso {
        const char* banco; const char* correspondente; Secao secao;
        // A pointer to the section's text field, so one loop can compare a different box in each
        // row.
        QString bkBoleto::SecaoBoleto::*campo; const char* esperado;
    };
    using S = bkBoleto::SecaoBoleto;
    // The digit behind a bank code is usually modulo 11: for 748, 7x4 + 4x3 + 8x2 = 56 leaves 1,
    // and 11 - 1 = 10 prints as X. Some rows depart from it: 094 gives 9 but its receipt carries
    // 1, and 237 gives 2 but carries 4 with correspondent 707.
    const Caso casos[] = {
        {"748", "", Secao::FichaCompensacao, &S::CodigoBanco, "748-X"},
        {"094", "", Secao::ComprovanteEntrega, &S::CodigoBanco, "094-9"},
        {"094", "", Secao::ReciboPagador, &S::CodigoBanco, "094-1"},
        {"329", "", Secao::FichaCompensacao, &S::CodigoBanco, "329-8"},
        {"237", "229", Secao::FichaCompensacao, &S::CodigoBanco, "237-2"},
        {"237", "707", Secao::FichaCompensacao, &S::CodigoBanco, "237-4"},
        {"399", "", Secao::FichaCompensacao, &S::EspecieDoc, "PD"},
        {"399", "", Secao::FichaCompensacao, &S::Especie, "REAL"},
        {"237", "", Secao::FichaCompensacao, &S::Especie, "R$"},
        {"001", "", Secao::FichaCompensacao, &S::Aceite, "N"},
        {"399", "", Secao::FichaCompensacao, &S::TituloLocalPagamento,
         "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
        {"001", "", Secao::ReciboPagador, &S::TituloLocalPagamento, "Local de Pagamento"},
        {"237", "229", Secao::ReciboPagador, &S::TituloLocalPagamento, "Local de Pagamento"},
        {"409", "", Secao::ReciboPagador, &S::TituloLocalPagamento,
         "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."},
        // a logo replaces the name: the caption names no bank
        {"756", "", Secao::ReciboPagador, &S::TituloLocalPagamento,
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência )"},
        {"707", "", Secao::ReciboPagador, &S::NomeBanco, ""},
        {"224", "", Secao::ComprovanteEntrega, &S::Logo, ""},
        {"237", "707", Secao::ComprovanteEntrega, &S::Beneficiario, "TARVELO COMÉRCIO LTDA / BANCO DAYCOVAL S.A"},
        {"237", "637", Secao::FichaCompensacao, &S::Beneficiario, "TARVELO COMÉRCIO LTDA      CNPJ: 12345678000195"},
        {"237", "637", Secao::ComprovanteEntrega, &S::Beneficiario, "TARVELO COMÉRCIO LTDA"},
        {"237", "", Secao::FichaCompensacao, &S::TituloSacador, ""},
    };
    for (const Caso& c : casos) {
        auto t = TituloImpresso(c.banco);
        // Needed for the rows that look at the delivery receipt; without it that section is not in
        // the form and SecaoDe throws.
        t->ImprimeComprovanteEntrega = aSim;
        t->Cedente().ContaBancaria.BancoCorrespondente = c.correspondente;
        // The general form is asked for directly, not through EscolherFormulario, so the result
        // does not depend on which form the bank would print.
        const auto f = bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral);
        EXPECT_EQ(SecaoDe(f, c.secao).*c.campo, QString(c.esperado)) << c.banco << "/" << c.correspondente;
    }
    // the place-of-payment caption names the bank when no logo replaces it
    auto t = TituloImpresso("237");
    const auto f = bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral);
    EXPECT_EQ(SecaoDe(f, Secao::ReciboPagador).TituloLocalPagamento,
              "Local de Pagamento (Pagável preferencialmente em qualquer Agência "
                  + t->Cedente().ContaBancaria.Banco.Nome() + ")");
}

TEST(BoletoFormulario, CobrancaNaoRegistradaDos341E399)
{
    auto t = TituloImpresso("341");
    t->CobrancaRegistrada = 0;
    // Both amounts are filled in on purpose, 1.234,56 + 5,00 = 1.239,56, so the blank boxes below
    // come from the missing registration and not from missing data. The document's own value still
    // prints.
    t->ValorOutrosCreditos = bkValor::Ler("5");
    t->ValorCobrado = bkValor::Ler("1239,56");
    const auto f = bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral);
    const auto& c = SecaoDe(f, Secao::FichaCompensacao);
    EXPECT_EQ(c.Carteira, "");
    EXPECT_EQ(c.OutrosAcrescimos, "");
    EXPECT_EQ(c.ValorCobrado, "");
    EXPECT_EQ(c.TituloOutrosAcrescimos, "");
    EXPECT_EQ(c.ValorDocumento, "1.234,56");

    auto h = TituloImpresso("399");
    h->CobrancaRegistrada = 0;
    h->Parcela = "2/5";
    const auto semRegistro = bkBoleto::Preencher(*h, bkBoleto::Formulario::SemRegistro);
    const auto& r = SecaoDe(semRegistro, Secao::ReciboPagador);
    EXPECT_EQ(r.Cabecalho, "Recibo do Sacado");
    EXPECT_EQ(r.Cabecalho2, "CNR - COBRANÇA NÃO REGISTRADA");
    EXPECT_EQ(r.TituloBeneficiario, "Cedente");
    // The unregistered form shows the cedente code alone, where the registered slip of the PDF
    // test shows agency and code, "1234/24681".
    EXPECT_EQ(r.AgenciaCodigo, "24681");
    EXPECT_EQ(r.Parcela, "2/5");
    EXPECT_EQ(r.CodigoBaixa, "");
    EXPECT_EQ(r.Aceite, "");
    EXPECT_TRUE(semRegistro.Titulo.startsWith("Cobrança - NF-4711 - ")) << semRegistro.Titulo.toStdString();
    // the general form of the same slip (its image) keeps no code for the write-off
    EXPECT_EQ(SecaoDe(bkBoleto::Preencher(*h, bkBoleto::Formulario::Geral), Secao::FichaCompensacao).CodigoBaixa, "");
}

TEST(BoletoFormulario, FormulariosDos104E021)
{
    auto c = TituloImpresso("104");
    // Sets the account's option for the line on the receipt to "0", to show that the form of 104
    // does not follow it.
    c->Cedente().LinhaDigitavelRecibPagador = "0";
    const auto f104 = bkBoleto::Preencher(*c, bkBoleto::EscolherFormulario(*c));
    const auto& r = SecaoDe(f104, Secao::ReciboPagador);
    EXPECT_EQ(r.Cabecalho, "Recibo do Pagador");
    EXPECT_EQ(r.Cabecalho2, c->CodigoBarra().LinhaDigitavel());  // always, whatever the account says
    EXPECT_EQ(r.altura, 390);
    EXPECT_EQ(r.TituloEspecie, "Espécie Moeda");
    EXPECT_FALSE(r.TemCIP);
    EXPECT_EQ(r.TituloInstrucoes, "Instruções (Texto de Responsabilidade do Beneficiário)");
    // The receipt of this form is 390 high against 367 in the general one, so the slip below it
    // starts at 409 instead of 386.
    EXPECT_EQ(SecaoDe(f104, Secao::FichaCompensacao).topo, 19 + 390);

    auto b = TituloImpresso("021");
    b->Cedente().EnderecoCedente = "Rua A, 1 - Vitória/ES";
    const auto f021 = bkBoleto::Preencher(*b, bkBoleto::EscolherFormulario(*b));
    const auto& comp = SecaoDe(f021, Secao::FichaCompensacao);
    // The key is the free field: the first 19 digits of the bar code are bank, currency, general
    // digit, factor and value, and mid(19) leaves the other 25.
    EXPECT_EQ(comp.ChaveASBACE, "CHAVE ASBACE: " + b->CodigoBarra().Codigo.mid(19));
    EXPECT_FALSE(comp.MostraEnderecoBeneficiario);
    EXPECT_TRUE(SecaoDe(f021, Secao::ReciboPagador).MostraEnderecoBeneficiario);
    EXPECT_EQ(comp.NomeBanco, "");
    EXPECT_FALSE(comp.Logo.isEmpty());
}

TEST(BoletoFormulario, LinhasDeInstrucao)
{
    auto t = TituloImpresso("237");
    t->GeraObsevacaoPadraoVariaveis = 1;
    t->Instrucoes << "Instrução própria";
    t->ValorDesconto = bkValor::Ler("1234,5");
    t->ValorMoraJuros = bkValor::Ler("0,41");
    t->DataMoraJuros = QDateTime(QDate(2025, 3, 11), QTime(0, 0));
    t->ValorAbatimento = bkValor::Ler("2");
    t->DataProtesto = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
    // The order is part of the rule: protest, abatement, discount, interest, then the slip's own
    // text, although that text was added first. Amounts gain separators and two decimals, so
    // "1234,5" prints as 1.234,50.
    const QStringList esperadas{"Protestar em 20/03/2025",
                                "Conceder abatimento de R$ 2,00 para pagamento até 10/03/2025",
                                "Conceder desconto de R$ 1.234,50",
                                "Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 11/03/2025",
                                "Instrução própria"};
    EXPECT_EQ(SecaoDe(bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral), Secao::ReciboPagador).Instrucoes,
              esperadas);
    // bank 329 puts the slip's own lines first; correspondent 320 adds its three lines
    auto q = TituloImpresso("329");
    q->GeraObsevacaoPadraoVariaveis = 1;
    q->Instrucoes << "Própria";
    q->DataProtesto = t->DataProtesto;
    q->Cedente().ContaBancaria.BancoCorrespondente = "320";
    const QStringList linhas =
        SecaoDe(bkBoleto::Preencher(*q, bkBoleto::Formulario::Geral), Secao::FichaCompensacao).Instrucoes;
    // One own line, one protest line and three for the correspondent make five. The check is fatal
    // because the lines are read by index next.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "Própria");
    EXPECT_EQ(linhas[1], "Protestar em 20/03/2025");
    // In the correspondent's lines the beneficiary is written without accents, unlike in the
    // beneficiary box, where the accent stays.
    EXPECT_EQ(linhas[2], "Titulo cedido fiduciariamente, não pagar diretamente a TARVELO COMERCIO LTDA");
    EXPECT_EQ(linhas[3], "TARVELO COMERCIO LTDA CNPJ: 12345678000195");
    // without the flag only the slip's own lines
    t->GeraObsevacaoPadraoVariaveis = 0;
    // Amounts and dates are still set on the slip; clearing the flag alone drops the lines made
    // from them.
    EXPECT_EQ(SecaoDe(bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral), Secao::ReciboPagador).Instrucoes,
              QStringList{"Instrução própria"});
}

TEST(BoletoFormulario, VisualizarMostraAPagina)
{
    auto t = TituloImpresso("033");
    // Stays at -1 if the timer finds no preview open, so a missing window is told apart from an
    // empty one.
    int paginas = -1;
    // Must be queued before Visualizar, which blocks while its modal window is open. The window's
    // own event loop then runs this, reads the page count and closes the window, and that lets the
    // call return.
    QTimer::singleShot(0, [&] {
        if (auto* p = qobject_cast<TF_Preview*>(QApplication::activeModalWidget())) {
            paginas = p->PageCount();
            p->close();
        }
    });
    t->Visualizar();
    EXPECT_EQ(paginas, 1);
}

namespace {
// Where a text's letters land when drawn in its rectangle as the painter draws
// it, measured with its font: a single line's ink, or the line boxes of
// wrapped or multi-line text.
QRectF Tinta(const bkBoleto::TextoDesenhado& t)
{
    const QFontMetricsF fm(t.fonte);
    // Lays the text out with the same flags as the painter, so alignment within the box is already
    // in the result.
    const QRectF linhas = fm.boundingRect(t.caixa, t.flags, t.texto);
    if (t.texto.contains(u'\n') || (t.flags & Qt::TextWordWrap)) return linhas;
    // tightBoundingRect measures from the baseline, with negative values above it, so it is moved
    // to the line's left edge and down by the ascent. With the line's top at 100, an ascent of 9
    // and ink starting at -7, the letters start at 102.
    return fm.tightBoundingRect(t.texto).translated(linhas.left(), linhas.top() + fm.ascent());
}

// A slip with every box filled as fully as a real one is: all four sections,
// the guarantor, the beneficiary's address, amounts in the millions.
std::unique_ptr<TbkTitulo> TituloCompleto(const QString& banco)
{
    // Values stay in the slip even where a bank's form leaves their box blank. A new box on the
    // forms should get its longest plausible value here, or the fit test below will not measure
    // it.
    auto t = TituloImpresso(banco);
    if (banco == "453") t->Cedente().ContaBancaria.CodigoAgencia = "234";  // its agency has three digits
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    t->Cedente().Nome = "Tarvelo Comércio de Implementos Agrícolas Ltda";
    t->Cedente().EnderecoCedente = "Rua XV de Novembro, 1234 - Centro - Curitiba/PR - 80020-310";
    t->Sacado().Nome = "Maria Aparecida dos Santos Figueiredo";
    t->SacadoAvalista().Nome = "Fomento Mercantil Paranaense S.A.";
    t->SacadoAvalista().NumeroCPFCGC = "12345678000195";
    t->ValorDocumento = bkValor::Ler("9876543,21");
    t->DescontoAbatimento = bkValor::Ler("1234567,89");
    t->ValorOutrosCreditos = bkValor::Ler("1234567,89");
    t->ValorCobrado = bkValor::Ler("9876543,21");
    t->GeraObsevacaoPadraoVariaveis = 1;
    t->DataProtesto = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
    t->ValorMoraJuros = bkValor::Ler("12,34");
    t->Instrucoes << "Não receber após 30 dias do vencimento" << "Multa de 2% após o vencimento";
    return t;
}
}

// Every caption and value of the four forms stays inside the box it is drawn
// in, for every bank: none is cut, none runs over a rule.
TEST(BoletoFormulario, TextosCabemNasCaixas)
{
    bkIniciarKit();
    struct Caso { QString banco; bkBoleto::Formulario formulario; };
    std::vector<Caso> casos;
    for (const QString& classe : bkRegistro::ClassesRegistradas()) {
        // Drops the eight letters of "TbkBanco", so "TbkBanco001" gives "001".
        const QString banco = classe.mid(8);
        casos.push_back({banco, bkBoleto::EscolherFormulario(*TituloCompleto(banco))});
        casos.push_back({banco, bkBoleto::Formulario::Geral});  // its images
    }
    casos.push_back({"399", bkBoleto::Formulario::SemRegistro});
    // 28 banks with two forms each and the extra one for 399 make 57, so an empty or shortened
    // registry cannot let the test pass without measuring anything.
    ASSERT_GT(casos.size(), 56u);
    // rounding of the letters' side bearings, in the pages' units (1/20 mm)
    constexpr double folga = 0.5;
    for (const Caso& c : casos) {
        auto t = TituloCompleto(c.banco);
        if (c.formulario == bkBoleto::Formulario::SemRegistro) t->CobrancaRegistrada = 0;
        const auto f = bkBoleto::Preencher(*t, c.formulario);
        // Runs from page 0 to the page of the last section, which relies on the sections being
        // stored in page order and on the form having at least one.
        for (int p = 0; p <= f.Secoes.back().pagina; ++p)
            for (const auto& d : bkBoleto::Textos(f, p)) {
                const QRectF tinta = Tinta(d);
                // The box is widened by the tolerance on all four sides. The 5.29 in the message
                // turns page units into pixels at 96 dots per inch: 25.4 / 96 mm x 20 units =
                // 5.29.
                EXPECT_TRUE(d.caixa.adjusted(-folga, -folga, folga, folga).contains(tinta))
                    << c.banco.toStdString() << " formulário " << int(c.formulario) << ": \"" << d.texto.toStdString()
                    << "\" ocupa " << tinta.width() / 5.29 << " x " << tinta.height() / 5.29 << " px numa caixa de "
                    << d.caixa.width() / 5.29 << " x " << d.caixa.height() / 5.29;
            }
    }
}

// CPF and CNPJ print from their digits, whatever punctuation was stored with
// them: on the slip (payer and guarantor) and in the collection's report.
TEST(BoletoFormulario, CpfECnpjDosDigitosArmazenados)
{
    struct Caso { TTipoInscricao tipo; const char* armazenado; const char* impresso; };
    const Caso casos[] = {
        {tiPessoaFisica, "12345678909", "123.456.789-09"},
        {tiPessoaFisica, "123.456.789-09", "123.456.789-09"},
        {tiPessoaFisica, " 123 456 789 09 ", "123.456.789-09"},
        {tiPessoaJuridica, "12345678000195", "12.345.678/0001-95"},
        {tiPessoaJuridica, "12.345.678/0001-95", "12.345.678/0001-95"},
        {tiPessoaJuridica, "12.345.678/000195", "12.345.678/0001-95"},
    };
    for (const Caso& c : casos) {
        auto t = TituloImpresso("237");
        t->Sacado().TipoInscricao = c.tipo;
        t->Sacado().NumeroCPFCGC = c.armazenado;
        t->SacadoAvalista().Nome = "Avalista";
        t->SacadoAvalista().NumeroCPFCGC = c.armazenado;
        const QString rotulo = c.tipo == tiPessoaFisica ? "CPF: " : "CNPJ: ";
        const auto formulario = bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral);  // outlives its section
        const auto& ficha = SecaoDe(formulario, Secao::FichaCompensacao);
        EXPECT_EQ(ficha.CpfPagador, rotulo + c.impresso) << c.armazenado;
        // The guarantor's box is compared for companies only, though the same number is stored
        // there in each case.
        if (c.tipo == tiPessoaJuridica) EXPECT_EQ(ficha.SacadorCnpj, QString("CNPJ: ") + c.impresso) << c.armazenado;

        TbkCobranca cobranca;
        cobranca.Titulos().Add(*t);
        const QStringList relatorio = cobranca.Relatorio();
        const QString linha = c.tipo == tiPessoaFisica ? " Nome / CPF      : Maria da Silva / "
                                                      : " Nome / CNPJ     : Maria da Silva / ";
        // contains on a list wants a whole equal line, so label, spacing, name and number must all
        // match. The report keeps the payer's name as stored, while the slip prints it in
        // capitals.
        EXPECT_TRUE(relatorio.contains(linha + c.impresso)) << c.armazenado << "\n" << relatorio.join('\n').toStdString();
    }
    // another kind of registration is printed as stored
    auto t = TituloImpresso("237");
    // The stored text already looks like a CPF, so what tells this case apart is the missing "CPF:
    // " label.
    t->Sacado().TipoInscricao = tiOutro;
    t->Sacado().NumeroCPFCGC = "123.456.789-09";
    EXPECT_EQ(SecaoDe(bkBoleto::Preencher(*t, bkBoleto::Formulario::Geral), Secao::FichaCompensacao).CpfPagador,
              "123.456.789-09");
}
