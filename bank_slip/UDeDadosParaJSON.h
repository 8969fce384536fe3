#pragma once
// Field mappings of the bank-slip web interface: data-set column, JSON field
// and the JSON type the field is written in. Built at load, freed at unload;
// data for a writer or reader of that interface's JSON.
#include <QString>
#include <memory>
#include <vector>

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(ANomeColunaDataSet), NomeColunaAPI(ANomeColunaAPI), TipoDoCampoJSON(ATipoDoCampoJSon) {}
    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// Keys with their entries in insertion order; keys may repeat and a lookup
// finds the first.
class TListaMapeamento {
public:
    void Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> entrada);
    int Count() const { return static_cast<int>(itens_.size()); }
    const QString& Chave(int i) const { return itens_.at(i).chave; }
    const TDeDadosParaJSON& Entrada(int i) const { return *itens_.at(i).entrada; }
    // Index of the first item with that key; -1 when none.
    int IndexOf(const QString& chave) const;

private:
    struct Item {
        QString chave;
        std::unique_ptr<TDeDadosParaJSON> entrada;
    };
    std::vector<Item> itens_;
};

extern TListaMapeamento* ListaCamposTitulo;
extern TListaMapeamento* ListaTipoImpressao;
extern TListaMapeamento* ListaCamposCedente;
extern TListaMapeamento* ListaCamposConta;
extern TListaMapeamento* ListaCamposConvenio;

// Builds the five lists (at load).
void CriarListasMapeamento();
// Frees a list with its entries and sets the variable to null; null is left alone.
void LiberarListaMapeamento(TListaMapeamento*& lista);
// Frees the five lists (at unload).
void LiberarListasMapeamento();
