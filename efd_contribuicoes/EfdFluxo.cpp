/*
 * Matches child rows to parent keys in one forward pass; parents must come in ascending order,
 * since a row passed over is never revisited.
 */
#include "EfdFluxo.h"

#include "db/Query.h"

int EfdChave::Compara(const EfdChave& o) const
{
    if (a != o.a) return a < o.a ? -1 : 1;
    if (b != o.b) return b < o.b ? -1 : 1;
    // Byte order, to agree with the COLLATE "C" order of the rows.
    return t.compare(o.t);
}

EfdLeitorChave::EfdLeitorChave(const Query& q, const char* c1, const char* c2, const char* c3)
    : c1_(q.FindField(QString::fromLatin1(c1))),
      c2_(q.FindField(QString::fromLatin1(c2))),
      c3_(q.FindField(QString::fromLatin1(c3)))
{
}

EfdChave EfdLeitorChave::Le() const
{
    EfdChave k;
    // A column the query lacks leaves its part at 0 or empty.
    if (c1_) {
        k.nula |= c1_->IsNull();
        k.a = c1_->AsLargeInt();
    }
    if (c2_) {
        k.nula |= c2_->IsNull();
        k.b = c2_->AsLargeInt();
    }
    if (c3_) {
        k.nula |= c3_->IsNull();
        k.t = c3_->AsBytes();
    }
    return k;
}

bool EfdFluxo::Posiciona(const EfdChave& chave)
{
    if (chave.nula) return false;
    while (!query.Eof()) {
        const int c = chave_.Le().Compara(chave);
        if (c == 0) return true;
        // This row stays current for a later parent: with rows 5 and 9, key 7 stops at 9, then key
        // 9 finds it.
        if (c > 0) return false;
        query.Next();
    }
    return false;
}
