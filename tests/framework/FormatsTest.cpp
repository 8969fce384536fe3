#include "core/Formats.h"
#include "core/TextFile.h"
#include "core/Exception.h"
#include "db/SqlParams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
