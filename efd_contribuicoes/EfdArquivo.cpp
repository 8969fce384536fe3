// The writer's stored copy: the file sent to the period row while its parts
// are assembled into the file that is published.
#include "EfdArquivo.h"
#include "U_ExportacaoEFDContribuicoes.h"

#include "core/Exception.h"
#include "core/SystemError.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transacao.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

void FalhaArquivoEfd(const QString& caminho, const QString& detalhe)
{
    throw EInOutError(QCoreApplication::translate("TF_ExportacaoEFDContribuicoes", "Não foi possível gravar o arquivo %1: %2").arg(caminho, detalhe));
}

namespace {
// The parts of a file read in order, piece by piece, each no further than the
// size it had when opened; what is read may be written on to an assembled file.
// Errors name the file the parts make (nome).
class LeitorPartes {
public:
    LeitorPartes(const QStringList& partes, const QString& montado, QString nome) : nome_(std::move(nome))
    {
        for (const QString& p : partes) {
            auto f = std::make_unique<QFile>(p);
            if (!f->open(QIODevice::ReadOnly)) FalhaArquivoEfd(nome_, FileErrorText(*f));
            tamanhos_.push_back(f->size());
            total_ += f->size();
            partes_.push_back(std::move(f));
        }
        if (montado.isEmpty()) return;
        montado_ = std::make_unique<QFile>(montado);
        if (!montado_->open(QIODevice::WriteOnly | QIODevice::Truncate)) FalhaArquivoEfd(nome_, FileErrorText(*montado_));
    }

    qint64 Total() const { return total_; }

    // The next piece; empty at the end, when every part was read whole.
    QByteArray Proximo()
    {
        constexpr qint64 kPeca = 1 << 20;
        for (; atual_ < partes_.size(); ++atual_, lidos_ = 0) {
            QFile& f = *partes_[atual_];
            QByteArray bytes = f.read(std::min(kPeca, tamanhos_[atual_] - lidos_));
            if (f.error() != QFileDevice::NoError) FalhaArquivoEfd(nome_, FileErrorText(f));
            if (!bytes.isEmpty()) {
                lidos_ += bytes.size();
                if (montado_ && montado_->write(bytes) != bytes.size()) FalhaArquivoEfd(nome_, FileErrorText(*montado_));
                return bytes;
            }
            // the part changed while it was read
            if (lidos_ != tamanhos_[atual_] || !f.atEnd())
                FalhaArquivoEfd(nome_, QCoreApplication::translate("TF_ExportacaoEFDContribuicoes", "o arquivo mudou durante a gravação."));
        }
        return {};
    }

    // The assembled file complete on disk.
    void Conclui()
    {
        if (!montado_) return;
        if (!montado_->flush()) FalhaArquivoEfd(nome_, FileErrorText(*montado_));
        montado_->close();
        if (montado_->error() != QFileDevice::NoError) FalhaArquivoEfd(nome_, FileErrorText(*montado_));
    }

private:
    std::vector<std::unique_ptr<QFile>> partes_;
    std::vector<qint64> tamanhos_;
    qint64 total_ = 0;
    size_t atual_ = 0;
    qint64 lidos_ = 0;
    std::unique_ptr<QFile> montado_;
    QString nome_;
};

// A big-endian integer of `bytes` bytes, as the binary COPY format writes it.
template <typename T>
QByteArray Inteiro(T valor, int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    for (int i = bytes - 1; i >= 0; --i, valor >>= 8) b[i] = static_cast<char>(valor & 0xFF);
    return b;
}
}

void TF_ExportacaoEFDContribuicoes::ArmazenaArquivo(const QStringList& partes, const QString& montado, const QString& nome)
{
    LeitorPartes leitor(partes, montado, nome);
    const qint64 tamanho = leitor.Total();
    // the largest value the period row's column holds
    constexpr qint64 kMaximo = (qint64{1} << 30) - 1024;
    if (tamanho > kMaximo)
        throw Exception(tr("O arquivo EFD tem %1 bytes e não pode ser gravado no período de apuração, que guarda "
                           "arquivos de até %2 bytes.")
                            .arg(tamanho)
                            .arg(kMaximo));
    // The file goes to the server as one value of a binary COPY, read and sent
    // in pieces (the process's memory does not grow with the file), into a
    // scratch table of this transaction that does not log it and compresses it
    // as the period row's column does, so that the row takes the value as it is
    // (always inside the storing transaction: a failed storing takes the table
    // with it). The pieces sent are the pieces of the assembled file.
    ExecutaComando(QStringLiteral("CREATE TEMP TABLE efd_arquivo (arquivo bytea COMPRESSION lz4 NOT NULL) ON COMMIT DROP"));
    // header, flags, header extension, one field and its length; after the data, the end mark
    QByteArray inicio = QByteArray("PGCOPY\n\377\r\n\0", 11) + Inteiro(0, 4) + Inteiro(0, 4) + Inteiro(1, 2)
                        + Inteiro(static_cast<quint32>(tamanho), 4);
    bool terminado = false;
    Query probe;
    probe.GetDatabase().CopyIn("COPY pg_temp.efd_arquivo (arquivo) FROM STDIN (FORMAT binary)", [&]() -> QByteArray {
        if (!inicio.isEmpty()) return std::exchange(inicio, QByteArray());
        if (terminado) return {};
        QByteArray bytes = leitor.Proximo();
        if (!bytes.isEmpty()) return bytes;
        leitor.Conclui();
        terminado = true;
        return Inteiro(0xFFFF, 2);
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
        ArmazenaArquivo({vCaminho}, QString(), vCaminho);
        t.Commit();
    } catch (...) {
        fIdApuracao = anterior;
        throw;
    }
    fIdApuracao = anterior;
}
