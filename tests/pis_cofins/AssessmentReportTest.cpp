// The printed assessment of a period read back from its PDF, the period's
// grid exports read back from their spreadsheets, and the list of
// inconsistent documents.
#include "../framework/FileReaders.h"
#include "../framework/FormTestSupport.h"
#include "../framework/PreviewImage.h"
#include "PisCofinsFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "DetalheApoio.h"
#include "DetalheContribuicao.h"
#include "DetalheCreditos.h"
#include "DetalheFechamento.h"
#include "DetalheInconsistencias.h"
#include "DetalheParametros.h"
#include "GradeAgrupada.h"
#include "DetalheNotas.h"
#include "RelatorioApuracao.h"
#include "U_ApuracaoPISCOFINSDetalhe.h"
#include "U_ApuracaoPisCofins.h"
#include "U_Documentos_InconsistentesPISCOFINS.h"
#include "U_Preview.h"
#include "core/ExactDecimal.h"
#include "db/Query.h"
#include "report/ReportOutput.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// "1234.5" as the server writes a numeric, in the module's amount format "1.234,50".
QString Br(const QString& numero)
{
    QString t = numero.trimmed();
    const bool negativo = t.startsWith('-');
    if (negativo) t.remove(0, 1);
    const QStringList partes = t.split('.');
    QString inteira = partes.value(0);
    QString frac = partes.value(1).leftJustified(2, '0').left(2);
    for (int i = inteira.size() - 3; i > 0; i -= 3) inteira.insert(i, '.');
    return (negativo ? "-" : "") + inteira + "," + frac;
}

class AssessmentReportTest : public ::testing::Test {
protected:
    // A purchase of the company with its base of credit.
    static pcfix::Item Compra(const QString& data, double total, const QString& cst, int baseCredito)
    {
        pcfix::Item compra;
        compra.tipo = 'E';
        compra.data = data;
        compra.total = total;
        compra.cst = cst;
        compra.baseCredito = baseCredito;
        return compra;
    }
    void SetUp() override
    {
        testdb::Exec(a.conn, "SET client_min_messages = warning; "
                             "TRUNCATE vorta_fis.empresa, vorta_ven.entidade, vorta.direito_usuario CASCADE");
        pcfix::Empresas(a.conn);
        janeiro = pcfix::Periodo(a.conn, 10, "2026-01-01", "2026-01-31");
        fevereiro = pcfix::Periodo(a.conn, 10, "2026-02-01", "2026-02-28");
        pcfix::Item venda;
        venda.data = "2026-01-10";
        venda.total = 1000;
        pcfix::Nota(a.conn, venda);
        venda.data = "2026-02-10";
        venda.total = 2345.67;
        pcfix::Nota(a.conn, venda);
        pcfix::Nota(a.conn, Compra("2026-02-12", 500, "50", 1));
        report::Platform servicos = report::GetPlatform();
        servicos.ChooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) { return arquivoEscolhido; };
        anterior = report::SetPlatform(servicos);
        lista = std::make_unique<TF_ApuracaoPisCofins>();
        lista->EscolheEmpresa(10);
    }
    void TearDown() override
    {
        lista.reset();
        report::SetPlatform(anterior);
    }

    TF_ApuracaoPISCOFINSDetalhe& D() { return *lista->Detalhe(); }
    // A note cancelled, as its document situation says.
    void Cancela(qint64 nota)
    {
        testdb::Exec(a.conn, QString("UPDATE vorta_nfe.nota_fiscal SET cod_sit = '02', situacao = 'C' WHERE id_nota_fiscal = %1").arg(nota));
    }
    // The period run (and closed) at afternoon times: the server's assessment
    // with the period's own split, then the stamps.
    void Apurado(int id, bool fechado)
    {
        testdb::Exec(a.conn, QString("SELECT vorta_fis.pkg_apuracao_pis_cofins__processaapuracaopiscofins(a.codigo_empresa, "
                                     " a.data_inicial, a.data_final, a.id_apuracao_pis_cofins, r.perc_nt, r.perc_mi, r.perc_ex, "
                                     " r.perc_nt_cp, r.perc_mi_cp, r.perc_ex_cp) "
                                     "  FROM vorta_fis.apuracao_pis_cofins a "
                                     "  LEFT JOIN LATERAL (SELECT * FROM vorta_fis.pkg_apuracao_pis_cofins__receita_bruta(a.codigo_empresa, "
                                     "       a.data_inicial, a.data_final, 1, a.codigo_incidencia_tributaria) LIMIT 1) r ON true "
                                     " WHERE a.id_apuracao_pis_cofins = %1").arg(id));
        testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET usuario_apuracao = 'fiscal', "
                                     "data_apuracao = TIMESTAMP '2026-03-05 14:30:00' %1 WHERE id_apuracao_pis_cofins = %2")
                                 .arg(fechado ? ", usuario_fechamento = 'gerente', data_fechamento = TIMESTAMP '2026-03-06 15:45:00'"
                                              : "")
                                 .arg(id));
    }
    // Opens a period's detail, runs steps on it and leaves it.
    void NaPagina(int id, const std::function<void()>& passos)
    {
        lista->EscolheEmpresa(10);
        ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", id));
        WhileOpen(&D(), [&] {
            passos();
            D().B_Sair->click();
        });
        lista->B_AlteraClick();
    }
    // Prints from the detail form; the pages the preview shows go to a PDF read
    // back as text; naTela looks at the preview while it is open.
    QString Imprime(const std::function<void(TF_Preview&)>& naTela = {})
    {
        const QString pdf = saida.File(QString("apuracao-%1.pdf").arg(++impressoes));
        bool mostrou = false;
        QTimer::singleShot(0, &D(), [&] {
            TF_Preview* preview = D().F_Preview;
            if (!preview) return;
            mostrou = preview->isVisible();
            report::WritePdf(preview->Paginas(), pdf);
            if (naTela) naTela(*preview);
            preview->close();
        });
        D().B_ImprimirApuracao->click();
        EXPECT_TRUE(mostrou) << "the preview did not show";
        EXPECT_EQ(D().F_Preview, nullptr) << "the preview outlived the print";
        return QFile::exists(pdf) ? PdfText(pdf, true) : QString();
    }
    // The run's stamp of a period as the database holds it, in the report's form.
    QString CarimboApuracao(int id)
    {
        return testdb::Scalar(a.conn, QString("select usuario_apuracao || ' - ' || to_char(data_apuracao, 'DD/MM/YYYY HH24:MI') "
                                              "from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1")
                                          .arg(id));
    }
    // The closing summary of a period as the database computes it.
    std::unique_ptr<Query> Resumo(int id)
    {
        auto q = std::make_unique<Query>();
        q->SQL = detalhe::Sql("Q_Resumo");
        const QString periodo = QString("from vorta_fis.apuracao_pis_cofins where id_apuracao_pis_cofins = %1").arg(id);
        q->ParamByName("DATA_INICIAL").SetAsDate(QDate::fromString(testdb::Scalar(a.conn, "select data_inicial " + periodo), Qt::ISODate));
        q->ParamByName("DATA_FINAL").SetAsDate(QDate::fromString(testdb::Scalar(a.conn, "select data_final " + periodo), Qt::ISODate));
        q->ParamByName("ID_APURACAO_PIS_COFINS").SetAsInteger(id);
        q->ParamByName("CODIGO_EMPRESA").SetAsInteger(10);
        q->ParamByName("CODIGO_INCIDENCIA_TRIBUTARIA").SetAsInteger(1);
        q->Open();
        return q;
    }
    static QString Valor(Query& q, const char* campo) { return Br(q.FieldByName(campo).Value().value<ExactDecimal>().ToServerText()); }
    // The consolidation line with its PIS and COFINS figures.
    static bool Linha(const QString& texto, const QString& titulo, const QString& pis, const QString& cofins)
    {
        return QRegularExpression(QRegularExpression::escape(titulo) + "\\s+" + QRegularExpression::escape(pis) + "\\s+" +
                                  QRegularExpression::escape(cofins) + "\\s*$",
                                  QRegularExpression::MultilineOption)
            .match(texto)
            .hasMatch();
    }
    // February's report printed after one purchase per base of credit from..to,
    // every credit of type 101; the PDF's path.
    QString CreditosImpressos(int de, int ate)
    {
        for (int base = de; base <= ate; ++base) pcfix::Nota(a.conn, Compra("2026-02-12", 100 * base, "50", base));
        testdb::Exec(a.conn, "UPDATE vorta_nfe.item_nota SET codigo_tipo_credito = 101 WHERE codigo_base_credito IS NOT NULL");
        NaPagina(fevereiro, [&] { Imprime(); });
        return saida.File(QString("apuracao-%1.pdf").arg(impressoes));
    }
    void ConfereConsolidacao(const QString& texto, int id)
    {
        auto r = Resumo(id);
        ASSERT_FALSE(r->IsEmpty());
        const struct {
            const char* titulo;
            const char* pis;
            const char* cofins;
        } linhas[] = {
            {"Total da Contribuição Não Cumulativa do Período", "VALOR_CONTRIBUICAO_PIS", "VALOR_CONTRIBUICAO_COFINS"},
            {"Total da Contribuição Cumulativa do Período", "VALOR_CONT_PIS_CUMULATIVO", "VALOR_CONT_COFINS_CUMULATIVO"},
            {"Crédito Descontado Apurado no Período", "CREDITO_ATUAL_PIS", "CREDITO_ATUAL_COFINS"},
            {"Crédito Descontado Apurado em Período Anterior", "CREDITO_ANTERIOR_PIS", "CREDITO_ANTERIOR_COFINS"},
            {"Total da Contribuição Devida", "TOTAL_PIS_DEVIDO", "TOTAL_COFINS_DEVIDO"},
            {"Contribuição a Recolher/Pagar", "TOTAL_PIS_DEVIDO", "TOTAL_COFINS_DEVIDO"},
        };
        for (const auto& l : linhas)
            EXPECT_TRUE(Linha(texto, l.titulo, Valor(*r, l.pis), Valor(*r, l.cofins)))
                << l.titulo << ": " << Valor(*r, l.pis).toStdString() << " / " << Valor(*r, l.cofins).toStdString() << "\n"
                << texto.toStdString();
        EXPECT_TRUE(Linha(texto, "Retido na Fonte", "0,00", "0,00"));
        EXPECT_TRUE(Linha(texto, "Outras Deduções", "0,00", "0,00"));
    }

    AttachedDatabase a;
    ScriptedMessages msgs;
    CaughtErrors errors;
    OutputFolder saida;
    report::Platform anterior;
    QString arquivoEscolhido;
    std::unique_ptr<TF_ApuracaoPisCofins> lista;
    int janeiro = 0, fevereiro = 0, impressoes = 0;
};
}  // namespace

TEST_F(AssessmentReportTest, APeriodNeverRunPrintsBothStampsUnprocessedInRedAndAZeroConsolidation)
{
    QString texto;
    QColor apuracao, fechamento;
    bool resumoAberto = true;
    NaPagina(fevereiro, [&] {
        texto = Imprime();
        report::Report* r = D().Relatorio->ppRelApuracaoPisCofins();
        apuracao = r->FindElement("P_USUARIO_APURACAO")->color;
        fechamento = r->FindElement("P_USUARIO_FECHAMENTO")->color;
        resumoAberto = D().TabSheet4->Q_Resumo->Active();
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_TRUE(texto.contains("Apuração de PIS/COFINS"));
    EXPECT_TRUE(QRegularExpression("Empresa:\\s+10 - Matriz Teste Ltda").match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression("Período:\\s+01/02/2026 a 28/02/2026").match(texto).hasMatch());
    EXPECT_TRUE(QRegularExpression("Apuração:\\s+Não Processado").match(texto).hasMatch());
    EXPECT_TRUE(QRegularExpression("Fechamento:\\s+Não Processado").match(texto).hasMatch());
    EXPECT_EQ(apuracao, QColor(Qt::red));
    EXPECT_EQ(fechamento, QColor(Qt::red));
    // the sale of the month is there in the contribution, but nothing was assessed
    EXPECT_TRUE(QRegularExpression("TOTAL DA CONTRIBUIÇÃO\\s+2.345,67\\s+38,70\\s+178,27").match(texto).hasMatch())
        << texto.toStdString();
    for (const char* l : {"Total da Contribuição Não Cumulativa do Período", "Total da Contribuição Devida",
                          "Contribuição a Recolher/Pagar"})
        EXPECT_TRUE(Linha(texto, l, "0,00", "0,00")) << l;
    EXPECT_FALSE(resumoAberto) << "a summary closed before the print stays closed";
    EXPECT_TRUE(QRegularExpression("Usuário: \\S+").match(texto).hasMatch());
    EXPECT_TRUE(texto.contains("BREVANTO Software"));
    EXPECT_TRUE(QRegularExpression("Emissão:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d").match(texto).hasMatch());
    EXPECT_TRUE(QRegularExpression("Página:\\s+1").match(texto).hasMatch());
    for (const char* secao : {"CÁLCULO DA CONTRIBUIÇÃO", "Outras Receitas Auferidas",
                              "Receita Bruta para Fins de Rateio de Créditos Comuns", "CÁLCULO PRESUMIDO A-B-C",
                              "CÁLCULO DOS CRÉDITOS", "CONSOLIDAÇÃO DA CONTRIBUIÇÃO"})
        EXPECT_TRUE(texto.contains(secao)) << secao;
    EXPECT_LT(texto.indexOf("CÁLCULO DA CONTRIBUIÇÃO"), texto.indexOf("CONSOLIDAÇÃO DA CONTRIBUIÇÃO"));
}

TEST_F(AssessmentReportTest, AClosedPeriodPrintsItsStampsIn24HourTimeAndTheFiguresOfItsClosingSummary)
{
    Apurado(janeiro, true);
    Apurado(fevereiro, true);
    QString texto;
    QColor apuracao;
    NaPagina(fevereiro, [&] {
        texto = Imprime();
        apuracao = D().Relatorio->ppRelApuracaoPisCofins()->FindElement("P_USUARIO_APURACAO")->color;
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_TRUE(QRegularExpression("Apuração:\\s+fiscal - 05/03/2026 14:30").match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression("Fechamento:\\s+gerente - 06/03/2026 15:45").match(texto).hasMatch());
    EXPECT_EQ(apuracao, QColor(Qt::black));
    ConfereConsolidacao(texto, fevereiro);
    auto r = Resumo(fevereiro);
    // the contribution section adds up to the summary's contribution
    EXPECT_TRUE(QRegularExpression("TOTAL DA CONTRIBUIÇÃO\\s+2.345,67\\s+" + QRegularExpression::escape(Valor(*r, "VALOR_CONTRIBUICAO_PIS")) +
                                   "\\s+" + QRegularExpression::escape(Valor(*r, "VALOR_CONTRIBUICAO_COFINS")))
                    .match(texto)
                    .hasMatch());
    // the purchase's credit type with its group total and the section total
    EXPECT_TRUE(texto.contains("Total dos Créditos"));
    EXPECT_TRUE(texto.contains("TOTAL DOS CRÉDITOS"));
}

TEST_F(AssessmentReportTest, APrintRightAfterTheRunShowsTheRunsStampInBlack)
{
    Apurado(janeiro, true);
    QString texto, carimbo;
    QColor apuracao, fechamento;
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        Imprime();
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        texto = Imprime();
        report::Report* r = D().Relatorio->ppRelApuracaoPisCofins();
        apuracao = r->FindElement("P_USUARIO_APURACAO")->color;
        fechamento = r->FindElement("P_USUARIO_FECHAMENTO")->color;
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    carimbo = CarimboApuracao(fevereiro);
    ASSERT_FALSE(carimbo.isEmpty()) << "the run left no stamp";
    EXPECT_TRUE(QRegularExpression("Apuração:\\s+" + QRegularExpression::escape(carimbo)).match(texto).hasMatch())
        << carimbo.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(QRegularExpression("Fechamento:\\s+Não Processado").match(texto).hasMatch());
    EXPECT_EQ(apuracao, QColor(Qt::black));
    EXPECT_EQ(fechamento, QColor(Qt::red));
    ConfereConsolidacao(texto, fevereiro);
}

TEST_F(AssessmentReportTest, ThePreviewRightAfterTheRunShowsTheWholeHeadWithTheRunsStampInBlack)
{
    Apurado(janeiro, true);
    QString texto;
    std::vector<std::pair<QString, int>> naTela;  // each text of the head, with its pixels of its colour
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        texto = Imprime([&](TF_Preview& preview) {
            ChooseZoom(preview, "150%");
            const PaginaNaTela pagina = PaginaMostrada(preview);
            const report::PageSetup& folha = preview.Paginas().page;
            for (const report::Element& e : D().Relatorio->ppRelApuracaoPisCofins()->FindBand(report::BandKind::PageHeader)->elements) {
                if (e.kind != report::ElementKind::Label || e.text.isEmpty()) continue;
                const QRectF caixa(folha.margemEsquerda + e.left, folha.margemSuperior + e.top, e.width, e.height);
                naTela.emplace_back(e.text, pagina.PixelsDaCor(caixa, e.color));
            }
        });
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    const QString carimbo = CarimboApuracao(fevereiro);
    ASSERT_FALSE(carimbo.isEmpty()) << "the run left no stamp";
    EXPECT_TRUE(QRegularExpression("Apuração:\\s+" + QRegularExpression::escape(carimbo)).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression("Fechamento:\\s+Não Processado").match(texto).hasMatch());
    // the title, the four captions and the four values, each seen in its colour
    std::vector<QString> vistos;
    for (const auto& [t, pixels] : naTela) {
        EXPECT_GE(pixels, 10) << t.toStdString() << " does not show in the preview";
        vistos.push_back(t);
    }
    for (const QString& t : {QString("Apuração de PIS/COFINS"), QString("Empresa:"), QString("Apuração:"), carimbo,
                             QString("Fechamento:"), QString("Não Processado")})
        EXPECT_NE(std::find(vistos.begin(), vistos.end(), t), vistos.end()) << t.toStdString();
}

TEST_F(AssessmentReportTest, PeriodBPrintedAfterPeriodAsClosingPageShowsBsOwnConsolidation)
{
    Apurado(janeiro, true);
    Apurado(fevereiro, false);
    int resumoDe = 0;
    // January's closing page seen, then another page: its summary stays loaded
    NaPagina(janeiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        D().PageControl1->setCurrentWidget(D().TabSheet1);
    });
    QString texto;
    bool ativoDepois = false;
    NaPagina(fevereiro, [&] {
        texto = Imprime();
        ativoDepois = D().TabSheet4->Q_Resumo->Active();
        resumoDe = D().TabSheet4->Q_Resumo->ParamByName("ID_APURACAO_PIS_COFINS").Value().toInt();
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    ConfereConsolidacao(texto, fevereiro);
    auto a = Resumo(janeiro);
    EXPECT_FALSE(Linha(texto, "Total da Contribuição Devida", Valor(*a, "TOTAL_PIS_DEVIDO"), Valor(*a, "TOTAL_COFINS_DEVIDO")));
    // the summary is given back as it was: open, for the period viewed before
    EXPECT_TRUE(ativoDepois);
    EXPECT_EQ(resumoDe, janeiro);
}

TEST_F(AssessmentReportTest, TheCreditsTableGoesOnToTheNextPageUnderItsColumnHeadings)
{
    // one more purchase per base of credit: the credits run past the first page
    const QString pdf = CreditosImpressos(2, 12);
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    ASSERT_GE(RunReader("pdfinfo", {pdf}).section("Pages:", 1).trimmed().section('\n', 0, 0).toInt(), 2);
    const auto pagina = [&](int n) { return RunReader("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"}); };
    const QString primeira = pagina(1), segunda = pagina(2);
    const QString tipo = testdb::Scalar(a.conn, "select codigo_credito || ' - ' || descricao from vorta_fis.tipo_credito_pis_cofins "
                                                "where codigo_credito = 101");
    ASSERT_TRUE(primeira.contains("CÁLCULO DOS CRÉDITOS")) << primeira.toStdString();
    EXPECT_FALSE(segunda.contains("CÁLCULO DOS CRÉDITOS")) << "the title prints once";
    // the type's description, whole, over one line or two
    const QString tipoEmLinhas = QRegularExpression::escape(tipo).replace("\\ ", "\\s+");
    // the second page heads the rows it continues: the taxes, the credit type, the columns
    const QRegularExpression cabecalho("PIS/PASEP\\s+COFINS\\s*\\n(\\s*\\n)*\\s*" + tipoEmLinhas +
                                       "\\s*\\n(\\s*\\n)*(\\s+Tributado\\s+Não Tributado\\s+Exportação\\s+Total){2}\\s*\\n");
    const QRegularExpressionMatch m = cabecalho.match(segunda);
    ASSERT_TRUE(m.hasMatch()) << segunda.toStdString();
    const QString linhas = segunda.mid(m.capturedEnd());
    EXPECT_TRUE(QRegularExpression("^\\s+\\d+\\s+\\S").match(linhas).hasMatch()) << "a credit row follows the headings\n" << segunda.toStdString();
    EXPECT_TRUE(segunda.contains("TOTAL DOS CRÉDITOS"));
    // each heading once per page
    for (const QString& p : {primeira, segunda}) {
        EXPECT_EQ(p.count(QRegularExpression(tipoEmLinhas)), 1) << p.toStdString();
        EXPECT_EQ(p.count(QRegularExpression("Tributado\\s+Não Tributado")), 2) << p.toStdString();
    }
}

// A credit type's heading reads whole: a long description goes on over a
// second line instead of running past its column, where the page cut it.
TEST_F(AssessmentReportTest, ALongCreditTypeHeadingStaysWithinItsColumn)
{
    const QString pdf = CreditosImpressos(2, 2);
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    // the words of the heading as the PDF places them (in points)
    const QString caixas = RunReader("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression palavra(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    struct Palavra {
        double x0, y, x1;
        QString texto;
    };
    QList<Palavra> palavras;
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        palavras.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    // the heading starts at "101" followed by "-" and "Crédito"
    int inicio = -1;
    for (int i = 0; i + 2 < palavras.size() && inicio < 0; ++i)
        if (palavras[i].texto == "101" && palavras[i + 1].texto == "-" && palavras[i + 2].texto == "Crédito") inicio = i;
    ASSERT_GE(inicio, 0) << caixas.toStdString();
    const double coluna = palavras[inicio].x0 + 94 / 25.4 * 72;  // the heading's 94 mm
    QStringList lidas;
    for (int i = inicio; i < palavras.size() && palavras[i].y < palavras[inicio].y + 12; ++i) {
        if (palavras[i].x0 > coluna) continue;  // the column heads beside it
        lidas << palavras[i].texto;
        EXPECT_LE(palavras[i].x1, coluna + 0.5) << palavras[i].texto.toStdString() << " runs past the heading's column";
    }
    EXPECT_EQ(lidas.join(' '), testdb::Scalar(a.conn, "select codigo_credito || ' - ' || descricao from vorta_fis.tipo_credito_pis_cofins "
                                                      "where codigo_credito = 101"));
}

TEST_F(AssessmentReportTest, AFailingLogoLeavesTheReportWithoutImageAndIsAskedOnce)
{
    int pedidos = 0;
    QString texto;
    NaPagina(fevereiro, [&] {
        D().Relatorio->FonteLogotipo = [&]() -> QImage {
            ++pedidos;
            throw std::runtime_error("sem logotipo");
        };
        texto = Imprime();
        Imprime();
    });
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_TRUE(texto.contains("Apuração de PIS/COFINS"));
    EXPECT_EQ(pedidos, 1);
}

// The report, with everything it built for "Imprimir Apuração", goes with the
// period form (and the form with the period list).
TEST_F(AssessmentReportTest, TheReportOfThePeriodFormGoesWithTheForm)
{
    std::weak_ptr<int> relatorioVivo;
    NaPagina(janeiro, [&] {
        auto marca = std::make_shared<int>(0);
        relatorioVivo = marca;
        D().Relatorio->FonteLogotipo = [marca] { return QImage(); };
        Imprime();
    });
    EXPECT_FALSE(relatorioVivo.expired()) << "the report lives as long as its form";
    lista.reset();
    EXPECT_TRUE(relatorioVivo.expired());
}

// A period of the cumulative regime has no credits: its report holds no
// credit, apportionment or presumed-credit section (its sales return is a
// reduction of the contribution there), while a non-cumulative period's report
// holds all three. The same month, with a purchase with credit, a cancelled
// purchase and a sales return with a base of credit, run in either regime.
TEST_F(AssessmentReportTest, OnlyANonCumulativePeriodsReportHoldsTheCreditSections)
{
    Apurado(janeiro, true);
    pcfix::Item devolucao = Compra("2026-02-14", 250, "50", 12);
    devolucao.cfop = 1202;
    devolucao.devolucao = 1;
    pcfix::Nota(a.conn, devolucao);
    Cancela(pcfix::Nota(a.conn, Compra("2026-02-16", 900, "50", 1)));
    const char* const secoesDeCredito[] = {"Receita Bruta para Fins de Rateio de Créditos Comuns", "CÁLCULO PRESUMIDO A-B-C",
                                           "CÁLCULO DOS CRÉDITOS", "Total dos Créditos", "TOTAL DOS CRÉDITOS"};
    for (const int regime : {2, 1}) {
        SCOPED_TRACE(regime == 2 ? "cumulative" : "non-cumulative");
        // the sales at 1,65 % and 7,6 % are at specific rates in the cumulative
        // regime: its period declares them (0110 COD_TIPO_CONT 2)
        testdb::Exec(a.conn, QString("UPDATE vorta_fis.apuracao_pis_cofins SET codigo_incidencia_tributaria = %1, "
                                     "tipo_contribuicao = %3 WHERE id_apuracao_pis_cofins = %2")
                                 .arg(regime).arg(fevereiro).arg(regime == 2 ? 2 : 1));
        lista = std::make_unique<TF_ApuracaoPisCofins>();  // the period row read again
        QString texto;
        bool semCreditosNaPagina = false;
        NaPagina(fevereiro, [&] {
            D().PageControl1->setCurrentWidget(D().TabSheet4);
            msgs.Answer(mrYes);
            D().TabSheet4->b_Apurar->click();
            texto = Imprime();
            semCreditosNaPagina = D().TabSheet3->Q_Creditos_base_credito->Active() && D().TabSheet3->Q_Creditos_base_credito->IsEmpty();
        });
        ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
        const bool naoCumulativo = regime == 1;
        const int creditos = testdb::Scalar(a.conn, QString("select count(*) from vorta_fis.pc_apuracao_credito "
                                                            "where id_apuracao_pis_cofins = %1").arg(fevereiro)).toInt();
        EXPECT_EQ(creditos > 0, naoCumulativo) << "credits the run stored: " << creditos;
        EXPECT_EQ(semCreditosNaPagina, !naoCumulativo) << "the credit summary of the period";
        for (const char* secao : {"CÁLCULO DA CONTRIBUIÇÃO", "Outras Receitas Auferidas", "CONSOLIDAÇÃO DA CONTRIBUIÇÃO"})
            EXPECT_TRUE(texto.contains(secao)) << secao;
        for (const char* secao : secoesDeCredito) EXPECT_EQ(texto.contains(secao), naoCumulativo) << secao << "\n" << texto.toStdString();
        // the return reduces a cumulative contribution, once
        EXPECT_EQ(texto.count("Ajustes (Reduções)"), naoCumulativo ? 0 : 1) << texto.toStdString();
        EXPECT_LT(texto.indexOf("CÁLCULO DA CONTRIBUIÇÃO"), texto.indexOf("CONSOLIDAÇÃO DA CONTRIBUIÇÃO"));
        errors.texts.clear();
    }
}

// Once run, the credit summary and the report show the credits the run
// stored (those of the file). February's outputs split 52,272727 % MI,
// 13,636364 % NT and 34,090909 % EX; two purchases of 2.500,00 linked to all
// three classes split, each on its own and rounded, into MI 1.306,82, NT
// 340,91 and EX 852,27, while the run splits their sum (5.000,00) once: NT
// 681,82 and EX 1.704,55, whose credits differ by a cent from the two lines'.
// A cancelled purchase gives no credit, before the run or after.
TEST_F(AssessmentReportTest, TheCreditsOfARunPeriodAreThoseTheRunStored)
{
    Apurado(janeiro, true);
    pcfix::Item venda;
    venda.data = "2026-02-10";
    venda.total = 2254.33;  // with the month's 2.345,67: MI 4.600,00
    pcfix::Nota(a.conn, venda);
    pcfix::Item naoTributada = venda;
    naoTributada.cst = "06";
    naoTributada.aliqPis = naoTributada.aliqCofins = 0;
    naoTributada.total = 1200;
    pcfix::Nota(a.conn, naoTributada);
    pcfix::Item exportacao = pcfix::Exportacao(3000);
    exportacao.data = "2026-02-10";
    pcfix::Nota(a.conn, exportacao);
    for (int i = 0; i < 2; ++i) pcfix::Nota(a.conn, Compra("2026-02-12", 2500, "56", 1));
    Cancela(pcfix::Nota(a.conn, Compra("2026-02-13", 777.77, "56", 1)));  // gives no credit
    testdb::Exec(a.conn, "UPDATE vorta_nfe.item_nota SET codigo_tipo_credito = 101 WHERE codigo_base_credito IS NOT NULL");
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.pc_ajuste_credito (id_pc_ajuste_credito, id_apuracao_pis_cofins, "
                                 "codigo_tipo_imposto, codigo_tipo_receita, codigo_tipo_credito, tipo_ajuste, valor) VALUES "
                                 "(1, %1, 3, 3, 101, 1, 1.00), (2, %1, 4, 2, 101, 0, 0.50)").arg(fevereiro));
    const char* const colunas[] = {"VALOR_PIS_TR",    "VALOR_PIS_NT",    "VALOR_PIS_EX",    "VALOR_PIS_TOTAL",
                                   "VALOR_COFINS_TR", "VALOR_COFINS_NT", "VALOR_COFINS_EX", "VALOR_COFINS_TOTAL"};
    QStringList antes, naPagina, noRodape, dasLinhas;
    QString texto;
    const auto somas = [&](QStringList& out) {
        Query& q = *D().TabSheet3->Q_Creditos_base_credito;
        ASSERT_TRUE(q.Active());
        for (const char* c : colunas) {
            ExactDecimal soma(0, 2);
            for (q.First(); !q.Eof(); q.Next()) soma += q.FieldByName(c).Value().value<ExactDecimal>();
            out << Br(soma.ToServerText());
        }
    };
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        somas(antes);  // before the run: what it is going to store
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        msgs.Answer(mrYes);
        D().TabSheet4->b_Apurar->click();
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        somas(naPagina);
        QTreeWidget* grade = D().TabSheet3->grdCreditosBaseCredito;
        QTreeWidgetItem* total = grade->topLevelItem(grade->topLevelItemCount() - 1);
        for (int k = 2; k < 10; ++k) noRodape << total->text(k);
        // the input notes' own parts, each rounded on its line
        Query& notas = *D().TabSheet3->Q_NotasEntrada;
        for (const char* c : {"VALOR_PIS_NT", "VALOR_PIS_EX"}) {
            ExactDecimal soma(0, 2);
            for (notas.First(); !notas.Eof(); notas.Next()) soma += notas.FieldByName(c).Value().value<ExactDecimal>();
            dasLinhas << Br(soma.ToServerText());
        }
        texto = Imprime();
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    // what the run stored, adjustments included, per tax and class, and per tax
    QStringList armazenados;
    for (const int imposto : {3, 4})
        for (const QString classe : {"= 1", "= 2", "= 3", "IN (1, 2, 3)"})
            armazenados << Br(testdb::Scalar(a.conn, QString("select coalesce(sum(valor_credito_apurado + valor_ajuste_acrescimo "
                                                             "- valor_ajuste_reducao), 0) from vorta_fis.pc_apuracao_credito "
                                                             "where id_apuracao_pis_cofins = %1 and codigo_tipo_imposto = %2 "
                                                             "and codigo_tipo_receita %3").arg(fevereiro).arg(imposto).arg(classe)));
    EXPECT_EQ(armazenados.mid(0, 3), (QStringList{"51,37", "11,25", "29,13"})) << armazenados.join(' ').toStdString();
    EXPECT_EQ(dasLinhas, (QStringList{"11,26", "28,12"})) << "the lines' own parts differ from the run's";
    EXPECT_EQ(antes, armazenados) << "one rounding rule before and after the run";
    EXPECT_EQ(naPagina, armazenados);
    EXPECT_EQ(noRodape, armazenados);
    EXPECT_TRUE(QRegularExpression("TOTAL DOS CRÉDITOS\\s+" + armazenados.join("\\s+") + "\\s*$", QRegularExpression::MultilineOption)
                    .match(texto)
                    .hasMatch())
        << armazenados.join(' ').toStdString() << "\n" << texto.toStdString();
}

// ------------------------------------------------------------ grid exports

TEST(AssessmentExportLimit, OnlyTheOlderFormatHasTheRowLimit)
{
    const struct {
        const char* arquivo;
        long long linhas;
        bool excede;
    } casos[] = {{"notas.xls", 65529, false},  {"notas.xls", 65530, true},     {"notas.XLS", 70000, true},
                 {"notas.xlsx", 65530, false}, {"notas.XLSX", 1000000, false}, {"notas.Xlsx", 65530, false},
                 {"notas", 65530, true}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_ApuracaoPISCOFINSDetalhe::ExcedeLimiteXls(c.arquivo, c.linhas), c.excede) << c.arquivo << " " << c.linhas;
}

TEST_F(AssessmentReportTest, TheThreeGridsExportEveryRowAndTheirButtonsShow)
{
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.apuracao_pis_cofins_inconsist (id_apuracao_pis_cofins, tipo, origem, "
                                 "codigo_empresa, numero_documento, data_emissao, descricao, descricao_inconsistencia) VALUES "
                                 "(%1, 'S', 'Nota Fiscal', 10, 77, DATE '2026-02-10', 'Parafuso', 'Sem CST'), "
                                 "(%1, 'E', 'Nota Fiscal', 10, 78, DATE '2026-02-11', 'Porca', 'Sem alíquota')")
                             .arg(fevereiro));
    QStringList saidas, entradas, inconsistencias;
    bool visiveis = false;
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet2);
        D().PageControl1->setCurrentWidget(D().TabSheet3);
        visiveis = !D().TabSheet2->b_ExportarSaida->isHidden() && !D().TabSheet3->b_ExportarEntrada->isHidden() &&
                   !D().TabSheet5->btnExportarExcel->isHidden();
        arquivoEscolhido = saida.File("saidas.xlsx");
        D().TabSheet2->b_ExportarSaida->click();
        arquivoEscolhido = saida.File("entradas.xls");
        D().TabSheet3->b_ExportarEntrada->click();
        arquivoEscolhido = saida.File("inconsistencias.xlsx");
        D().TabSheet5->btnExportarExcel->click();
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_TRUE(visiveis);
    saidas = SheetRows(saida.File("saidas.xlsx"));
    entradas = SheetRows(saida.File("entradas.xls"));
    inconsistencias = SheetRows(saida.File("inconsistencias.xlsx"));
    ASSERT_EQ(saidas.size(), 2) << saidas.join("\n").toStdString();
    EXPECT_TRUE(saidas[1].contains("n:2345.67")) << saidas[1].toStdString();
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_TRUE(entradas[1].contains("n:500.0")) << entradas[1].toStdString();
    ASSERT_EQ(inconsistencias.size(), 3);
    EXPECT_TRUE(inconsistencias.join("\n").contains("s:Sem CST") && inconsistencias.join("\n").contains("s:Sem alíquota"))
        << inconsistencias.join("\n").toStdString();
}

TEST_F(AssessmentReportTest, AnEmptyGridExportsNothingAndAsksNoFile)
{
    testdb::Exec(a.conn, "DELETE FROM vorta_nfe.item_nota; DELETE FROM vorta_nfe.nota_fiscal");
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet2);
        arquivoEscolhido = saida.File("vazio.xlsx");
        D().TabSheet2->b_ExportarSaida->click();
        D().TabSheet5->btnExportarExcel->click();
    });
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_FALSE(QFile::exists(saida.File("vazio.xlsx")));
}

TEST_F(AssessmentReportTest, OutputNotesToXlsAreRefusedFrom65530RowsAndWrittenBelow)
{
    // one February sale with 65.530 items in all
    testdb::Exec(a.conn, "INSERT INTO vorta_nfe.item_nota (id_nota_fiscal, numero_item, descricao, quantidade, valor_unitario, "
                         " total_item, cfop, cst_pis, base_calculo_pis, aliquota_pis, valor_pis, cst_cofins, base_calculo_cofins, "
                         " aliquota_cofins, valor_cofins) "
                         "SELECT i.id_nota_fiscal, g, i.descricao, 1, 1, 1, i.cfop, i.cst_pis, 1, i.aliquota_pis, 0.02, i.cst_cofins, "
                         " 1, i.aliquota_cofins, 0.08 "
                         "  FROM vorta_nfe.item_nota i JOIN vorta_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal, "
                         "       generate_series(2, 65530) g "
                         " WHERE n.tipo_nota = 'S' AND n.data_emissao = DATE '2026-02-10'");
    int linhas = 0;
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet2);
        linhas = D().TabSheet2->Q_NotasSaida->RecordCount();
        arquivoEscolhido = saida.File("muitas.xls");
        D().TabSheet2->b_ExportarSaida->click();
    });
    ASSERT_EQ(linhas, 65530);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "A planilha XLS tem limite de 65.530 linhas, então por favor utilize XLSX para gerar esse arquivo!");
    EXPECT_EQ(msgs.shown[0].tipo, TipoMensagem::Aviso);
    EXPECT_FALSE(QFile::exists(saida.File("muitas.xls")));

    testdb::Exec(a.conn, "DELETE FROM vorta_nfe.item_nota WHERE numero_item = 65530");
    msgs.shown.clear();
    lista = std::make_unique<TF_ApuracaoPisCofins>();  // the notes read again
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet2);
        arquivoEscolhido = saida.File("limite.xls");
        D().TabSheet2->b_ExportarSaida->click();
    });
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Exportação do grid concluída.");
    EXPECT_EQ(SheetRows(saida.File("limite.xls")).size(), 65530);
}

// ------------------------------------------------------------ inconsistent documents

TEST_F(AssessmentReportTest, InconsistentDocumentsListBothKindsWithTheProductOfTheStoredOnes)
{
    pcfix::Item digitando;
    digitando.data = "2026-02-15";
    digitando.situacao = "D";
    pcfix::Nota(a.conn, digitando);
    testdb::Exec(a.conn, QString("INSERT INTO vorta_fis.apuracao_pis_cofins_inconsist (id_apuracao_pis_cofins, tipo, origem, "
                                 "codigo_empresa, sequencial_pdv, numero_documento, data_emissao, descricao, descricao_inconsistencia) "
                                 "VALUES (%1, 'E', 'Nota Fiscal', 10, 3, 78, DATE '2026-02-11', 'Porca', 'Sem alíquota')")
                             .arg(fevereiro));
    lista->EscolheEmpresa(10);
    ASSERT_TRUE(lista->MainTable->Locate("ID_APURACAO_PIS_COFINS", fevereiro));
    TF_Documentos_InconsistentesPISCOFINS dlg(nullptr, lista->MainTable);
    QStringList linhas;
    bool botoesOcultos = false;
    WhileOpen(&dlg, [&] {
        Query& q = *dlg.Q_DocumentosInconsistentes;
        for (q.First(); !q.Eof(); q.Next())
            linhas << q.FieldByName("TIPO").AsString() + "|" + q.FieldByName("PRODUTO").AsString() + "|" +
                          q.FieldByName("PDV").AsString() + "|" + q.FieldByName("APURACAO").AsString();
        botoesOcultos = !dlg.B_Visualiza->Visible() && !dlg.B_Imprime->Visible();
        dlg.close();
    });
    dlg.exec();
    ASSERT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_EQ(dlg.windowTitle(), "Documentos Inconsistentes");
    EXPECT_TRUE(botoesOcultos);
    EXPECT_EQ(linhas, (QStringList{"Saída|||PIS/COFINS", "Entrada|Porca|3|PIS/COFINS"}));
}

TEST_F(AssessmentReportTest, TheInconsistencyButtonOpensTheListAndReleasesIt)
{
    pcfix::Item digitando;
    digitando.data = "2026-02-15";
    digitando.situacao = "D";
    pcfix::Nota(a.conn, digitando);
    int abertos = -1, depois = -1;
    NaPagina(fevereiro, [&] {
        D().PageControl1->setCurrentWidget(D().TabSheet4);
        ASSERT_FALSE(D().TabSheet4->btnVisualizarDocInconsistencias->isHidden());
        // the report dialog's construction processes events: wait until it shows
        std::function<void()> fecha = [&] {
            auto dialogos = D().findChildren<TF_Documentos_InconsistentesPISCOFINS*>();
            if (dialogos.isEmpty() || !dialogos.front()->isVisible()) {
                QTimer::singleShot(10, &D(), fecha);
                return;
            }
            abertos = static_cast<int>(dialogos.size());
            for (auto* d : dialogos) d->close();
        };
        QTimer::singleShot(0, &D(), fecha);
        D().TabSheet4->btnVisualizarDocInconsistencias->click();
        depois = static_cast<int>(D().findChildren<TF_Documentos_InconsistentesPISCOFINS*>().size());
    });
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(depois, 0);
}
