#include "bkCobranca.h"

#include "bkClasses.h"
#include "bkRotinas.h"
#include "core/Formats.h"

void TbkEndereco::SetEstado(const QString& valor)
{
    const QString estado = valor.trimmed();
    if (estado.size() > 2)
        throw Exception(QStringLiteral("Estado \"%1\" inválido: informe a sigla de duas letras").arg(valor));
    estado_ = estado;
}

void TbkEndereco::SetCEP(const QString& valor)
{
    QString digitos;
    for (QChar c : valor)
        if (c >= u'0' && c <= u'9') digitos += c;
    if (digitos.size() > 8)
        throw Exception(QStringLiteral("CEP \"%1\" inválido: o CEP tem oito dígitos").arg(valor));
    cep_ = digitos;
}

void TbkBanco::SetCodigo(const QString& valor)
{
    const QString codigo = FormatarCampo(valor, 3, false, u'0');
    codigo_ = codigo == QLatin1String("000") ? QString() : codigo;
}

QString TbkBanco::Digito() const
{
    return codigo_.isEmpty() ? QString() : Modulo11Base(codigo_, 9, false);
}

QString TbkBanco::Nome() const
{
    const QString codigo = FormatarCampo(codigo_, 3, false, u'0');
    const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(codigo));
    if (!classe) throw Exception(QStringLiteral("O banco %1 não está disponível").arg(codigo));
    if (!classe->GetNomeBanco) throw Exception(QStringLiteral("O nome do banco %1 não está disponível").arg(codigo));
    return classe->GetNomeBanco();
}

TbkTitulo::TbkTitulo()
    : cedente_(std::make_unique<TbkCedente>()), sacado_(std::make_unique<TbkPessoa>()),
      avalista_(std::make_unique<TbkPessoa>())
{
}

TbkTitulo::~TbkTitulo() = default;

void TbkTitulo::SetCedente(std::unique_ptr<TbkCedente> c) { cedente_ = std::move(c); }
void TbkTitulo::SetSacado(std::unique_ptr<TbkPessoa> p) { sacado_ = std::move(p); }
void TbkTitulo::SetSacadoAvalista(std::unique_ptr<TbkPessoa> p) { avalista_ = std::move(p); }

void TbkTitulo::Assign(const TbkTitulo& origem)
{
    if (&origem == this) return;
    static_cast<TbkTituloDados&>(*this) = origem;
    *cedente_ = origem.Cedente();
    *sacado_ = origem.Sacado();
    *avalista_ = origem.SacadoAvalista();
}

QString TbkTitulo::CalcularDigitoNossoNumero() const
{
    const QString codigo = bkRegistro::CodigoBancoBoleto(*this);
    const TbkClasseBanco* classe = bkRegistro::ProcurarClasse(bkRegistro::NomeClasseBanco(codigo));
    if (!classe) throw Exception(QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(codigo));
    if (!classe->CalcularDigitoNossoNumero)
        throw Exception(
            QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível").arg(codigo));
    return classe->CalcularDigitoNossoNumero(*this);
}

QString TbkTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3)
{
    double soma = 0;
    for (const QString* v : {&Valor1, &Valor2, &Valor3}) {
        double n = 0;
        if (!Formats::StrToFloat(*v, n))
            throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(*v));
        soma += n;
    }
    return Formats::FloatToStr(soma);
}

int TbkTituloList::Add(const TbkTitulo& ATitulo)
{
    auto copia = std::make_unique<TbkTitulo>();
    copia->Assign(ATitulo);
    itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TbkTituloList::Insert(int Index, std::unique_ptr<TbkTitulo> ATitulo)
{
    itens_.insert(itens_.begin() + std::clamp(Index, 0, Count()), std::move(ATitulo));
}

void TbkTituloList::SetItems(int Index, std::unique_ptr<TbkTitulo> ATitulo)
{
    itens_.at(Index) = std::move(ATitulo);
}

int TbkTituloList::Remove(const TbkTitulo* ATitulo)
{
    const int i = IndexOf(ATitulo);
    if (i >= 0) itens_.erase(itens_.begin() + i);
    return i;
}

int TbkTituloList::IndexOf(const TbkTitulo* ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (itens_[i].get() == ATitulo) return i;
    return -1;
}
