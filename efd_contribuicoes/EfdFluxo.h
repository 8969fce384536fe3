#pragma once
// Children of one register read for a whole establishment by a single
// statement ordered by their parents' keys, and handed out parent by parent:
// the parents are read in the same key order, so one pass over both suffices
// and nothing of the establishment is held in memory. Keys are the columns
// chave1 (integer), chave2 (integer) and chave3 (text, ordered COLLATE "C").
#include <QByteArray>
#include <QtGlobal>

class Field;
class Query;

struct EfdChave {
    qint64 a = 0;
    qint64 b = 0;
    QByteArray t;
    bool nula = false;  // a parent without a key has no children
    int Compara(const EfdChave& o) const;
    bool operator==(const EfdChave& o) const { return Compara(o) == 0; }
};

// The key of the current row of a query that carries the key columns.
class EfdLeitorChave {
public:
    explicit EfdLeitorChave(const Query& q, const char* c1 = "chave1", const char* c2 = "chave2", const char* c3 = "chave3");
    EfdChave Le() const;

private:
    Field* c1_ = nullptr;
    Field* c2_ = nullptr;
    Field* c3_ = nullptr;
};

class EfdFluxo {
public:
    // q is open; its rows come in key order.
    explicit EfdFluxo(Query& q) : query(q), chave_(q) {}
    // Passes over the rows of lower keys; true when the current row has the key.
    bool Posiciona(const EfdChave& chave);

    Query& query;

private:
    EfdLeitorChave chave_;
};
