#include "RelatorioApuracao.h"

#include "DetalheApoio.h"
#include "U_VORTA.h"
#include "core/ExactDecimal.h"
#include "db/Query.h"

namespace {
using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
const QString kAliquota = QStringLiteral("#,0.0000;-#,0.0000");
constexpr double kFonte = 6.5;

Element Rotulo(const QString& texto, double left, double top, double width, Qt::Alignment a = Qt::AlignLeft, bool negrito = false)
{
    Element e;
    e.kind = ElementKind::Label;
    e.text = texto;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = 4;
    e.alignment = a;
    e.bold = negrito;
    e.fontSize = kFonte;
    return e;
}

// A field of the section's row; amounts and rates right-aligned in their format.
Element Dado(const char* campo, double left, double width, const QString& formato = QString(), double top = 0)
{
    Element e;
    e.kind = ElementKind::DataText;
    e.name = QLatin1String(campo);
    e.field = QLatin1String(campo);
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = 4;
    e.format = formato;
    e.alignment = formato.isEmpty() ? Qt::AlignLeft : Qt::AlignRight;
    e.fontSize = kFonte;
    return e;
}

Element Memo(const char* campo, double left, double width)
{
    Element e = Dado(campo, left, width);
    e.kind = ElementKind::Memo;
    return e;
}

// The exact sum of an amount over the group's or the section's rows.
Element Soma(const char* campo, double left, double width, double top = 1)
{
    Element e = Dado(campo, left, width, kValor, top);
    e.name = QStringLiteral("Soma_") + QLatin1String(campo);
    e.sum = true;
    e.bold = true;
    return e;
}

Element Linha(double top, double width, double left = 0)
{
    Element e;
    e.kind = ElementKind::Line;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = 0;
    return e;
}

// A section's title, then its column-head band of the given height: the
// heads repeat over the section's rows on every page it goes on to.
Band& Titulo(report::Report& secao, const QString& titulo, double alturaCabecalhos)
{
    Band& b = secao.AddBand(BandKind::Title, 8.5);
    Element& t = b.Add(Rotulo(titulo, 0, 3, 200, Qt::AlignLeft, true));
    t.fontSize = 9;
    t.height = 5;
    Band& cabecalhos = secao.AddBand(BandKind::ColumnHeader, alturaCabecalhos);
    cabecalhos.Add(Linha(alturaCabecalhos - 0.5, secao.page.LarguraUtil()));
    return cabecalhos;
}

// Column heads over right-aligned amounts.
void Cabecalhos(Band& b, std::initializer_list<const char*> titulos, double left, double passo, double width, double top)
{
    double x = left;
    for (const char* t : titulos) {
        b.Add(Rotulo(TRelatorioApuracao::tr(t), x, top, width, Qt::AlignRight, true));
        x += passo;
    }
}
}  // namespace

TRelatorioApuracao::TRelatorioApuracao(QObject* owner) : FonteLogotipo(ObtemLogotipoEmpresa)
{
    Q_Apuracao = detalhe::NovaQuery(owner, QStringLiteral("Q_Apuracao"), QStringLiteral("Q_Apuracao"));
}

TRelatorioApuracao::~TRelatorioApuracao() = default;

void TRelatorioApuracao::AbreCabecalho(int idApuracao)
{
    Q_Apuracao->Close();
    Q_Apuracao->ParamByName(QStringLiteral("ID_APURACAO_PIS_COFINS")).SetAsInteger(idApuracao);
    Q_Apuracao->Open();
}

QImage TRelatorioApuracao::Logotipo()
{
    if (LogotipoTag == 0) {
        LogotipoTag = 1;
        try {
            if (FonteLogotipo) logotipo_ = FonteLogotipo();
        } catch (...) {
            logotipo_ = QImage();  // the report prints without it
        }
    }
    return logotipo_;
}

report::Report& TRelatorioApuracao::Monta(const Fontes& fontes)
{
    secoes_.clear();
    relatorio_ = std::make_unique<report::Report>();
    report::Report& r = *relatorio_;
    r.title = tr("Apuração de PIS/COFINS");
    r.page.paisagem = true;
    MontaCabecalho(r);
    Band& detalhe = r.AddBand(BandKind::Detail, 0, QStringLiteral("ppDetailBand1"));
    SecaoContribuicao(detalhe, fontes.contribuicao);
    SecaoOutrasReceitas(detalhe, fontes.outrasReceitas);
    if (fontes.naoCumulativo) {
        SecaoReceitaBruta(detalhe, fontes.receitaBruta);
        SecaoPresumido(detalhe, fontes.presumido);
        SecaoCreditos(detalhe, fontes.creditos);
    }
    SecaoConsolidacao(detalhe, fontes.resumo);
    MontaRodape(r);
    // ppRelApuracaoPisCofinsBeforePrint
    r.BeforePrint = [this](report::Report& rel) {
        if (Element* usuario = rel.FindElement(QStringLiteral("ppLblUser"))) usuario->text = tr("Usuário: ") + ObtemUsuarioBanco();
        if (Element* logo = rel.FindElement(QStringLiteral("ppLogoTipo")); logo && logo->visible) logo->image = Logotipo();
    };
    return r;
}

void TRelatorioApuracao::MontaCabecalho(report::Report& r)
{
    const double w = r.page.LarguraUtil();
    Band& b = r.AddBand(BandKind::PageHeader, 29, QStringLiteral("ppHeaderBand1"));
    Element logo;
    logo.kind = ElementKind::Image;
    logo.name = QStringLiteral("ppLogoTipo");
    logo.width = 40;
    logo.height = 15;
    b.Add(logo);
    Element& titulo = b.Add(Rotulo(tr("Apuração de PIS/COFINS"), 45, 3, w - 90, Qt::AlignHCenter, true));
    titulo.fontSize = 14;
    titulo.height = 8;
    const struct {
        const char* rotulo;
        const char* campo;
        double left, top, largura;
    } linhas[] = {{QT_TR_NOOP("Empresa:"), "P_EMPRESA", 0, 17, 135},
                  {QT_TR_NOOP("Período:"), "P_PERIODO", 165, 17, 85},
                  {QT_TR_NOOP("Apuração:"), "P_USUARIO_APURACAO", 0, 22, 135},
                  {QT_TR_NOOP("Fechamento:"), "P_USUARIO_FECHAMENTO", 165, 22, 85}};
    for (const auto& l : linhas) {
        b.Add(Rotulo(tr(l.rotulo), l.left, l.top, 24, Qt::AlignLeft, true)).fontSize = 8;
        Element& valor = b.Add(Rotulo(QString(), l.left + 25, l.top, l.largura));
        valor.name = QLatin1String(l.campo);
        valor.fontSize = 8;
        valor.height = 4.5;
        // the stamps of a run or a closing never made read red
        valor.BeforePrint = [this, campo = QString::fromLatin1(l.campo)](Element& e) {
            e.text = Q_Apuracao->Active() && !Q_Apuracao->IsEmpty() ? Q_Apuracao->FieldByName(campo).AsString() : QString();
            e.color = e.text == QStringLiteral("Não Processado") ? QColor(Qt::red) : QColor(Qt::black);
        };
    }
    b.Add(Linha(28, w));
}

void TRelatorioApuracao::MontaRodape(report::Report& r)
{
    const double w = r.page.LarguraUtil();
    Band& b = r.AddBand(BandKind::PageFooter, 7, QStringLiteral("ppFooterBand1"));
    b.Add(Linha(0.5, w));
    b.Add(Rotulo(QStringLiteral("BREVANTO Software"), 0, 1.5, 60));
    b.Add(Rotulo(tr("Emissão:"), 90, 1.5, 15, Qt::AlignRight, true));
    Element emissao = Rotulo(QString(), 106, 1.5, 30);
    emissao.kind = ElementKind::SysDateTime;
    emissao.format = QStringLiteral("dd/MM/yyyy hh:mm");
    b.Add(emissao);
    b.Add(Rotulo(QString(), 140, 1.5, 80)).name = QStringLiteral("ppLblUser");
    b.Add(Rotulo(tr("Página:"), w - 32, 1.5, 16, Qt::AlignRight, true));
    Element pagina = Rotulo(QString(), w - 14, 1.5, 14, Qt::AlignRight);
    pagina.kind = ElementKind::PageNumber;
    b.Add(pagina);
}

report::Report& TRelatorioApuracao::NovaSecao(Band& detalhe, Query* dados)
{
    secoes_.push_back(std::make_unique<report::Report>());
    report::Report& s = *secoes_.back();
    s.page = relatorio_->page;
    s.dataSet = dados;
    detalhe.subReports.push_back(&s);
    return s;
}

void TRelatorioApuracao::SecaoContribuicao(Band& detalhe, Query* dados)
{
    report::Report& s = NovaSecao(detalhe, dados);
    Band& t = Titulo(s, tr("CÁLCULO DA CONTRIBUIÇÃO"), 10);
    t.Add(Rotulo(tr("Apuração da Contribuição"), 0, 0.5, 80, Qt::AlignLeft, true));
    t.Add(Rotulo(tr("Receita"), 58, 5, 22, Qt::AlignRight, true));
    Band& d = s.AddBand(BandKind::Detail, 4);
    d.Add(Dado("CST_PIS", 0, 8));
    d.Add(Memo("DESCRICAO", 9, 48));
    d.Add(Dado("RECEITA", 58, 22, kValor));
    Band& total = s.AddBand(BandKind::Summary, 6);
    total.Add(Linha(0.5, s.page.LarguraUtil()));
    total.Add(Rotulo(tr("TOTAL DA CONTRIBUIÇÃO "), 0, 1, 57, Qt::AlignLeft, true));
    total.Add(Soma("RECEITA", 58, 22));
    const struct {
        const char* grupo;
        double x;
        const char *base, *ajustes, *ajustada, *aliquota, *contribuicao;
    } impostos[] = {{QT_TR_NOOP("PIS/PASEP"), 82, "BASE_CALCULO_PIS", "BASE_AJUSTES_PIS", "BASE_AJUSTADA_PIS", "ALIQUOTA_PIS",
                     "CONTRIBUICAO_PIS"},
                    {QT_TR_NOOP("COFINS"), 176, "BASE_CALCULO_COFINS", "BASE_AJUSTES_COFINS", "BASE_AJUSTADA_COFINS",
                     "ALIQUOTA_COFINS", "CONTRIBUICAO_COFINS"}};
    for (const auto& i : impostos) {
        t.Add(Rotulo(tr(i.grupo), i.x, 0.5, 91, Qt::AlignHCenter, true));
        t.Add(Linha(4.5, 91, i.x));
        Cabecalhos(t, {QT_TR_NOOP("Base Cálculo"), QT_TR_NOOP("Ajustes"), QT_TR_NOOP("Ajustada")}, i.x, 19.5, 19.5, 5);
        t.Add(Rotulo(tr("Alíq."), i.x + 58.5, 5, 13, Qt::AlignRight, true));
        t.Add(Rotulo(tr("Contribuição"), i.x + 71.5, 5, 19.5, Qt::AlignRight, true));
        d.Add(Dado(i.base, i.x, 19.5, kValor));
        d.Add(Dado(i.ajustes, i.x + 19.5, 19.5, kValor));
        d.Add(Dado(i.ajustada, i.x + 39, 19.5, kValor));
        d.Add(Dado(i.aliquota, i.x + 58.5, 13, kAliquota));
        d.Add(Dado(i.contribuicao, i.x + 71.5, 19.5, kValor));
        total.Add(Soma(i.contribuicao, i.x + 71.5, 19.5));
    }
}

void TRelatorioApuracao::SecaoOutrasReceitas(Band& detalhe, Query* dados)
{
    report::Report& s = NovaSecao(detalhe, dados);
    Band& t = Titulo(s, tr("Outras Receitas Auferidas"), 5.5);
    t.Add(Rotulo(tr("Receita"), 130, 0.5, 22, Qt::AlignRight, true));
    Band& d = s.AddBand(BandKind::Detail, 4);
    d.Add(Dado("CST_PIS", 0, 8));
    d.Add(Memo("DESCRICAO", 9, 120));
    d.Add(Dado("RECEITA", 130, 22, kValor));
    Band& total = s.AddBand(BandKind::Summary, 6);
    total.Add(Linha(0.5, 152));
    total.Add(Soma("RECEITA", 130, 22));
}

void TRelatorioApuracao::SecaoReceitaBruta(Band& detalhe, Query* dados)
{
    report::Report& s = NovaSecao(detalhe, dados);
    Band& t = Titulo(s, tr("Receita Bruta para Fins de Rateio de Créditos Comuns"), 5.5);
    t.Add(Rotulo(tr("Receita"), 112, 0.5, 22, Qt::AlignRight, true));
    t.Add(Rotulo(tr("%"), 135, 0.5, 16, Qt::AlignRight, true));
    t.Add(Rotulo(tr("Rateio"), 152, 0.5, 22, Qt::AlignRight, true));
    Band& d = s.AddBand(BandKind::Detail, 4);
    d.Add(Dado("RATEIO_CREDITO", 0, 10));
    d.Add(Memo("DESCRICAO", 11, 100));
    d.Add(Dado("RECEITA", 112, 22, kValor));
    d.Add(Dado("PERCENTUAL", 135, 16, kValor));
    d.Add(Dado("RATEIO", 152, 22, kValor));
    Band& total = s.AddBand(BandKind::Summary, 6);
    total.Add(Linha(0.5, 174));
    total.Add(Soma("RECEITA", 112, 22));
    total.Add(Soma("RATEIO", 152, 22));
}

void TRelatorioApuracao::SecaoPresumido(Band& detalhe, Query* dados)
{
    report::Report& s = NovaSecao(detalhe, dados);
    Band& t = Titulo(s, tr("CÁLCULO PRESUMIDO A-B-C"), 10);
    t.Add(Rotulo(tr("Método"), 0, 5, 14, Qt::AlignLeft, true));
    t.Add(Rotulo(tr("Venda"), 15, 5, 22, Qt::AlignRight, true));
    Band& d = s.AddBand(BandKind::Detail, 4);
    d.Add(Dado("METODO", 0, 14));
    d.Add(Dado("PRESUMIDO_VENDA_MI", 15, 22, kValor));
    Band& total = s.AddBand(BandKind::Summary, 6);
    total.Add(Linha(0.5, 227));
    total.Add(Soma("PRESUMIDO_VENDA_MI", 15, 22));
    const struct {
        const char* grupo;
        double x;
        const char* campos[4];
    } impostos[] = {{QT_TR_NOOP("PIS"), 40,
                     {"PRESUMIDO_BASE_PIS_MI", "PRESUMIDO_VALOR_PIS_MI", "PRESUMIDO_BASE_PIS_EX", "PRESUMIDO_VALOR_PIS_EX"}},
                    {QT_TR_NOOP("COFINS"), 136,
                     {"PRESUMIDO_BASE_COFINS_MI", "PRESUMIDO_VALOR_COFINS_MI", "PRESUMIDO_BASE_COFINS_EX",
                      "PRESUMIDO_VALOR_COFINS_EX"}}};
    for (const auto& i : impostos) {
        t.Add(Rotulo(tr(i.grupo), i.x, 0.5, 91, Qt::AlignHCenter, true));
        t.Add(Linha(4.5, 91, i.x));
        Cabecalhos(t, {QT_TR_NOOP("Base Cálc. MI"), QT_TR_NOOP("Tributação MI"), QT_TR_NOOP("Base Cálc. EX"),
                       QT_TR_NOOP("Tributação EX")},
                   i.x, 23, 22, 5);
        for (int c = 0; c < 4; ++c) {
            d.Add(Dado(i.campos[c], i.x + 23 * c, 22, kValor));
            total.Add(Soma(i.campos[c], i.x + 23 * c, 22));
        }
    }
}

void TRelatorioApuracao::SecaoCreditos(Band& detalhe, Query* dados)
{
    report::Report& s = NovaSecao(detalhe, dados);
    Band& t = Titulo(s, tr("CÁLCULO DOS CRÉDITOS"), 5.5);
    Band& grupo = s.AddBand(BandKind::GroupHeader, 10);
    grupo.groupField = QStringLiteral("CODIGO_TIPO_CREDITO");
    grupo.reprintOnNewPage = true;  // the type and its column heads over a group that goes on to the next page
    // a long type's description goes on over a second line beside the column heads
    Element& tipo = grupo.Add(Memo("DESCRICAO_TIPO_CREDITO", 0, 94));
    tipo.top = 1;
    tipo.bold = true;
    Band& d = s.AddBand(BandKind::Detail, 4);
    d.Add(Dado("CODIGO_BASE_CREDITO", 0, 8));
    d.Add(Memo("DESCRICAO_BASE_CREDITO", 9, 85));
    Band& rodapeGrupo = s.AddBand(BandKind::GroupFooter, 6);
    rodapeGrupo.groupField = grupo.groupField;
    rodapeGrupo.Add(Linha(0.5, 172, 96));
    rodapeGrupo.Add(Rotulo(tr("Total dos Créditos"), 9, 1, 85, Qt::AlignLeft, true));
    Band& total = s.AddBand(BandKind::Summary, 7);
    total.Add(Linha(0.5, s.page.LarguraUtil()));
    total.Add(Rotulo(tr("TOTAL DOS CRÉDITOS"), 0, 1.5, 94, Qt::AlignLeft, true));
    const struct {
        const char* grupo;
        double x;
        const char* campos[4];
    } impostos[] = {{QT_TR_NOOP("PIS/PASEP"), 96, {"VALOR_PIS_TR", "VALOR_PIS_NT", "VALOR_PIS_EX", "VALOR_PIS_TOTAL"}},
                    {QT_TR_NOOP("COFINS"), 184,
                     {"VALOR_COFINS_TR", "VALOR_COFINS_NT", "VALOR_COFINS_EX", "VALOR_COFINS_TOTAL"}}};
    for (const auto& i : impostos) {
        t.Add(Rotulo(tr(i.grupo), i.x, 0.5, 83, Qt::AlignHCenter, true));
        Cabecalhos(grupo, {QT_TR_NOOP("Tributado"), QT_TR_NOOP("Não Tributado"), QT_TR_NOOP("Exportação"), QT_TR_NOOP("Total")},
                   i.x, 21, 20, 5.5);
        for (int c = 0; c < 4; ++c) {
            d.Add(Dado(i.campos[c], i.x + 21 * c, 20, kValor));
            rodapeGrupo.Add(Soma(i.campos[c], i.x + 21 * c, 20));
            total.Add(Soma(i.campos[c], i.x + 21 * c, 20, 1.5));
        }
    }
}

void TRelatorioApuracao::SecaoConsolidacao(Band& detalhe, Query* resumo)
{
    // one block of fixed lines over the closing summary's single row; no row
    // (a period never run) prints zeros
    report::Report& s = NovaSecao(detalhe, nullptr);
    Band& t = Titulo(s, tr("CONSOLIDAÇÃO DA CONTRIBUIÇÃO"), 5.5);
    t.Add(Rotulo(tr("PIS/PASEP"), 120, 0.5, 30, Qt::AlignRight, true));
    t.Add(Rotulo(tr("COFINS"), 155, 0.5, 30, Qt::AlignRight, true));
    const struct {
        const char* titulo;
        const char* pis;
        const char* cofins;
    } linhas[] = {
        {QT_TR_NOOP("Total da Contribuição Não Cumulativa do Período"), "VALOR_CONTRIBUICAO_PIS", "VALOR_CONTRIBUICAO_COFINS"},
        {QT_TR_NOOP("Total da Contribuição Cumulativa do Período"), "VALOR_CONT_PIS_CUMULATIVO", "VALOR_CONT_COFINS_CUMULATIVO"},
        {QT_TR_NOOP("Crédito Descontado Apurado no Período"), "CREDITO_ATUAL_PIS", "CREDITO_ATUAL_COFINS"},
        {QT_TR_NOOP("Crédito Descontado Apurado em Período Anterior"), "CREDITO_ANTERIOR_PIS", "CREDITO_ANTERIOR_COFINS"},
        {QT_TR_NOOP("Total da Contribuição Devida"), "TOTAL_PIS_DEVIDO", "TOTAL_COFINS_DEVIDO"},
        {QT_TR_NOOP("Retido na Fonte"), nullptr, nullptr},
        {QT_TR_NOOP("Outras Deduções "), nullptr, nullptr},
        {QT_TR_NOOP("Contribuição a Recolher/Pagar"), "TOTAL_PIS_DEVIDO", "TOTAL_COFINS_DEVIDO"},
    };
    Band& d = s.AddBand(BandKind::Detail, 4.5 * std::size(linhas) + 1);
    double top = 0.5;
    for (const auto& l : linhas) {
        d.Add(Rotulo(tr(l.titulo), 0, top, 118));
        double x = 120;
        for (const char* campo : {l.pis, l.cofins}) {
            Element& v = d.Add(Rotulo(QStringLiteral("0,00"), x, top, 30, Qt::AlignRight));
            if (campo) {
                v.name = QLatin1String(campo);
                v.BeforePrint = [resumo, campo = QString::fromLatin1(campo)](Element& e) {
                    ExactDecimal valor(0, 2);
                    if (resumo && resumo->Active() && !resumo->IsEmpty()) {
                        const QVariant bruto = resumo->FieldByName(campo).Value();
                        if (bruto.metaType() == QMetaType::fromType<ExactDecimal>()) valor = bruto.value<ExactDecimal>();
                        else if (!bruto.isNull()) valor = ExactDecimal::FromDouble(bruto.toDouble());
                    }
                    e.text = report::FormatValue(QVariant::fromValue(valor), kValor);
                };
            }
            x += 35;
        }
        top += 4.5;
    }
}
