#include "EfdFixture.h"

#include <QFile>
#include <libpq-fe.h>

#include <stdexcept>

namespace efdfixture {
void Executa(PGconn* conn, const QString& sql)
{
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(erro);
}

void ExecutaArquivo(PGconn* conn, const QString& nome)
{
    QFile f(QStringLiteral(EFD_FIXTURE_SQL_DIR "/") + nome);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo de fixture ausente: " + nome.toStdString());
    Executa(conn, QString::fromUtf8(f.readAll()));
}

int GeraPeriodo(PGconn* conn, const Parametros& p)
{
    QFile f(QStringLiteral(EFD_FIXTURE_SQL_DIR "/gera_periodo.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("gera_periodo.sql ausente");
    QString sql = QString::fromUtf8(f.readAll());
    // only numbers of the caller go into the text
    sql.replace(QStringLiteral("{SEMENTE}"), QString::number(p.semente))
        .replace(QStringLiteral("{ITENS}"), QString::number(p.itens))
        .replace(QStringLiteral("{ITENS_POR_NOTA}"), QString::number(p.itensPorNota))
        .replace(QStringLiteral("{PARTICIPANTES}"), QString::number(p.participantes))
        .replace(QStringLiteral("{PRODUTOS}"), QString::number(p.produtos))
        .replace(QStringLiteral("{ESTABELECIMENTOS}"), QString::number(p.estabelecimentos))
        .replace(QStringLiteral("{EMPRESA}"), QString::number(p.codigoEmpresa))
        .replace(QStringLiteral("{APURACAO}"), QString::number(p.idApuracao));
    Executa(conn, sql);
    return p.idApuracao;
}
}
