#include "core/ExactDecimal.h"
#include "core/Formats.h"
#include "core/TextFile.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "core/Exception.h"
#include "core/SystemError.h"
#include "report/ArquivoDestino.h"
#include "db/SqlParams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

TEST(Formats, FloatToStrFollowsTheGeneralFormat)
{
    const struct { double value; const char* text; } cases[] = {
        {0, "0"}, {1, "1"}, {-1, "-1"}, {1.5, "1,5"}, {0.1 + 0.2, "0,3"}, {123456.789, "123456,789"},
        {1234567890.12, "1234567890,12"}, {0.00001, "0,00001"}, {0.000001, "1E-6"}, {0.0000015, "1,5E-6"},
        {1e14, "100000000000000"}, {1e15, "1E15"}, {123456789012345678.0, "1,23456789012346E17"},
        {2.675, "2,675"}, {-0.5, "-0,5"}, {100, "100"}, {99.99, "99,99"},
    };
    for (const auto& c : cases) EXPECT_EQ(Formats::FloatToStr(c.value).toStdString(), c.text) << c.value;
}

TEST(Formats, DateTimeShowsTheTimeOnlyWhenNotMidnight)
{
    EXPECT_EQ(Formats::DateTimeToStr(QDateTime(QDate(2015, 3, 17), QTime(0, 0))), "17/03/2015");
    EXPECT_EQ(Formats::DateTimeToStr(QDateTime(QDate(2015, 3, 7), QTime(9, 5, 3))), "07/03/2015 09:05:03");
    EXPECT_EQ(Formats::DateTimeToStr(QDateTime(QDate(2016, 2, 29), QTime(0, 0, 1))), "29/02/2016 00:00:01");
}

TEST(Formats, StrToFloatReadsTheDecimalComma)
{
    double v = 0;
    EXPECT_TRUE(Formats::StrToFloat(" 12,5 ", v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_TRUE(Formats::StrToFloat("3", v));
    EXPECT_DOUBLE_EQ(v, 3);
    EXPECT_FALSE(Formats::StrToFloat("1.5", v));
    EXPECT_FALSE(Formats::StrToFloat("abc", v));
    EXPECT_FALSE(Formats::StrToFloat("", v));
}

TEST(SqlParams, NamesBecomePositionalOncePerName)
{
    const struct { const char* sql; const char* text; QStringList names; } cases[] = {
        {"select :a, :B, :A", "select $1, $2, $1", {"a", "B"}},
        {"select x::int from t where y = :y", "select x::int from t where y = $1", {"y"}},
        {"select ':no' from t where a = :sim", "select ':no' from t where a = $1", {"sim"}},
        {"select \":no\" from t -- :comment\n where a=:1", "select \":no\" from t -- :comment\n where a=$1", {"1"}},
        {"/* :x */ select 'it''s :no', :v", "/* :x */ select 'it''s :no', $1", {"v"}},
        {"do $$ begin x := :y; end $$", "do $$ begin x := :y; end $$", {}},
        {"select $1, :p", "select $1, $1", {"p"}},
        {"select :OLD_ID, :ID", "select $1, $2", {"OLD_ID", "ID"}},
        // an escaped-string literal: a backslash keeps the next quote inside
        {"select E'it\\'s :no', :v", "select E'it\\'s :no', $1", {"v"}},
        {"select e'\\\\', :v", "select e'\\\\', $1", {"v"}},
        {"select E'a''b :no\\' :no', :v", "select E'a''b :no\\' :no', $1", {"v"}},
        // a plain literal keeps the backslash as a character; a name ending in e is no prefix
        {"select '\\', :v", "select '\\', $1", {"v"}},
        {"select note':x', :v", "select note':x', $1", {"v"}},
    };
    for (const auto& c : cases) {
        const ParsedSql p = ParseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text.toStdString(), c.text) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST(TextFile, WritesWindows1252)
{
    QTemporaryDir dir;
    TextFile f;
    f.Rewrite(dir.path() + "/a.txt");
    f.Write(std::string_view("Ação €5 – ok ☃"));
    f.WriteLineEnd();
    f.Close();
    QFile in(dir.path() + "/a.txt");
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // a sign outside the code page becomes a blank, never "?"
    EXPECT_EQ(in.readAll(), QByteArray("A\xE7\xE3o \x80" "5 \x96 ok  \r\n"));
}

TEST(TextFile, ReportsAFolderThatCannotBeWritten)
{
    TextFile f;
    try {
        f.Rewrite("/nonexistent-folder/x.txt");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains("nonexistent-folder"));
    }
}

TEST(TextFile, ReportsAFullDisk)
{
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TextFile f;
    f.Rewrite("/dev/full");
    f.Write(std::string_view("x"));
    EXPECT_THROW(f.Close(), EInOutError);
}

TEST(ExactDecimal, ParsesRoundsAndFormatsExactly)
{
    // server text -> general text | "#,0.00" | rounded to 2 as server text
    const struct { const char* server; const char* general; const char* display; const char* round2; } cases[] = {
        {"0", "0", "0,00", "0.00"},
        {"10.50", "10,5", "10,50", "10.50"},
        {"-1234567.891", "-1234567,891", "-1.234.567,89", "-1234567.89"},
        {"10.005", "10,005", "10,01", "10.01"},           // half away from zero, not to even
        {"-10.005", "-10,005", "-10,01", "-10.01"},
        {"2.675", "2,675", "2,68", "2.68"},               // a double would say 2,67
        {"89.259885", "89,259885", "89,26", "89.26"},
        {"0.000001", "0,000001", "0,00", "0.00"},
        {"12345678901234567.89", "12345678901234567,89", "12.345.678.901.234.567,89", "12345678901234567.89"},
        {"33.333333333333333333", "33,333333333333333333", "33,33", "33.33"},
    };
    for (const auto& c : cases) {
        const std::optional<ExactDecimal> d = ExactDecimal::Parse(std::string_view(c.server));
        ASSERT_TRUE(d.has_value()) << c.server;
        EXPECT_EQ(d->ToString().toStdString(), c.general) << c.server;
        EXPECT_EQ(d->Format(2).toStdString(), c.display) << c.server;
        EXPECT_EQ(d->Round(2).ToServerText().toStdString(), c.round2) << c.server;
        EXPECT_EQ(ExactDecimal::Parse(d->ToServerText()), d) << c.server;  // the server text reads back the same
    }
    for (const char* bad : {"", "abc", "1.2.3", "1,5", "--1", "1e5"})
        EXPECT_FALSE(ExactDecimal::Parse(std::string_view(bad)).has_value()) << bad;
    EXPECT_EQ(ExactDecimal::Parse(QStringLiteral("1234,5"), QLatin1Char(','))->ToServerText(), "1234.5");
}

// Cut to places and written at the value's own scale with a chosen separator,
// appended to what is there: the text ToServerText gives, the separator apart.
TEST(ExactDecimal, TruncatesAndAppendsItsText)
{
    // server text -> cut to 2 | cut to 3 then written
    const struct { const char* server; const char* cut2; const char* cut3; } cases[] = {
        {"0", "0,00", "0,000"},
        {"1.6575", "1,65", "1,657"},
        {"-1.6575", "-1,65", "-1,657"},
        {"-0.009", "0,00", "-0,009"},   // a cut to zero has no sign
        {"5", "5,00", "5,000"},
        {"0.05", "0,05", "0,050"},
        {"12345678901234567.899", "12345678901234567,89", "12345678901234567,899"},
        {"99.999999", "99,99", "99,999"},
    };
    for (const auto& c : cases) {
        const ExactDecimal d = *ExactDecimal::Parse(std::string_view(c.server));
        std::string out = "x";
        d.Truncate(2).AppendTo(out, ',');
        EXPECT_EQ(out, std::string("x") + c.cut2) << c.server;
        out.clear();
        d.Truncate(3).AppendTo(out, ',');
        EXPECT_EQ(out, c.cut3) << c.server;
        out.clear();
        d.AppendTo(out, '.');
        EXPECT_EQ(QString::fromStdString(out), d.ToServerText()) << c.server;
    }
}

TEST(ExactDecimal, SumsAndComparesWithoutBinaryError)
{
    ExactDecimal soma;
    for (int i = 0; i < 10; ++i) soma += *ExactDecimal::Parse(std::string_view("0.1"));
    EXPECT_EQ(soma, ExactDecimal::FromInt(1));                       // ten times 0,10 is exactly 1
    EXPECT_EQ(*ExactDecimal::Parse(std::string_view("350.00")) + *ExactDecimal::Parse(std::string_view("124.25")),
              *ExactDecimal::Parse(std::string_view("474.25")));
    EXPECT_LT(*ExactDecimal::Parse(std::string_view("-0.01")), ExactDecimal());
    EXPECT_EQ(*ExactDecimal::Parse(std::string_view("10.50")), *ExactDecimal::Parse(std::string_view("10.5")));
    EXPECT_EQ(ExactDecimal::FromDouble(1.1).ToString(), "1,1");
    EXPECT_EQ(ExactDecimal::Parse(std::string_view("2.5"))->ToInt64(), 3);
    EXPECT_EQ(ExactDecimal::Parse(std::string_view("-2.5"))->ToInt64(), -3);
    // a QVariant holding one converts like a number and prints the module's way
    const QVariant v = QVariant::fromValue(*ExactDecimal::Parse(std::string_view("1234.50")));
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.5);
    EXPECT_EQ(Formats::VariantToStr(v), "1234,5");
}

TEST(DisplayFormat, OptionalDecimalPlacesShowOnlyWhenNotZero)
{
    // mask | value as server text | shown
    const struct { const char* mask; const char* value; const char* shown; } cases[] = {
        {",0.00########", "17", "17,00"},
        {",0.00########", "1234.5", "1.234,50"},
        {",0.00########", "41.1764705882", "41,1764705882"},
        {",0.00########", "0.123", "0,123"},
        {",0.0000", "33.3333", "33,3333"},
        {",0.0000", "0", "0,0000"},
        {"0.##", "3", "3"},
        {"0.##", "3.5", "3,5"},
    };
    for (const auto& c : cases) {
        const std::optional<ExactDecimal> d = ExactDecimal::Parse(std::string_view(c.value));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(FormatDecimal(c.mask, *d).toStdString(), c.shown) << c.mask << " " << c.value;
        EXPECT_EQ(FormatFloat(c.mask, d->ToDouble()).toStdString(), c.shown) << c.mask << " " << c.value;
    }
}

// The operating system's errors reach the user in Portuguese, whether the C
// library or Qt wrote them.
TEST(SystemError, FileErrorsReadInPortuguese)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath("arquivo"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto message = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const EInOutError& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    const struct {
        const char* what;
        std::function<void()> run;
        const char* portuguese;
        const char* english;
    } cases[] = {
        {"text file in a missing folder", [] { TextFile f; f.Rewrite("/nonexistent-folder/x.txt"); },
         "Arquivo ou pasta inexistente", "No such file"},
        {"destination under a plain file", [&] { ArquivoDestino d(plain.fileName() + "/x.pdf"); },
         "Não é uma pasta", "Not a directory"},
        {"full disk", [] { if (!QFile::exists("/dev/full")) throw EInOutError("Não há espaço livre no dispositivo"); TextFile f; f.Rewrite("/dev/full"); f.Write(std::string_view("x")); f.Close(); },
         "Não há espaço livre no dispositivo", "No space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = message(c.run);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.portuguese))) << text.toStdString();
        EXPECT_FALSE(text.contains(c.english, Qt::CaseInsensitive)) << text.toStdString();
    }
    EXPECT_EQ(SystemErrorText(EACCES), "Permissão negada");
    EXPECT_TRUE(SystemErrorText(9999).startsWith("Erro 9999 do sistema operacional")) << SystemErrorText(9999).toStdString();
}
