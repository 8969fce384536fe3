// Blocks D (transport and communication documents) and F (other operations
// and fixed-asset credits) of the writer.
//
// As in blocks A and C, each establishment's parents come from one statement
// in key order and the children of each register from one more statement in
// the same order, merged here parent by parent (EfdFluxo); the first pass of
// the two-pass layouts only has the server gather the codes the lines cite.
#include "EfdFluxo.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"
#include "db/Query.h"

namespace {
QString S(const char* t) { return QString::fromLatin1(t); }
QVariantHash Empresa(int codigo) { return {{QStringLiteral("CODIGO_EMPRESA"), codigo}}; }
}

void TF_ExportacaoEFDContribuicoes::VerificaOperacoesPeriodo()
{
    QStringList erros;
    Query& empresas = AbreRegistro(S("OPERACOES_SEM_ESTABELECIMENTO"));
    for (; !empresas.Eof(); empresas.Next()) {
        const Field& codigo = empresas.FieldByName(S("codigo_empresa"));
        const int lancamentos = empresas.FieldByName(S("lancamentos")).AsInteger();
        erros << (codigo.IsNull() ? tr("sem empresa (%n lançamento(s))", nullptr, lancamentos)
                                  : tr("%1 - %2 (%n lançamento(s))", nullptr, lancamentos)
                                        .arg(codigo.AsString(), empresas.FieldByName(S("razao_social")).AsString()));
    }
    empresas.Close();
    if (!erros.isEmpty())
        throw Exception(tr("Há outras operações ou créditos do ativo imobilizado do período de empresas que nenhum "
                           "estabelecimento do arquivo informa: %1. Informe a empresa correta dos lançamentos ou "
                           "verifique o cadastro das filiais e gere o arquivo novamente.")
                            .arg(erros.join(QStringLiteral("; "))));

    Query& processos = AbreRegistro(S("PROCESSOS_LONGOS"));
    for (; !processos.Eof(); processos.Next())
        erros << tr("%1 %2 (registro %3): \"%4\"")
                     .arg(processos.FieldByName(S("origem")).AsString(), processos.FieldByName(S("id")).AsString(),
                          processos.FieldByName(S("registro")).AsString(), processos.FieldByName(S("processo")).AsString());
    processos.Close();
    if (!erros.isEmpty())
        throw Exception(tr("O número do processo referenciado tem mais de 20 caracteres em: %1. Corrija o número do "
                           "processo dos lançamentos e gere o arquivo novamente.")
                            .arg(erros.join(QStringLiteral("; "))));
}

void TF_ExportacaoEFDContribuicoes::PassagemUmBlocosDF()
{
    const std::vector<Estabelecimento> estabelecimentos = ListaEstabelecimentos();
    for (const char* reg : {"D100", "D101", "D105", "D201", "D205", "D501", "D505", "F100", "F120", "F130"})
        ColetaCodigos(S(reg), S("cod_cta"), 2, estabelecimentos);
    for (const char* reg : {"F100", "F120", "F130"}) ColetaCodigos(S(reg), S("cod_ccus"), 3, estabelecimentos);
}

// ---------------------------------------------------------------- block D

void TF_ExportacaoEFDContribuicoes::BlocoD()
{
    const std::vector<Estabelecimento> estabelecimentos = ListaEstabelecimentos();
    const QStringList pais{S("D100"), S("D200"), S("D500")};
    const Sondagem s = Sonda(estabelecimentos, pais);
    LinhaContada(std::string(s.estabelecimento >= 0 ? "|D001|0|" : "|D001|1|"), S("D001"));
    if (s.estabelecimento >= 0) {
        for (int i = 0; i < static_cast<int>(estabelecimentos.size()); ++i) {
            const Estabelecimento& e = estabelecimentos[i];
            LinhaX010(S("D010"), e);
            if (i < s.estabelecimento) continue;  // the probe found no row of it
            const QVariantHash empresa = Empresa(e.codigo);
            for (int r = 0; r < pais.size(); ++r) {
                if (i == s.estabelecimento && r < s.registro) continue;  // the probe found no row
                Query* q = i == s.estabelecimento && r == s.registro ? &Registro(pais[r]) : &AbreRegistro(pais[r], empresa);
                if (!q->Eof()) {
                    if (r == 0) DocumentosD100(*q, empresa);
                    else if (r == 1) GrupoD200(*q, empresa);
                    else DocumentosD500(*q, empresa);
                }
                q->Close();
            }
        }
    }
    EncerraBloco(S("D990"));
}

void TF_ExportacaoEFDContribuicoes::DocumentosD100(Query& d100, const QVariantHash& empresa)
{
    EfdFluxo pis(AbreRegistro(S("D101"), empresa));
    EfdFluxo cofins(AbreRegistro(S("D105"), empresa));
    const EfdLeitorChave chave(d100);
    for (; !d100.Eof(); d100.Next()) {
        const EfdChave k = chave.Le();
        LinhaContada(d100, S("D100"));
        EscreveFluxo(pis, k, S("D101"));
        EscreveFluxo(cofins, k, S("D105"));
    }
    pis.query.Close();
    cofins.query.Close();
}

void TF_ExportacaoEFDContribuicoes::GrupoD200(Query& d200, const QVariantHash& empresa)
{
    EfdFluxo pis(AbreRegistro(S("D201"), empresa));
    EfdFluxo cofins(AbreRegistro(S("D205"), empresa));
    const EfdLeitorChave chave(d200);
    for (; !d200.Eof(); d200.Next()) {
        const EfdChave k = chave.Le();
        LinhaContada(d200, S("D200"));
        EscreveFluxo(pis, k, S("D201"));
        EscreveFluxo(cofins, k, S("D205"));
    }
    pis.query.Close();
    cofins.query.Close();
}

void TF_ExportacaoEFDContribuicoes::DocumentosD500(Query& d500, const QVariantHash& empresa)
{
    EfdFluxo pis(AbreRegistro(S("D501"), empresa));
    EfdFluxo cofins(AbreRegistro(S("D505"), empresa));
    const EfdLeitorChave chave(d500);
    for (; !d500.Eof(); d500.Next()) {
        const EfdChave k = chave.Le();
        LinhaContada(d500, S("D500"));
        EscreveFluxo(pis, k, S("D501"));
        EscreveFluxo(cofins, k, S("D505"));
    }
    pis.query.Close();
    cofins.query.Close();
}

// ---------------------------------------------------------------- block F

void TF_ExportacaoEFDContribuicoes::BlocoF()
{
    // The block has data when the period has rows of any company; every row
    // belongs to an establishment of the list (checked before the run).
    bool movimento = false;
    for (const char* reg : {"F100", "F120", "F130"}) {
        Query& q = AbreRegistro(S(reg), Empresa(0));
        movimento = movimento || !q.Eof();
        q.Close();
        if (movimento) break;
    }
    LinhaContada(std::string(movimento ? "|F001|0|" : "|F001|1|"), S("F001"));
    if (movimento) {
        for (const Estabelecimento& e : ListaEstabelecimentos()) {
            LinhaX010(S("F010"), e);
            const QVariantHash empresa = Empresa(e.codigo);
            OperacoesF(S("F100"), S("F111"), empresa);
            OperacoesF(S("F120"), S("F129"), empresa);
            OperacoesF(S("F130"), S("F139"), empresa);
        }
    }
    EncerraBloco(S("F990"));
}

void TF_ExportacaoEFDContribuicoes::OperacoesF(const QString& reg, const QString& processo, const QVariantHash& empresa)
{
    Query& pais = AbreRegistro(reg, empresa);
    if (!pais.Eof()) {
        EfdFluxo processos(AbreRegistro(processo, empresa));
        const EfdLeitorChave chave(pais);
        for (; !pais.Eof(); pais.Next()) {
            LinhaContada(pais, reg);
            EscreveFluxo(processos, chave.Le(), processo);
        }
        processos.query.Close();
    }
    pais.Close();
}
