#include "DataModule_Library.h"

#include "core/Formats.h"
#include "db/DatabaseSettings.h"
#include "db/Query.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* owner, const QString& hostFolder) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    database_ = std::make_unique<Database>(QStringLiteral("Data_Base"));
    Database1 = database_.get();
    siLangDispatcher_Main = new LangDispatcher(QStringLiteral(":/i18n/vorta"), this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));

    // Design-time parameters, used only when Database1 logs in by itself. A
    // settings file refused (others may read it) is reported at once and again
    // with a failed login of its own, which it explains.
    QString aviso;
    const DatabaseSettings settings = DatabaseSettings::Load(&aviso);
    if (!aviso.isEmpty()) qWarning("%s", qUtf8Printable(aviso));
    Database1->SetAvisoConfiguracao(aviso);
    Database1->Params() = QStringList{
        QStringLiteral("SERVER NAME=") + settings.serverName,
        QStringLiteral("USER NAME=") + settings.userName,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
    Database1->SetLoginPassword(settings.loginPassword);
    Database1->AfterConnect = [this](Database& db) { Database1AfterConnect(db); };
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library()
{
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

void TDataModule_Library::Database1AfterConnect(Database& db)
{
    Query q(nullptr, db.DatabaseName());
    // The application role; PostgreSQL enables a granted role without a password.
    q.SQL = QStringList{QStringLiteral("SET ROLE vorta_user")};
    q.ExecSQL();
    q.SQL = QStringList{QStringLiteral("SELECT vorta.set_nls_parameters()")};
    q.ExecSQL();
    double empresa = 1;
    if (!Formats::StrToFloat(db.ParamValue(QStringLiteral("DEFAULT COMPANY")), empresa)) empresa = 1;
    q.SQL = QStringList{QStringLiteral("SELECT vorta.pkg_vorta__set_empresa(:empresa)")};
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::DataModuleCreate(const QString& hostFolder)
{
    if (hostFolder.isEmpty()) return;
    QFile file(hostFolder + QStringLiteral("/traducaodevexpress.ini"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    // Sections are languages, in file order; the second one is the active one.
    QTextStream in(&file);
    int section = -1;
    QHash<QString, QString> first, second;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) { ++section; continue; }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || section < 0) continue;
        (section == 0 ? first : second).insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    gridTexts_ = section >= 1 ? second : first;  // limited to the languages present
    localizerActive_ = true;
}

QString TDataModule_Library::GridText(const QString& key, const QString& defaultText) const
{
    return gridTexts_.value(key, defaultText);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    Query q(nullptr, Database1->DatabaseName());
    q.SQL = QStringList{QStringLiteral("SELECT vorta.pkg_vorta__set_empresa(:empresa)")};
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.ExecSQL();
    Database1->LembraEstadoSessao();  // a new connection gets this company back
}
