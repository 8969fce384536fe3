#include "U_ExportacaoEFDContribuicoes.h"

#include "Rotinas.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "core/SystemError.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {
const QString kSeparador = QStringLiteral("|");

// Codes of block 0 and the size of their register field: a code that does not
// fit cannot be cut (the documents cite it whole), so it stops the run.
struct TamanhoCodigo {
    const char* registro;
    const char* coluna;
    const char* campo;
    int maximo;
};
constexpr TamanhoCodigo kTamanhosCodigos[] = {
    {"0140", "ie", "IE", 14},           {"0150", "cod_part", "COD_PART", 60}, {"0150", "ie", "IE", 14},
    {"0150", "suframa", "SUFRAMA", 9},  {"0190", "unid", "UNID", 6},         {"0200", "cod_item", "COD_ITEM", 60},
    {"0200", "unid_inv", "UNID_INV", 6}, {"0200", "cod_ncm", "COD_NCM", 8},  {"0200", "ex_ipi", "EX_IPI", 3},
    {"0200", "cod_lst", "COD_LST", 5},  {"0400", "cod_nat", "COD_NAT", 10},  {"0450", "cod_inf", "COD_INF", 6},
    {"0500", "cod_cta", "COD_CTA", 255}, {"0500", "cod_cta_ref", "COD_CTA_REF", 60},
    {"0600", "cod_ccus", "COD_CCUS", 255},
};

bool SoDigitos(const QString& s, int quantidade)
{
    if (s.size() != quantidade) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Registers that never enter the count list: block 9 lists them itself.
bool RegistroDoBloco9(const QString& reg) { return reg.startsWith(QLatin1Char('9')); }

[[noreturn]] void FalhaArquivo(const QString& caminho, const QString& detalhe)
{
    throw EInOutError(QCoreApplication::translate("TF_ExportacaoEFDContribuicoes", "Não foi possível gravar o arquivo %1: %2").arg(caminho, detalhe));
}

// An empty file beside the destination, so the rename that publishes the
// finished file stays inside one file system; it gets the permissions a newly
// created file would have.
QString CriaTemporario(const QString& destino)
{
    const QFileInfo info(destino);
    if (info.fileName().isEmpty()) FalhaArquivo(destino, QCoreApplication::translate("TF_ExportacaoEFDContribuicoes", "caminho sem nome de arquivo."));
    if (!info.absoluteDir().exists()) FalhaArquivo(destino, QCoreApplication::translate("TF_ExportacaoEFDContribuicoes", "a pasta não existe."));
    QTemporaryFile tmp(info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    tmp.setAutoRemove(false);
    if (!tmp.open()) FalhaArquivo(destino, FileErrorText(tmp));
    const QString caminho = tmp.fileName();
    tmp.close();
    const mode_t mascara = umask(0);
    umask(mascara);
    chmod(QFile::encodeName(caminho).constData(), 0666 & ~mascara);
    return caminho;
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
    const QString destino = fCaminhoEfd;
    QString temporario;
    bool publicado = false;
    try {
        temporario = CriaTemporario(destino);
        spool.Rewrite(temporario);
        // Both passes and every register read one snapshot of the database.
        {
            Transacao leitura(db, Database::Isolation::RepeatableRead);
            // an establishment's documents and items are sorted in memory, not on disk
            Query memoria;
            memoria.SQL = QStringList{QStringLiteral("SET LOCAL work_mem = '128MB'")};
            memoria.ExecSQL();
            // many short statements: compiling each one's expressions costs more than it saves
            ExecutaComando(QStringLiteral("SET LOCAL jit = off"));
            ExecutaComando(QStringLiteral("SET LOCAL client_min_messages = warning"));
            EscreveArquivo();
            spool.Close();
            leitura.Commit();
        }
        queries_.clear();

        // The stored copy and the published file go together: the copy is
        // committed only once the file has its final name.
        Transacao gravacao(db);
        ArmazenaArquivo(temporario);
        if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0) {
            const int erro = errno;
            FalhaArquivo(destino, SystemErrorText(erro));
        }
        publicado = true;
        gravacao.Commit();
    } catch (...) {
        queries_.clear();
        if (spool.IsOpen()) {
            try { spool.Close(); } catch (const std::exception&) {}
        }
        if (!temporario.isEmpty()) QFile::remove(temporario);
        if (publicado) QFile::remove(destino);  // its stored copy was not committed
        MessageDlg(tr("Erro ao tentar gerar o arquivo!"), TipoMensagem::Informacao, mbOK);
        throw;
    }
    MessageDlg(tr("Processamento Concluído!"), TipoMensagem::Informacao, mbOK);
}

void TF_ExportacaoEFDContribuicoes::EscreveArquivo()
{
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
    Bloco0();
    if (layout_->duasPassagens) {
        PrimeiraPassagem();
        Registros0500a0900();
    }
    EncerraBloco(QStringLiteral("0990"));
    // Every block of the layout, in its order, each opened by whether it has data.
    BlocoA();
    BlocoC();
    BlocoD();
    BlocoF();
    if (EfdLayout::TemBlocoI(fDataInicial)) BlocoVazio(QLatin1Char('I'));
    BlocoM();
    if (EfdLayout::TemBlocoP(fDataInicial)) BlocoVazio(QLatin1Char('P'));
    Bloco1();
    ListaContagens();
    Bloco9();
    AbreRegistro(QStringLiteral("LIBERA_CONJUNTOS")).Close();
    ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_item, pg_temp.efd_0200"));
}

void TF_ExportacaoEFDContribuicoes::PreparaItens()
{
    // a run left unfinished in this session (its transaction rolled back)
    // leaves nothing; a run inside a caller's transaction may
    ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_item, pg_temp.efd_documento_escolhido, "
                                  "pg_temp.efd_item_escolhido, pg_temp.efd_item_forma, pg_temp.efd_0200"));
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
    ExecutaComando(QStringLiteral("DROP TABLE pg_temp.efd_documento_escolhido, pg_temp.efd_item_escolhido"));
    // one index for the statements that read an establishment's family or
    // register (a register belongs to one family: an index condition either way)
    ExecutaComando(QStringLiteral("CREATE INDEX ON pg_temp.efd_item (estabelecimento, familia, registro)"));
    // the planner sees the run's real sizes
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_item (estabelecimento, familia, registro, tipo_nota, id_nota_fiscal)"));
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
    GravaLinhaArquivo(query, quantidade, kSeparador, spool, 1);
    ++linhas;
    ++total_linhas;
    contadores_[registro] += 1;
}

void TF_ExportacaoEFDContribuicoes::LinhaContada(const std::string& linha, const QString& registro)
{
    spool.Write(linha);
    spool.WriteLineEnd();
    ++linhas;
    ++total_linhas;
    contadores_[registro] += 1;
}

void TF_ExportacaoEFDContribuicoes::EncerraBloco(const QString& registroEncerramento)
{
    spool.Write((QStringLiteral("|%1|%2|\r\n").arg(registroEncerramento).arg(linhas + 1)).toStdString());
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
        spool.Write(l.conteudo);
        spool.WriteLineEnd();
    }
    const int n = static_cast<int>(buffer.Linhas().size());
    linhas += n;
    total_linhas += n;
}

void TF_ExportacaoEFDContribuicoes::BlocoVazio(QChar bloco)
{
    const QString abertura = bloco + QStringLiteral("001");
    spool.Write(QStringLiteral("|%1|1|").arg(abertura).toStdString());
    spool.WriteLineEnd();
    ++linhas;
    ++total_linhas;
    contadores_[abertura] += 1;
    EncerraBloco(bloco + QStringLiteral("990"));
}

void TF_ExportacaoEFDContribuicoes::PrimeiraPassagem()
{
    PassagemUmBlocosAC();
    PassagemUmBlocosDF();
    PrimeiraPassagemM();
}

// The accounts and cost centres that the rest of the file cites, and in layout
// 006 the revenue by block. A cited code without its register would leave the
// file with a reference the authority rejects: the run stops naming it.
void TF_ExportacaoEFDContribuicoes::Registros0500a0900()
{
    Query& faltam = AbreRegistro(QStringLiteral("CONTAS_NAO_CADASTRADAS"));
    QStringList erros;
    for (; !faltam.Eof(); faltam.Next())
        erros << (faltam.Fields(0).AsInteger() == 2 ? tr("contas contábeis %1") : tr("centros de custo %1"))
                     .arg(faltam.Fields(1).AsString());
    faltam.Close();
    if (!erros.isEmpty())
        throw Exception(tr("O arquivo cita %1 que não estão cadastrados. Corrija os cadastros ou os lançamentos e "
                           "gere o arquivo novamente.").arg(erros.join(tr(" e "))));
    QStringList registros{QStringLiteral("0500"), QStringLiteral("0600")};
    if (layout_->numero >= 6) registros << QStringLiteral("0900");
    for (const QString& reg : registros) {
        Query& q = AbreRegistro(reg);
        for (; !q.Eof(); q.Next()) {
            ConfereCodigos(q, reg, QString());
            LinhaContada(q, reg);
        }
        q.Close();
    }
}

void TF_ExportacaoEFDContribuicoes::ConfereCodigos(const Query& q, const QString& registro, const QString& onde)
{
    for (const TamanhoCodigo& t : kTamanhosCodigos) {
        if (registro != QLatin1String(t.registro)) continue;
        const Field* f = q.FindField(QString::fromLatin1(t.coluna));
        const QString codigo = f ? f->AsString().trimmed() : QString();
        if (codigo.size() <= t.maximo) continue;
        throw Exception(tr("O código \"%1\" do campo %2 do registro %3%4 tem %5 caracteres; o leiaute do arquivo admite "
                           "%6. Corrija o cadastro e gere o arquivo novamente.")
                            .arg(codigo, QString::fromLatin1(t.campo), registro,
                                 onde.isEmpty() ? QString() : tr(" do estabelecimento %1").arg(onde))
                            .arg(codigo.size())
                            .arg(t.maximo));
    }
}

// ---------------------------------------------------------------- block 0

void TF_ExportacaoEFDContribuicoes::Bloco0()
{
    Registro0000();
    Registro0001();
    Registros0100a0111();
    Estabelecimentos();
}

void TF_ExportacaoEFDContribuicoes::Registro0000()
{
    // stays open: later blocks read the period's codes and the company's CNPJ from it
    Query& q = AbreRegistro(QStringLiteral("0000"));
    if (q.Eof())
        throw Exception(tr("Período de apuração %1 não encontrado.").arg(fIdApuracao));
    if (q.FieldByName(QStringLiteral("id_cidade")).IsNull())
        throw Exception(tr("A empresa %1 - %2 não tem CEP ou cidade cadastrados. "
                           "Corrija o cadastro da empresa e gere o arquivo novamente.")
                            .arg(q.FieldByName(QStringLiteral("codigo_empresa")).AsString(),
                                 q.FieldByName(QStringLiteral("nome")).AsString()));
    // the file is a legal entity's: a CPF is never written as its CNPJ
    if (!SoDigitos(q.FieldByName(QStringLiteral("cnpj")).AsString(), 14))
        throw Exception(tr("A empresa %1 - %2 não tem um CNPJ de 14 dígitos (\"%3\"). "
                           "Corrija o cadastro da empresa e gere o arquivo novamente.")
                            .arg(q.FieldByName(QStringLiteral("codigo_empresa")).AsString(),
                                 q.FieldByName(QStringLiteral("nome")).AsString(),
                                 q.FieldByName(QStringLiteral("cnpj")).AsString()));
    LinhaContada(q, QStringLiteral("0000"));
}

void TF_ExportacaoEFDContribuicoes::Registro0001()
{
    // block 0 always has data (0100, 0110, 0140): "with data" in every layout
    Query& q = AbreRegistro(QStringLiteral("0001"), {{QStringLiteral("IND_MOV"), 0}});
    LinhaContada(q, QStringLiteral("0001"));
    q.Close();
}

void TF_ExportacaoEFDContribuicoes::Registros0100a0111()
{
    Query& contador = AbreRegistro(QStringLiteral("0100"));
    if (contador.Eof() || contador.FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty())
        throw Exception(tr("O período de apuração não tem o contador informado. Informe o nome, o CPF e o CRC do "
                           "contador nos parâmetros do período e gere o arquivo novamente."));
    LinhaContada(contador, QStringLiteral("0100"));
    contador.Close();

    Query& regime = AbreRegistro(QStringLiteral("0110"));
    bool tem0110 = false;
    int apropriacao = 0;
    for (; !regime.Eof(); regime.Next()) {
        LinhaContada(regime, QStringLiteral("0110"));
        tem0110 = true;
        apropriacao = regime.FieldByName(QStringLiteral("ind_apro_cred")).AsInteger();
    }
    regime.Close();

    const bool escreve0111 =
        layout_->numero == 2
            ? Registro(QStringLiteral("0000")).FieldByName(QStringLiteral("codigo_incidencia_tributaria")).AsInteger() == 1
            : tem0110 && apropriacao == 2;
    if (!escreve0111) return;
    Query& rateio = AbreRegistro(QStringLiteral("0111"));
    for (; !rateio.Eof(); rateio.Next()) LinhaContada(rateio, QStringLiteral("0111"));
    rateio.Close();
}

void TF_ExportacaoEFDContribuicoes::Estabelecimentos()
{
    static const QString filhos[] = {QStringLiteral("0150"), QStringLiteral("0190"), QStringLiteral("0200"),
                                     QStringLiteral("0400"), QStringLiteral("0450")};
    // the partners, units and CFOPs of every establishment's items in one pass
    // over the run's item rows, instead of one pass per establishment and list
    ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_bloco0"));
    ExecutaRegistro(QStringLiteral("PREPARA_BLOCO0"));
    ExecutaComando(QStringLiteral("ANALYZE pg_temp.efd_bloco0"));
    Query& estab = AbreRegistro(QStringLiteral("0140"));
    for (; !estab.Eof(); estab.Next()) {
        if (estab.FieldByName(QStringLiteral("id_cidade")).IsNull())
            throw Exception(tr("O estabelecimento %1 - %2 não tem CEP ou cidade cadastrados. "
                               "Corrija o cadastro da empresa e gere o arquivo novamente.")
                                .arg(estab.FieldByName(QStringLiteral("codigo_empresa")).AsString(),
                                     estab.FieldByName(QStringLiteral("nome")).AsString()));
        const QString onde = estab.FieldByName(QStringLiteral("codigo_empresa")).AsString() + QStringLiteral(" - ")
                             + estab.FieldByName(QStringLiteral("nome")).AsString();
        // an establishment is a legal entity: a natural person's CPF is never its CNPJ
        if (!SoDigitos(estab.FieldByName(QStringLiteral("cnpj")).AsString(), 14))
            throw Exception(tr("O estabelecimento %1 não tem um CNPJ de 14 dígitos (\"%2\"). Corrija o cadastro da "
                               "empresa (pessoa jurídica, CNPJ) ou da filial e gere o arquivo novamente.")
                                .arg(onde, estab.FieldByName(QStringLiteral("cnpj")).AsString()));
        ConfereCodigos(estab, QStringLiteral("0140"), onde);
        LinhaContada(estab, QStringLiteral("0140"));
        const QVariantHash empresa{{QStringLiteral("CODIGO_EMPRESA"),
                                    estab.FieldByName(QStringLiteral("codigo_empresa")).AsInteger()}};
        // the item lines first: 0190 lists the units they cite
        ExecutaComando(QStringLiteral("DROP TABLE IF EXISTS pg_temp.efd_0200"));
        ExecutaRegistro(QStringLiteral("PREPARA_0200"), empresa);
        for (const QString& reg : filhos) {
            Query& q = AbreRegistro(reg, empresa);
            for (; !q.Eof(); q.Next()) {
                if (reg == QLatin1String("0200") && q.FieldByName(QStringLiteral("cod_item")).AsString().trimmed().isEmpty())
                    throw Exception(tr("O item \"%1\" do estabelecimento %2 - %3 não tem código. Informe o produto ou o "
                                       "material do item e gere o arquivo novamente.")
                                        .arg(q.FieldByName(QStringLiteral("descr_item")).AsString(),
                                             estab.FieldByName(QStringLiteral("codigo_empresa")).AsString(),
                                             estab.FieldByName(QStringLiteral("nome")).AsString()));
                ConfereCodigos(q, reg, onde);
                LinhaContada(q, reg);
            }
            q.Close();
        }
    }
    estab.Close();
    ExecutaComando(QStringLiteral("DROP TABLE pg_temp.efd_bloco0"));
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
        spool.Write(texto.toStdString());
        spool.WriteLineEnd();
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

// ---------------------------------------------------------------- stored copy

void TF_ExportacaoEFDContribuicoes::ArmazenaArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) FalhaArquivo(caminho, FileErrorText(arquivo));
    const qint64 tamanho = arquivo.size();
    // the largest value the period row's column holds
    constexpr qint64 kMaximo = (qint64{1} << 30) - 1024;
    if (tamanho > kMaximo)
        throw Exception(tr("O arquivo EFD tem %1 bytes e não pode ser gravado no período de apuração, que guarda "
                           "arquivos de até %2 bytes.")
                            .arg(tamanho)
                            .arg(kMaximo));
    // The file goes to the server as one value of a binary COPY, read and sent
    // in parts (the process's memory does not grow with the file), into a
    // scratch table of this transaction that does not log it and compresses it
    // as the period row's column does, so that the row takes the value as it is
    // (always inside the storing transaction: a failed storing takes the table with it).
    ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_arquivo (arquivo bytea COMPRESSION lz4 NOT NULL) ON COMMIT DROP"));
    const auto inteiro = [](auto valor, int bytes) {
        QByteArray b(bytes, Qt::Uninitialized);
        for (int i = bytes - 1; i >= 0; --i, valor >>= 8) b[i] = static_cast<char>(valor & 0xFF);
        return b;
    };
    // header, flags, header extension, one field and its length; after the data, the end mark
    QByteArray inicio = QByteArray("PGCOPY\n\377\r\n\0", 11) + inteiro(0, 4) + inteiro(0, 4) + inteiro(1, 2)
                        + inteiro(static_cast<quint32>(tamanho), 4);
    qint64 enviados = 0;
    bool terminado = false;
    Query probe;
    probe.GetDatabase().CopyIn("COPY pg_temp.efd_arquivo (arquivo) FROM STDIN (FORMAT binary)", [&]() -> QByteArray {
        if (!inicio.isEmpty()) return std::exchange(inicio, QByteArray());
        if (terminado) return {};
        constexpr qint64 kParte = 1 << 20;
        QByteArray bytes = arquivo.read(std::min(kParte, tamanho - enviados));
        if (arquivo.error() != QFileDevice::NoError) FalhaArquivo(caminho, FileErrorText(arquivo));
        enviados += bytes.size();
        if (!bytes.isEmpty()) return bytes;
        // the file changed while it was sent
        if (enviados != tamanho || !arquivo.atEnd()) FalhaArquivo(caminho, tr("o arquivo mudou durante a gravação."));
        terminado = true;
        return inteiro(0xFFFF, 2);
    });
    Query q;
    q.SQL = QStringList{QStringLiteral("UPDATE /*PRG# 26216*/ VORTA_FIS.APURACAO_PIS_COFINS "),
                        QStringLiteral("   SET ARQUIVO_EFD  = (SELECT a.arquivo FROM pg_temp.efd_arquivo a)"),
                        QStringLiteral(" WHERE ID_APURACAO_PIS_COFINS  = :ID_APURACAO")};
    q.ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(fIdApuracao);
    q.ExecSQL();
    const int periodos = q.RowsAffected();
    ExecutaComando(QStringLiteral("DROP TABLE pg_temp.efd_arquivo"));
    if (periodos != 1)
        throw Exception(tr("O arquivo EFD não foi gravado no período de apuração %1: "
                           "%2 períodos encontrados.")
                            .arg(fIdApuracao)
                            .arg(periodos));
}

void TF_ExportacaoEFDContribuicoes::GravaArquivo(int vIdApuracao, const QString& vCaminho)
{
    if (!QFile::exists(vCaminho)) return;
    const int anterior = fIdApuracao;
    fIdApuracao = vIdApuracao;
    Query probe;
    Database& db = probe.GetDatabase();
    try {
        Transacao t(db);
        ArmazenaArquivo(vCaminho);
        t.Commit();
    } catch (...) {
        fIdApuracao = anterior;
        throw;
    }
    fIdApuracao = anterior;
}
