#include "C_PesquisaGlobal.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

#include "core/Exception.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/FormSupport.h"
#include "ui/Guard.h"
#include "ui/Mensagens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TPesquisaBase(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    Label1 = new QLabel(Panel1);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioButton1 = new QRadioButton(Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = new QRadioButton(Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    for (QWidget* w : {static_cast<QWidget*>(B_Pesquisa), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Word_Search),
                       static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2), static_cast<QWidget*>(RadioButton3)})
        PanelLayout->addWidget(w);
    DBGrid1->OnTitleClick = [this](TColumn& c) { OrdenaGridPorColuna(DBGrid1, c); };
    ConnectGuarded(B_Pesquisa, &QAbstractButton::clicked, this, [this] { B_PesquisaClick(); });
    RetranslateUi();
}

void TF_PesquisaGlobal::RetranslateUi()
{
    TPesquisaBase::RetranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton3->setText(tr("Finalizado por"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

void TF_PesquisaGlobal::BindWord()
{
    const QString word = Word_Search->text().trimmed().toUpper();
    QString value = word;
    if (RadioButton1->isChecked()) value = QLatin1Char('%') + word + QLatin1Char('%');
    else if (RadioButton2->isChecked()) value = word + QLatin1Char('%');
    else if (RadioButton3->isChecked()) value = QLatin1Char('%') + word;
    Query1->ParamByName(QStringLiteral("WordSearch")).SetAsString(value);
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        BindWord();
    }
    Query1->Close();
    Query1->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    WaitCursor wait;
    BindWord();
    Query1->Close();
    Query1->Open();
}

void TF_PesquisaGlobal::PesquisaDoPainel()
{
    B_PesquisaClick();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

QVariant TF_PesquisaGlobal::Open()
{
    QVariant result;
    if (exec() == QDialog::Accepted && Query1->Active() && !Query1->IsEmpty()) {
        Results.clear();
        for (int i = 0; i < Query1->FieldCount(); ++i) Results.push_back(Query1->Fields(i).Value());
        result = GetResults(ResultField);
    }
    Query1->Close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= static_cast<int>(Results.size()) ? Results[index - 1] : QVariant();
}

void OrdenaGridPorColuna(TDBGrid* Grid, const TColumn& Column)
{
    WaitCursor wait;
    Query* q = Grid ? Grid->DataSet() : nullptr;
    if (!q) return;
    const QString field = Column.FieldName;
    const QStringList oldSql = q->SQL;
    QString text = oldSql.join(QLatin1Char('\n')) + QLatin1Char('\n');
    std::vector<std::pair<QString, QVariant>> params;
    for (const QString& name : q->ParamNames()) params.emplace_back(name, q->ParamByName(name).Value());

    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype orderBy = lower.indexOf(QLatin1String("order by"));
    const qsizetype end = text.size() - 1;  // less the final line break
    const QString head = text.left(where >= 0 ? where : orderBy >= 0 ? orderBy : end);
    QString condition;
    if (where >= 0) condition = text.mid(where + 6, (orderBy > where ? orderBy : end) - (where + 6));
    const QString order = orderBy >= 0 ? text.mid(orderBy + 9, end - (orderBy + 9)) : QString();

    const QString quoted = NomeColunaSql(field);
    QString novo = head;
    if (!condition.trimmed().isEmpty()) novo += QStringLiteral(" where ") + condition.trimmed();
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"))
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : QStringLiteral(" ASC /* ORDER ASC */");
    if (order != quoted) novo += QStringLiteral(" order by ") + quoted + direction;

    auto reopen = [&](const QStringList& sql) {
        q->Close();
        q->SQL = sql;
        for (const auto& [name, value] : params)
            if (q->ParamNames().contains(name, Qt::CaseInsensitive)) q->ParamByName(name).SetValue(value);
        q->Open();
    };
    try {
        reopen(QStringList{novo});
    } catch (const std::exception&) {
        MessageDlg(QObject::tr("Erro no filtro!"), TipoMensagem::Erro, mbOK);
        reopen(oldSql);
        Abort();
    }
}
