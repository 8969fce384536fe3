// The bar code of every bank's slip read back by a real reader (zbarimg) from
// every output: the page as drawn, the PDF rasterised at 150 dpi, and the
// two images the kit gives.
#include "BoletoImpressoSupport.h"
#include "bkBoleto.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

using namespace boleto_teste;

namespace {

// Runs the commands a few at a time; answers each one's standard output. A
// command that cannot run, or ends with a code not in aceitos, fails the test.
QStringList RodarTodos(const QList<QStringList>& comandos, QList<int> aceitos = {0})
{
    QStringList saidas;
    const int juntos = std::max(2, QThread::idealThreadCount());
    for (qsizetype inicio = 0; inicio < comandos.size(); inicio += juntos) {
        std::vector<std::unique_ptr<QProcess>> processos;
        for (qsizetype i = inicio; i < std::min(comandos.size(), inicio + juntos); ++i) {
            processos.push_back(std::make_unique<QProcess>());
            processos.back()->start(comandos[i].first(), comandos[i].mid(1));
        }
        for (auto& p : processos) {
            if (!p->waitForFinished(300000) || p->exitStatus() != QProcess::NormalExit
                || !aceitos.contains(p->exitCode()))
                ADD_FAILURE() << p->program().toStdString() << " falhou: " << p->errorString().toStdString() << " "
                              << p->readAllStandardError().toStdString();
            saidas << QString::fromUtf8(p->readAllStandardOutput());
        }
    }
    return saidas;
}

// What zbarimg reads in each file: file → the I2/5 data found there; a file
// it reads nothing from has no entry.
QMap<QString, QStringList> LerBarrasDeTodos(const QStringList& arquivos)
{
    QList<QStringList> comandos;
    constexpr int porVez = 16;
    for (qsizetype i = 0; i < arquivos.size(); i += porVez)
        comandos << QStringList{"zbarimg", "--xml", "-q", "-Sdisable", "-Si25.enable"} + arquivos.mid(i, porVez);
    // exit 4: some file held no bar code, which the caller reports per file
    const QString xml = RodarTodos(comandos, {0, 4}).join(QString());
    static const QRegularExpression fonte(QStringLiteral("<source href='([^']*)'>(.*?)</source>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression simbolo(
        QStringLiteral("<symbol type='I2/5'[^>]*>.*?<data><!\\[CDATA\\[(\\d+)\\]\\]></data>"),
        QRegularExpression::DotMatchesEverythingOption);
    QMap<QString, QStringList> lidos;
    for (auto f = fonte.globalMatch(xml); f.hasNext();) {
        const auto m = f.next();
        for (auto s = simbolo.globalMatch(m.captured(2)); s.hasNext();) lidos[m.captured(1)] << s.next().captured(1);
    }
    return lidos;
}

// The widths of the black and white runs across one row, from the first
// black pixel to the last; the white before and after them in quiet.
QList<int> Corridas(const QImage& imagem, int y, int quiet[2])
{
    const QImage linha = imagem.copy(0, y, imagem.width(), 1).convertToFormat(QImage::Format_RGB32);
    const auto preto = [&](int x) { return qGray(linha.pixel(x, 0)) < 128; };
    int inicio = 0, fim = linha.width() - 1;
    while (inicio < linha.width() && !preto(inicio)) ++inicio;
    while (fim > inicio && !preto(fim)) --fim;
    quiet[0] = inicio;
    quiet[1] = linha.width() - 1 - fim;
    QList<int> corridas;
    for (int x = inicio; x <= fim;) {
        int n = 0;
        for (const bool cor = preto(x); x <= fim && preto(x) == cor; ++x) ++n;
        corridas << n;
    }
    return corridas;
}

}

TEST(BoletoLeitura, EveryBankDecodesFromEveryOutput)
{
    bkIniciarKit();
    QTemporaryDir dir;
    const QByteArray antiga = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    QStringList bancos;
    for (const QString& classe : bkRegistro::ClassesRegistradas())
        if (classe.startsWith("TbkBanco")) bancos << classe.mid(8);
    ASSERT_EQ(bancos.size(), 28);

    QMap<QString, QString> esperado;  // file → the kit's 44 digits
    QList<QStringList> rasterizar;    // the PDFs to pdftoppm
    for (const QString& banco : bancos) {
        auto t = TituloImpresso(banco);
        if (banco == "453") t->Cedente().ContaBancaria.CodigoAgencia = "234";  // its agency has three digits
        const QString codigo = t->CodigoBarra().Codigo;
        ASSERT_EQ(codigo.size(), 44) << banco.toStdString();
        const QString base = dir.filePath(banco);

        const bkBoleto::FormularioBoleto f = bkBoleto::Preencher(*t, bkBoleto::EscolherFormulario(*t));
        const bkBoleto::SecaoBoleto* ficha = bkBoleto::SecaoImpressa(f, bkBoleto::Secao::FichaCompensacao);
        ASSERT_NE(ficha, nullptr);
        ASSERT_TRUE(bkBoleto::Renderizar(bkBoleto::Paginar(f), ficha->pagina).save(base + "-pagina.png"));
        esperado[base + "-pagina.png"] = codigo;

        QStringList mensagem;
        // named by the second it was made in: moved aside before the next bank's
        const QString pdf = base + ".pdf";
        ASSERT_TRUE(QFile::rename(t->GerarPDF("", "A", mensagem), pdf));
        // the compensation slip's rows of its page, at the page's whole width
        const int topo = ficha->topo * 150 / 96;
        rasterizar << QStringList{"pdftoppm", "-r", "150", "-gray", "-png", "-singlefile",
                                  "-f", QString::number(ficha->pagina + 1), "-x", "0", "-y", QString::number(topo),
                                  "-W", "1240", "-H", QString::number(1754 - topo), pdf, base + "-pdf"};
        esperado[base + "-pdf.png"] = codigo;

        ASSERT_TRUE(t->ImagemBoleto().save(base + "-imagem.png"));
        esperado[base + "-imagem.png"] = codigo;
        const QImage parte = t->ImagemFichaCompensacao();
        ASSERT_TRUE(parte.save(base + "-ficha.png"));
        esperado[base + "-ficha.png"] = codigo;
        // across the middle of the bars: start, 22 digit pairs and stop, one or three
        // pixels each, with a quiet zone of at least ten narrow bars on both sides
        int quiet[2];
        const QList<int> corridas = Corridas(parte, 316 + 24, quiet);
        EXPECT_EQ(corridas.size(), 4 + 22 * 10 + 3) << banco.toStdString();
        EXPECT_EQ(QSet<int>(corridas.begin(), corridas.end()), (QSet<int>{1, 3})) << banco.toStdString();
        EXPECT_GE(quiet[0], 10) << banco.toStdString();
        EXPECT_GE(quiet[1], 10) << banco.toStdString();
    }
    qputenv("TMPDIR", antiga);
    RodarTodos(rasterizar);

    const QMap<QString, QStringList> lidos = LerBarrasDeTodos(esperado.keys());
    for (auto e = esperado.cbegin(); e != esperado.cend(); ++e)
        EXPECT_EQ(lidos.value(e.key()).join(u' ').toStdString(), e.value().toStdString())
            << QFileInfo(e.key()).fileName().toStdString();
}
