// The one painter of the slip page: draws any filled form into a page picture
// that the preview, the printer, the PDF writer and the images replay.
#include "bkBoleto.h"
#include "bkCobranca.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

namespace bkBoleto {

namespace {

// Design pixels (96 per inch) to the page pictures' units.
constexpr double kUnidadesPorPixel = report::kUnidadesPorMm * 25.4 / 96.0;
// A wide bar or space of the bar code, in narrow ones.
constexpr int kModulosLargo = 3;

class Pintor {
public:
    // textos, when given, receives every text drawn with the rectangle it must keep to
    explicit Pintor(QPainter& p, std::vector<TextoDesenhado>* textos = nullptr) : p_(p), textos_(textos) {}

    void Pagina(const FormularioBoleto& f, int pagina);

private:
    void Secao(const SecaoBoleto& s);
    void Entrega(const SecaoBoleto& s);
    void Grade(const SecaoBoleto& s);
    void CaixaBanco(const SecaoBoleto& s, double alturaLinha);
    void ColunaDireita(const SecaoBoleto& s);
    void Beneficiario(const SecaoBoleto& s);
    void Barras(const QString& codigo, double x, double y, double h);

    // A captioned box: the frame's top and left edges, the caption above the value.
    void Caixa(double x, double y, double w, double h, const QString& titulo, const QString& valor,
               Qt::Alignment alinhamento = Qt::AlignLeft, double pontos = 8, bool negrito = false);
    // flags: Qt alignment and text flags (word wrap)
    void Texto(double x, double y, double w, double h, const QString& texto, double pontos, bool negrito = false,
               int flags = Qt::AlignLeft | Qt::AlignTop, bool italico = false);
    void Linha(double x1, double y1, double x2, double y2, double espessura = 1);

    static QRectF R(double x, double y, double w, double h)
    {
        return QRectF(x * kUnidadesPorPixel, y * kUnidadesPorPixel, w * kUnidadesPorPixel, h * kUnidadesPorPixel);
    }

    QPainter& p_;
    std::vector<TextoDesenhado>* textos_;
    double x0_ = 0, y0_ = 0;  // the current section's corner
};

QFont Fonte(double pontos, bool negrito, bool italico)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(std::max(1, static_cast<int>(std::lround(pontos * 25.4 / 72.0 * report::kUnidadesPorMm))));
    fonte.setBold(negrito);
    fonte.setItalic(italico);
    // no ligatures: the PDF's text reads back letter for letter
    fonte.setStyleStrategy(QFont::PreferNoShaping);
    return fonte;
}

// The font of the size, at most pontos, at which the text fits the rectangle
// with those flags: a long name shrinks instead of being cut at the box's edge.
QFont FonteQueCabe(const QRectF& r, const QString& texto, double pontos, bool negrito, int flags, bool italico)
{
    for (;; pontos -= 0.5) {
        QFont fonte = Fonte(pontos, negrito, italico);
        const QRectF ocupa = QFontMetricsF(fonte).boundingRect(r, flags, texto);
        if (pontos <= 5 || (ocupa.width() <= r.width() && ocupa.height() <= r.height())) return fonte;
    }
}

void Pintor::Texto(double x, double y, double w, double h, const QString& texto, double pontos, bool negrito,
                   int flags, bool italico)
{
    if (texto.isEmpty()) return;
    const QRectF r = R(x0_ + x, y0_ + y, w, h);
    const QFont fonte = FonteQueCabe(r, texto, pontos, negrito, flags, italico);
    p_.setFont(fonte);
    p_.setPen(Qt::black);
    p_.drawText(r, flags, texto);
    if (textos_) textos_->push_back({r, texto, fonte, flags});
}

void Pintor::Linha(double x1, double y1, double x2, double y2, double espessura)
{
    p_.setPen(QPen(Qt::black, espessura * kUnidadesPorPixel));
    p_.drawLine(QPointF((x0_ + x1) * kUnidadesPorPixel, (y0_ + y1) * kUnidadesPorPixel),
                QPointF((x0_ + x2) * kUnidadesPorPixel, (y0_ + y2) * kUnidadesPorPixel));
}

void Pintor::Caixa(double x, double y, double w, double h, const QString& titulo, const QString& valor,
                   Qt::Alignment alinhamento, double pontos, bool negrito)
{
    Linha(x, y, x + w, y);
    if (x > 0) Linha(x, y, x, y + h);
    Texto(x + 2, y + 1, w - 4, 9, titulo, 6);
    Texto(x + 3, y + 9, w - 6, h - 9, valor, pontos, negrito, int(alinhamento | Qt::AlignVCenter));
}

// Interleaved 2 of 5 at one design pixel (0.26 mm, 1/96 inch) per module, a
// wide element three narrow ones as the bank standard asks: the 44 digits take
// 405 pixels (107 mm) of the 415 of the box, every edge on a whole pixel, so an
// image at 96 dpi holds them unblurred; the page's margin and the blank to the
// right of the box are the quiet zones. Never stretched to the box.
void Pintor::Barras(const QString& codigo, double x, double y, double h)
{
    TbkCobCodBar barras;
    barras.Codigo = codigo;
    const QString padrao = barras.GerarPadraoBarras();
    if (padrao == QLatin1String("Erro")) return;
    int cursor = 0;
    for (qsizetype k = 0; k < padrao.size(); ++k) {
        const int largura = padrao[k] == u'1' ? kModulosLargo : 1;
        if (k % 2 == 0) p_.fillRect(R(x0_ + x + cursor, y0_ + y, largura, h), Qt::black);
        cursor += largura;
    }
}

void Pintor::CaixaBanco(const SecaoBoleto& s, double h)
{
    if (!s.Logo.isEmpty())  // the logo lies in front of the bank's name
        Texto(2, 2, 132, h - 4, s.Logo, 12, true, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, true);
    else
        Texto(2, 2, 132, h - 4, s.NomeBanco, s.FonteNomeBanco, true,
              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    Linha(136, 6, 136, h, 2);
    Linha(220, 6, 220, h, 2);
    Texto(136, 0, 84, h, s.CodigoBanco, s.FonteCodigoBanco, true, Qt::AlignCenter);
    Linha(0, h, kLarguraSecao, h, 2);
}

void Pintor::Beneficiario(const SecaoBoleto& s)
{
    const double y = 60;
    Linha(0, y, 512, y);
    if (s.MostraEnderecoBeneficiario && !s.EnderecoBeneficiario.isEmpty()) {
        Texto(2, y + 5, 46, 9, s.TituloBeneficiario, 6);
        Texto(48, y + 3, 462, 12, s.Beneficiario, 8);
        Texto(48, y + 16, 462, 8, s.EnderecoBeneficiario, 5);
    } else {
        Texto(2, y + 1, 200, 9, s.TituloBeneficiario, 6);
        Texto(8, y + 12, 502, 12, s.Beneficiario, 8);
    }
}

void Pintor::ColunaDireita(const SecaoBoleto& s)
{
    constexpr double x = 512, w = 205;
    const auto direita = Qt::AlignRight;
    Caixa(x, 37, w, 23, QStringLiteral("Vencimento"), s.Vencimento, direita, 9, true);
    Caixa(x, 60, w, 25, s.TituloAgenciaCodigo, s.AgenciaCodigo, direita);
    Caixa(x, 85, w, 24, QStringLiteral("Nosso Número"), s.NossoNumero, direita);
    Caixa(x, 109, w, 24, QStringLiteral("(=) Valor do Documento"), s.ValorDocumento, direita, 9, true);
    Caixa(x, 133, w, 26, s.TituloDesconto, s.Desconto, direita);
    Caixa(x, 159, w, 22, s.TituloOutrasDeducoes, QString(), direita);
    Caixa(x, 181, w, 25, s.TituloMora, QString(), direita);
    Caixa(x, 206, w, 23, s.TituloOutrosAcrescimos, s.OutrosAcrescimos, direita);
    Caixa(x, 229, w, 24, QStringLiteral("(=) Valor Cobrado"), s.ValorCobrado, direita);
    Caixa(x, 253, w, 29, s.TituloCpfPagador, s.CpfPagador, direita);
    // a box one line high: the code beside its caption, not under it
    Caixa(x, 282, w, 16, QStringLiteral("Código de Baixa"), QString(), direita);
    Texto(x + 64, 283, w - 67, 14, s.CodigoBaixa, 8, false, int(direita | Qt::AlignVCenter));
    Texto(x + 2, 311, w - 4, 9, s.Autenticacao, 6);
}

// The captioned grid of the payer's receipt, the registration slip and the compensation slip.
void Pintor::Grade(const SecaoBoleto& s)
{
    CaixaBanco(s, 37);
    if (s.Cabecalho2.isEmpty()) {
        Texto(225, 0, 481, 37, s.Cabecalho, s.FonteCabecalho, false,
              int((s.CabecalhoDireita ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter));
    } else {
        Texto(225, 1, 481, 16, s.Cabecalho, s.FonteCabecalho, false,
              int((s.CabecalhoDireita ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter));
        Texto(225, 17, 481, 19, s.Cabecalho2, s.FonteCabecalho2, false, Qt::AlignCenter);
    }
    Caixa(0, 37, 512, 23, s.TituloLocalPagamento, s.LocalPagamento, Qt::AlignLeft, s.FonteLocalPagamento);
    Beneficiario(s);
    Caixa(0, 85, 125, 24, s.TituloDataDocumento, s.DataDocumento);
    Caixa(125, 85, 104, 24, QStringLiteral("Número do Documento"), s.NumeroDocumento);
    Caixa(229, 85, 80, 24, QStringLiteral("Espécie Doc."), s.EspecieDoc);
    Caixa(309, 85, 72, 24, QStringLiteral("Aceite"), s.Aceite, Qt::AlignHCenter);
    Caixa(381, 85, 131, 24, QStringLiteral("Data do Processamento"), s.DataProcessamento);
    Caixa(0, 109, 96, 24, QStringLiteral("Uso do Banco"), s.UsoBanco);
    if (s.TemCIP) {
        Caixa(96, 109, 29, 24, QStringLiteral("CIP"), s.CIP);
        Caixa(125, 109, 55, 24, QStringLiteral("Carteira"), s.Carteira);
        Caixa(180, 109, 49, 24, s.TituloEspecie, s.Especie);
    } else {  // the room of the CIP goes to the currency, whose caption is longer there ("Espécie Moeda")
        Caixa(96, 109, 55, 24, QStringLiteral("Carteira"), s.Carteira);
        Caixa(151, 109, 78, 24, s.TituloEspecie, s.Especie);
    }
    if (s.TemParcela) {
        Caixa(229, 109, 76, 24, s.TituloQuantidade, QString());
        Caixa(305, 109, 76, 24, QStringLiteral("Parcela"), s.Parcela, Qt::AlignLeft, 9);
    } else {
        Caixa(229, 109, 152, 24, s.TituloQuantidade, QString());
    }
    Caixa(381, 109, 131, 24, s.TituloValor, QString());
    Linha(0, 133, 512, 133);
    Texto(2, 134, 508, 9, s.TituloInstrucoes, 6);
    Texto(4, 144, 504, 92, s.Instrucoes.join(u'\n'), 7, false, Qt::AlignJustify | Qt::AlignTop | Qt::TextWordWrap);
    Texto(4, 236, 504, 10, s.ChaveASBACE, 6, true);
    ColunaDireita(s);
    Linha(0, 253, 512, 253);
    Texto(2, 254, 200, 9, s.TituloPagador, 6);
    Texto(48, 256, 462, 42, s.Pagador.join(u'\n'), 8);
    Linha(0, 298, kLarguraSecao, 298);
    Texto(2, 299, 80, 9, s.TituloSacador, 6);
    Texto(84, 299, 250, 11, s.Sacador, 7, true);
    Texto(334, 299, 176, 11, s.SacadorCnpj, 7);
    Linha(0, 311, kLarguraSecao, 311);
    if (s.CodigoBarras) return;
    double y = 316;
    for (const QString& linha : s.Rodape) {
        Texto(0, y, 500, 9, linha, 6);
        y += 9;
    }
    if (s.CaixasSemRegistro) {
        Caixa(300, 316, 212, 22, QStringLiteral("RUA / NÚMERO / COMPLEMENTO / BAIRRO"), s.EnderecoRua);
        Caixa(300, 338, 212, 22, QStringLiteral("CEP    CIDADE    ESTADO"), s.EnderecoCidade);
        Caixa(512, 330, 205, 28, QStringLiteral("Para Uso do Banco"), QString());
    }
}

// The delivery receipt: the courier's copy with the reasons for a failed delivery.
void Pintor::Entrega(const SecaoBoleto& s)
{
    CaixaBanco(s, 30);
    Texto(225, 0, 481, 30, s.Cabecalho, s.FonteCabecalho, false, Qt::AlignRight | Qt::AlignVCenter);
    Caixa(0, 30, 300, 25, s.TituloBeneficiario, s.Beneficiario);
    Caixa(300, 30, 170, 25, s.TituloAgenciaCodigo, s.AgenciaCodigo, Qt::AlignRight);
    Caixa(0, 55, 300, 25, s.TituloPagador, s.Pagador.value(0));
    Caixa(300, 55, 170, 25, QStringLiteral("Nosso Número"), s.NossoNumero, Qt::AlignRight);
    Caixa(0, 80, 100, 25, QStringLiteral("Vencimento"), s.Vencimento);
    Caixa(100, 80, 120, 25, QStringLiteral("N. do Documento"), s.NumeroDocumento);
    Caixa(220, 80, 80, 25, QStringLiteral("Espécie Moeda"), s.Especie);
    Caixa(300, 80, 170, 25, QStringLiteral("Valor do Documento"), s.ValorDocumento, Qt::AlignRight);
    Caixa(0, 105, 150, 30, QStringLiteral("Recebi(emos) o bloqueto"), QString());
    Caixa(150, 105, 60, 30, QStringLiteral("Data"), QString());
    Caixa(210, 105, 130, 30, QStringLiteral("Assinatura"), QString());
    Caixa(340, 105, 60, 30, QStringLiteral("Data"), QString());
    Caixa(400, 105, 70, 30, QStringLiteral("Entregador"), QString());
    Caixa(0, 135, 370, 25, s.TituloLocalPagamento, s.LocalPagamento, Qt::AlignLeft, s.FonteLocalPagamento);
    Caixa(370, 135, 100, 25, QStringLiteral("Data Processamento"), s.DataProcessamento);
    Linha(0, 160, 470, 160);
    Linha(470, 30, 470, 160);
    Texto(474, 32, 240, 9, QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"), 6);
    static const char* const motivos[] = {"(  ) Mudou-se", "(  ) Recusado", "(  ) Desconhecido",
                                          "(  ) Ausente", "(  ) Não Procurado", "(  ) Endereço insuficiente",
                                          "(  ) Não existe n. indicado", "(  ) Falecido",
                                          "(  ) Outros(anotar no verso)"};
    for (int i = 0; i < 9; ++i)
        Texto(476 + (i / 5) * 120, 46 + (i % 5) * 22, 120, 12, QString::fromUtf8(motivos[i]), 7);
}

void Pintor::Secao(const SecaoBoleto& s)
{
    if (s.tipo == bkBoleto::Secao::ComprovanteEntrega) Entrega(s);
    else Grade(s);
    if (s.linhaCorte) {
        QPen pen(Qt::black, kUnidadesPorPixel, Qt::DotLine);
        p_.setPen(pen);
        const double y = (y0_ + s.altura - 4) * kUnidadesPorPixel;
        p_.drawLine(QPointF(x0_ * kUnidadesPorPixel, y), QPointF((x0_ + kLarguraSecao) * kUnidadesPorPixel, y));
    }
}

void Pintor::Pagina(const FormularioBoleto& f, int pagina)
{
    x0_ = kMargemEsquerda;
    for (const SecaoBoleto& s : f.Secoes) {
        if (s.pagina != pagina) continue;
        y0_ = s.topo;
        Secao(s);
        if (s.CodigoBarras) Barras(f.CodigoBarras, 0, 316, 49);
    }
}

}

report::Pages Paginar(const FormularioBoleto& formulario)
{
    report::Pages pages;
    pages.title = formulario.Titulo;
    pages.page.margemEsquerda = pages.page.margemDireita = pages.page.margemSuperior = pages.page.margemInferior = 0;
    const int paginas = formulario.Secoes.empty() ? 1 : formulario.Secoes.back().pagina + 1;
    for (int i = 0; i < paginas; ++i) {
        QPicture picture;
        QPainter painter(&picture);
        Pintor(painter).Pagina(formulario, i);
        painter.end();
        pages.pictures.push_back(picture);
    }
    return pages;
}

std::vector<TextoDesenhado> Textos(const FormularioBoleto& formulario, int pagina)
{
    std::vector<TextoDesenhado> textos;
    QPicture picture;
    QPainter painter(&picture);
    Pintor(painter, &textos).Pagina(formulario, pagina);
    painter.end();
    return textos;
}

QImage Renderizar(const report::Pages& pages, int pagina)
{
    QImage imagem(kLarguraPagina, kAlturaPagina, QImage::Format_RGB32);
    imagem.setDotsPerMeterX(qRound(96 / 0.0254));
    imagem.setDotsPerMeterY(qRound(96 / 0.0254));
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    report::DrawPage(painter, pages, pagina, 96 / 25.4);
    painter.end();
    return imagem;
}

}
