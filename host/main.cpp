// The host program: opens the database, hands the module its connection
// parameters through the session rows, loads the module and opens its screen.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include "SessaoHost.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
using DBSyncFn = void (*)(void*, void*, void*);
using EntryFn = void (*)(void*, unsigned char);
using LibExitFn = void (*)();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorta_host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programa hospedeiro dos módulos VORTA"));
    parser.addHelpOption();
    QCommandLineOption conninfoOpt(QStringLiteral("conninfo"), QStringLiteral("Conexão com o banco (libpq)."), QStringLiteral("conninfo"));
    QCommandLineOption moduleOpt(QStringLiteral("module"), QStringLiteral("Biblioteca do módulo."), QStringLiteral("path"));
    QCommandLineOption entryOpt(QStringLiteral("entry"), QStringLiteral("Função que abre a tela."), QStringLiteral("name"));
    QCommandLineOption modalOpt(QStringLiteral("modal"), QStringLiteral("Abre a tela de forma modal."));
    QCommandLineOption languageOpt(QStringLiteral("language"), QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês."), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("Empresa padrão."), QStringLiteral("code"), QStringLiteral("1"));
    parser.addOptions({conninfoOpt, moduleOpt, entryOpt, modalOpt, languageOpt, companyOpt});
    parser.process(app);
    if (!parser.isSet(conninfoOpt) || !parser.isSet(moduleOpt) || !parser.isSet(entryOpt)) {
        std::fprintf(stderr, "uso: vorta_host --conninfo CONEXAO --module BIBLIOTECA --entry FUNCAO [--modal]\n");
        return 2;
    }
    const QString modulePath = parser.value(moduleOpt);
    const QString conninfo = parser.value(conninfoOpt);
    const QByteArray moduleName = QFileInfo(modulePath).baseName().remove(QStringLiteral("lib")).toUtf8();

    // The module's name is the connection's program name: rights are read per program.
    const QByteArray conn8 = conninfo.toUtf8();
    const char* keys[] = {"dbname", "application_name", nullptr};
    const char* vals[] = {conn8.constData(), moduleName.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, vals, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "Não foi possível conectar: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 1;
    }
    const std::vector<std::pair<QString, QString>> params = {
        {QStringLiteral("SERVER NAME"), ConexaoSemSegredos(conninfo)},
        {QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(conn))},
        {QStringLiteral("LANGUAGE"), parser.value(languageOpt)},
        {QStringLiteral("DEFAULT COMPANY"), parser.value(companyOpt)},
    };
    if (!GravaParametrosSessao(conn, params)) { PQfinish(conn); return 1; }

    void* lib = dlopen(modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "Não foi possível carregar o módulo: %s\n", dlerror());
        PQfinish(conn);
        return 1;
    }
    auto dbsync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto entry = reinterpret_cast<EntryFn>(dlsym(lib, parser.value(entryOpt).toUtf8().constData()));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    if (!dbsync || !entry || !libExit) {
        std::fprintf(stderr, "O módulo não exporta DBSync, %s e LibExit.\n", qPrintable(parser.value(entryOpt)));
        return 1;
    }
    int rc = 0;
    try {
        dbsync(nullptr, conn, nullptr);
        const bool modal = parser.isSet(modalOpt);
        entry(nullptr, modal ? 1 : 0);
        if (!modal) {
            app.setQuitOnLastWindowClosed(true);
            rc = app.exec();
        }
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Erro"), QString::fromUtf8(e.what()));
        rc = 1;
    }
    libExit();
    dlclose(lib);
    PQfinish(conn);
    return rc;
}
