#include "C_PesquisaGlobal5.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

namespace {
// A function, not a namespace-scope list: the module builds its shared dialogs
// while it loads, before such lists of this unit would be initialised.
QStringList Operadores5()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobal5(parent, Variante{Operadores5(), true, true})
{
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, Variante variante) : TPesquisaBase(parent), variante_(std::move(variante))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    Constroi();
    RetranslateUi();
}

void TF_PesquisaGlobal5::Constroi()
{
    Query1->AfterOpen = [this](Query&) { QueryAfterOpen(); };
    B_Localiza = AddToolButton(ToolBar1, QStringLiteral("B_Localiza"), true);
    BotaoPesquisa = B_Localiza;
    ConnectGuarded(B_Localiza, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // as wide as its longest column name, also when the shared dialog is
    // opened again on another table's columns
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumContentsLength(12);
    // and never squeezed below that by the word box and the case choices
    ComboBox1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const QString& op : variante_.operadores) ComboBox2->addItem(op, op);
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    PanelLayout->addWidget(Word_Search, 2);
    PanelLayout->addWidget(ComboBox1, 1);
    PanelLayout->addWidget(ComboBox2);
    PanelLayout->addWidget(RadioMaiuscula);
    PanelLayout->addWidget(RadioMinuscula);
    PanelLayout->addWidget(RadioIdentico);
    DBGrid1->OnTitleClick = [this](TColumn& c) { DBGrid1TitleClick(c); };
    ConnectGuarded(Word_Search, &QLineEdit::textChanged, this, [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = new TMenuItem(QStringLiteral("Localizar1"), this, PopupMenu2, QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);  // shown in the menu; Enter itself goes through FormKeyPress
    ConnectGuarded(Localizar1, &QAction::triggered, this, [this] { PesquisaDoPainel(); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(Word_Search, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    B_Localiza->setEnabled(false);
}

void TF_PesquisaGlobal5::Pesquisa()
{
    if (BotaoPesquisa->isEnabled()) B_LocalizaClick();
}

void TF_PesquisaGlobal5::RetranslateUi()
{
    TPesquisaBase::RetranslateUi();
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    Pesquisar1->setText(tr("&Localizar"));
    Localizar1->setText(tr("Localizar"));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField)
{
    return Abre(Envolve(SQL, OrderField), ResultField, DefaultField, DefaultOperator, Style);
}

QStringList TF_PesquisaGlobal5::Envolve(const QString& SQL, const QString& OrderField)
{
    QStringList sql{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T"), QLatin1String(kMarcadorWhere),
                    QLatin1String(kMarcadorOrderBy)};
    if (!OrderField.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + NomeColunaSql(OrderField.trimmed());
    return sql;
}

QVariant TF_PesquisaGlobal5::Abre(const QStringList& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    Prepara(sql, DefaultField, DefaultOperator, Style);
    QVariant result;
    const int answer = exec();
    if (answer == QDialog::Accepted && Query1->Active() && !Query1->IsEmpty() && ResultField >= 1 && ResultField <= Query1->FieldCount())
        result = Query1->Fields(ResultField - 1).Value();
    Query1->Close();
    return result;
}

void TF_PesquisaGlobal5::Prepara(const QStringList& sql, int DefaultField, int DefaultOperator, pgStyle Style)
{
    Query1->Close();
    Query1->SQL = sql;
    Query1->Open();
    wordSearch_ = Style == pgWordSearch;
    // each lookup starts empty: the word typed in the last one (another
    // field, another table) is no search of this one
    Word_Search->clear();
    Panel1->setVisible(wordSearch_);
    if (BotaoPesquisa == B_Localiza) B_Localiza->SetVisible(wordSearch_);
    Pesquisar1->setEnabled(wordSearch_);
    if (wordSearch_) {
        ComboBox1->clear();
        ComboBox1->addItems(Query1->FieldNames());
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (variante_.escondeRowid)
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
}

void TF_PesquisaGlobal5::FormShow()
{
    if (wordSearch_ && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::PesquisaDoPainel()
{
    B_LocalizaClick();
    // a search that stopped on the first of several rows keeps the focus in the box
    if (isVisible() && !paradaNaPrimeira_) DBGrid1->setFocus(Qt::OtherFocusReason);
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor)
{
    return MontaPredicado(operador, valor).texto;
}

CasoPesquisa TF_PesquisaGlobal5::Caso() const
{
    if (RadioMaiuscula->isChecked()) return CasoPesquisa::Maiusculas;
    if (RadioMinuscula->isChecked()) return CasoPesquisa::Minusculas;
    return CasoPesquisa::Identico;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    WaitCursor wait;
    const Field* campo = Query1->FindField(ComboBox1->currentText());
    const SqlPesquisa pesquisa = MontaSqlPesquisa(Query1->SQL, ComboBox1->currentText(), campo ? campo->DataType() : FieldType::String,
                                                  ComboBox2->currentData().toString(), Word_Search->text(), Caso());
    paradaNaPrimeira_ = false;
    ReabrePesquisa(*Query1, pesquisa.sql, pesquisa.valorLigado);
    const int rows = Query1->RecordCount();
    if (rows == 1 && variante_.escolheUnico) {
        EscolheUnico();
    } else if (rows >= 2) {
        Query1->First();
        paradaNaPrimeira_ = variante_.escolheUnico;
    }
}

void TF_PesquisaGlobal5::EscolheUnico()
{
    B_OK->click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const TColumn& Column)
{
    WaitCursor wait;
    const QVariant valor = Query1->ParamNames().contains(QLatin1String(kParametroPesquisa), Qt::CaseInsensitive)
                               ? Query1->ParamByName(QLatin1String(kParametroPesquisa)).Value()
                               : QVariant();
    ReabrePesquisa(*Query1, MontaSqlOrdenada(Query1->SQL, Column.FieldName), valor);
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    if (!variante_.escondeRowid) return;
    for (int i = 0; i < Query1->FieldCount(); ++i)
        if (Query1->Fields(i).FieldName().toUpper() == QLatin1String("ROWID")) Query1->Fields(i).Visible = false;
}
