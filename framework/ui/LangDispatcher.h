#pragma once
// The module's language dispatcher: 1 Portuguese (the source texts), 2 Spanish,
// 3 English. Switching installs the matching translator; Qt then sends every
// widget a LanguageChange event and each form retranslates its texts. Qt's own
// texts (file dialogs, standard buttons) follow too, from Qt's translations:
// Portuguese from the start, Spanish for 2, Qt's English source for 3; and so
// does every date and number Qt formats, by the locale of the language
// (pt_BR, es, en), open widgets included.
#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>

class LangDispatcher : public QObject {
    Q_OBJECT
public:
    // qmPrefix: resource path of the compiled translations, e.g. ":/i18n/tarvelo"
    explicit LangDispatcher(QString qmPrefix, QObject* parent = nullptr);
    ~LangDispatcher() override;

    int ActiveLanguage() const { return active_; }
    // A value outside 1 to 3 is kept as it is and shows the Portuguese texts.
    void SetActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    QString qmPrefix_;
    int active_ = 1;
    void ApplyQtLanguage(int language);
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_;
};
