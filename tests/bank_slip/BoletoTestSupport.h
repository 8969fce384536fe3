#pragma once
// Builders and independent checks for the bank-slip tests.
#include "bkClasses.h"
#include "bkCobranca.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace boleto_teste {

// A title with every identification field filled, due 10/03/2025 (factor
// 1016), value 1234,56.
inline std::unique_ptr<TbkTitulo> Titulo(const QString& banco)
{
    bkIniciarKit();
    auto t = std::make_unique<TbkTitulo>();
    TbkCedente& c = t->Cedente();
    TbkContaBancaria& conta = c.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "07";
    conta.NumeroConta = "7654321";
    conta.DigitoConta = "3";
    conta.TipoConta = "01";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "3456789";
    conta.DigitoContrato = "4";
    c.CodigoCedente = "2468135";
    c.DigitoCodigoCedente = "9";
    c.CodigoConvenio = "1357924";
    c.CodigoEmpresaBanco = "11223344";
    t->Carteira = "09";
    t->NossoNumero = "1234567";
    t->Parcela = "1";
    t->DataDocumento = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    t->DataVencimento = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
    t->ValorDocumento = bkValor::Ler("1234,56");
    return t;
}

#ifdef VORTA_CNAB_SAMPLES
// The bytes of one of the real CNAB files written by others (cnab/README.md).
inline QByteArray AmostraCnab(const char* nome)
{
    QFile f(QStringLiteral(VORTA_CNAB_SAMPLES "/") + QString::fromUtf8(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
#endif

// Remainder by 11 of the FEBRABAN weighted sum of a 44-digit bar code, worked
// from the left: weights 4,3,2,9,8,...,2 over the 43 digits other than position 5.
inline int RestoGeral(const QString& codigo)
{
    const QString corpo = codigo.left(4) + codigo.mid(5);
    int soma = 0;
    for (int i = 0; i < 43; ++i) {
        const int pesoDaDireita = 2 + (42 - i) % 8;
        soma += (corpo[i].unicode() - '0') * pesoDaDireita;
    }
    return soma % 11;
}

// The general check digit: 11 less the remainder, with 0, 10 and 11 written 1.
inline char DigitoGeral(const QString& codigo)
{
    const int d = 11 - RestoGeral(codigo);
    return d == 0 || d == 10 || d == 11 ? '1' : char('0' + d);
}

// Modulo 10 of a digitable-line field, worked from the left.
inline char DigitoCampo(const QString& campo)
{
    int soma = 0;
    const int n = campo.size();
    for (int i = 0; i < n; ++i) {
        int p = (campo[i].unicode() - '0') * ((n - i) % 2 == 1 ? 2 : 1);
        soma += p > 9 ? p - 9 : p;
    }
    return char('0' + (10 - soma % 10) % 10);
}

// The digitable line's check: its fields, digits and parts agree with the bar code.
inline ::testing::AssertionResult LinhaConfere(const QString& codigo, const QString& linha)
{
    const QString l = QString(linha).remove(u'.').remove(u' ');
    if (l.size() != 47) return ::testing::AssertionFailure() << "linha com " << l.size() << " dígitos";
    const QString c1 = l.mid(0, 9), c2 = l.mid(10, 10), c3 = l.mid(21, 10);
    if (l[9] != QChar(DigitoCampo(c1)) || l[20] != QChar(DigitoCampo(c2)) || l[31] != QChar(DigitoCampo(c3)))
        return ::testing::AssertionFailure() << "dígito de campo errado em " << linha.toStdString();
    const QString remontado = c1.left(4) + l.mid(32, 1) + l.mid(33, 14) + c1.mid(4) + c2 + c3;
    if (remontado != codigo) return ::testing::AssertionFailure() << "linha não remonta " << codigo.toStdString();
    return ::testing::AssertionSuccess();
}
}
