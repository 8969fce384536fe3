#pragma once
// Builders and real readers for the tests of the printed slip.
#include "../framework/FileReaders.h"
#include "BoletoTestSupport.h"
#include "bkRotinas.h"

namespace boleto_teste {

// A title ready to print: parties with names and addresses.
inline std::unique_ptr<TbkTitulo> TituloImpresso(const QString& banco)
{
    auto t = Titulo(banco);
    t->NumeroDocumento = "NF-4711";
    // values that fit every bank's fields
    t->Cedente().ContaBancaria.NumeroConta = "76543";
    t->Cedente().CodigoCedente = "24681";
    TbkCedente& c = t->Cedente();
    c.Nome = "Tarvelo Comércio Ltda";
    c.RazaoSocial = "TARVELO COMERCIO LTDA";
    c.NumeroCPFCGC = "12345678000195";
    TbkPessoa& s = t->Sacado();
    s.Nome = "Maria da Silva";
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = "12345678909";
    s.Endereco.Rua = "Rua das Flores";
    s.Endereco.Numero = "120";
    s.Endereco.Bairro = "Centro";
    s.Endereco.Cidade = "Curitiba";
    s.Endereco.SetEstado("PR");
    s.Endereco.SetCEP("80010000");
    return t;
}

// zbarimg's reading of an image file: "I2/5:<digits>" lines.
inline QString LerBarras(const QString& arquivo)
{
    return RunReader(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                                 QStringLiteral("-Si25.enable"), arquivo})
        .trimmed();
}

}
