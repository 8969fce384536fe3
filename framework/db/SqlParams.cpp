#include "SqlParams.h"

namespace {
bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}
}

ParsedSql ParseSqlParams(const QString& sql)
{
    ParsedSql out;
    QString text;
    text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        text += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // literal or quoted name; a doubled quote stays inside, and in an
            // escaped-string literal (E'...') a backslash escapes the next character
            const bool escapado = c == QLatin1Char('\'') && i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                                  && (i == 1 || !IsNameChar(sql[i - 2]));
            qsizetype j = i + 1;
            while (j < n) {
                if (escapado && sql[j] == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j + 1, n));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !IsNameChar(sql[i - 1]))) {
            // dollar quote: $$...$$ or $tag$...$tag$
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
            if (j < n && sql[j] == QLatin1Char('$') && !(j > i + 1 && sql[i + 1].isDigit())) {
                const QString tag = sql.mid(i, j - i + 1);
                qsizetype close = sql.indexOf(tag, j + 1);
                copyUntil(close < 0 ? n : close + tag.size());
            } else {
                copyUntil(j);
            }
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='))) {
                copyUntil(i + 2);
            } else if (i + 1 < n && IsNameChar(sql[i + 1]) && sql[i + 1] != QLatin1Char('$')) {
                qsizetype j = i + 1;
                while (j < n && IsNameChar(sql[j])) ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                qsizetype index = -1;
                for (qsizetype k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) { index = k; break; }
                if (index < 0) { out.names << name; index = out.names.size() - 1; }
                text += QLatin1Char('$') + QString::number(index + 1);
                i = j;
            } else {
                copyUntil(i + 1);
            }
        } else {
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                if (d == QLatin1Char('\'') || d == QLatin1Char('"') || d == QLatin1Char('-') || d == QLatin1Char('/')
                    || d == QLatin1Char('$') || d == QLatin1Char(':'))
                    break;
                ++j;
            }
            copyUntil(j);
        }
    }
    out.text = text.toUtf8();
    return out;
}
