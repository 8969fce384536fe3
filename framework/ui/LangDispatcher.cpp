#include "LangDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>

LangDispatcher::LangDispatcher(QString qmPrefix, QObject* parent) : QObject(parent), qmPrefix_(std::move(qmPrefix))
{
    ApplyQtLanguage(active_);
}

LangDispatcher::~LangDispatcher()
{
    if (!QCoreApplication::instance()) return;
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
}

void LangDispatcher::ApplyQtLanguage(int language)
{
    QLocale::setDefault(language == 2   ? QLocale(QLocale::Spanish, QLocale::Spain)
                        : language == 3 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                        : QLocale(QLocale::Portuguese, QLocale::Brazil));
    // the open widgets take the new locale (Qt applies it to every widget without one of its own)
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QEvent mudou(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &mudou);
    }
    if (qtTranslator_) {
        QCoreApplication::removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    if (language == 3) return;  // Qt's source texts are English
    const QString name = language == 2 ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
    auto t = std::make_unique<QTranslator>();
    if (t->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t.get());
        qtTranslator_ = std::move(t);
    }
}

void LangDispatcher::SetActiveLanguage(int language)
{
    const bool changed = language != active_;
    active_ = language;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    const char* suffix = language == 2 ? "_es" : language == 3 ? "_en" : nullptr;
    if (suffix) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(qmPrefix_ + QLatin1String(suffix))) {
            QCoreApplication::installTranslator(t.get());
            translator_ = std::move(t);
        }
    }
    ApplyQtLanguage(language);
    if (changed) emit languageChanged(language);
}
