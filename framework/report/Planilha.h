#pragma once
// The spreadsheet files the module writes (XLSX and the older XLS), behind one
// small interface: one sheet, cells by row and column from 0, a text, a number
// (with its number format), a date or a true/false value per cell (a null is
// simply not written), column widths in characters, and Fecha, which finishes
// the file and raises on any failure.
#include <QDateTime>
#include <QString>

#include <memory>

class Planilha {
public:
    enum class Formato { Xls, Xlsx };

    // A writer of the format into the file at caminho (the caller's temporary
    // file); its errors name `destino`, the file the user asked for.
    static std::unique_ptr<Planilha> Cria(Formato formato, const QString& caminho, const QString& nomeFolha,
                                          const QString& destino);
    // ".xls" or ".xlsx" by the path's extension, without regard to case; false for any other.
    static bool FormatoDoCaminho(const QString& caminho, Formato& formato);

    virtual ~Planilha() = default;
    virtual int MaxLinhas() const = 0;
    virtual int MaxColunas() const = 0;

    virtual void Texto(int linha, int coluna, const QString& texto) = 0;
    // `mascara`: the spreadsheet's number format ("#,##0.00"); empty: the general format.
    virtual void Numero(int linha, int coluna, double valor, const QString& mascara) = 0;
    virtual void Logico(int linha, int coluna, bool valor) = 0;
    // Shown as "dd/mm/yyyy", or with " hh:mm:ss" when the time of day is not midnight.
    virtual void Data(int linha, int coluna, const QDateTime& valor) = 0;
    virtual void LarguraColuna(int coluna, double caracteres) = 0;
    virtual void Fecha() = 0;
};

// Whether, before anything is written, a sheet of linhasDados rows under a
// title row that passes the format's limits: XLS takes up to 65.529 data rows
// and 256 columns, XLSX 1.048.575 data rows and 16.384 columns.
// Returns the warning to show, or an empty text when the sheet fits.
QString LimitePlanilhaExcedido(Planilha::Formato formato, long long linhasDados, int colunas);
