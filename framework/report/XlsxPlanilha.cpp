// XLSX through libxlsxwriter in constant-memory mode: rows go to a temporary
// file as they are written, so a large export holds one row in memory.
#include "Planilha.h"

#include "core/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <xlsxwriter.h>

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("Planilha", text); }

class XlsxPlanilha : public Planilha {
public:
    XlsxPlanilha(const QString& caminho, const QString& nomeFolha, const QString& destino)
    {
        const QByteArray tmp = QFile::encodeName(QDir::tempPath());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = const_cast<char*>(tmp.constData());
        workbook_ = workbook_new_opt(QFile::encodeName(caminho).constData(), &options);
        if (!workbook_) throw EInOutError(Tr("Não foi possível criar a planilha %1").arg(destino));
        sheet_ = workbook_add_worksheet(workbook_, nomeFolha.toUtf8().constData());
        data_ = workbook_add_format(workbook_);
        format_set_num_format(data_, "dd/mm/yyyy");
        dataHora_ = workbook_add_format(workbook_);
        format_set_num_format(dataHora_, "dd/mm/yyyy hh:mm:ss");
        if (!sheet_) Falha(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    ~XlsxPlanilha() override
    {
        if (workbook_) workbook_close(workbook_);  // an unfinished file: the caller removes it
    }

    int MaxLinhas() const override { return LXW_ROW_MAX; }
    int MaxColunas() const override { return LXW_COL_MAX; }

    void Texto(int linha, int coluna, const QString& texto) override
    {
        Verifica(worksheet_write_string(sheet_, linha, static_cast<lxw_col_t>(coluna), texto.toUtf8().constData(), nullptr));
    }
    void Numero(int linha, int coluna, double valor, const QString& mascara) override
    {
        Verifica(worksheet_write_number(sheet_, linha, static_cast<lxw_col_t>(coluna), valor, FormatoNumero(mascara)));
    }
    void Logico(int linha, int coluna, bool valor) override
    {
        Verifica(worksheet_write_boolean(sheet_, linha, static_cast<lxw_col_t>(coluna), valor ? 1 : 0, nullptr));
    }
    void Data(int linha, int coluna, const QDateTime& valor) override
    {
        const QDate d = valor.date();
        const QTime t = valor.time();
        lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
        Verifica(worksheet_write_datetime(sheet_, linha, static_cast<lxw_col_t>(coluna), &dt,
                                          t == QTime(0, 0) ? data_ : dataHora_));
    }
    void LarguraColuna(int coluna, double caracteres) override
    {
        const auto c = static_cast<lxw_col_t>(coluna);
        Verifica(worksheet_set_column(sheet_, c, c, caracteres, nullptr));
    }
    void Fecha() override
    {
        // libxlsxwriter writes the file only here, so only here does a full disk or a bad path show
        lxw_workbook* wb = workbook_;
        workbook_ = nullptr;
        const lxw_error erro = workbook_close(wb);
        if (erro != LXW_NO_ERROR) Falha(erro);
    }

private:
    // One format per number format used, made as it is first met.
    lxw_format* FormatoNumero(const QString& mascara)
    {
        if (mascara.isEmpty()) return nullptr;
        lxw_format*& f = numeros_[mascara];
        if (!f) {
            f = workbook_add_format(workbook_);
            if (!f) Falha(LXW_ERROR_MEMORY_MALLOC_FAILED);
            format_set_num_format(f, mascara.toUtf8().constData());
        }
        return f;
    }
    void Verifica(lxw_error erro)
    {
        if (erro != LXW_NO_ERROR) Falha(erro);
    }
    [[noreturn]] void Falha(lxw_error erro)
    {
        throw EInOutError(Tr("Erro ao gravar a planilha XLSX: %1").arg(QString::fromUtf8(lxw_strerror(erro))));
    }

    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* data_ = nullptr;
    lxw_format* dataHora_ = nullptr;
    QHash<QString, lxw_format*> numeros_;
};
}

std::unique_ptr<Planilha> CriaPlanilhaXls(const QString& caminho, const QString& nomeFolha);

std::unique_ptr<Planilha> Planilha::Cria(Formato formato, const QString& caminho, const QString& nomeFolha,
                                         const QString& destino)
{
    if (formato == Formato::Xls) return CriaPlanilhaXls(caminho, nomeFolha);
    return std::make_unique<XlsxPlanilha>(caminho, nomeFolha, destino);
}

bool Planilha::FormatoDoCaminho(const QString& caminho, Formato& formato)
{
    if (caminho.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        formato = Formato::Xlsx;
        return true;
    }
    if (caminho.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) {
        formato = Formato::Xls;
        return true;
    }
    return false;
}

QString LimitePlanilhaExcedido(Planilha::Formato formato, long long linhasDados, int colunas)
{
    if (formato == Planilha::Formato::Xls) {
        if (linhasDados >= 65530)
            return Tr("A planilha XLS tem limite de 65.530 linhas, então por favor utilize XLSX para gerar esse arquivo!");
        if (colunas > 256)
            return Tr("A planilha XLS tem limite de 256 colunas, então por favor utilize XLSX para gerar esse arquivo!");
        return {};
    }
    if (linhasDados + 1 > static_cast<long long>(LXW_ROW_MAX))
        return Tr("A planilha XLSX tem limite de 1.048.576 linhas; não é possível gerar esse arquivo!");
    if (colunas > LXW_COL_MAX)
        return Tr("A planilha XLSX tem limite de 16.384 colunas; não é possível gerar esse arquivo!");
    return {};
}
