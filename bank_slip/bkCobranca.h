#pragma once
// The slip (título), its parties and the collection of slips exchanged with a
// bank. Everything that depends on the bank goes to the bank class of the
// beneficiary's bank code (bkClasses.h).
#include "bkTipos.h"
#include "bkValor.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

class TbkEndereco {
public:
    QString Rua, Numero, Complemento, Bairro, Cidade, EMail;

    const QString& Estado() const { return estado_; }
    // At most two letters (the state's abbreviation); a longer text is refused.
    void SetEstado(const QString& valor);
    const QString& CEP() const { return cep_; }
    // Keeps the digits only; more than eight digits are refused.
    void SetCEP(const QString& valor);

private:
    QString estado_, cep_;
};

// A bank by its FEBRABAN three-digit code.
class TbkBanco {
public:
    const QString& Codigo() const { return codigo_; }
    // Normalised to three digits; "000" (and empty) clears the code.
    void SetCodigo(const QString& valor);
    // The code's check digit; empty without a code.
    QString Digito() const;
    // The display name, from the bank class.
    QString Nome() const;

private:
    QString codigo_;
};

class TbkContaBancaria {
public:
    TbkBanco Banco;
    QString CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    QString BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente, DigitoContaCorrespondente;
    QString CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    int ImprimirDigitoBoleto = 0;  // 1: the nosso número is printed with "-" and its digit
    int NossoNumeroRegraPadrao = 0;
    QString BoletoResponsabilidade;
};

class TbkPessoa {
public:
    virtual ~TbkPessoa() = default;
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial;
    TbkEndereco Endereco;
    TbkContaBancaria ContaBancaria;
};

class TbkCedente : public TbkPessoa {
public:
    QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente, DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
};

// A computed bar code with its digitable line and Interleaved 2 of 5 image.
class TbkCobCodBar {
public:
    QString Codigo;
    QString LinhaDigitavel() const;
    QImage Imagem() const;
    // Elements "0" (narrow) and "1" (wide), bar first; "Erro" for a non-digit.
    QString GerarPadraoBarras() const;
};

// The plain fields of a slip, copied together by TbkTitulo::Assign.
struct TbkTituloDados {
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal, MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    // Unset dates are invalid QDateTime values.
    QDateTime DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito;
    QDateTime DataAbatimento, DataDesconto, DataMoraJuros, DataProtesto, DataBaixa;
    bkValor ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorMoraJuros;
    bkValor ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    bkValor DescontoAbatimento, ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 0: unregistered collection
    QString DataJuliana;
    QString ChaveASBACE;  // set by CodigoBarra for bank 021
    int GeraObsevacaoPadraoVariaveis = 0;
};

class TbkTitulo : public TbkTituloDados {
public:
    TbkTitulo();
    virtual ~TbkTitulo();
    TbkTitulo(const TbkTitulo&) = delete;
    TbkTitulo& operator=(const TbkTitulo&) = delete;

    QString Name;
    int Tag = 0;

    // The slip owns its parties; the setters hand a new one to the slip.
    TbkCedente& Cedente() const { return *cedente_; }
    TbkPessoa& Sacado() const { return *sacado_; }
    TbkPessoa& SacadoAvalista() const { return *avalista_; }
    void SetCedente(std::unique_ptr<TbkCedente> c);
    void SetSacado(std::unique_ptr<TbkPessoa> p);
    void SetSacadoAvalista(std::unique_ptr<TbkPessoa> p);

    // A copy of every field of another slip (its name and tag stay).
    void Assign(const TbkTitulo& origem);

    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    QString CalcularDigitoNossoNumero() const;
    // The 44-digit bar code; sets ChaveASBACE. Throws on a slip that cannot be encoded.
    TbkCobCodBar CodigoBarra();
    // The printed slip (one A4 page of the form the bank prints with).
    // Opens the preview window modally.
    void Visualizar(QWidget* parent = nullptr);
    // Prints one copy on the default printer; raises when there is none.
    void Imprimir();
    // Writes the slip to a PDF file in the temporary folder and returns its path;
    // MensagemInstrucao gets the receipt's instruction lines. Operacao "I" also
    // prints, "V" also previews.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // Page 1 of the general form at 96 pixels per inch, one bit per pixel.
    QImage ImagemBoleto();
    // The compensation slip of ImagemBoleto, from its own top to the page's foot.
    QImage ImagemFichaCompensacao();

    static QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3);

private:
    std::unique_ptr<TbkCedente> cedente_;
    std::unique_ptr<TbkPessoa> sacado_, avalista_;
};

// The slips of a collection; the list owns its items.
class TbkTituloList {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    // Appends a copy of ATitulo; the caller keeps its slip.
    int Add(const TbkTitulo& ATitulo);
    void Insert(int Index, std::unique_ptr<TbkTitulo> ATitulo);
    TbkTitulo& Items(int Index) const { return *itens_.at(Index); }
    // Stores the slip itself, freeing the one it replaces.
    void SetItems(int Index, std::unique_ptr<TbkTitulo> ATitulo);
    int Remove(const TbkTitulo* ATitulo);
    int IndexOf(const TbkTitulo* ATitulo) const;
    // First index from AStartAt on whose slip is a T (AExact) or derives from T.
    template <class T> int FindInstanceOf(bool AExact, int AStartAt = 0) const
    {
        for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
            const TbkTitulo* t = itens_[i].get();
            if (AExact ? typeid(*t) == typeid(T) : dynamic_cast<const T*>(t) != nullptr) return i;
        }
        return -1;
    }
    void Clear() { itens_.clear(); }

private:
    std::vector<std::unique_ptr<TbkTitulo>> itens_;
};

class TbkCobranca {
public:
    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TbkTituloList& Titulos() { return titulos_; }
    const TbkTituloList& Titulos() const { return titulos_; }

    // Has the first title's bank write the remittance into NomeArquivo (whole
    // or not at all); false when the bank wrote nothing.
    bool GerarRemessa();
    // Recognises the return file NomeArquivo as CNAB240 or CNAB400 and has the
    // bank of its header read it into Titulos; false for two lines or fewer.
    bool LerRetorno();
    // The 80-column text report of the file's attributes and every slip.
    QStringList Relatorio() const;

private:
    TbkTituloList titulos_;
};
