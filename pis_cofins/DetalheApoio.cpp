#include "DetalheApoio.h"

#include "core/SqlRecurso.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

static void InitPisCofinsSql() { Q_INIT_RESOURCE(pis_cofins_sql); }

namespace detalhe {

QStringList Sql(const QString& nome)
{
    static const bool registrados = (InitPisCofinsSql(), true);
    Q_UNUSED(registrados);
    return LeSqlRecurso(QStringLiteral(":/pis_cofins/sql/%1.sql").arg(nome));
}

Query* NovaQuery(QObject* owner, const QString& nome, const QString& recurso)
{
    auto* q = new Query(owner);
    q->setObjectName(nome);
    if (!recurso.isEmpty()) q->SQL = Sql(recurso);
    return q;
}

QDate Data(const Field& f) { return f.IsNull() ? QDate() : f.AsDateTime().date(); }

void Formata(Query& q, const QString& formato, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (Field* f = q.FindField(QString::fromLatin1(c))) f->DisplayFormat = formato;
}

QPushButton* Botao(const QString& nome, const QString& dica, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

TDBGrid* Grade(QWidget* parent, const QString& nome, Query* q)
{
    auto* g = new TDBGrid(parent, nome);
    g->SetReadOnly(true);
    g->SetDataSet(q);
    return g;
}

Tabela CriaTabela(QWidget* page, Query* q, const QString& grade, const QStringList& nomes, QWidget* form)
{
    auto* l = new QVBoxLayout(page);
    auto* barra = new QHBoxLayout();
    Tabela t;
    t.add = Botao(nomes[0], QObject::tr("Inclui Item"), page);
    t.mod = Botao(nomes[1], QObject::tr("Altera Item"), page);
    t.del = Botao(nomes[2], QObject::tr("Exclui Item"), page);
    t.add->setText(QObject::tr("Incluir"));
    t.mod->setText(QObject::tr("Alterar"));
    t.del->setText(QObject::tr("Excluir"));
    barra->addWidget(t.add);
    barra->addWidget(t.mod);
    barra->addWidget(t.del);
    barra->addStretch();
    l->addLayout(barra);
    t.grid = Grade(page, grade, q);
    t.grid->OnDblClick = [b = t.mod] { b->click(); };
    l->addWidget(t.grid);
    auto* menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("pm") + grade);
    const QString itens[3][2] = {{QObject::tr("&Adiciona"), QStringLiteral("Ins")},
                                 {QObject::tr("&Modifica"), QStringLiteral("Return")},
                                 {QObject::tr("&Exclui"), QStringLiteral("Ctrl+Del")}};
    QPushButton* botoes[3] = {t.add, t.mod, t.del};
    for (int i = 0; i < 3; ++i) {
        QAction* a = menu->addAction(itens[i][0]);
        a->setObjectName(QStringLiteral("MI") + nomes[i].mid(2));
        a->setShortcut(QKeySequence(itens[i][1]));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        t.grid->addAction(a);
        QPushButton* b = botoes[i];
        ConnectGuarded(a, &QAction::triggered, b, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    t.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(t.grid, &QWidget::customContextMenuRequested, menu,
                   [menu, g = t.grid](const QPoint& p) { menu->popup(g->mapToGlobal(p)); });
    return t;
}

void DefineColunas(TDBGrid* g, const char* contexto, const ColunaGrade* colunas, size_t n)
{
    bool rodape = false;
    for (size_t i = 0; i < n; ++i) {
        TColumn& c = g->AddColumn(QString::fromLatin1(colunas[i].campo),
                                  QCoreApplication::translate(contexto, colunas[i].titulo), colunas[i].largura);
        if (colunas[i].soma) {
            c.Footer = TColumn::Rodape::Soma;
            c.FooterFormat = QStringLiteral("#,0.00");
            rodape = true;
        }
    }
    g->ColumnsChanged();
    if (rodape) g->SetShowFooter(true);
}

void TraduzColunas(TDBGrid* g, const char* contexto, const ColunaGrade* colunas, size_t n)
{
    QList<TColumn>& cols = g->Columns();
    for (TColumn& c : cols)
        for (size_t i = 0; i < n; ++i)
            if (c.FieldName == QLatin1String(colunas[i].campo)) c.Caption = QCoreApplication::translate(contexto, colunas[i].titulo);
    g->ColumnsChanged();
}

namespace {
class CliqueLabel : public QObject {
public:
    CliqueLabel(QLabel* label, std::function<void()> f) : QObject(label), f_(std::move(f))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            auto* l = static_cast<QLabel*>(o);
            if (l->isEnabled()) Guarded(f_);
            return true;
        }
        return false;
    }

private:
    std::function<void()> f_;
};
}  // namespace

void AoClicar(QLabel* label, std::function<void()> handler) { new CliqueLabel(label, std::move(handler)); }

}  // namespace detalhe
