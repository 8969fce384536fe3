#pragma once
// Line-by-line comparison of a written file with its golden file (reviewed by
// hand). EFD_GOLDEN_UPDATE=1 rewrites the golden file with the lines given.
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>

inline void ComparaComGolden(const QStringList& linhas, const QString& golden)
{
    if (qEnvironmentVariableIsSet("EFD_GOLDEN_UPDATE")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join('\n') + '\n').toUtf8());
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
    QStringList esperadas = QString::fromUtf8(f.readAll()).split('\n');
    if (!esperadas.isEmpty() && esperadas.last().isEmpty()) esperadas.removeLast();
    for (int i = 0; i < std::max(esperadas.size(), linhas.size()); ++i)
        EXPECT_EQ(linhas.value(i).toStdString(), esperadas.value(i).toStdString()) << "linha " << i + 1;
}
