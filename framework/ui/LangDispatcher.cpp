#include "LangDispatcher.h"

#include <QCoreApplication>

LangDispatcher::LangDispatcher(QString qmPrefix, QObject* parent) : QObject(parent), qmPrefix_(std::move(qmPrefix)) {}

LangDispatcher::~LangDispatcher()
{
    if (translator_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(translator_.get());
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
    if (changed) emit languageChanged(language);
}
