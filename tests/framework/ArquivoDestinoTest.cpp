// A file published where the user chose: the earlier file survives a publish
// whose other part fails, and leftovers of killed runs go with the next run.
#include "core/Exception.h"
#include "report/ArquivoDestino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class ArquivoDestinoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    QString Caminho(const QString& nome) const { return pasta.filePath(nome); }
    static void Escreve(const QString& caminho, const QByteArray& bytes)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray Le(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
    QStringList Arquivos() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir pasta;
};

// bytes that a text conversion would change: CR LF, a Latin-1 accent, a NUL
const QByteArray kAnterior = QByteArray("|0000|006|\r\n|9999|\xe7\xe3|\r\n", 24) + QByteArray(1, '\0') + QByteArray(70000, 'a');
}

TEST_F(ArquivoDestinoTest, ADroppedPublishPutsTheEarlierFileBackAsItWas)
{
    const QString destino = Caminho("EFD.txt");
    Escreve(destino, kAnterior);
    ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), 0640), 0);
    const struct timespec antigo[2] = {{1400000000, 0}, {1500000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(destino).constData(), antigo, 0), 0);
    {
        ArquivoDestino d(destino);
        Escreve(d.Temporario(), "novo arquivo\r\n");
        d.Publica();
        EXPECT_EQ(Le(destino), "novo arquivo\r\n");  // published while the other part runs
    }  // ... which failed: nothing confirmed
    EXPECT_TRUE(Le(destino) == kAnterior);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(Arquivos(), QStringList{"EFD.txt"});
}

TEST_F(ArquivoDestinoTest, WhatStaysAfterEachEnding)
{
    const struct {
        const char* nome;
        bool anterior;
        std::function<void(ArquivoDestino&)> fim;
        const char* esperado;
    } casos[] = {
        {"published and confirmed", true, [](ArquivoDestino& d) { d.Publica(); d.Confirma(); }, "novo"},
        {"concluded", true, [](ArquivoDestino& d) { d.Conclui(); }, "novo"},
        {"dropped unpublished", true, [](ArquivoDestino&) {}, "anterior"},
        {"published and dropped, no earlier file", false, [](ArquivoDestino& d) { d.Publica(); }, "(sem arquivo)"},
        {"dropped unpublished, no earlier file", false, [](ArquivoDestino&) {}, "(sem arquivo)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString destino = Caminho("saida.pdf");
        QFile::remove(destino);
        if (c.anterior) Escreve(destino, "anterior");
        {
            ArquivoDestino d(destino);
            Escreve(d.Temporario(), "novo");
            c.fim(d);
        }
        EXPECT_EQ(Le(destino), c.esperado);
        EXPECT_EQ(Arquivos(), QFile::exists(destino) ? QStringList{"saida.pdf"} : QStringList{});
    }
}

TEST_F(ArquivoDestinoTest, TheNextRunRemovesTheTemporaryFilesOfKilledRunsOnly)
{
    const QStringList abandonados = {".EFD.txt.Ab12Cd", ".EFD.txt.zzzzzz"};
    // a living run's file (locked), and names that are not this path's temporary files
    const QStringList ficam = {".EFD.txt.vivo01", ".EFD.txt.abc", ".EFD.txt.abcdefg", "EFD.txt.abcdef", ".OUTRO.txt.abcdef", "EFD.txt"};
    for (const QString& n : abandonados + ficam) Escreve(Caminho(n), "x");
    const int vivo = ::open(QFile::encodeName(Caminho(".EFD.txt.vivo01")).constData(), O_RDONLY);
    ASSERT_GE(vivo, 0);
    ASSERT_EQ(::flock(vivo, LOCK_EX), 0);
    {
        ArquivoDestino d(Caminho("EFD.txt"));
        QStringList esperados = ficam;
        esperados << QFileInfo(d.Temporario()).fileName();
        esperados.sort();
        EXPECT_EQ(Arquivos(), esperados);
        // this run's own file is locked against the next one
        ArquivoDestino outro(Caminho("EFD.txt"));
        EXPECT_TRUE(QFile::exists(d.Temporario()));
    }
    ::close(vivo);
    QStringList restantes = ficam;
    restantes.sort();
    EXPECT_EQ(Arquivos(), restantes);
}

TEST_F(ArquivoDestinoTest, AMissingFolderIsToldInPortuguese)
{
    try {
        ArquivoDestino d(Caminho("nao/existe/EFD.txt"));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Não foi possível gravar o arquivo " + Caminho("nao/existe/EFD.txt") + ": a pasta não existe.");
    }
    EXPECT_EQ(Arquivos(), QStringList{});
}
