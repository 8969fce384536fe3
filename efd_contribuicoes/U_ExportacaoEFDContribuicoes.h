#pragma once
// Writer of the EFD-Contribuições text file of a closed assessment period. One
// implementation serves every layout; a layout class only chooses its layout
// data (EfdLayout). The caller fills the public hand-over fields and calls
// GerarArquivo once.
#include "EfdBuffers.h"
#include "EfdLayout.h"

#include "core/ExactDecimal.h"
#include "core/TextFile.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Query;
class LinhaLida;
class EfdItens0200;
// The columns of the item lines' statement (Q_Itens0200), found by name once.
struct Colunas0200 {
    explicit Colunas0200(const Query& q);
    int estabelecimento, operacao, codItem, descricao, barra, unidade, tipo, ncm, exIpi, genero, lst, aliq;
};
class EfdFluxo;
struct EfdChave;

// A required field that the run's data leaves empty or fills outside the
// official list: its register, field and fault (1 no value, 2 outside the
// list, 3 a number below 1, 4 a key without its 44 digits), the value found
// and the document (or operation) that carries it.
struct EfdFalta {
    QString registro, campo;
    int problema = 0;
    std::optional<QString> valor;
    QString descricao;
    // The order the run's message names them in: register, field, fault, then
    // the documents by number.
    bool operator<(const EfdFalta& o) const;
};

class TF_ExportacaoEFDContribuicoes : public QObject {
    Q_OBJECT
public:
    explicit TF_ExportacaoEFDContribuicoes(QObject* AOwner = nullptr);
    ~TF_ExportacaoEFDContribuicoes() override;

    // Writes the file of the object's layout, stores it in the period row and
    // reports "Processamento Concluído!". The base class writes layout 002.
    virtual void GerarArquivo();
    // Stores the file at vCaminho as the period's ARQUIVO_EFD, in a transaction of its own.
    void GravaArquivo(int vIdApuracao, const QString& vCaminho);
    // One row of the scratch list VORTA.CLAUSULA_IN.
    void IncluirClausulaIN(int chave, const QString& caracter, double numero);

    // Hand-over fields.
    int fCodigoEmpresa = 0;
    int fIdApuracao = 0;
    QDate fDataInicial;
    QDate fDataFinal;
    int fDeduzirDevolucaoVendas = 0;
    bool fNotasSaida = false;
    bool fNotasEntrada = false;
    // the closing summary's totals, exact as the server computed them
    ExactDecimal fValorContribuicaoPis;
    ExactDecimal fCreditoAtualPis;
    ExactDecimal fCreditoAnteriorPis;
    ExactDecimal fTotalPisDevido;
    ExactDecimal fValorContribuicaoCofins;
    ExactDecimal fCreditoAtualCofins;
    ExactDecimal fCreditoAnteriorCofins;
    ExactDecimal fTotalCofinsDevido;
    QString fCaminhoEfd;
    // What goes with the stored copy: run in the transaction that stores it,
    // committed with it before "Processamento Concluído!" is shown (the
    // caller's stamps of the file). A failure leaves the earlier file and copy.
    std::function<void()> fGravaComArquivo;

    // Run state: lines of the current block and of the file, the block-M
    // ordinal, and one counter per register of the layout.
    int linhas = 0;
    int total_linhas = 0;
    int v_ordem = 0;
    double v_Registro(const QString& registro) const { return contadores_.value(registro, 0); }
    // Seconds from the start of the run to the end of each block (its closer's
    // code), in the order the blocks were written.
    std::vector<std::pair<QString, double>> TempoPorBloco;
    // Where the run's seconds went: all of them, those spent waiting for the
    // server while the file was written, and those of assembling and storing it.
    double TempoTotal = 0;
    double TempoEsperaServidor = 0;
    double TempoMontagem = 0;

protected:
    // The whole run for a layout; the layout classes call it.
    void Executa(const EfdLayout& layout);

    // The query component of a register, with the layout's statement.
    Query& Registro(const QString& registro);
    // Closes the register's query, binds every parameter it declares (the run's
    // values, overridden by extra) and opens it.
    Query& AbreRegistro(const QString& registro, const QVariantHash& extra = {});
    // Runs a statement of the layout that returns no rows, bound the same way.
    void ExecutaRegistro(const QString& registro, const QVariantHash& extra = {});
    void ExecutaComando(const QString& comando);
    // Writes the current row as a counted line of its register (quantidade > 0:
    // that many leading columns).
    void LinhaContada(const Query& query, const QString& registro, int quantidade = 0);
    // Writes a finished line (buffered) as a counted line of its register.
    void LinhaContada(const std::string& linha, const QString& registro);
    // The closer of a block: |X990|lines of the block|.
    void EncerraBloco(const QString& registroEncerramento);

    // Keeps the current row of query as a finished line.
    void IncluirLinhaBuffer(const Query& query, EfdBufferRegistros& buffer, const QString& reg, double id);
    void IncluirLinhaBuffer(const Query& query, EfdBufferBlocoM& buffer, const QString& reg);
    // Writes the kept children of a parent document, one register.
    void EscreveFilhos(double idNotaFiscal, const QString& reg);
    // Writes a block-M buffer whole and adds its lines to the block's count.
    void EscreveBufferM(const EfdBufferBlocoM& buffer);

    // Blocks A and C (EfdBlocosAC.cpp).
    struct Estabelecimento {
        int codigo;
        QString cnpj;
    };
    // The establishments of the X010 registers (the rows of 0140).
    std::vector<Estabelecimento> ListaEstabelecimentos();
    // |X010|CNPJ| (C010 with its bookkeeping indicator) as a counted line.
    void LinhaX010(const QString& reg, const Estabelecimento& e);
    // Stops the run when a company of the period's scope has documents that no
    // establishment carries.
    void VerificaEmpresasSemEstabelecimento();
    // Pass 1 of blocks A and C: the account and cost-object codes they cite,
    // gathered by the server into the scratch lists.
    void PassagemUmBlocosAC();
    // The non-blank codes of one column of a register's lines, establishment
    // by establishment, into scratch list `chave` (2 accounts, 3 cost objects).
    void ColetaCodigos(const QString& registro, const QString& coluna, int chave,
                       const std::vector<Estabelecimento>& estabelecimentos);

    // Blocks D and F (EfdBlocosDF.cpp).
    // Stops the run when the period's other operations or fixed-asset credits
    // cannot be written whole: a company no establishment carries, a process
    // number longer than the file's field.
    void VerificaOperacoesPeriodo();
    void PassagemUmBlocosDF();

    // Stops the run when a required field of the layout would come out empty
    // or outside its official list (EfdDadosObrigatorios.cpp): the run's rows
    // are checked before anything is written, the goods documents' item lines
    // as they are built (and, when the run stops anyway, before it stops), so
    // that one message names every fault.
    void VerificaDadosObrigatorios();
    void InterrompeSeFaltaremDados();
    static QString DescricaoCampo(const QString& campo);
    static QString DescricaoProblema(int problema);
    std::set<EfdFalta> faltas_;

    const EfdLayout* layout_ = nullptr;
    // The blocks after block 0; block 0 has a file of its own (bloco0_), and
    // the file is assembled from both at the end. Lines go to saida_.
    TextFile spool;
    EfdBufferRegistros CDS_Registros;
    EfdBufferBlocoM CDS_BlocoM100, CDS_BlocoM400, CDS_BlocoM500, CDS_BlocoM800;

private:
    // Which establishment, and which of its parent registers, first had rows:
    // the block's movement indicator. The query it left open is written from.
    struct Sondagem {
        QStringList registros;
        int estabelecimento = -1;  // -1: no establishment has rows
        int registro = -1;
    };
    Sondagem Sonda(const std::vector<Estabelecimento>& estabelecimentos, const QStringList& registros);
    int EscreveFluxo(EfdFluxo& fluxo, const EfdChave& chave, const QString& reg, int maximo = 0);
    // The goods documents of an establishment (C100 and its children), read in
    // one pass; with somenteFaltas, only the faults of their data are gathered.
    void DocumentosC(const QVariantHash& empresa, bool somenteFaltas = false);
    // The service documents of an establishment (A100 and its children) from
    // their statement, open at its first row, read in one pass.
    void DocumentosA(Query& q, int estabelecimento);
    // Reads a documents statement to its end, row by row, through le, which
    // appends lines to saida; the lines go to the file (unless !grava) a piece
    // at a time.
    void LeDocumentos(Query& q, std::string& saida, bool grava, const std::function<void(const LinhaLida&)>& le);
    // Counts lines built on the client, by register.
    void ContaLinhas(std::initializer_list<std::pair<const char*, int>> contagens);
    void GrupoC400(Query& c400, const QVariantHash& empresa);
    void GrupoC500(Query& c500, const QVariantHash& empresa);
    void GrupoC860(Query& c860, const QVariantHash& empresa);
    void DocumentosD100(Query& d100, const QVariantHash& empresa);
    void GrupoD200(Query& d200, const QVariantHash& empresa);
    void DocumentosD500(Query& d500, const QVariantHash& empresa);
    // The rows of a block-F register of one establishment, each followed by its process reference.
    void OperacoesF(const QString& reg, const QString& processo, const QVariantHash& empresa);
    void VinculaParametros(Query& q, const QString& registro, const QVariantHash& extra);
    // The run's item rows (pg_temp.efd_item), read once for every register that reads items.
    void PreparaItens();
    void PreparaSaidas();
    bool saidasPreparadas_ = false;
    void EscreveArquivo();
    // The period's lines of block 0 (0000 to 0111); Estabelecimentos writes
    // the establishments with what their documents cite.
    void Bloco0();
    void Registro0000();
    void Registro0001();
    void Registros0100a0111();
    void Estabelecimentos();
    // Every line of a register's statement, counted.
    void Linhas(const QString& registro, const QVariantHash& extra);
    // An establishment's item lines (0200) into itens, from the run's one
    // statement of item rows (q, in establishment order).
    void Itens0200(EfdItens0200& itens, Query& q, const Colunas0200& colunas, int estabelecimento);
    // A block without data: |X001|1| and its closer.
    void BlocoVazio(QChar bloco);
    void BlocoA();
    void BlocoC();
    void BlocoD();
    void BlocoF();
    void BlocoM();
    void Bloco1();
    // Pass 1 of the two-pass layouts: lines kept for later blocks, cited accounts.
    void PrimeiraPassagem();
    void Registros0500a0900();

    // Block M. A walker sends each row to a destination: the file or a buffer.
    using DestinoLinha = std::function<void(const Query&, const QString&)>;
    void PrimeiraPassagemM();
    void ArvoreCreditos(int imposto, const DestinoLinha& destino, bool detalhes);
    void ArvoreReceitas(int imposto, const DestinoLinha& destino);
    void Contribuicao(int imposto);
    void ConfereAjustesContribuicao();
    // An account cited by a later register, for 0500.
    void AdicionaConta(const QString& codigo);
    void ListaContagens();
    void Bloco9();
    // Stores the file made of the parts, in order, as the period's copy; with
    // montado, the parts are assembled there on the way. Errors name `nome`,
    // the file the user asked for, never the temporary files behind it.
    void ArmazenaArquivo(const QStringList& partes, const QString& montado, const QString& nome);

    TextFile bloco0_;
    TextFile* saida_ = &spool;
    QHash<QString, double> contadores_;
    QElapsedTimer relogio_;
    std::map<QString, std::unique_ptr<Query>> queries_;
};

class TF_ExportacaoEFDContribuicoes002 : public TF_ExportacaoEFDContribuicoes {
    Q_OBJECT
public:
    using TF_ExportacaoEFDContribuicoes::TF_ExportacaoEFDContribuicoes;
    void GerarArquivo() override;
};
class TF_ExportacaoEFDContribuicoes003 : public TF_ExportacaoEFDContribuicoes {
    Q_OBJECT
public:
    using TF_ExportacaoEFDContribuicoes::TF_ExportacaoEFDContribuicoes;
    void GerarArquivo() override;
};
class TF_ExportacaoEFDContribuicoes004 : public TF_ExportacaoEFDContribuicoes {
    Q_OBJECT
public:
    using TF_ExportacaoEFDContribuicoes::TF_ExportacaoEFDContribuicoes;
    void GerarArquivo() override;
};
class TF_ExportacaoEFDContribuicoes005 : public TF_ExportacaoEFDContribuicoes {
    Q_OBJECT
public:
    using TF_ExportacaoEFDContribuicoes::TF_ExportacaoEFDContribuicoes;
    void GerarArquivo() override;
};
class TF_ExportacaoEFDContribuicoes006 : public TF_ExportacaoEFDContribuicoes {
    Q_OBJECT
public:
    using TF_ExportacaoEFDContribuicoes::TF_ExportacaoEFDContribuicoes;
    void GerarArquivo() override;
};

// The writer class of a period's layout code ("002" to "005"; anything else 006).
TF_ExportacaoEFDContribuicoes* CriaExportacaoEFDContribuicoes(const QString& versaoEfd, QObject* AOwner);

// The refusal of a period whose documents are no longer those its run read
// (the run's fingerprint of them differs from today's), naming the source and
// the difference; an empty text when they match or the period keeps none.
QString DocumentosAlteradosAposApuracao(int idApuracao);
