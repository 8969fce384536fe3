#include "U_VORTA.h"

#include "core/ExactDecimal.h"
#include "core/Exception.h"
#include "core/Formats.h"
#include "db/Query.h"

#include <charconv>

namespace {
// A short-lived query on "Data_Base".
struct ShortQuery : Query {
    explicit ShortQuery(std::initializer_list<QString> lines) { SQL = QStringList(lines); }
};
}

QString ObtemNomeEmpresa(double Codigo)
{
    if (Codigo <= 0) return QStringLiteral("<Todas>");
    ShortQuery q{QStringLiteral("select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(Codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString().toUpper();
}

QImage ObtemLogotipoEmpresa()
{
    try {
        ShortQuery q{QStringLiteral("SELECT LOGOTIPO FROM VORTA_FIS.EMPRESA"),
                     QStringLiteral(" WHERE CODIGO_EMPRESA = VORTA.PKG_VORTA__GET_EMPRESA()")};
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("LOGOTIPO")).IsNull()) return {};
        QImage image;
        image.loadFromData(q.FieldByName(QStringLiteral("LOGOTIPO")).AsBytes());
        return image;
    } catch (const std::exception&) {
        return {};
    }
}

QString ObtemUsuarioBanco()
{
    ShortQuery q{QStringLiteral("select session_user \"USER\"")};
    q.Open();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

QVariant BuscaValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                         const QString& Condicao, const QVariant& Valor)
{
    ShortQuery q{QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ") +
                 CampoChave + QStringLiteral(" = :1")};
    if (!Condicao.isEmpty()) q.SQL << QStringLiteral("AND (") + Condicao + QStringLiteral(")");
    // The key travels as text in the server's own notation; the server reads it as the key column's type.
    QString text;
    if (Valor.metaType() == QMetaType::fromType<ExactDecimal>()) text = Valor.value<ExactDecimal>().ToServerText();
    else switch (Valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, Valor.toDouble());
        text = QString::fromLatin1(buf, r.ptr - buf);
        break;
    }
    case QMetaType::QDate: text = Valor.toDate().toString(Qt::ISODate); break;
    case QMetaType::QDateTime: text = Valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); break;
    default: text = Formats::VariantToStr(Valor); break;
    }
    q.ParamByName(QStringLiteral("1")).SetAsString(text);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

QVariant ObtemEmpresaAtual()
{
    ShortQuery q{QStringLiteral("select VORTA.PKG_VORTA__Get_Empresa() EMPRESA")};
    q.Open();
    return QVariant(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

double ObtemProximoSequencial(const QString& NomeSequence)
{
    const QString name = NomeSequence.trimmed();
    try {
        // the name reaches the server as a value, never as SQL text
        ShortQuery q{QStringLiteral("SELECT nextval(CAST(:sequencia AS text)::regclass) SEQUENCIAL")};
        q.ParamByName(QStringLiteral("sequencia")).SetAsString(name);
        q.Open();
        const Field& value = q.FieldByName(QStringLiteral("SEQUENCIAL"));
        if (value.IsNull()) throw EDatabaseError(QStringLiteral("nextval sem resultado: nome de sequence vazio."));
        return value.AsFloat();
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const EDatabaseError*>(&e);
        const QString technical = db && !db->Technical().isEmpty() ? db->Technical() : QString::fromUtf8(e.what());
        throw EDatabaseError(QStringLiteral("Sequence %1 não existe!").arg(name), technical);
    }
}

QDateTime ObtemDataServidor()
{
    ShortQuery q{QStringLiteral("SELECT VORTA.SYSDATE() \"Data\"")};
    q.Open();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

bool RegistroAlterado(const Query* Query)
{
    if (!Query || !Query->Active() || (Query->IsEmpty() && Query->State() != DataSetState::Insert)) return false;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const Field& f = Query->Fields(i);
        if (f.DataType() == FieldType::Blob) {
            if (f.Modified()) return true;
            continue;
        }
        switch (Query->State()) {
        case DataSetState::Edit:
            if (Formats::VariantToStr(f.Value()) != Formats::VariantToStr(f.OldValue())) return true;
            break;
        case DataSetState::Insert:
            if (!f.IsNull()) return true;
            break;
        default:
            break;
        }
    }
    return false;
}

void LimpaClausulaIN(int Chave)
{
    ShortQuery q{QStringLiteral("DELETE FROM VORTA.CLAUSULA_IN WHERE CHAVE = :Chave")};
    q.ParamByName(QStringLiteral("Chave")).SetAsInteger(Chave);
    q.ExecSQL();
}

void AdicionaClausulaIN(int Chave, const QVariant& Valor)
{
    QString column;
    QVariant value = Valor;
    // an exact decimal goes to the number column like any number
    const bool decimal = Valor.metaType() == QMetaType::fromType<ExactDecimal>();
    switch (Valor.isNull() ? QMetaType::UnknownType : decimal ? QMetaType::Double : Valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
        value = QDateTime(Valor.toDate(), QTime(0, 0));
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        column = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    ShortQuery q{QStringLiteral("INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , "), column, QStringLiteral("VALUES ( :CHAVE , :DADOS )")};
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Chave);
    // the value keeps its type (no text round trip through the session's formats)
    q.ParamByName(QStringLiteral("DADOS")).SetValue(value);
    q.ExecSQL();
}

QVariant IIf(const QVariant& Condicao, const QVariant& ValorVerdadeiro, const QVariant& ValorFalso)
{
    return Condicao.toBool() ? ValorVerdadeiro : ValorFalso;
}

QString ObtemParametrosSessao()
{
    // Read and delete in one statement: no row is read twice or lost in between.
    ShortQuery q{QStringLiteral("WITH lidas AS (DELETE FROM vorta.vorta_session WHERE name LIKE '*BDE*%' "
                                "RETURNING name, c_value, n_value)"),
                 QStringLiteral("SELECT * FROM lidas ORDER BY n_value")};
    q.Open();
    QString text;
    for (; !q.Eof(); q.Next()) {
        QString name = q.FieldByName(QStringLiteral("NAME")).AsString();
        name.remove(QStringLiteral("*BDE*"));
        text += name + QLatin1Char('=') + q.FieldByName(QStringLiteral("C_VALUE")).AsString() + QLatin1Char('\n');
    }
    return text;
}
