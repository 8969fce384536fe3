#pragma once
// One technical note of the company: code, name, version, document model and
// the dates from which it holds in homologation and in production.
#include "C_DetailGrid5.h"

class QLabel;
class QToolButton;
class TDBDateEdit;
class TDBEdit;
class TDBNumEdit;
class TDBText;

class TF_ParametrosNotaTecnica : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametrosNotaTecnica(QWidget* parent);

    TDBEdit* DBECodigo;
    TDBEdit* DBENome;
    TDBNumEdit* DBEVersao;
    TDBEdit* DBEModelo;
    QToolButton* B_ModeloDocumento;
    TDBText* DBTModelo;
    TDBDateEdit* CXDT_VigenciaHomolog;
    TDBDateEdit* CXDT_VigenciaProd;

    void B_ModeloDocumentoClick();
    void DBEModeloExit();

protected:
    void RetranslateUi() override;

private:
    QList<QLabel*> rotulos_;
};

extern TF_ParametrosNotaTecnica* F_ParametrosNotaTecnica;
