#pragma once
// The printed slip: one A4 page of up to four sections (delivery receipt,
// payer's receipt, registration slip, compensation slip). Filling turns a
// title into the texts of every box of one of the four forms (general, bank
// 104, bank 021, unregistered collection); one painter draws any filled form,
// once, into the page the preview, the printer, the PDF writer and the images
// replay. Positions are design pixels at 96 per inch from the page's corner.
#include "report/Report.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class TbkTitulo;

namespace bkBoleto {

enum class Formulario { Geral, Banco104, Banco021, SemRegistro };
enum class Secao { ComprovanteEntrega, ReciboPagador, FichaRegistro, FichaCompensacao };

constexpr int kLarguraPagina = 794, kAlturaPagina = 1123;  // A4 at 96 per inch
constexpr int kMargemEsquerda = 38, kMargemSuperior = 19, kLarguraSecao = 718;

// The texts of one section's boxes as filling left them. Captions that a form
// words otherwise are fields too; an empty caption is a blanked one.
struct SecaoBoleto {
    Secao tipo = Secao::FichaCompensacao;
    int altura = 0;
    bool linhaCorte = true;  // the dotted cut line at the foot
    // Where the section lies: a section that no longer fits on the page starts the next one.
    int pagina = 0, topo = kMargemSuperior;

    // Bank box: the bank's name in its size, and the logo shown in front of it.
    // No trademark images here: a logo is drawn as the bank's name in the logo style.
    QString NomeBanco;
    double FonteNomeBanco = 10;
    QString Logo;
    QString CodigoBanco;
    double FonteCodigoBanco = 18;
    // Header: one or two lines (the receipt's title and the digitable line).
    QString Cabecalho, Cabecalho2;
    double FonteCabecalho = 12, FonteCabecalho2 = 11;
    bool CabecalhoDireita = false;

    QString TituloLocalPagamento, LocalPagamento;
    double FonteLocalPagamento = 8;
    QString Vencimento;
    QString TituloBeneficiario = QStringLiteral("Beneficiário"), Beneficiario, EnderecoBeneficiario;
    bool MostraEnderecoBeneficiario = true;  // the compensation slip of bank 021 never shows it
    QString TituloAgenciaCodigo = QStringLiteral("Agência/Código Beneficiário"), AgenciaCodigo;
    QString TituloDataDocumento = QStringLiteral("Data do Documento"), DataDocumento;
    QString NumeroDocumento, EspecieDoc, Aceite, DataProcessamento, NossoNumero;
    QString UsoBanco;
    bool TemCIP = true;
    QString CIP, Carteira;
    QString TituloEspecie = QStringLiteral("Espécie"), Especie;
    QString TituloQuantidade = QStringLiteral("Quantidade"), TituloValor = QStringLiteral("Valor");
    QString ValorDocumento;
    QString TituloInstrucoes;
    QStringList Instrucoes;
    QString TituloDesconto = QStringLiteral("(-) Desconto/Abatimento"), Desconto;
    QString TituloOutrasDeducoes = QStringLiteral("(-) Outras Deduções");
    QString TituloMora = QStringLiteral("(+) Mora/Multa");
    QString TituloOutrosAcrescimos = QStringLiteral("(+) Outros Acréscimos"), OutrosAcrescimos;
    QString ValorCobrado;
    QString TituloPagador = QStringLiteral("Pagador");
    QStringList Pagador;  // name, street line, postal-code line
    QString TituloCpfPagador = QStringLiteral("CPF/CNPJ do Pagador"), CpfPagador;
    QString CodigoBaixa;
    QString TituloSacador = QStringLiteral("Sacador / Avalista "), Sacador, SacadorCnpj;
    QString Autenticacao;
    QStringList Rodape;    // the receipt's foot lines
    QString ChaveASBACE;   // bank 021: "CHAVE ASBACE: " and the key
    bool TemParcela = false;
    QString Parcela;
    // Unregistered collection's receipt: "Para Uso do Banco" and the beneficiary's two address boxes.
    bool CaixasSemRegistro = false;
    QString EnderecoRua, EnderecoCidade;
    bool CodigoBarras = false;
};

struct FormularioBoleto {
    Formulario tipo = Formulario::Geral;
    QString Titulo;          // the print job's name
    QString CodigoBarras;    // the 44 digits drawn in the compensation slip
    QString LinhaDigitavel;
    std::vector<SecaoBoleto> Secoes;  // top to bottom, printed ones only
};

// The form a title is printed with, by the beneficiary's bank code as stored.
Formulario EscolherFormulario(const TbkTitulo& titulo);
// Fills the form from the title; raises on an invalid nosso número, a bank
// without class or a title whose bar code cannot be built.
FormularioBoleto Preencher(TbkTitulo& titulo, Formulario formulario);
// The standard instruction lines (protest, rebate, discount, interest).
QStringList InstrucoesPadrao(const TbkTitulo& titulo);

// The section of that kind; nullptr when it is not printed.
const SecaoBoleto* SecaoImpressa(const FormularioBoleto& formulario, Secao secao);
// One text as the painter draws it: the rectangle it must keep to (in the
// pages' units), the text, its font and the alignment and wrap flags.
struct TextoDesenhado {
    QRectF caixa;
    QString texto;
    QFont fonte;
    int flags;
};
// The texts of one page, as Paginar draws them.
std::vector<TextoDesenhado> Textos(const FormularioBoleto& formulario, int pagina);

// The pages, drawn once.
report::Pages Paginar(const FormularioBoleto& formulario);
// A page rendered at 96 pixels per inch, 794 × 1123, white background.
QImage Renderizar(const report::Pages& pages, int pagina);

}
