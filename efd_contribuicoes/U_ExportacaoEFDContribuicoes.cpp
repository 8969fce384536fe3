#include "U_ExportacaoEFDContribuicoes.h"

#include "EfdLinhaLida.h"

#include "Rotinas.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "core/SystemError.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "report/ArquivoDestino.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <utility>

namespace {
const QString kSeparador = QStringLiteral("|");

// Registers that never enter the count list: block 9 lists them itself.
bool RegistroDoBloco9(const QString& reg) { return reg.startsWith(QLatin1Char('9')); }

// Called while a failed run's error is being handled: one box says the file
// was not made and, under it, why; the error then ends the operation without
// a second box. A silent end was told already: only the first text shows.
void MostraFalha(const QString& texto)
{
    try {
        throw;
    } catch (const EAbort&) {
        MessageDlg(texto, TipoMensagem::Informacao, mbOK);
    } catch (Exception& e) {
        MessageDlg(texto + QLatin1Char('\n') + e.Message(), TipoMensagem::Informacao, mbOK);
        e.MarcaMostrada();
    } catch (const std::exception& e) {
        MessageDlg(texto + QLatin1Char('\n') + QString::fromUtf8(e.what()), TipoMensagem::Informacao, mbOK);
        Abort();
    }
}
}

TF_ExportacaoEFDContribuicoes::TF_ExportacaoEFDContribuicoes(QObject* AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("F_ExportacaoEFDContribuicoes"));
}

TF_ExportacaoEFDContribuicoes::~TF_ExportacaoEFDContribuicoes() = default;

void TF_ExportacaoEFDContribuicoes::GerarArquivo() { Executa(EfdLayout::Versao(2)); }
void TF_ExportacaoEFDContribuicoes002::GerarArquivo() { Executa(EfdLayout::Versao(2)); }
void TF_ExportacaoEFDContribuicoes003::GerarArquivo() { Executa(EfdLayout::Versao(3)); }
void TF_ExportacaoEFDContribuicoes004::GerarArquivo() { Executa(EfdLayout::Versao(4)); }
void TF_ExportacaoEFDContribuicoes005::GerarArquivo() { Executa(EfdLayout::Versao(5)); }
void TF_ExportacaoEFDContribuicoes006::GerarArquivo() { Executa(EfdLayout::Versao(6)); }

TF_ExportacaoEFDContribuicoes* CriaExportacaoEFDContribuicoes(const QString& versaoEfd, QObject* AOwner)
{
    switch (EfdLayout::DoCodigo(versaoEfd).numero) {
    case 2: return new TF_ExportacaoEFDContribuicoes002(AOwner);
    case 3: return new TF_ExportacaoEFDContribuicoes003(AOwner);
    case 4: return new TF_ExportacaoEFDContribuicoes004(AOwner);
    case 5: return new TF_ExportacaoEFDContribuicoes005(AOwner);
    default: return new TF_ExportacaoEFDContribuicoes006(AOwner);
    }
}

// ---------------------------------------------------------------- the run

void TF_ExportacaoEFDContribuicoes::Executa(const EfdLayout& layout)
{
    layout_ = &layout;
    linhas = 0;
    total_linhas = 0;
    v_ordem = 0;
    contadores_.clear();
    TempoPorBloco.clear();
    relogio_.start();
    for (const QString& reg : layout.registros) contadores_.insert(reg, 0);
    CDS_Registros.Limpa();
    for (EfdBufferBlocoM* b : {&CDS_BlocoM100, &CDS_BlocoM400, &CDS_BlocoM500, &CDS_BlocoM800}) b->Limpa();

    Query probe;
    Database& db = probe.GetDatabase();
    const qint64 esperaInicial = db.WaitNanoseconds();
    try {
        ArquivoDestino arquivo(fCaminhoEfd);
        // block 0 and the blocks after it are written apart, in temporary files
        // beside the destination that go with the run: block 0 lists what the
        // later blocks cite, and is written when they are known
        const ArquivoDestino parteBloco0(fCaminhoEfd), parteCorpo(fCaminhoEfd);
        bloco0_.Rewrite(parteBloco0.Temporario(), fCaminhoEfd);
        spool.Rewrite(parteCorpo.Temporario(), fCaminhoEfd);
        // Every register reads one snapshot of the database.
        {
            Transacao leitura(db, Database::Isolation::RepeatableRead);
            // an establishment's documents and items are sorted in memory, not on disk
            ExecutaComando(QStringLiteral("SET LOCAL work_mem = '128MB'"));
            // many short statements: compiling each one's expressions costs more than it saves
            ExecutaComando(QStringLiteral("SET LOCAL jit = off"));
            ExecutaComando(QStringLiteral("SET LOCAL client_min_messages = warning"));
            EscreveArquivo();
            bloco0_.Close();
            spool.Close();
            leitura.Commit();
        }
        queries_.clear();
        TempoEsperaServidor = (db.WaitNanoseconds() - esperaInicial) / 1e9;
        const qint64 inicioMontagem = relogio_.nsecsElapsed();

        // The file is assembled in its order while it is sent as the stored
        // copy. The copy is committed only once the file has its final name,
        // and the earlier file comes back when the commit fails.
        Transacao gravacao(db);
        ArmazenaArquivo({bloco0_.Path(), spool.Path()}, arquivo.Temporario(), fCaminhoEfd);
        if (fGravaComArquivo) fGravaComArquivo();
        arquivo.Publica();
        gravacao.Commit();
        arquivo.Confirma();
        TempoMontagem = (relogio_.nsecsElapsed() - inicioMontagem) / 1e9;
        TempoTotal = relogio_.nsecsElapsed() / 1e9;
    } catch (...) {
        queries_.clear();
        for (TextFile* parte : {&bloco0_, &spool}) {
            if (!parte->IsOpen()) continue;
            try { parte->Close(); } catch (const std::exception&) {}
        }
        MostraFalha(tr("Erro ao tentar gerar o arquivo!"));
        throw;
    }
    MessageDlg(tr("Processamento Concluído!"), TipoMensagem::Informacao, mbOK);
}

void TF_ExportacaoEFDContribuicoes::EscreveArquivo()
{
    // block M is the run's results: the documents written beside it must be
    // those the run read (checked in the file's own snapshot)
    const QString alterados = DocumentosAlteradosAposApuracao(fIdApuracao);
    if (!alterados.isEmpty()) throw Exception(alterados);
    LimpaClausulaIN(1);
    if (layout_->duasPassagens) {
        LimpaClausulaIN(2);
        LimpaClausulaIN(3);
    }
    // the input notes with credit of every establishment, computed once for
    // the many register statements that read them
    AbreRegistro(QStringLiteral("PREPARA_CONJUNTOS")).Close();
    PreparaItens();
    VerificaEmpresasSemEstabelecimento();
    VerificaOperacoesPeriodo();
    VerificaDadosObrigatorios();
    // the period's lines of block 0, which later blocks read values of
    saida_ = &bloco0_;
    Bloco0();
    const int linhasBloco0 = std::exchange(linhas, 0);
    if (layout_->duasPassagens) PrimeiraPassagem();
    // Every block after block 0, in its order, each opened by whether it has data.
    saida_ = &spool;
    BlocoA();
    BlocoC();
    // the goods documents' item lines were checked as they were built
    InterrompeSeFaltaremDados();
    BlocoD();
    BlocoF();
    if (EfdLayout::TemBlocoI(fDataInicial)) BlocoVazio(QLatin1Char('I'));
    BlocoM();
    if (EfdLayout::TemBlocoP(fDataInicial)) BlocoVazio(QLatin1Char('P'));
    Bloco1();
    // block 0's establishments with what their documents cite, and the accounts
    // and cost centres the file cites
    saida_ = &bloco0_;
    linhas = linhasBloco0;
    Estabelecimentos();
    if (layout_->duasPassagens) Registros0500a0900();
    EncerraBloco(QStringLiteral("0990"));
    saida_ = &spool;
    ListaContagens();
    Bloco9();
    AbreRegistro(QStringLiteral("LIBERA_CONJUNTOS")).Close();
    ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_item, pg_temp.efd_citado, "
                                  "pg_temp.efd_citado_item, pg_temp.efd_material, pg_temp.efd_documento_escolhido, "
                                  "pg_temp.efd_informacao, pg_temp.efd_receita, pg_temp.efd_saida"));
}

// The period's output rows summed once for the run, for 0111 and 0900: only
// when one of them is written, the first time.
void TF_ExportacaoEFDContribuicoes::PreparaSaidas()
{
    if (saidasPreparadas_) return;
    ExecutaRegistro(QStringLiteral("PREPARA_SAIDAS"));
    saidasPreparadas_ = true;
}

void TF_ExportacaoEFDContribuicoes::PreparaItens()
{
    // a run left unfinished in this session (its transaction rolled back)
    // leaves nothing; a run inside a caller's transaction may
    ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_item, pg_temp.efd_documento_escolhido, "
                                  "pg_temp.efd_item_escolhido, pg_temp.efd_item_forma, "
                                  "pg_temp.efd_citado, pg_temp.efd_citado_item, pg_temp.efd_material, "
                                  "pg_temp.efd_informacao, pg_temp.efd_receita, pg_temp.efd_saida"));
    // The description the goods items' lines write of each material: its
    // principal product's, else its own name; looked up by the item rows.
    ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_material AS "
                                  "SELECT m.codigo_material, coalesce(p.descricao, m.nome) descricao "
                                  "FROM vorta_mat.material m "
                                  "LEFT JOIN vorta_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1"));
    ExecutaComando(QStringLiteral("ALTER TABLE pg_temp.efd_material ADD PRIMARY KEY (codigo_material)"));
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_material"));
    // What the goods documents' lines cite, per establishment, gathered as
    // they are written (EfdCitados) for block 0: its lists ('P' partners, 'U'
    // units and CFOPs, 'A' accounts) and its items, with the types of the
    // columns they come from.
    ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_citado (estabelecimento integer NOT NULL, lista char(1) NOT NULL, "
                                  "id_entidade integer, unidade_medida varchar(6), cfop numeric(9,4), conta varchar(40))"));
    ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_citado_item (estabelecimento integer NOT NULL, "
                                  "codigo_material integer, codigo_produto varchar(30), descricao varchar(200), "
                                  "unidade_medida varchar(6), ncm varchar(10), aliquota_icms numeric(7,4))"));
    // which documents, then which rows, each analysed, so that reading their
    // items and then the rows' columns is planned for their real number
    ExecutaRegistro(QStringLiteral("ESCOLHE_DOCUMENTOS"));
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_documento_escolhido"));
    ExecutaRegistro(QStringLiteral("ESCOLHE_ITENS"));
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_item_escolhido"));
    // The item rows split by establishment (partitions by hash of its code):
    // each register statement reads one establishment, whose rows then lie
    // together instead of spread over the whole table as the period's notes
    // are. The table takes the statement's columns, then its rows.
    const QStringList itens = layout_->Sql(QStringLiteral("PREPARA_ITENS"));
    const auto executaItens = [this](QStringList sql) {
        Query q;
        q.SQL = std::move(sql);
        VinculaParametros(q, QStringLiteral("PREPARA_ITENS"), {});
        q.ExecSQL();
    };
    executaItens(QStringList{QStringLiteral("CREATE TEMP TABLE efd_item_forma AS")} + itens
                 + QStringList{QStringLiteral("WITH NO DATA")});
    ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_item (LIKE pg_temp.efd_item_forma) PARTITION BY HASH (estabelecimento)"));
    constexpr int kPartesItens = 8;
    for (int parte = 0; parte < kPartesItens; ++parte)
        ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_item_p%1 PARTITION OF pg_temp.efd_item "
                                      "FOR VALUES WITH (MODULUS %2, REMAINDER %1)").arg(parte).arg(kPartesItens));
    ExecutaComando(QStringLiteral("DROP TABLE pg_temp.efd_item_forma"));
    executaItens(QStringList{QStringLiteral("INSERT INTO pg_temp.efd_item")} + itens);
    // the chosen documents stay for the check of their data (VerificaDadosObrigatorios)
    ExecutaComando(QStringLiteral("DROP TABLE pg_temp.efd_item_escolhido"));
    // one index for the statements that read an establishment's family or
    // register (a register belongs to one family: an index condition either way)
    ExecutaComando(QStringLiteral("CREATE INDEX ON pg_temp.efd_item (estabelecimento, familia, registro)"));
    // the planner sees the run's real sizes
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_item (estabelecimento, familia, registro, tipo_nota, id_nota_fiscal)"));
    // the documents' complementary texts and their codes, chosen once per
    // establishment for every register that cites them
    ExecutaRegistro(QStringLiteral("PREPARA_INFORMACOES"));
    ExecutaComando(QStringLiteral("CREATE INDEX ON pg_temp.efd_informacao (estabelecimento, id_nota_fiscal)"));
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_informacao"));
    saidasPreparadas_ = false;
    // the revenue without contribution, read by the required-data check and block M
    ExecutaRegistro(QStringLiteral("PREPARA_RECEITAS"));
}

// ---------------------------------------------------------------- queries and lines

Query& TF_ExportacaoEFDContribuicoes::Registro(const QString& registro)
{
    auto& slot = queries_[registro];
    if (!slot) {
        slot = std::make_unique<Query>(this);
        slot->setObjectName(QStringLiteral("Q_Registro") + registro);
        slot->SQL = layout_->Sql(registro);
        // Server cursor in batches: memory does not grow with the period.
        slot->UniDirectional = true;
        slot->FetchSize = 5000;
    }
    return *slot;
}

Query& TF_ExportacaoEFDContribuicoes::AbreRegistro(const QString& registro, const QVariantHash& extra)
{
    Query& q = Registro(registro);
    q.Close();
    VinculaParametros(q, registro, extra);
    q.Open();
    return q;
}

void TF_ExportacaoEFDContribuicoes::ExecutaRegistro(const QString& registro, const QVariantHash& extra)
{
    Query q;
    q.SQL = layout_->Sql(registro);
    VinculaParametros(q, registro, extra);
    q.ExecSQL();
}

void TF_ExportacaoEFDContribuicoes::ExecutaComando(const QString& comando)
{
    Query q;
    q.SQL = QStringList{comando};
    q.ExecSQL();
}

void TF_ExportacaoEFDContribuicoes::VinculaParametros(Query& q, const QString& registro, const QVariantHash& extra)
{
    for (const QString& nome : q.ParamNames()) {
        const QString chave = nome.toUpper();
        Param& p = q.ParamByName(nome);
        if (extra.contains(chave)) p.SetValue(extra.value(chave));
        else if (chave == QLatin1String("ID_APURACAO_PIS_COFINS")) p.SetAsFloat(fIdApuracao);
        else if (chave == QLatin1String("CODIGO_EMPRESA")) p.SetAsInteger(fCodigoEmpresa);
        else if (chave == QLatin1String("DATA_INICIAL")) p.SetAsDate(fDataInicial);
        else if (chave == QLatin1String("DATA_FINAL")) p.SetAsDate(fDataFinal);
        else if (chave == QLatin1String("LAYOUT")) p.SetAsInteger(layout_->numero);
        else if (chave == QLatin1String("COD_VER")) p.SetAsString(layout_->codigo);
        else if (chave == QLatin1String("DEDUZIR_DEVOLUCAO_VENDAS")) p.SetAsInteger(fDeduzirDevolucaoVendas);
        else throw Exception(tr("Parâmetro %1 do registro %2 sem valor.").arg(nome, registro));
    }
}

void TF_ExportacaoEFDContribuicoes::LinhaContada(const Query& query, const QString& registro, int quantidade)
{
    GravaLinhaArquivo(query, quantidade, kSeparador, *saida_, 1);
    ++linhas;
    ++total_linhas;
    contadores_[registro] += 1;
}

void TF_ExportacaoEFDContribuicoes::LinhaContada(const std::string& linha, const QString& registro)
{
    saida_->Write(linha);
    saida_->WriteLineEnd();
    ++linhas;
    ++total_linhas;
    contadores_[registro] += 1;
}

void TF_ExportacaoEFDContribuicoes::LeDocumentos(Query& q, std::string& saida, bool grava,
                                                 const std::function<void(const LinhaLida&)>& le)
{
    for (; !q.Eof(); q.Next()) {
        const PGresult* r = nullptr;
        int i = -1;
        if (!q.CurrentServerRow(r, i)) throw Exception(QStringLiteral("Linha do documento indisponível."));
        le(LinhaLida(r, i));
        if (saida.size() < (1u << 16)) continue;
        if (grava) saida_->WriteConverted(saida);
        saida.clear();
    }
    q.Close();
}

void TF_ExportacaoEFDContribuicoes::ContaLinhas(std::initializer_list<std::pair<const char*, int>> contagens)
{
    for (const auto& [reg, n] : contagens) {
        contadores_[QString::fromLatin1(reg)] += n;
        linhas += n;
        total_linhas += n;
    }
}

void TF_ExportacaoEFDContribuicoes::EncerraBloco(const QString& registroEncerramento)
{
    saida_->Write((QStringLiteral("|%1|%2|\r\n").arg(registroEncerramento).arg(linhas + 1)).toStdString());
    contadores_[registroEncerramento] += 1;
    ++total_linhas;
    linhas = 0;
    TempoPorBloco.emplace_back(registroEncerramento, relogio_.nsecsElapsed() / 1e9);
}

void TF_ExportacaoEFDContribuicoes::IncluirLinhaBuffer(const Query& query, EfdBufferRegistros& buffer,
                                                       const QString& reg, double id)
{
    std::string linha;
    MontaLinhaArquivo(query, 0, kSeparador, 1, linha);
    buffer.Inclui(reg, id, std::move(linha));
}

void TF_ExportacaoEFDContribuicoes::IncluirLinhaBuffer(const Query& query, EfdBufferBlocoM& buffer, const QString& reg)
{
    std::string linha;
    MontaLinhaArquivo(query, 0, kSeparador, 1, linha);
    buffer.Inclui(reg, v_ordem, std::move(linha));
    contadores_[reg] += 1;
    ++v_ordem;
}

void TF_ExportacaoEFDContribuicoes::EscreveFilhos(double idNotaFiscal, const QString& reg)
{
    for (const std::string* linha : CDS_Registros.Linhas(reg, idNotaFiscal)) LinhaContada(*linha, reg);
}

void TF_ExportacaoEFDContribuicoes::EscreveBufferM(const EfdBufferBlocoM& buffer)
{
    // counted when kept; here only the block and file totals grow
    for (const auto& l : buffer.Linhas()) {
        saida_->Write(l.conteudo);
        saida_->WriteLineEnd();
    }
    const int n = static_cast<int>(buffer.Linhas().size());
    linhas += n;
    total_linhas += n;
}

void TF_ExportacaoEFDContribuicoes::BlocoVazio(QChar bloco)
{
    const QString abertura = bloco + QStringLiteral("001");
    LinhaContada(QStringLiteral("|%1|1|").arg(abertura).toStdString(), abertura);
    EncerraBloco(bloco + QStringLiteral("990"));
}

void TF_ExportacaoEFDContribuicoes::PrimeiraPassagem()
{
    PassagemUmBlocosAC();
    PassagemUmBlocosDF();
    PrimeiraPassagemM();
}

// ---------------------------------------------------------------- counts and block 9

void TF_ExportacaoEFDContribuicoes::IncluirClausulaIN(int chave, const QString& caracter, double numero)
{
    Query q;
    q.SQL = QStringList{QStringLiteral("INSERT INTO /*PRG# 8819*/ VORTA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO ) "),
                        QStringLiteral("VALUES ( :CHAVE , :CARACTER, :NUMERO)")};
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    q.ParamByName(QStringLiteral("CARACTER")).SetAsString(caracter);
    q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(numero);
    q.ExecSQL();
}

void TF_ExportacaoEFDContribuicoes::ListaContagens()
{
    // One statement for the whole list, zero counts included.
    QStringList codigos, numeros;
    for (const QString& reg : layout_->registros) {
        if (RegistroDoBloco9(reg)) continue;
        codigos << reg;
        numeros << QString::number(static_cast<qint64>(contadores_.value(reg)));
    }
    Query q;
    q.SQL = QStringList{
        QStringLiteral("INSERT INTO /*PRG# 8819*/ VORTA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO ) "),
        QStringLiteral("SELECT 1, t.caracter, t.numero"),
        QStringLiteral("  FROM unnest(CAST(:CARACTERES AS text[]), CAST(:NUMEROS AS numeric[])) t(caracter, numero)")};
    q.ParamByName(QStringLiteral("CARACTERES")).SetAsString(QLatin1Char('{') + codigos.join(QLatin1Char(',')) + QLatin1Char('}'));
    q.ParamByName(QStringLiteral("NUMEROS")).SetAsString(QLatin1Char('{') + numeros.join(QLatin1Char(',')) + QLatin1Char('}'));
    q.ExecSQL();
}

void TF_ExportacaoEFDContribuicoes::Bloco9()
{
    linhas = 0;
    Query& abertura = AbreRegistro(QStringLiteral("9001"), {{QStringLiteral("TEM_MOVIMENTO"), 1}});
    LinhaContada(abertura, QStringLiteral("9001"));
    abertura.Close();
    IncluirClausulaIN(1, QStringLiteral("9001"), v_Registro(QStringLiteral("9001")));

    Query& contagens = AbreRegistro(QStringLiteral("9900"));
    for (; !contagens.Eof(); contagens.Next()) LinhaContada(contagens, QStringLiteral("9900"));
    contagens.Close();

    const auto linha = [this](const QString& texto) {
        saida_->Write(texto.toStdString());
        saida_->WriteLineEnd();
    };
    linha(QStringLiteral("|9900|9900|%1|").arg(static_cast<qint64>(v_Registro(QStringLiteral("9900"))) + 3));
    linha(QStringLiteral("|9900|9990|1|"));
    linha(QStringLiteral("|9900|9999|1|"));
    linhas += 3;
    total_linhas += 3;
    linha(QStringLiteral("|9990|%1|").arg(linhas + 2));
    total_linhas += 1;
    linha(QStringLiteral("|9999|%1|").arg(total_linhas + 1));
    TempoPorBloco.emplace_back(QStringLiteral("9990"), relogio_.nsecsElapsed() / 1e9);
}
