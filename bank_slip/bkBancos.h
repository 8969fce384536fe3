#pragma once
// The 28 bank classes (one unit per bank) and what their units share: the
// title's fields cut to their widths, the refusals of the file operations.
#include "bkClasses.h"
#include "bkCobranca.h"
#include "bkRotinas.h"

const TbkClasseBanco* bkCob001();
const TbkClasseBanco* bkCob004();
const TbkClasseBanco* bkCob021();
const TbkClasseBanco* bkCob033();
const TbkClasseBanco* bkCob094();
const TbkClasseBanco* bkCob104();
const TbkClasseBanco* bkCob212();
const TbkClasseBanco* bkCob224();
const TbkClasseBanco* bkCob237();
const TbkClasseBanco* bkCob246();
const TbkClasseBanco* bkCob275();
const TbkClasseBanco* bkCob329();
const TbkClasseBanco* bkCob341();
const TbkClasseBanco* bkCob347();
const TbkClasseBanco* bkCob356();
const TbkClasseBanco* bkCob399();
const TbkClasseBanco* bkCob409();
const TbkClasseBanco* bkCob422();
const TbkClasseBanco* bkCob453();
const TbkClasseBanco* bkCob457();
const TbkClasseBanco* bkCob479();
const TbkClasseBanco* bkCob604();
const TbkClasseBanco* bkCob643();
const TbkClasseBanco* bkCob653();
const TbkClasseBanco* bkCob707();
const TbkClasseBanco* bkCob745();
const TbkClasseBanco* bkCob748();
const TbkClasseBanco* bkCob756();

// The identification values of a title (nosso número, agency, account,
// beneficiary code, agreement, carteira, contract) at the width a bank gives
// them. Leading zeros beyond the width are dropped; a value whose cut would
// drop anything else is refused, naming the field and the bank, since it would
// become another title's or account's number.
class bkCampos {
public:
    bkCampos(const TbkTitulo& titulo, QString codigo, QString nome)
        : t(titulo), ced(titulo.Cedente()), conta(titulo.Cedente().ContaBancaria),
          codigo_(std::move(codigo)), nome_(std::move(nome)) {}

    // Right-aligned, filled with Preenchimento on the left (the bank's X(n)).
    QString Id(const QString& valor, int n, const char* campo, QChar Preenchimento = u'0') const;
    // Left-aligned, filled on the right (X(n, left)); nothing but blanks may be cut.
    QString IdEsquerda(const QString& valor, int n, const char* campo, QChar Preenchimento = u' ') const;

    QString NossoNumero(int n) const { return Id(t.NossoNumero, n, "Nosso número"); }
    QString Carteira(int n) const { return Id(t.Carteira, n, "Carteira"); }
    QString Agencia(int n) const { return Id(conta.CodigoAgencia, n, "Agência"); }
    QString DigitoAgencia(int n) const { return Id(conta.DigitoAgencia, n, "Dígito da agência"); }
    QString Posto(int n) const { return Id(conta.PostoAgencia, n, "Posto da agência"); }
    QString Conta(int n) const { return Id(conta.NumeroConta, n, "Conta"); }
    QString DigitoConta(int n) const { return Id(conta.DigitoConta, n, "Dígito da conta"); }
    QString TipoConta(int n) const { return Id(conta.TipoConta, n, "Tipo da conta"); }
    QString TipoContrato(int n) const { return Id(conta.TipoContrato, n, "Tipo do contrato"); }
    QString NumeroContrato(int n) const { return Id(conta.NumeroContrato, n, "Número do contrato"); }
    QString DigitoContrato(int n) const { return Id(conta.DigitoContrato, n, "Dígito do contrato"); }
    QString AgenciaCorrespondente(int n) const
    {
        return Id(conta.CodigoAgenciaCorrespondente, n, "Agência do correspondente");
    }
    QString Cedente(int n) const { return Id(ced.CodigoCedente, n, "Código do cedente"); }
    QString DigitoCedente(int n) const { return Id(ced.DigitoCodigoCedente, n, "Dígito do código do cedente"); }
    QString Convenio(int n) const { return Id(ced.CodigoConvenio, n, "Convênio"); }
    QString EmpresaBanco(int n) const { return Id(ced.CodigoEmpresaBanco, n, "Código da empresa no banco"); }
    // The beneficiary code at its width w: 7, or its own length when longer.
    QString CedenteW() const { return Cedente(std::max<int>(7, ced.CodigoCedente.size())); }
    // Free text (bank-use field and the like): cut as FormatarCampo cuts.
    static QString Texto(const QString& valor, int n) { return FormatarCampo(valor, n, false, u'0'); }

    const TbkTitulo& t;
    const TbkCedente& ced;
    const TbkContaBancaria& conta;

private:
    QString codigo_, nome_;
};

// "P" when the remainder of Modulo11Base(s, 7) is 1, "0" when it is 0, else 11 - r.
QString RegraP(const QString& s);
// Two-digit year of the title for the correspondent 422 of bank 237: from the
// document date, else the processing date; refused when neither is set.
QString AnoTitulo(const TbkTitulo& t, const QString& codigoBanco);

// The refusals of banks without remittance or return files.
[[noreturn]] void RecusaRemessa(const QString& codigo, const QString& nome);
[[noreturn]] void RecusaRetorno(const QString& codigo, const QString& nome);
[[noreturn]] void RecusaRetornoRemessa(const QString& codigo, const QString& nome);
bool NadaRemessa(TbkCobranca&, QStringList&);
bool NadaRetorno(TbkCobranca&, const QStringList&);

// Banks 212, 224, 246, 604, 643 and 707: the nosso-número digit over agency,
// carteira and nosso número, and the free field with the agreement.
QString DigitoAgenciaCarteira(const bkCampos& c);
QString CampoLivreAgenciaCarteiraConvenio(const bkCampos& c);
