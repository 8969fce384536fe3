#pragma once
// The module's data module: the database "Data_Base" every query runs on, the
// language dispatcher and the grid texts read from "traducaodevexpress.ini".
#include "db/Database.h"
#include "ui/LangDispatcher.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // hostFolder: where the host program lives (its translation file is read from there)
    explicit TDataModule_Library(QObject* owner, const QString& hostFolder = QString());
    ~TDataModule_Library() override;

    Database* Database1;
    LangDispatcher* siLangDispatcher_Main;

    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);
    // The grid's own text for a key, from the translation file; the default otherwise.
    QString GridText(const QString& key, const QString& defaultText) const;
    bool GridLocalizerActive() const { return localizerActive_; }

    void Database1AfterConnect(Database& db);

private:
    void DataModuleCreate(const QString& hostFolder);

    std::unique_ptr<Database> database_;
    QHash<QString, QString> gridTexts_;
    bool localizerActive_ = false;
};

// The module's one instance (nullptr outside DBSync .. LibExit).
extern TDataModule_Library* DataModule_Library;
