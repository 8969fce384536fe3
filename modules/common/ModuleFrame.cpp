// The frame shared by the modules: start-up, DBSync, the clock check and
// LibExit. Only the exports leave the library.
#include "ModuleFrame.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "DataModule_Library.h"
#include "U_Erro.h"
#include "U_VORTA.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <utility>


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

namespace {
// The screens a non-modal entry left open.
QList<QPointer<QWidget>>& TelasAbertas()
{
    static QList<QPointer<QWidget>> telas;
    return telas;
}

void FechaTelasAbertas()
{
    const QList<QPointer<QWidget>> telas = std::exchange(TelasAbertas(), {});
    for (const QPointer<QWidget>& t : telas) delete t.data();
}
}

void RegistraTela(QWidget* form)
{
    TelasAbertas().removeAll(nullptr);
    TelasAbertas() << form;
    QObject::connect(application, &QObject::destroyed, form, [form] { delete form; });
}

namespace {
// A shared form lives until LibExit, or goes with the application object at unload.
template <class Form>
void CriaCompartilhado(Form*& reference)
{
    if (reference || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    reference = new Form();
    QObject::connect(application, &QObject::destroyed, reference, [form = reference] { delete form; });
    QObject::connect(reference, &QObject::destroyed, [&reference, form = reference] {
        if (reference == form) reference = nullptr;
    });
}

void CriaDialogosCompartilhados()
{
    CriaCompartilhado(F_PesquisaGlobal);
    CriaCompartilhado(F_PesquisaGlobal2);
    CriaCompartilhado(F_PesquisaGlobal5);
    // LibExit leaves it: it goes with the application object when the module is unloaded
    if (ModuloComPesquisaRelatorio) CriaCompartilhado(F_PesquisaGlobal5Report);
    CriaCompartilhado(F_Erro);
}

template <class Form>
void LiberaCompartilhado(Form*& reference)
{
    Form* form = reference;
    reference = nullptr;
    delete form;
}
}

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
    application->setObjectName(QString::fromLatin1(NomeModulo));
    CriaDialogosCompartilhados();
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
    CriaDialogosCompartilhados();  // when the library was loaded before the host's application object
    SetExceptionHandler([](const std::exception& e) {
        if (F_Erro) F_Erro->Translate(e);
        else MessageDlg(QString::fromUtf8(e.what()), TipoMensagem::Erro, mbOK);
    });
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

TARVELO_EXPORT void LibExit()
{
    // a screen left open by a non-modal call goes before the data module under it
    FechaTelasAbertas();
    LiberaCompartilhado(F_PesquisaGlobal);
    LiberaCompartilhado(F_PesquisaGlobal2);
    LiberaCompartilhado(F_PesquisaGlobal5);
    SetExceptionHandler(nullptr);
    LiberaCompartilhado(F_Erro);
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
}
