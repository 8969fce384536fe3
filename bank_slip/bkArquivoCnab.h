#pragma once
// What the kit's remittance writers and return readers share: fixed-width
// fields out, the record lengths a return must keep, and fields read back
// from its lines.
#include "bkBancos.h"

#include <QDate>
#include <functional>
#include <memory>
#include <vector>

namespace bkCnab {
// Whole cents on n digits; a negative or too large value is refused.
QString Valor(const bkValor& valor, int n, const QString& campo);
// ddmmyy (or ddmmyyyy with quatroDigitos); an unset date gives zeros.
QString Data(const QDateTime& data, bool quatroDigitos = false);
// Registration-type code of a person: "01" CPF, "02" CNPJ, "03" other.
QString TipoInscricao(TTipoInscricao tipo);

// Every line of a return that holds anything must have the layout's length
// (blank lines are skipped by the readers): a line cut short, run together
// with the next, or saved in an encoding of more than one byte per letter
// would otherwise be read with its fields shifted, blank or zero. Refused
// naming the file, the line, the length found and the length expected.
void ConferirTamanhos(const QString& arquivo, const QStringList& linhas, int tamanho, const QString& layout);

// The index (from 0) of the last line before index antes (before the end when
// antes is -1) that holds anything, or -1. A return saved with blank lines
// after its trailer, or with doubled line ends (CR CR LF, LF CR) that read as
// blank lines, ends at its last record, not at its last line.
qsizetype UltimaLinha(const QStringList& linhas, qsizetype antes = -1);

// A CNAB400 return ends with its trailer (record type "9") at ultima, its last
// line that holds anything: a file cut short would silently lose its last titles.
void ConferirTrailer400(const QString& arquivo, const QStringList& linhas, qsizetype ultima);

// The titles of a return, handed to the collection only once the whole file
// was read: nothing of a refused file reaches it.
class TitulosLidos {
public:
    void Adicionar(std::unique_ptr<TbkTitulo> titulo) { titulos_.push_back(std::move(titulo)); }
    void Entregar(TbkCobranca& cobranca);

private:
    std::vector<std::unique_ptr<TbkTitulo>> titulos_;
};

// A return line with its number (from 1) for the messages.
class Linha {
public:
    Linha(const QString& arquivo, const QString& texto, int numero) : arquivo_(arquivo), texto_(texto), numero_(numero) {}
    // Characters pos..pos+n-1 (from 1); what lies past the line's end is blank
    // (a header is looked at before its length is known).
    QString Texto(int pos, int n) const;
    // Digits only; a blank field is 0; anything else is refused naming the line.
    qint64 Numero(int pos, int n) const;
    // An amount in cents.
    bkValor Valor(int pos, int n) const { return bkValor::Centavos(Numero(pos, n)); }
    // ddmmyy (years above 69 in the 1900s) or ddmmyyyy; blank or zeros: unset.
    QDateTime Data(int pos, int n) const;
    QChar Primeiro() const { return texto_.isEmpty() ? QChar(u' ') : texto_[0]; }
    int Numero() const { return numero_; }
    [[noreturn]] void Recusa(const QString& motivo) const;

private:
    QString arquivo_, texto_;
    int numero_;
};

// The records of a CNAB400 return in file order, blank lines skipped, the
// trailer at ultima. Each carries its number in the file at 395-400: the header
// 000001, then one by one, the trailer last. Each carries its type at 1: after
// the header (checked by the reader) and before the trailer ("9") come only
// details ("1") and the optional record types of the bank's layout (opcionais,
// skipped); a record of another type is no title the reader may pass over.
// A record lost, doubled, moved or of another type is refused naming its line;
// each detail is handed to detalhe as it is reached.
void LerRegistros400(const QString& arquivo, const QStringList& linhas, qsizetype ultima, const QString& opcionais,
                     const std::function<void(const Linha&)>& detalhe);

// The records of a CNAB240 return after its header, in file order, blank lines
// skipped: lots of a header, details and a trailer, then the file trailer at
// ultima. Every record has the header's bank code; the file header carries lot
// 0000 and the file trailer 9999 (4-7); the lots are numbered from 0001 and
// every record of a lot carries its number; every lot header has the first
// one's operation and service (9-11); the details of a lot are numbered from
// 00001 (9-13); each segment T is followed by its U; the lot trailer counts
// its lot's records (18-23), the file trailer the lots (18-23) and the file's
// records (24-29). The first line that breaks this is refused; each detail
// (type "3") is handed to detalhe once it passed these checks.
void LerRegistros240(const QString& arquivo, const QStringList& linhas, qsizetype ultima,
                     const std::function<void(const Linha&)>& detalhe);
}
