// Module Tarvelo: the PIS/COFINS assessment. Exports DBSync,
// Ex_F_ApuracaoPisCofins and LibExit; everything else stays hidden.
#include "ModuleFrame.h"

#include "DataModule_Library.h"
#include "U_ApuracaoPisCofins.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QWidget>


namespace {
QObject* application = nullptr;

// Three hours: the largest accepted gap between the server's and the local clock.
constexpr qint64 kMaxClockGapSeconds = 3 * 60 * 60;

QString HostFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

}

QObject* ModuleApplication() { return application; }

void LiberaAplicacao()
{
    // The application object frees the forms it still owns; without a running
    // Qt application there is nothing left that can be freed safely.
    if (QCoreApplication::instance()) delete application;
    application = nullptr;
}

void CriaFormulariosGlobais()
{
    if (application) return;
    application = new QObject();
    application->setObjectName(QStringLiteral("Tarvelo"));
    DataModule_Library = new TDataModule_Library(application, HostFolder());
}

void MostraFormulario(QWidget*& Form, bool Modal)
{
    const QDateTime server = ObtemDataServidor();
    QDateTime local = QDateTime::currentDateTime();
    local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));  // the server's resolution
    if (!Modal) {
        Form->show();
        return;
    }
    const qint64 gap = server.secsTo(local);
    if (gap < -kMaxClockGapSeconds || gap > kMaxClockGapSeconds) {
        MessageDlg(QObject::tr("Data/hora do servidor é muito diferente do computador local."), TipoMensagem::Aviso, mbOK);
    } else {
        auto* dialog = qobject_cast<QDialog*>(Form);
        if (dialog) dialog->exec();
    }
    QWidget* form = Form;
    Form = nullptr;
    delete form;
}

TARVELO_EXPORT void DBSync(void* /*unused*/, void* Handle, void* /*unused*/)
{
    Database& db = *DataModule_Library->Database1;
    db.CloseDataSets();
    db.Close();
    db.AttachHandle(static_cast<PGconn*>(Handle));
    const QString parametros = ObtemParametrosSessao();
    db.DetachHandle();
    QStringList lines = parametros.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    db.Params() = lines;
    db.AttachHandle(static_cast<PGconn*>(Handle));
    bool ok = false;
    int language = db.ParamValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok) language = 1;
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(language);
}

TARVELO_EXPORT void Ex_F_ApuracaoPisCofins(void* /*unused*/, unsigned char Modal)
{
    F_ApuracaoPisCofins = new TF_ApuracaoPisCofins();
    // owned by the application object until a modal run frees it
    QObject::connect(application, &QObject::destroyed, F_ApuracaoPisCofins, [form = F_ApuracaoPisCofins] { delete form; });
    QObject::connect(F_ApuracaoPisCofins, &QObject::destroyed, [form = F_ApuracaoPisCofins] {
        if (F_ApuracaoPisCofins == form) F_ApuracaoPisCofins = nullptr;
    });
    QWidget* form = F_ApuracaoPisCofins;
    MostraFormulario(form, Modal != 0);
}

TARVELO_EXPORT void LibExit()
{
    // a screen left open by a non-modal call goes before the data module under it
    delete F_ApuracaoPisCofins;
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
}
