#pragma once
// Short database routines shared by the screens. Each opens its own query on
// "Data_Base" and lets the server's errors through unless said otherwise.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

class Query;
class QWidget;
class TDBGrid;

QString ObtemNomeEmpresa(double Codigo);
// The current company's logo; a null image when there is none or it cannot be read.
QImage ObtemLogotipoEmpresa();
QString ObtemUsuarioBanco();
// First column of the row whose CampoChave equals Valor (and Condicao holds);
// an invalid QVariant when there is none. Tabela, Campo, CampoChave and Condicao
// are written by the calling code, never taken from the user.
QVariant BuscaValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                         const QString& Condicao, const QVariant& Valor);
QVariant ObtemEmpresaAtual();
double ObtemProximoSequencial(const QString& NomeSequence);
QDateTime ObtemDataServidor();
bool RegistroAlterado(const Query* Query);
void LimpaClausulaIN(int Chave);
void AdicionaClausulaIN(int Chave, const QVariant& Valor);
QVariant IIf(const QVariant& Condicao, const QVariant& ValorVerdadeiro, const QVariant& ValorFalso);
// Reads and deletes the host's session rows ("*BDE*" + name); returns "NAME=VALUE" lines.
QString ObtemParametrosSessao();
// Switches the editing controls inside a container on or off, recursively:
// edits become read-only (their text stays selectable), other editing controls,
// buttons and grids are disabled. Built with the data-aware controls (ui/DataControls.cpp).
void HabilitaControles(QWidget* Container, bool Habilita);

// Grid exports (written in report/ExportaPlanilha.cpp): a path from the save
// dialog, with the overwrite question ("" when cancelled or refused); every row
// of the grid's query, its visible columns, to ".xls" or ".xlsx" by the path.
QString SelecionaArquivoExcel(QWidget* parent = nullptr);
void ExportaGridExcel(TDBGrid* Grid);
void ExportaGridExcelArquivo(TDBGrid* Grid, const QString& Arquivo);

// Switches one editor between editable (enabled, white, a tab stop) and
// read-only (menu colour, skipped by Tab; a memo stays a tab stop). Only the
// exact kinds of line edit, memo, date edit and lookup box are recognised;
// any other control is left as it is.
void DefineEdicaoControle(QWidget* Controle, bool Habilita);
void HabilitaEdicaoControle(QWidget* Controle, bool Habilita);
