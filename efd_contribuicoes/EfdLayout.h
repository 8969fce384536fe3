#pragma once
// What sets the EFD-Contribuições layouts 002 to 006 apart, as data: the
// registers each writes in file order, the statement file of each register,
// whether it runs two passes (with the line buffers) or one.
#include <QDate>
#include <QString>
#include <QStringList>

struct EfdLayout {
    int numero = 6;          // 2 .. 6
    QString codigo;          // "002" .. "006", written as COD_VER
    bool duasPassagens = true;
    // Every register of the layout in file order, block 9 included.
    QStringList registros;

    // The layout of a period's layout code: "002" to "005" their own, anything else 006.
    static const EfdLayout& DoCodigo(const QString& codigo);
    static const EfdLayout& Versao(int numero);
    // Blocks the file carries by the period's start: block I (financial
    // institutions) from July 2013; block P (contribution on gross revenue)
    // from July 2012 until it stopped being part of the file in January 2025.
    static bool TemBlocoI(const QDate& inicio);
    static bool TemBlocoP(const QDate& inicio);

    // The statement of a register in this layout (SQL text from the library's
    // resources); raises when the layout has none.
    QStringList Sql(const QString& registro) const;
    // Name of the statement file ("Q_Registro0150_002") the layout uses for a register.
    QString ArquivoSql(const QString& registro) const;
};
