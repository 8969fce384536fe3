// XLS (BIFF8) of our own: a workbook stream with one sheet, the texts in the
// shared string table, inside a compound-document container. The container's
// sector table grows past its header into extended sectors for files above
// about 7 MB, which a full 65.530-row sheet reaches.
#include "Planilha.h"

#include "core/Exception.h"
#include "core/SystemError.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <map>
#include <vector>

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("Planilha", text); }

constexpr int kMaxRegistro = 8224;     // largest record body of BIFF8
constexpr int kMaxTexto = 32767;       // longest text of a cell
constexpr quint16 kXfGeral = 15, kXfData = 16, kXfDataHora = 17;
constexpr quint16 kXfNumeros = 18;      // the cells of the number formats used, in the order met
constexpr quint16 kFormatoNumeros = 166;  // and their FORMAT records (164, 165: the dates')

class Bytes {
public:
    QByteArray dados;
    void U8(quint8 v) { dados.append(static_cast<char>(v)); }
    void U16(quint16 v) { char b[2]; qToLittleEndian(v, b); dados.append(b, 2); }
    void U32(quint32 v) { char b[4]; qToLittleEndian(v, b); dados.append(b, 4); }
    void F64(double v) { quint64 u; std::memcpy(&u, &v, 8); char b[8]; qToLittleEndian(u, b); dados.append(b, 8); }
    void Registro(quint16 id, const QByteArray& corpo) { U16(id); U16(static_cast<quint16>(corpo.size())); dados.append(corpo); }
};

bool Latin1(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

void Caracteres(Bytes& b, const QString& s, bool compacto)
{
    for (QChar c : s) compacto ? b.U8(static_cast<quint8>(c.unicode())) : b.U16(c.unicode());
}

// A text with an 8-bit (names) or 16-bit (formats) length.
QByteArray TextoCurto(const QString& s, bool comprimento16)
{
    Bytes b;
    const bool compacto = Latin1(s);
    comprimento16 ? b.U16(static_cast<quint16>(s.size())) : b.U8(static_cast<quint8>(s.size()));
    b.U8(compacto ? 0 : 1);
    Caracteres(b, s, compacto);
    return b.dados;
}

class XlsPlanilha : public Planilha {
public:
    XlsPlanilha(QString caminho, QString nomeFolha) : caminho_(std::move(caminho)), nomeFolha_(nomeFolha.left(31)) {}

    int MaxLinhas() const override { return 65536; }
    int MaxColunas() const override { return 256; }

    void Texto(int linha, int coluna, const QString& texto) override
    {
        if (texto.size() > kMaxTexto)
            throw EInOutError(Tr("Um texto passa de 32.767 caracteres, o limite de uma célula da planilha."));
        auto it = indice_.constFind(texto);
        quint32 i;
        if (it == indice_.cend()) {
            i = static_cast<quint32>(textos_.size());
            indice_.insert(texto, i);
            textos_.push_back(texto);
        } else {
            i = it.value();
        }
        ++usosTexto_;
        Celula(linha, coluna);
        Bytes b;
        b.U16(static_cast<quint16>(linha)); b.U16(static_cast<quint16>(coluna)); b.U16(kXfGeral); b.U32(i);
        celulas_.Registro(0x00FD, b.dados);  // LABELSST
    }
    void Numero(int linha, int coluna, double valor, const QString& mascara) override
    {
        Valor(linha, coluna, valor, mascara.isEmpty() ? kXfGeral : XfNumero(mascara));
    }
    void Logico(int linha, int coluna, bool valor) override
    {
        Celula(linha, coluna);
        Bytes b;
        b.U16(static_cast<quint16>(linha)); b.U16(static_cast<quint16>(coluna)); b.U16(kXfGeral);
        b.U8(valor ? 1 : 0); b.U8(0);  // a Boolean, not an error code
        celulas_.Registro(0x0205, b.dados);  // BOOLERR
    }
    void Data(int linha, int coluna, const QDateTime& valor) override
    {
        // the serial day counted from 30/12/1899, the time as the fraction of a day
        const double dias = static_cast<double>(QDate(1899, 12, 30).daysTo(valor.date()));
        const double fracao = valor.time().msecsSinceStartOfDay() / 86400000.0;
        Valor(linha, coluna, dias + fracao, valor.time() == QTime(0, 0) ? kXfData : kXfDataHora);
    }
    void LarguraColuna(int coluna, double caracteres) override { larguras_[coluna] = caracteres; }
    void Fecha() override;

private:
    quint16 XfNumero(const QString& mascara)
    {
        qsizetype i = mascaras_.indexOf(mascara);
        if (i < 0) {  // at most one per column: 256
            i = mascaras_.size();
            mascaras_.append(mascara);
        }
        return static_cast<quint16>(kXfNumeros + i);
    }
    void Celula(int linha, int coluna)
    {
        if (linha < 0 || linha >= MaxLinhas() || coluna < 0 || coluna >= MaxColunas())
            throw EInOutError(Tr("Célula fora dos limites da planilha XLS."));
        if (linha > ultimaLinha_) ultimaLinha_ = linha;
        if (coluna > ultimaColuna_) ultimaColuna_ = coluna;
    }
    void Valor(int linha, int coluna, double valor, quint16 xf)
    {
        Celula(linha, coluna);
        Bytes b;
        b.U16(static_cast<quint16>(linha)); b.U16(static_cast<quint16>(coluna)); b.U16(xf); b.F64(valor);
        celulas_.Registro(0x0203, b.dados);  // NUMBER
    }
    QByteArray Global();
    QByteArray Folha() const;
    void TabelaTextos(Bytes& g) const;

    QString caminho_, nomeFolha_;
    std::vector<QString> textos_;
    QHash<QString, quint32> indice_;
    quint32 usosTexto_ = 0;
    std::map<int, double> larguras_;
    QStringList mascaras_;  // the number formats used
    Bytes celulas_;
    int ultimaLinha_ = -1, ultimaColuna_ = -1;
};

QByteArray Bof(quint16 tipo)
{
    Bytes b;
    b.U16(0x0600); b.U16(tipo); b.U16(0x0DBB); b.U16(0x07CC); b.U32(0); b.U32(0x06);
    return b.dados;
}

QByteArray Xf(quint16 fonte, quint16 formato, bool estilo)
{
    Bytes b;
    b.U16(fonte); b.U16(formato);
    b.U16(estilo ? 0xFFF5 : 0x0001);  // style: locked, style XF, no parent; cell: locked, parent style 0
    b.U8(0x20); b.U8(0); b.U8(0);     // bottom-aligned, no rotation, no indent
    b.U8(estilo ? 0xF4 : 0xF8);       // attributes set here
    b.U32(0); b.U32(0); b.U16(0x20C0);  // no borders; default pattern colours
    return b.dados;
}

QByteArray XlsPlanilha::Global()
{
    Bytes g;
    g.Registro(0x0809, Bof(0x0005));
    { Bytes b; b.U16(0x04B0); g.Registro(0x0042, b.dados); }  // CODEPAGE: UTF-16
    { Bytes b; b.U16(0); b.U16(0); b.U16(0x3000); b.U16(0x1E00); b.U16(0x0038); b.U16(0); b.U16(0); b.U16(1); b.U16(0x0258);
      g.Registro(0x003D, b.dados); }  // WINDOW1
    for (int i = 0; i < 4; ++i) {  // FONT: 10 pt Arial (index 4 is never used by readers)
        Bytes b;
        b.U16(200); b.U16(0); b.U16(0x7FFF); b.U16(400); b.U16(0); b.U8(0); b.U8(0); b.U8(0); b.U8(0);
        b.dados.append(TextoCurto(QStringLiteral("Arial"), false));
        g.Registro(0x0031, b.dados);
    }
    QList<std::pair<quint16, QString>> formatos = {{164, QStringLiteral("dd/mm/yyyy")}, {165, QStringLiteral("dd/mm/yyyy hh:mm:ss")}};
    for (qsizetype i = 0; i < mascaras_.size(); ++i) formatos.append({static_cast<quint16>(kFormatoNumeros + i), mascaras_[i]});
    for (const auto& [id, mascara] : formatos) {
        Bytes b;
        b.U16(id);
        b.dados.append(TextoCurto(mascara, true));
        g.Registro(0x041E, b.dados);  // FORMAT
    }
    for (int i = 0; i < 15; ++i) g.Registro(0x00E0, Xf(0, 0, true));
    g.Registro(0x00E0, Xf(0, 0, false));    // 15: the general cell
    g.Registro(0x00E0, Xf(0, 164, false));  // 16: date
    g.Registro(0x00E0, Xf(0, 165, false));  // 17: date and time
    for (qsizetype i = 0; i < mascaras_.size(); ++i) g.Registro(0x00E0, Xf(0, static_cast<quint16>(kFormatoNumeros + i), false));
    { Bytes b; b.U16(0x8000); b.U8(0); b.U8(0xFF); g.Registro(0x0293, b.dados); }  // STYLE "Normal"
    const int posFolha = g.dados.size() + 4;
    { Bytes b; b.U32(0); b.U8(0); b.U8(0); b.dados.append(TextoCurto(nomeFolha_, false)); g.Registro(0x0085, b.dados); }
    TabelaTextos(g);
    g.Registro(0x000A, {});
    qToLittleEndian(static_cast<quint32>(g.dados.size()), g.dados.data() + posFolha);  // BOUNDSHEET: where the sheet starts
    return g.dados;
}

// SST with its CONTINUE records (a text split between two records repeats its
// width flag at the start of the next one), then EXTSST with the positions of
// every eighth text or more.
void XlsPlanilha::TabelaTextos(Bytes& g) const
{
    const quint16 porBalde = static_cast<quint16>(std::max<size_t>(8, (textos_.size() + 127) / 128));
    std::vector<std::pair<quint32, quint16>> baldes;
    Bytes atual;
    quint16 idAtual = 0x00FC;
    atual.U32(usosTexto_);
    atual.U32(static_cast<quint32>(textos_.size()));
    auto descarrega = [&] {
        g.Registro(idAtual, atual.dados);
        atual.dados.clear();
        idAtual = 0x003C;
    };
    for (size_t i = 0; i < textos_.size(); ++i) {
        const QString& s = textos_[i];
        const bool compacto = Latin1(s);
        const int largura = compacto ? 1 : 2;
        if (atual.dados.size() + 3 + (s.isEmpty() ? 0 : largura) > kMaxRegistro) descarrega();
        if (i % porBalde == 0)
            baldes.emplace_back(static_cast<quint32>(g.dados.size() + 4 + atual.dados.size()),
                                static_cast<quint16>(4 + atual.dados.size()));
        atual.U16(static_cast<quint16>(s.size()));
        atual.U8(compacto ? 0 : 1);
        qsizetype feito = 0;
        while (feito < s.size()) {
            const qsizetype cabe = std::min<qsizetype>(s.size() - feito, (kMaxRegistro - atual.dados.size()) / largura);
            if (cabe > 0) Caracteres(atual, s.mid(feito, cabe), compacto);
            feito += cabe;
            if (feito < s.size()) {
                descarrega();
                atual.U8(compacto ? 0 : 1);
            }
        }
    }
    descarrega();
    Bytes ext;
    ext.U16(porBalde);
    for (const auto& [ib, cb] : baldes) { ext.U32(ib); ext.U16(cb); ext.U16(0); }
    g.Registro(0x00FF, ext.dados);
}

QByteArray XlsPlanilha::Folha() const
{
    Bytes f;
    f.Registro(0x0809, Bof(0x0010));
    for (const auto& [coluna, largura] : larguras_) {  // COLINFO, width in 1/256 of a character
        Bytes b;
        const auto c = static_cast<quint16>(coluna);
        b.U16(c); b.U16(c); b.U16(static_cast<quint16>(std::clamp(largura * 256.0, 0.0, 65535.0))); b.U16(kXfGeral); b.U16(0); b.U16(0);
        f.Registro(0x007D, b.dados);
    }
    { Bytes b; b.U32(0); b.U32(static_cast<quint32>(ultimaLinha_ + 1)); b.U16(0); b.U16(static_cast<quint16>(ultimaColuna_ + 1)); b.U16(0);
      f.Registro(0x0200, b.dados); }  // DIMENSIONS
    f.dados.append(celulas_.dados);
    { Bytes b; b.U16(0x06B6); b.U16(0); b.U16(0); b.U16(0x40); b.U16(0); b.U16(0); b.U16(0); b.U32(0);
      f.Registro(0x023E, b.dados); }  // WINDOW2
    f.Registro(0x000A, {});
    return f.dados;
}

// ------------------------------------------------------------ container

constexpr quint32 kLivre = 0xFFFFFFFF, kFimCadeia = 0xFFFFFFFE, kSetorFat = 0xFFFFFFFD, kSetorDifat = 0xFFFFFFFC;
constexpr int kSetor = 512, kPorSetor = kSetor / 4;

QByteArray EntradaDiretorio(const QString& nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tamanho)
{
    Bytes b;
    for (QChar c : nome) b.U16(c.unicode());
    b.dados.append(64 - b.dados.size(), '\0');
    b.U16(nome.isEmpty() ? 0 : static_cast<quint16>((nome.size() + 1) * 2));
    b.U8(tipo); b.U8(1);  // black node
    b.U32(kLivre); b.U32(kLivre); b.U32(filho);
    b.dados.append(16 + 4 + 16, '\0');  // class id, state bits, creation and change times
    b.U32(inicio); b.U32(tamanho); b.U32(0);
    return b.dados;
}

// The compound document holding one stream named "Workbook".
QByteArray Container(QByteArray fluxo)
{
    if (fluxo.size() < 4096) fluxo.append(4096 - fluxo.size(), '\0');  // no mini stream below the cut-off
    const quint32 setoresFluxo = static_cast<quint32>((fluxo.size() + kSetor - 1) / kSetor);
    fluxo.append(setoresFluxo * kSetor - fluxo.size(), '\0');
    quint32 fat = 0, difat = 0;
    for (;;) {  // the table sectors count themselves
        const quint32 total = setoresFluxo + 1 + fat + difat;
        const quint32 novoFat = (total + kPorSetor - 1) / kPorSetor;
        const quint32 novoDifat = novoFat > 109 ? (novoFat - 109 + kPorSetor - 2) / (kPorSetor - 1) : 0;
        if (novoFat == fat && novoDifat == difat) break;
        fat = novoFat;
        difat = novoDifat;
    }
    const quint32 setorDir = setoresFluxo, primeiroFat = setorDir + 1, primeiroDifat = primeiroFat + fat;

    std::vector<quint32> tabela(static_cast<size_t>(fat) * kPorSetor, kLivre);
    for (quint32 i = 0; i < setoresFluxo; ++i) tabela[i] = i + 1 < setoresFluxo ? i + 1 : kFimCadeia;
    tabela[setorDir] = kFimCadeia;
    for (quint32 i = 0; i < fat; ++i) tabela[primeiroFat + i] = kSetorFat;
    for (quint32 i = 0; i < difat; ++i) tabela[primeiroDifat + i] = kSetorDifat;

    Bytes c;
    c.dados.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    c.dados.append(16, '\0');
    c.U16(0x003E); c.U16(0x0003); c.U16(0xFFFE); c.U16(9); c.U16(6);
    c.dados.append(6, '\0');
    c.U32(0); c.U32(fat); c.U32(setorDir); c.U32(0); c.U32(4096);
    c.U32(kFimCadeia); c.U32(0);  // no mini table
    c.U32(difat ? primeiroDifat : kFimCadeia); c.U32(difat);
    for (quint32 i = 0; i < 109; ++i) c.U32(i < fat ? primeiroFat + i : kLivre);
    c.dados.append(fluxo);
    Bytes dir;
    dir.dados.append(EntradaDiretorio(QStringLiteral("Root Entry"), 5, 1, kFimCadeia, 0));
    dir.dados.append(EntradaDiretorio(QStringLiteral("Workbook"), 2, kLivre, 0, static_cast<quint32>(fluxo.size())));
    dir.dados.append(EntradaDiretorio(QString(), 0, kLivre, 0, 0));
    dir.dados.append(EntradaDiretorio(QString(), 0, kLivre, 0, 0));
    c.dados.append(dir.dados);
    for (quint32 v : tabela) c.U32(v);
    for (quint32 d = 0; d < difat; ++d) {
        for (quint32 i = 0; i < kPorSetor - 1; ++i) {
            const quint32 n = 109 + d * (kPorSetor - 1) + i;
            c.U32(n < fat ? primeiroFat + n : kLivre);
        }
        c.U32(d + 1 < difat ? primeiroDifat + d + 1 : kFimCadeia);
    }
    return c.dados;
}

void XlsPlanilha::Fecha()
{
    QByteArray fluxo = Global();
    fluxo.append(Folha());
    const QByteArray arquivo = Container(std::move(fluxo));
    QFile f(caminho_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(arquivo) != arquivo.size() || !f.flush())
        throw EInOutError(Tr("Erro ao gravar a planilha XLS: %1").arg(FileErrorText(f)));
    f.close();
    if (f.error() != QFileDevice::NoError) throw EInOutError(Tr("Erro ao gravar a planilha XLS: %1").arg(FileErrorText(f)));
}
}

std::unique_ptr<Planilha> CriaPlanilhaXls(const QString& caminho, const QString& nomeFolha)
{
    return std::make_unique<XlsPlanilha>(caminho, nomeFolha);
}
