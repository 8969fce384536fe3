#pragma once
// The notes page of the period detail form, used for the output notes and the
// input notes alike: the items of the period's notes with their review marks
// ("Conf."), the mark, unmark and invert buttons, and the grid export button.
// A change of a mark is saved at once, each mark in its own transaction.
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class Query;
class TDBGrid;
class UpdateSql;

class TPaginaNotas : public QWidget {
    Q_OBJECT
public:
    struct Coluna {
        const char* campo;
        const char* titulo;  // marked for translation by the caller's table
    };
    struct Definicao {
        const char* sufixo;      // of the buttons: "Saida" gives b_MarcarSaida, ...
        const char* grade;       // the grid's component name
        const char* consulta;    // the query's component and statement name
        const char* atualizacao; // the update statement's name
        const char* contexto;    // translation context of the column titles
        std::vector<Coluna> colunas;
        bool colunasSoLeitura;   // the grid's columns but the mark are read-only
        std::function<void(Query&)> formata;  // display formats after an open
    };

    TPaginaNotas(QWidget* parent, Definicao definicao);
    ~TPaginaNotas() override;

    Query* Notas() const { return notas_; }
    TDBGrid* Grade() const { return grade_; }
    QPushButton* Marcar() const { return marcar_; }
    QPushButton* Desmarcar() const { return desmarcar_; }
    QPushButton* Inverter() const { return inverter_; }
    QPushButton* Exportar() const { return exportar_; }

    // "marca", "desmarca" or "inverte" on every row in view order.
    void MarcaNotas(const QString& acao);
    // The current row's mark, saved at once.
    void MarcaNota(int valor);
    // The mark buttons and the grid follow the right to change the period.
    void HabilitaEdicao(bool altera);
    // The columns of the presumed-credit methods A, B and C.
    void MostraMetodosPresumido(bool mostrar);
    void RetranslateUi();

private:
    void GravaMarca();

    Definicao def_;
    Query* notas_;
    UpdateSql* atualizacao_;
    TDBGrid* grade_;
    QPushButton *marcar_, *desmarcar_, *inverter_, *exportar_;
};

// The output-notes page of the contribution tab (also opened by the grid benchmark).
TPaginaNotas::Definicao DefinicaoNotasSaida();
// The input-notes page of the credits tab (also opened by the grid benchmark).
TPaginaNotas::Definicao DefinicaoNotasEntrada();
