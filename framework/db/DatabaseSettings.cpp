#include "DatabaseSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

DatabaseSettings DatabaseSettings::Load(QString* warning)
{
    DatabaseSettings s;
    QString path = qEnvironmentVariable("VORTA_SETTINGS_FILE");
    if (path.isEmpty()) path = QDir::homePath() + QStringLiteral("/.config/vorta/database.conf");
    QFileInfo info(path);
    if (info.exists()) {
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QFile f(path);
        if (info.permissions() & others) {
            if (warning)
                *warning = QCoreApplication::translate("DatabaseSettings",
                                                       "O arquivo de configuração %1 pode ser lido por outros usuários e foi "
                                                       "ignorado.")
                               .arg(path);
        } else if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                if (line.startsWith(QLatin1Char('#')) || eq < 0) continue;
                const QString key = line.left(eq).trimmed().toLower();
                const QString value = line.mid(eq + 1).trimmed();
                if (key == QLatin1String("server")) s.serverName = value;
                else if (key == QLatin1String("user")) s.userName = value;
                else if (key == QLatin1String("password")) s.loginPassword = value;
            }
        }
    }
    auto env = [](const char* name, QString& target) {
        if (qEnvironmentVariableIsSet(name)) target = qEnvironmentVariable(name);
    };
    env("VORTA_DB_SERVER", s.serverName);
    env("VORTA_DB_USER", s.userName);
    env("VORTA_DB_PASSWORD", s.loginPassword);
    return s;
}
