#pragma once
// The error screen and the module's exception handler: the database gives the
// text the user reads; the raw text is kept for "Copiar informações técnicas".
// Errors of the online accounting posting ("CTB_ONLINE") show the list of
// recorded accounting inconsistencies instead, which is cleared afterwards.
#include <QDialog>
#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QAction;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The module's exception handler.
    void Translate(const std::exception& E);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QString sMensagemTecnica;

    void Copiarinformaestcnicas1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void MostraMensagem(const QString& mensagem);
    // The screen's size from its text.
    void AjustaAoTexto();
    void ProcessaInconsistenciaContabil(const QString& mensagem);
    bool translating_ = false;
};

extern TF_Erro* F_Erro;
